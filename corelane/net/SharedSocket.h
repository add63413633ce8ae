#pragma once

#include "corelane/Export.h"
#include "corelane/net/SocketTypes.h"

#include <memory>

/// The socket of a client or a server. Copies share it, and the first of them to close or to end closes it for all.
/// The others then know: they never close a new socket that has been given the same number.
class CORELANE_API SharedSocket
{
public:
    SharedSocket() = default;
    SharedSocket(const SharedSocket&) = default;
    SharedSocket& operator=(const SharedSocket&) = default;
    ~SharedSocket() { Close(); }

    /// INVALID_SOCKET when closed.
    SOCKET Get() const;
    bool IsOpen() const;

    /// Both let go of the present socket without closing it; copies keep it.
    void Attach(SOCKET socket);
    SOCKET Detach();

    void Close();

private:
    std::shared_ptr<SOCKET> m_socket;
};
