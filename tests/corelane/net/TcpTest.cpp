// These tests keep to the loopback interface, and look up no host but this one.

#include "corelane/net/BTcpClient.h"
#include "corelane/net/BTcpServer.h"
#include "corelane/net/Sockets.h"

#include "tests/corelane/system/Concurrency.h"

#include <gtest/gtest.h>
#include <winsock2.h>

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

namespace
{
constexpr char kLoopback[] = "127.0.0.1";

// Starts Windows Sockets for one test and ends it afterwards. Members of a derived fixture are
// destroyed before this base, so their sockets can still be closed while the library is running.
class SocketsTest : public testing::Test
{
protected:
    SocketsTest() { EXPECT_TRUE(InitSocketEnviroment(0x0202)); }
    ~SocketsTest() override { ExitSocketEnviroment(); }

    char m_text[kHostNameCapacity] = "stale";
};

TEST_F(SocketsTest, ConvertsDottedAddresses)
{
    // Addresses are numbers in host byte order, with the first part in the highest byte: 0x0A is
    // the leading 10.
    EXPECT_STREQ(MakeIpString(0x0A010203, m_text), "10.1.2.3");
    EXPECT_STREQ(MakeIpString(kNoIpAddress, m_text), "255.255.255.255");
    EXPECT_TRUE(IsIpString("10.1.2.3"));
    for (const char* text : {"localhost", "255.255.255.255", "10.1.2.300", ""})
        EXPECT_FALSE(IsIpString(text)) << text;

    unsigned long addresses[2] = {};
    int count = 0;
    EXPECT_TRUE(GetIpAddr("127.1.2.3", addresses, count));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(addresses[0], 0x7F010203u);

    sockaddr_in endpoint;
    ASSERT_TRUE(GetSocketAddr(endpoint, "127.1.2.3", 8080));
    EXPECT_EQ(endpoint.sin_family, AF_INET);
    EXPECT_EQ(ntohs(endpoint.sin_port), 8080);
    EXPECT_STREQ(inet_ntoa(endpoint.sin_addr), "127.1.2.3");
}

TEST_F(SocketsTest, LooksUpThisMachine)
{
    unsigned long address = 0;
    EXPECT_TRUE(IsDnsString("localhost"));
    EXPECT_EQ(GetIpAddr("localhost"), INADDR_LOOPBACK);
    Dns2Ip("localhost", address);
    EXPECT_EQ(address, INADDR_LOOPBACK);
    EXPECT_STREQ(Dns2Ip("localhost", m_text), kLoopback);

    // Kept as a std::string, because the next look-up writes to m_text again. The name differs
    // between machines, so the two look-ups are compared with each other.
    const std::string name = Ip2Dns(INADDR_LOOPBACK, m_text);
    EXPECT_NE(name, "");
    EXPECT_EQ(Ip2Dns(kLoopback, m_text), name);

    ASSERT_EQ(gethostname(m_text, sizeof m_text), 0);
    // Null and an empty name both stand for this machine, so they must give the same address as
    // its own host name.
    EXPECT_EQ(GetIpAddr(nullptr), GetIpAddr(m_text));
    EXPECT_EQ(GetIpAddr(""), GetIpAddr(m_text));
}

// Before Windows Sockets is started, every look-up fails without asking anybody.
TEST(SocketsNotStartedTest, EverythingFails)
{
    char text[kHostNameCapacity] = "stale";
    sockaddr_in endpoint;
    unsigned long address = 0;
    // Starts at 1 to show that a failed look-up resets the count to 0.
    int count = 1;
    EXPECT_FALSE(GetSocketAddr(endpoint, "localhost", 80));
    EXPECT_EQ(GetIpAddr(std::string(1000, 'x').c_str()), kNoIpAddress);
    EXPECT_FALSE(GetIpAddr("localhost", &address, count));
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(IsDnsString("localhost"));
    EXPECT_STREQ(Ip2Dns("no address", text), "");
    EXPECT_STREQ(Dns2Ip("localhost", text), "255.255.255.255");
    EXPECT_STREQ(GetPeerName(INVALID_SOCKET, text), "");
    EXPECT_EQ(GetSocketAddr(INVALID_SOCKET), nullptr);
    EXPECT_EQ(GetPeerIp(INVALID_SOCKET), nullptr);
    EXPECT_EQ(GetPeerAddr(INVALID_SOCKET), 0u);
    EXPECT_FALSE(BTcpServer().Open());
    EXPECT_FALSE(BTcpClient(kLoopback, 80).Open());
}

// Asks the system which port the socket is bound to. If the call fails, the zeroed endpoint makes
// the result 0.
unsigned short PortOf(SOCKET socket)
{
    sockaddr_in endpoint{};
    int size = sizeof endpoint;
    getsockname(socket, reinterpret_cast<sockaddr*>(&endpoint), &size);
    return ntohs(endpoint.sin_port);
}

// False when the option is off and also when it cannot be read.
bool HasOption(SOCKET socket, int level, int option)
{
    BOOL value = FALSE;
    int size = sizeof value;
    return getsockopt(socket, level, option, reinterpret_cast<char*>(&value), &size) == 0 && value;
}

int Send(BTcpClient& end, std::string_view text)
{
    return end.Send(reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
}

/// A server on a port of the system's choice, and the two ends of a connection.
class TcpTest : public SocketsTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_server.Open());
        // The port is known only after opening, so the listener is taken out to ask for it. It
        // must go back afterwards, or the server would have nothing to accept on.
        const SOCKET listener = m_server.Detach();
        m_port = PortOf(listener);
        m_server.Attach(listener);
    }

    // Links m_client and m_peer. A failed ASSERT leaves just this function, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void Connect(int timeoutMs = -1)
    {
        SOCKET accepted = INVALID_SOCKET;
        m_client.Init(kLoopback, m_port);
        // The system completes the connection for a listening socket before Accept is called, so
        // one thread can play both ends.
        ASSERT_TRUE(m_client.Open(timeoutMs));
        ASSERT_TRUE(m_server.Accept(accepted, nullptr, kPatienceMs));
        m_peer.Attach(accepted);
    }

    // Turns the negative result codes into an empty text. Tests that need to tell them apart call
    // m_client.Read or Recv directly.
    std::string Read(int length, int nextTimeoutMs)
    {
        const int count = m_client.Read(m_buffer, length, kPatienceMs, nextTimeoutMs);
        return std::string(m_buffer, m_buffer + std::max(count, 0));
    }

    BTcpServer m_server;
    BTcpClient m_client;
    BTcpClient m_peer;
    unsigned short m_port = 0;
    // Limits the length that the Read helper may be given to 16.
    unsigned char m_buffer[16] = {};
};

