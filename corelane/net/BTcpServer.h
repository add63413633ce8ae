#pragma once

#include "corelane/Export.h"
#include "corelane/net/SharedSocket.h"

/// A listening IPv4 socket; needs `InitSocketEnviroment`. Copies share the socket, as `SharedSocket` describes.
class CORELANE_API BTcpServer
{
public:
    explicit BTcpServer(unsigned short port = 0) : m_port(port) {}

    /// Closes, and chooses the port for the next `Open`.
    void Init(unsigned short port);

    /// Listens on every interface of the machine. A socket that is open has to be closed first.
    bool Open();
    void Close() { m_socket.Close(); }
    bool IsOpen() const { return m_socket.IsOpen(); }

    /// Waits for a connection; -1 means without limit. The caller owns `client`, which a time-out leaves untouched.
    /// `peer`, unless null, gets the other end's address in host byte order.
    bool Accept(SOCKET& client, unsigned long* peer = nullptr, int timeoutMs = -1);

    /// The port that was asked for, even when that was 0 and the system chose one.
    unsigned short GetPort() const { return m_port; }

    /// Take over and give up a socket. Neither closes one, and both set the port to 0.
    void Attach(SOCKET socket);
    SOCKET Detach();

private:
    SharedSocket m_socket;
    unsigned short m_port;
};
