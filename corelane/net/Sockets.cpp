/*
 * Translates between host names, dotted text and IPv4 addresses, and reports the two ends of a
 * socket. `ParseDotted` and `LookUp` give addresses in host byte order, or an empty list on
 * failure; `Resolve` tries both, and the public functions turn the lists into numbers or text.
 * `InitSocketEnviroment` has to succeed before names or sockets are queried.
 */
#include "corelane/net/Sockets.h"

#include "corelane/net/SocketCalls.h"
#include "corelane/strings/TextAlgorithms.h"

#include <vector>

namespace
{
using Addresses = std::vector<unsigned long>;

Addresses ParseDotted(const char* text)
{
    // INADDR_NONE is how `inet_addr` reports bad text, but it is also the value of the broadcast
    // address with all bits set, which therefore gives an empty list as well.
    const unsigned long address = strings::IsEmpty(text) ? INADDR_NONE : inet_addr(text);
    return address == INADDR_NONE ? Addresses() : Addresses{ntohl(address)};
}

Addresses LookUp(const char* name)
{
    const hostent* host = gethostbyname(name);
    // The entries are copied as `in_addr` below, so their length has to match.
    if (!host || host->h_length != sizeof(in_addr))
        return {};

    Addresses addresses;
    for (char** entry = host->h_addr_list; *entry; ++entry)
    {
        in_addr address;
        std::memcpy(&address, *entry, sizeof address);
        // The `hostent` belongs to the library and the thread's next lookup may overwrite it, so
        // the addresses are copied out here.
        addresses.push_back(ntohl(address.s_addr));
    }
    return addresses;
}

Addresses Resolve(const char* host)
{
    char name[128] = {};
    if (!strings::IsEmpty(host))
        strings::CopyCut(strings::View(host), name, std::size(name));
    else if (gethostname(name, std::size(name)) != 0)
        return {};

    // The first character only settles which way is tried first. A host called 4thfloor fails as
    // dotted text and is then looked up, while a true dotted address needs no name lookup.
    const bool looksDotted = name[0] >= '0' && name[0] <= '9';
    const Addresses addresses = looksDotted ? ParseDotted(name) : LookUp(name);
    if (!addresses.empty())
        return addresses;
    return looksDotted ? LookUp(name) : ParseDotted(name);
}

unsigned long FirstOf(const Addresses& addresses)
{
    return addresses.empty() ? kNoIpAddress : addresses.front();
}

/// `query` is `getsockname` or `getpeername`.
std::optional<in_addr> AddressOfEnd(SOCKET socket, decltype(&getsockname) query)
{
    sockaddr_in end{};
    int size = sizeof end;
    if (query(socket, reinterpret_cast<sockaddr*>(&end), &size) != 0)
        return std::nullopt;
    return end.sin_addr;
}

// The text lies in a buffer of the library that the thread's next socket call may overwrite; a
// caller who keeps it has to copy it. Null when the address could not be had.
const char* DottedText(std::optional<in_addr> address)
{
    return address ? inet_ntoa(*address) : nullptr;
}

char* NoName(char* out)
{
    *out = 0;
    return out;
}
} // namespace

bool InitSocketEnviroment(unsigned short version)
{
    // Each successful start needs an `ExitSocketEnviroment` of its own, as Windows counts them.
    WSADATA details;
    return WSAStartup(version, &details) == 0;
}

void ExitSocketEnviroment()
{
    WSACleanup();
}

bool GetSocketAddr(sockaddr_in& out, const char* host, unsigned short port)
{
    const Addresses addresses = Resolve(host);
    // Filled in even when nothing was found, then with `kNoIpAddress`; only the result tells the
    // difference.
    out = sockets::Endpoint(FirstOf(addresses), port);
    return !addresses.empty();
}

unsigned long GetIpAddr(const char* host)
{
    return FirstOf(Resolve(host));
}

bool GetIpAddr(const char* host, unsigned long* addresses, int& count)
{
    const Addresses found = Resolve(host);
    // `count` is written but not read, so the caller's array must have room for every address of
    // the host.
    std::ranges::copy(found, addresses);
    count = static_cast<int>(found.size());
    return count > 0;
}

const char* GetSocketAddr(SOCKET socket)
{
    return DottedText(AddressOfEnd(socket, getsockname));
}

const char* GetPeerIp(SOCKET socket)
{
    return DottedText(AddressOfEnd(socket, getpeername));
}

unsigned long GetPeerAddr(SOCKET socket)
{
    const std::optional<in_addr> peer = AddressOfEnd(socket, getpeername);
    // 0 stands for a failed query, and `GetPeerName` relies on that to give an empty name.
    return peer ? ntohl(peer->s_addr) : 0;
}

char* GetPeerName(SOCKET socket, char* out)
{
    const unsigned long peer = GetPeerAddr(socket);
    return peer != 0 ? Ip2Dns(peer, out) : NoName(out);
}

char* MakeIpString(unsigned long address, char* out)
{
    // Index 3 is the highest byte, which comes first in the text: for 0x0A000001, `byte(3)` is 10
    // and `byte(0)` is 1.
    const auto byte = [address](int index) { return address >> 8 * index & 0xFF; };
    return strings::Copy<char>(strings::Format(kIpTextCapacity, "%lu.%lu.%lu.%lu", byte(3), byte(2), byte(1), byte(0)),
                               out);
}

bool IsIpString(const char* text)
{
    return !ParseDotted(text).empty();
}

bool IsDnsString(const char* name)
{
    // Decided by a real lookup, so it can take time, and a well-formed name that does not resolve
    // gives false.
    return !LookUp(name).empty();
}

char* Ip2Dns(unsigned long address, char* out)
{
    // `gethostbyaddr` reads the address in network byte order. `out` needs room for
    // `kHostNameCapacity` characters.
    const unsigned long wireAddress = htonl(address);
    const hostent* host = gethostbyaddr(reinterpret_cast<const char*>(&wireAddress), sizeof wireAddress, AF_INET);
    return host ? strings::CopyCut(strings::View(host->h_name), out, kHostNameCapacity) : NoName(out);
}

char* Ip2Dns(const char* dotted, char* out)
{
    const Addresses address = ParseDotted(dotted);
    return address.empty() ? NoName(out) : Ip2Dns(address.front(), out);
}

unsigned long Dns2Ip(const char* name, unsigned long& address)
{
    address = FirstOf(LookUp(name));
    return address;
}

char* Dns2Ip(const char* name, char* out)
{
    // A failed lookup writes the text of `kNoIpAddress`, not an empty string as `Ip2Dns` does.
    return MakeIpString(FirstOf(LookUp(name)), out);
}
