#pragma once

#include "corelane/Export.h"
#include "corelane/net/SharedSocket.h"

/// One end of an IPv4 connection; needs `InitSocketEnviroment`. Copies share the socket, as `SharedSocket` describes.
/// A negative time-out means without limit.
class CORELANE_API BTcpClient
{
public:
    /// What `Recv` and `Read` give in place of a count.
    enum : int
    {
        kPeerClosed = 0,
        kFailed = -1,
        kNothingReady = -2,
    };

    /// `host` is a name (cut to 79 characters) or a dotted address; null or empty means this machine. `flag` is kept
    /// and has no effect.
    explicit BTcpClient(const char* host = nullptr, unsigned short port = 0, bool flag = true);

    /// Closes, and chooses the peer for the next `Open`.
    void Init(const char* host = nullptr, unsigned short port = 0, bool flag = true);

    /// Connects; a socket that is open has to be closed first. With a time-out the socket is left non-blocking until
    /// the first `Send`, and until then a read without a time-out does not wait.
    bool Open(int timeoutMs = -1);
    void Close() { m_socket.Close(); }
    bool IsOpen() const { return m_socket.IsOpen(); }

    /// Waits until all is sent or the connection fails. Returns the number of bytes sent.
    int Send(const unsigned char* data, int length);

    /// Takes what has arrived, as soon as there is anything.
    int Recv(unsigned char* buffer, int length, int timeoutMs = -1);

    /// As `Recv`, and then gathers more until the buffer is full, a pause exceeds `nextTimeoutMs` or the connection
    /// ends. A length below 1 is returned as it is.
    int Read(unsigned char* buffer, int length, int firstTimeoutMs = -1, int nextTimeoutMs = -1);

    const char* GetPeer() const { return m_host; }

    /// Takes over a connected socket without closing the present one, and looks up the name of its peer.
    void Attach(SOCKET socket);
    /// Gives the socket up and forgets the peer.
    SOCKET Detach();

private:
    void _SetPeer(const char* host, unsigned short port);
    bool _SetBlockingOrClose(bool blocking);

    SharedSocket m_socket;
    char m_host[80] = {};
    unsigned short m_port = 0;
    bool m_flag = true;
};