TEST_F(TcpTest, AcceptTimesOutOrTellsWhoCalls)
{
    // An arbitrary value that must still be there after the Accept calls that time out.
    SOCKET accepted = 12345;
    unsigned long caller = 0;
    EXPECT_FALSE(m_server.Accept(accepted, &caller, 0));
    const Stopwatch watch;
    // A wait of more than one second shows that the whole second and the remaining 100 ms both
    // count. The check for 1050 leaves room for coarse timers.
    EXPECT_FALSE(m_server.Accept(accepted, &caller, 1100));
    EXPECT_GE(watch.Milliseconds(), 1050);
    EXPECT_EQ(accepted, 12345u);

    BTcpClient client("localhost", m_port);
    ASSERT_TRUE(client.Open());
    ASSERT_TRUE(m_server.Accept(accepted, &caller, -1));
    m_peer.Attach(accepted);
    EXPECT_EQ(caller, INADDR_LOOPBACK);
    EXPECT_EQ(GetPeerAddr(accepted), INADDR_LOOPBACK);
    EXPECT_STREQ(GetPeerIp(accepted), kLoopback);
    EXPECT_STREQ(GetSocketAddr(accepted), kLoopback);
    EXPECT_STREQ(m_peer.GetPeer(), Ip2Dns(kLoopback, m_text));
    EXPECT_TRUE(HasOption(accepted, SOL_SOCKET, SO_KEEPALIVE));

    // After Detach the client has neither socket nor peer name, and the test has to close the
    // socket itself.
    const SOCKET calling = client.Detach();
    EXPECT_FALSE(client.IsOpen());
    EXPECT_STREQ(client.GetPeer(), "");
    EXPECT_TRUE(HasOption(calling, SOL_SOCKET, SO_KEEPALIVE));
    EXPECT_TRUE(HasOption(calling, IPPROTO_TCP, TCP_NODELAY));
    closesocket(calling);
}

TEST_F(TcpTest, ConnectsOnlyWhileTheServerListensOnItsPort)
{
    // Init on an open server closes its listener, so nobody answers on the port until Open is
    // called again.
    m_server.Init(m_port);
    EXPECT_FALSE(m_server.IsOpen());
    m_client.Init(kLoopback, m_port);
    // Both ways of connecting, without and with a time limit, must report the refusal and leave
    // the client closed.
    for (const int timeoutMs : {-1, kPatienceMs})
    {
        EXPECT_FALSE(m_client.Open(timeoutMs));
        EXPECT_FALSE(m_client.IsOpen());
    }
    EXPECT_EQ(m_client.Recv(m_buffer, 1, 0), BTcpClient::kFailed);
    EXPECT_EQ(Send(m_client, "lost"), 0);

    ASSERT_TRUE(m_server.Open());
    EXPECT_EQ(m_server.GetPort(), m_port);
    EXPECT_TRUE(m_client.Open(kPatienceMs));
}

