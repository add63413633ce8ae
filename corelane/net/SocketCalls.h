#pragma once

// Internal: the calls of Windows Sockets that the client and the server share.

#include <winsock2.h>

namespace sockets
{
/// Takes the address and the port in host byte order.
sockaddr_in Endpoint(unsigned long address, unsigned short port);

/// A new TCP socket that sends without delay and has one more option of the socket level switched on.
/// INVALID_SOCKET on failure.
SOCKET OpenStream(int option);

bool Enable(SOCKET socket, int level, int option);
bool SetBlocking(SOCKET socket, bool blocking);

/// Shuts both directions down and closes; ignores INVALID_SOCKET.
void Close(SOCKET socket);

enum class Readiness
{
    Ready,
    TimedOut,
    Failed,
};

/// A negative time-out fails.
Readiness AwaitReadable(SOCKET socket, int timeoutMs);
Readiness AwaitWritable(SOCKET socket, int timeoutMs);

/// Whether a connection that is under way comes about in time. A refusal ends the wait early.
bool AwaitConnection(SOCKET socket, int timeoutMs);
} // namespace sockets
