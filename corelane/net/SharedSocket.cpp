/*
 * Keeps a socket number in a slot shared by all copies, so that closing through one shows in the
 * others.
 */
#include "corelane/net/SharedSocket.h"

#include "corelane/net/SocketCalls.h"

#include <utility>

SOCKET SharedSocket::Get() const
{
    return m_socket ? *m_socket : INVALID_SOCKET;
}

bool SharedSocket::IsOpen() const
{
    return Get() != INVALID_SOCKET;
}

void SharedSocket::Attach(SOCKET socket)
{
    // A new slot, because writing into the old one would change the socket of the copies too.
    m_socket = std::make_shared<SOCKET>(socket);
}

SOCKET SharedSocket::Detach()
{
    const SOCKET socket = Get();
    m_socket.reset();
    return socket;
}

void SharedSocket::Close()
{
    // The slot is emptied before the socket closes, so a second `Close` finds nothing to do.
    if (m_socket)
        sockets::Close(std::exchange(*m_socket, INVALID_SOCKET));
}
