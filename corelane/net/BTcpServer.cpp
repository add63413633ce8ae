/*
 * Opens a listening socket and hands out the connections that arrive on it. `Open` stores the
 * listener only after binding and listening have both worked, so a failure leaves `m_socket` as it
 * was. `Accept` waits if asked to, takes one connection and passes its ownership to the caller.
 */
#include "corelane/net/BTcpServer.h"

#include "corelane/net/SocketCalls.h"

#include <mswsock.h>

namespace
{
constexpr int kBacklog = 5;
// Only this value skips the wait in `Accept`; -2 would reach `AwaitReadable`, which fails for
// negative time-outs.
constexpr int kNoTimeout = -1;

/// Makes the sockets that this thread gets from now on usable with plain `ReadFile` and `WriteFile`.
void PreferSynchronousSockets()
{
    int type = 0;
    int size = sizeof type;
    if (getsockopt(INVALID_SOCKET, SOL_SOCKET, SO_OPENTYPE, reinterpret_cast<char*>(&type), &size) != 0)
        return;
    type = SO_SYNCHRONOUS_NONALERT;
    setsockopt(INVALID_SOCKET, SOL_SOCKET, SO_OPENTYPE, reinterpret_cast<const char*>(&type), sizeof type);
}
} // namespace

void BTcpServer::Init(unsigned short port)
{
    Close();
    m_port = port;
}

bool BTcpServer::Open()
{
    const SOCKET listener = sockets::OpenStream(SO_REUSEADDR);
    const sockaddr_in endpoint = sockets::Endpoint(INADDR_ANY, m_port);
    if (listener == INVALID_SOCKET ||
        bind(listener, reinterpret_cast<const sockaddr*>(&endpoint), sizeof endpoint) != 0 ||
        listen(listener, kBacklog) != 0)
    {
        sockets::Close(listener);
        return false;
    }
    m_socket.Attach(listener);
    return true;
}

bool BTcpServer::Accept(SOCKET& client, unsigned long* peer, int timeoutMs)
{
    if (timeoutMs != kNoTimeout && sockets::AwaitReadable(m_socket.Get(), timeoutMs) != sockets::Readiness::Ready)
        return false;

    // Has to come before `accept`, because the setting counts only for sockets made after it.
    PreferSynchronousSockets();
    sockaddr_in endpoint{};
    int size = sizeof endpoint;
    client = accept(m_socket.Get(), reinterpret_cast<sockaddr*>(&endpoint), &size);
    if (client == INVALID_SOCKET || !sockets::Enable(client, SOL_SOCKET, SO_KEEPALIVE))
    {
        sockets::Close(client);
        // The caller's variable must not keep the number of a closed socket, which the system may
        // give out again.
        client = INVALID_SOCKET;
        return false;
    }

    if (peer)
        *peer = ntohl(endpoint.sin_addr.s_addr);
    return true;
}

void BTcpServer::Attach(SOCKET socket)
{
    m_socket.Attach(socket);
    m_port = 0;
}

SOCKET BTcpServer::Detach()
{
    // Without an `Init`, the next `Open` binds to port 0 and the system picks the port.
    m_port = 0;
    return m_socket.Detach();
}
