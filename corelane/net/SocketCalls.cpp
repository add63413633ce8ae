/*
 * Wraps the Windows Sockets calls that make, configure, await and close TCP sockets. Each wait
 * puts a single socket into its `select` sets and goes through `Select`, which turns the outcome
 * into a `Readiness`.
 */
#include "corelane/net/SocketCalls.h"

namespace sockets
{
namespace
{
fd_set SetOf(SOCKET socket)
{
    return {.fd_count = 1, .fd_array = {socket}};
}

Readiness Select(fd_set* readable, fd_set* writable, fd_set* failed, int timeoutMs)
{
    if (timeoutMs < 0)
        return Readiness::Failed;

    // Split into seconds and microseconds: 2500 ms become 2 and 500000.
    timeval timeout{.tv_sec = timeoutMs / 1000, .tv_usec = timeoutMs % 1000 * 1000};
    // Windows ignores the first argument. The sets come back holding only the sockets that are
    // ready.
    const int count = select(0, readable, writable, failed, &timeout);
    if (count == SOCKET_ERROR)
        return Readiness::Failed;
    return count == 0 ? Readiness::TimedOut : Readiness::Ready;
}
} // namespace

sockaddr_in Endpoint(unsigned long address, unsigned short port)
{
    sockaddr_in endpoint{};
    endpoint.sin_family = AF_INET;
    endpoint.sin_port = htons(port);
    endpoint.sin_addr.s_addr = htonl(address);
    return endpoint;
}

SOCKET OpenStream(int option)
{
    const SOCKET stream = socket(AF_INET, SOCK_STREAM, 0);
    // A failed `socket` call needs no check of its own: `Enable` fails on INVALID_SOCKET, and
    // `Close` ignores it.
    if (Enable(stream, IPPROTO_TCP, TCP_NODELAY) && Enable(stream, SOL_SOCKET, option))
        return stream;
    Close(stream);
    return INVALID_SOCKET;
}

bool Enable(SOCKET socket, int level, int option)
{
    const BOOL on = TRUE;
    return setsockopt(socket, level, option, reinterpret_cast<const char*>(&on), sizeof on) == 0;
}

bool SetBlocking(SOCKET socket, bool blocking)
{
    // FIONBIO asks the opposite question: non-zero switches blocking off.
    u_long nonBlocking = !blocking;
    return ioctlsocket(socket, FIONBIO, &nonBlocking) == 0;
}

void Close(SOCKET socket)
{
    if (socket == INVALID_SOCKET)
        return;
    shutdown(socket, SD_BOTH);
    closesocket(socket);
}

Readiness AwaitReadable(SOCKET socket, int timeoutMs)
{
    fd_set readable = SetOf(socket);
    return Select(&readable, nullptr, nullptr, timeoutMs);
}

Readiness AwaitWritable(SOCKET socket, int timeoutMs)
{
    fd_set writable = SetOf(socket);
    return Select(nullptr, &writable, nullptr, timeoutMs);
}

bool AwaitConnection(SOCKET socket, int timeoutMs)
{
    fd_set connected = SetOf(socket);
    fd_set refused = SetOf(socket);
    // Windows reports a failed connection attempt in the third set, not in the writable one.
    // Without `refused` a refusal would look like a time-out; with it, `select` returns at once
    // and the count tells the two outcomes apart.
    return Select(nullptr, &connected, &refused, timeoutMs) == Readiness::Ready && refused.fd_count == 0;
}
} // namespace sockets