TEST_F(TcpTest, TellsSilenceFromAPeerThatClosed)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    EXPECT_EQ(m_client.Recv(m_buffer, 10, 0), BTcpClient::kNothingReady);
    EXPECT_EQ(m_client.Read(m_buffer, 10, 20, -1), BTcpClient::kNothingReady);
    EXPECT_EQ(m_client.Read(m_buffer, 0, -1, -1), 0);
    // A length of zero or less comes back unchanged and without waiting, although there is nothing
    // to read and no time limit.
    EXPECT_EQ(m_client.Read(m_buffer, -7, -1, -1), -7);

    Send(m_peer, "abc");
    m_peer.Close();
    // Bytes sent before the close still arrive, and the close ends the read before its 10 bytes
    // are complete. Only the next call reports kPeerClosed.
    EXPECT_EQ(Read(10, -1), "abc");
    EXPECT_EQ(m_client.Recv(m_buffer, 10, kPatienceMs), BTcpClient::kPeerClosed);
}

TEST_F(TcpTest, ReadGathersPartsUntilItIsFullOrThePauseIsTooLong)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    // The pause makes the text arrive in two parts. The jthread joins at the end of the test,
    // before the fixture closes the sockets it uses.
    const std::jthread sender([&] {
        Send(m_peer, "abc");
        Sleep(kGraceMs);
        Send(m_peer, "defgh");
    });
    // Takes all of the first part and three bytes of the second. The remaining "gh" is returned by
    // the next read once 20 ms pass without more.
    EXPECT_EQ(Read(6, kPatienceMs), "abcdef");
    EXPECT_EQ(Read(6, 20), "gh");
}

TEST_F(TcpTest, AfterATimedOpenReadsWaitOnlyOnceSomethingWasSent)
{
    ASSERT_NO_FATAL_FAILURE(Connect(kPatienceMs));
    // With -1 a read would normally wait, but after a timed Open it returns at once until the
    // client has sent something. Without the Send below, the last Recv would miss the late answer.
    EXPECT_EQ(m_client.Recv(m_buffer, 1, -1), BTcpClient::kNothingReady);

    Send(m_client, "?");
    const std::jthread sender([&] {
        Sleep(kGraceMs);
        Send(m_peer, "!");
    });
    EXPECT_EQ(m_client.Recv(m_buffer, 1, -1), 1);
}

TEST_F(TcpTest, SendsMoreThanTheSystemBuffers)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    constexpr int kSize = 16 << 20;
    // Eleven does not divide any power of two, so a lost or repeated block of such a size would
    // shift the pattern and show up in the comparison.
    std::string sent = "Eleven byte";
    while (sent.size() < kSize)
        sent += sent;
    sent.resize(kSize);

    std::vector<unsigned char> received(kSize);
    const std::jthread sender([&] { EXPECT_EQ(Send(m_peer, sent), kSize); });
    // Gives the sender time to fill the system's buffers, so that it has to wait for the reader in
    // the middle of its text.
    Sleep(kGraceMs);
    EXPECT_EQ(m_client.Read(received.data(), kSize, kPatienceMs, kPatienceMs), kSize);
    EXPECT_EQ(std::memcmp(received.data(), sent.data(), kSize), 0);
}

TEST_F(TcpTest, SendGivesUpWhenThePeerHasGone)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    m_peer.Close();
    // The first sends may still succeed, because this end learns that the peer has gone only when
    // its answer arrives. Hence the repeated attempts.
    EXPECT_TRUE(Eventually([&] { return Send(m_client, "anybody?") == 0; }));
}

TEST_F(TcpTest, CopiesCloseTheirSocketOnce)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    BTcpClient copy = m_client;
    EXPECT_STREQ(copy.GetPeer(), kLoopback);
    EXPECT_EQ(Send(copy, "x"), 1);
    // Copies share one socket, so closing either closes it for both.
    m_client.Close();
    EXPECT_FALSE(copy.IsOpen());

    // The new socket gets the old one's number.
    m_peer.Close();
    ASSERT_NO_FATAL_FAILURE(Connect());
    // A second close through the old copy must not hit the new connection, which now goes by the
    // same number.
    copy.Close();
    EXPECT_EQ(Send(m_client, "x"), 1);

    BTcpClient heir = m_client;
    // Detach separates m_client from the shared socket, so the Close that follows leaves it open
    // for the heir.
    m_client.Detach();
    m_client.Close();
    EXPECT_EQ(Send(heir, "x"), 1);
}

TEST(BTcpClientTest, CutsALongHostName)
{
    // Of the 200 characters 79 are kept.
    EXPECT_EQ(BTcpClient(std::string(200, 'x').c_str()).GetPeer(), std::string(79, 'x'));
    EXPECT_STREQ(BTcpClient().GetPeer(), "");
}
} // namespace
