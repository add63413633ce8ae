#pragma once

// IPv4 names and addresses. An address is a number in host byte order: 10.1.2.3 is 0x0A010203.
// A function with an `out` text returns it.

#include "corelane/Export.h"
#include "corelane/net/SocketTypes.h"

/// What a failed look-up gives.
inline constexpr unsigned long kNoIpAddress = 0xFFFFFFFF;

/// The room that `out` needs for a dotted address and for a host's name, terminator included.
inline constexpr int kIpTextCapacity = 16;
inline constexpr int kHostNameCapacity = 256;

/// Start and end the use of Windows Sockets, in pairs. `version` is 0x0202 for 2.2.
CORELANE_API bool InitSocketEnviroment(unsigned short version = 0x0202);
CORELANE_API void ExitSocketEnviroment();

/// `host` is a name (127 characters count) or a dotted address; null or empty means this machine.
CORELANE_API bool GetSocketAddr(sockaddr_in& out, const char* host, unsigned short port);
CORELANE_API unsigned long GetIpAddr(const char* host);
/// All addresses of the host. `count` only receives their number: `addresses` must have room for however many.
CORELANE_API bool GetIpAddr(const char* host, unsigned long* addresses, int& count);

/// The dotted address of a socket's own end and of its peer; null on failure. The text lasts until the thread's next
/// call of Windows Sockets.
CORELANE_API const char* GetSocketAddr(SOCKET socket);
CORELANE_API const char* GetPeerIp(SOCKET socket);
/// 0 on failure.
CORELANE_API unsigned long GetPeerAddr(SOCKET socket);
/// Empty on failure.
CORELANE_API char* GetPeerName(SOCKET socket, char* out);

CORELANE_API char* MakeIpString(unsigned long address, char* out);
/// False for "255.255.255.255", which cannot be told from `kNoIpAddress`.
CORELANE_API bool IsIpString(const char* text);
/// Looks the name up.
CORELANE_API bool IsDnsString(const char* name);

/// The name of an address; empty on failure.
CORELANE_API char* Ip2Dns(unsigned long address, char* out);
CORELANE_API char* Ip2Dns(const char* dotted, char* out);

/// Stores and returns the first address of a name, or `kNoIpAddress`; as a text that is "255.255.255.255".
CORELANE_API unsigned long Dns2Ip(const char* name, unsigned long& address);
CORELANE_API char* Dns2Ip(const char* name, char* out);
