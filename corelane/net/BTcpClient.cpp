/*
 * Connects to an IPv4 peer and moves bytes over the connection. `Init` stores the peer, `Open`
 * resolves and connects it, and a socket goes into `m_socket` only once it is connected. `Send`
 * works in non-blocking mode and then returns to blocking, whereas `Recv` leaves the mode as it
 * finds it and `Read` gathers the results of several `Recv` calls.
 */
#include "corelane/net/BTcpClient.h"

#include "corelane/net/SocketCalls.h"
#include "corelane/net/Sockets.h"
#include "corelane/strings/TextAlgorithms.h"

#include <climits>

using sockets::Readiness;

namespace
{
bool Connect(SOCKET socket, const sockaddr_in& peer, int timeoutMs)
{
    const bool timed = timeoutMs >= 0;
    if (timed && !sockets::SetBlocking(socket, false))
        return false;
    if (connect(socket, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0)
        return true;
    // A non-blocking `connect` usually reports WSAEWOULDBLOCK while the attempt is still under
    // way; the wait then decides. Any other error is final.
    return timed && WSAGetLastError() == WSAEWOULDBLOCK && sockets::AwaitConnection(socket, timeoutMs);
}

/// Gives up after the longest time-out that an int holds, some 25 days.
int SendAll(SOCKET socket, const char* data, int length)
{
    const DWORD deadline = GetTickCount() + INT_MAX;
    int sent = 0;
    while (sent < length)
    {
        // The unsigned difference stays right when the tick count wraps: a deadline of 5 seen at
        // tick 0xFFFFFFFF leaves 6 ms.
        const int remainingMs = static_cast<int>(deadline - GetTickCount());
        if (remainingMs < 1 || sockets::AwaitWritable(socket, remainingMs) != Readiness::Ready)
            break;
        const int count = send(socket, data + sent, length - sent, 0);
        if (count == SOCKET_ERROR)
            break;
        // A non-blocking `send` may take only part of the data, so the next round goes on behind
        // what was taken.
        sent += count;
    }
    return sent;
}
} // namespace

BTcpClient::BTcpClient(const char* host, unsigned short port, bool flag)
{
    Init(host, port, flag);
}

void BTcpClient::Init(const char* host, unsigned short port, bool flag)
{
    Close();
    _SetPeer(host, port);
    m_flag = flag;
}

bool BTcpClient::Open(int timeoutMs)
{
    const SOCKET stream = sockets::OpenStream(SO_KEEPALIVE);
    sockaddr_in peer;
    // The order matters: `peer` is filled before `Connect` reads it. All three failures can share
    // one exit because `sockets::Close` ignores INVALID_SOCKET.
    if (stream == INVALID_SOCKET || !GetSocketAddr(peer, m_host, m_port) || !Connect(stream, peer, timeoutMs))
    {
        sockets::Close(stream);
        return false;
    }
    m_socket.Attach(stream);
    return true;
}

int BTcpClient::Send(const unsigned char* data, int length)
{
    if (!_SetBlockingOrClose(false))
        return 0;
    const int sent = SendAll(m_socket.Get(), reinterpret_cast<const char*>(data), length);
    // If blocking mode cannot be restored the client is closed, but the count of bytes already
    // sent still goes back to the caller.
    _SetBlockingOrClose(true);
    return sent;
}

int BTcpClient::Recv(unsigned char* buffer, int length, int timeoutMs)
{
    // A negative time-out must skip the wait, since `AwaitReadable` treats it as a failure.
    const Readiness readiness = timeoutMs < 0 ? Readiness::Ready : sockets::AwaitReadable(m_socket.Get(), timeoutMs);
    if (readiness != Readiness::Ready)
        return readiness == Readiness::TimedOut ? kNothingReady : kFailed;

    const int count = recv(m_socket.Get(), reinterpret_cast<char*>(buffer), length, 0);
    if (count != SOCKET_ERROR)
        return count;
    // Comes up when the socket is still non-blocking after an `Open` with a time-out.
    return WSAGetLastError() == WSAEWOULDBLOCK ? kNothingReady : kFailed;
}

int BTcpClient::Read(unsigned char* buffer, int length, int firstTimeoutMs, int nextTimeoutMs)
{
    if (length < 1)
        return length;

    int gathered = Recv(buffer, length, firstTimeoutMs);
    while (gathered > 0 && gathered < length)
    {
        const int count = Recv(buffer + gathered, length - gathered, nextTimeoutMs);
        // A later time-out, close or failure only ends the loop: 10 bytes followed by a time-out
        // return 10. Only the first `Recv` can make its code the result.
        if (count < 1)
            break;
        gathered += count;
    }
    return gathered;
}

void BTcpClient::Attach(SOCKET socket)
{
    char name[kHostNameCapacity];
    m_socket.Attach(socket);
    // The port becomes 0, so `Init` has to name a peer before another `Open`.
    _SetPeer(GetPeerName(socket, name), 0);
}

SOCKET BTcpClient::Detach()
{
    _SetPeer("", 0);
    return m_socket.Detach();
}

void BTcpClient::_SetPeer(const char* host, unsigned short port)
{
    strings::CopyCut(strings::View(host), m_host, std::size(m_host));
    m_port = port;
}

// False leaves this client closed, and with it the copies that share its socket.
bool BTcpClient::_SetBlockingOrClose(bool blocking)
{
    if (!sockets::SetBlocking(m_socket.Get(), blocking))
        Close();
    return IsOpen();
}
