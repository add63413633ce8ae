#include "corelane/system/BNtService.h"

#include "corelane/files/BFile.h"
#include "tests/corelane/system/Concurrency.h"

#include <gmock/gmock.h>

namespace
{
using testing::Pair;
using testing::StartsWith;

/// The result of a call, and what it printed.
template <typename Call>
std::pair<bool, std::string> Outcome(Call call)
{
    testing::internal::CaptureStdout();
    const bool result = call();
    return {result, testing::internal::GetCapturedStdout()};
}

/// Watches one service through the real service control manager.
class BNtServiceTest : public testing::Test
{
protected:
    ~BNtServiceTest() override
    {
        m_mayEnd.Set();
        if (const UniqueServiceHandle service = Open())
            DeleteService(service.get());
    }

    auto Install(int startMode, const wchar_t* path, const wchar_t* description = nullptr)
    {
        const std::wstring displayName = L"Shown " + m_name;
        return Outcome(
            [&] { return g_Service.Install(startMode, m_name.c_str(), displayName.c_str(), path, description); });
    }

    auto Remove()
    {
        return Outcome([&] { return g_Service.Remove(m_name.c_str()); });
    }

    UniqueServiceHandle Open() const
    {
        return UniqueServiceHandle(OpenServiceW(m_manager.get(), m_name.c_str(), SERVICE_ALL_ACCESS));
    }

    const QUERY_SERVICE_CONFIGW& Config()
    {
        DWORD needed = 0;
        EXPECT_TRUE(QueryServiceConfigW(Open().get(), m_config, sizeof m_config, &needed));
        return m_config[0];
    }

    std::wstring Description() const
    {
        SERVICE_DESCRIPTIONW block[256] = {};
        DWORD needed = 0;
        QueryServiceConfig2W(Open().get(), SERVICE_CONFIG_DESCRIPTION, reinterpret_cast<BYTE*>(block), sizeof block,
                             &needed);
        return block->lpDescription ? block->lpDescription : L"";
    }

    SERVICE_STATUS Status() const
    {
        SERVICE_STATUS status{};
        QueryServiceStatus(Open().get(), &status);
        return status;
    }

    bool Reaches(DWORD state) const
    {
        return Eventually([&] { return Status().dwCurrentState == state; });
    }

    bool Control(DWORD control) const
    {
        SERVICE_STATUS status;
        return ControlService(Open().get(), control, &status);
    }

    /// Installs and starts tests/programs/SampleService.cpp.
    void RunSample(bool stopsItself)
    {
        ASSERT_TRUE(Install(0, Quoted(BesideTests(L"SampleService.exe")).c_str()).first);
        const wchar_t* arguments[] = {m_working.name.c_str(), m_shutdown.name.c_str(), m_mayEnd.name.c_str(), L"quit"};

        // The manager's own patience may run out on a busy machine.
        ASSERT_TRUE(Eventually(
            [&] { return StartServiceW(Open().get(), stopsItself ? 4 : 3, arguments) || m_working.Await(0); }));
        ASSERT_TRUE(m_working.Await());
        ASSERT_TRUE(Reaches(SERVICE_RUNNING));
    }

    const std::wstring m_name = UniqueName();
    const UniqueServiceHandle m_manager{OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS)};
    const NamedEvent m_working{};
    const NamedEvent m_shutdown{};
    const NamedEvent m_mayEnd{};
    QUERY_SERVICE_CONFIGW m_config[128] = {};
};

TEST_F(BNtServiceTest, InstallsTheGivenCommandLineOnceAndRemovesItOnce)
{
    EXPECT_THAT(Install(0, L"C:\\My Apps\\host.exe -s", L"Converts fonts"),
                Pair(true, "Service successfully installed.\n"));
    EXPECT_THAT(Install(1, L"C:\\other.exe"), Pair(false, "Pressmere Transform Service already exists!\n"
                                                          "The current server installed: C:\\My Apps\\host.exe -s\n"));

    const QUERY_SERVICE_CONFIGW& config = Config();
    EXPECT_STREQ(config.lpBinaryPathName, L"C:\\My Apps\\host.exe -s");
    EXPECT_EQ(config.lpDisplayName, L"Shown " + m_name);
    EXPECT_EQ(config.dwServiceType, 0x110u);
    EXPECT_EQ(config.dwStartType, DWORD{SERVICE_DEMAND_START});
    EXPECT_EQ(config.dwErrorControl, DWORD{SERVICE_ERROR_NORMAL});
    EXPECT_EQ(Description(), L"Converts fonts");

    EXPECT_THAT(Remove(), Pair(true, "Service successfully removed.\n"));
    EXPECT_TRUE(Eventually([&] { return !Open(); }));
    EXPECT_THAT(Remove(), Pair(false, "Pressmere Transform Service doesn't exist!\n"));
}

TEST_F(BNtServiceTest, InstallsTheRunningProgramInQuotes)
{
    ASSERT_TRUE(Install(BNtService::kStartAutomatically, L"").first);
    EXPECT_EQ(Config().lpBinaryPathName, Quoted(BFile::GetAppFile().cx_str()));
    EXPECT_EQ(Config().dwStartType, DWORD{SERVICE_AUTO_START});
}

TEST_F(BNtServiceTest, RunsUntilTheManagerStopsItAndTheWorkerHasReturned)
{
    ASSERT_NO_FATAL_FAILURE(RunSample(false));
    EXPECT_EQ(Status().dwControlsAccepted, 7u);
    EXPECT_THAT(Remove(), Pair(false, "Failed to remove the service because the service is running\n"
                                      "Stop the service and try again\n"));
    EXPECT_TRUE(Control(SERVICE_CONTROL_PAUSE));
    EXPECT_EQ(Status().dwCurrentState, DWORD{SERVICE_RUNNING});
    EXPECT_FALSE(m_shutdown.Await(0));

    EXPECT_TRUE(Control(SERVICE_CONTROL_STOP));
    EXPECT_TRUE(m_shutdown.Await());
    Sleep(kGraceMs);
    EXPECT_EQ(Status().dwCurrentState, DWORD{SERVICE_STOP_PENDING});
    EXPECT_EQ(Status().dwWaitHint, 86'400'000u);
    EXPECT_THAT(Remove(),
                Pair(false, StartsWith("Failed to remove the service because the service is in stop pending")));

    m_mayEnd.Set();
    ASSERT_TRUE(Reaches(SERVICE_STOPPED));
    EXPECT_EQ(Status().dwWin32ExitCode, 0u);
    EXPECT_TRUE(Remove().first);
}

TEST_F(BNtServiceTest, StopsItself)
{
    ASSERT_NO_FATAL_FAILURE(RunSample(true));
    m_mayEnd.Set();
    EXPECT_TRUE(m_shutdown.Await());
    EXPECT_TRUE(Reaches(SERVICE_STOPPED));
}

TEST_F(BNtServiceTest, ReportsFailuresWithTheSystemsCode)
{
    EXPECT_THAT(Outcome([] { return g_Service.Install(0, L"no/name", L"", L"C:\\host.exe"); }),
                Pair(false, "Failed to install the service (Couldn't create service), errcode=123\n"));
    EXPECT_THAT(Outcome([] { return BNtService().Init(nullptr, nullptr); }),
                Pair(false, StartsWith("Failed to initialize the service, errcode=")));
}

TEST(BNtServiceWorkerTest, IsPausedResumedAndToldToStop)
{
    struct Service : BNtService
    {
        void Exercise()
        {
            const NamedEvent shutdown;
            SetShutdownEvent(shutdown.handle.get());
            m_worker = [](void* self) { WaitForSingleObject(static_cast<Service*>(self)->m_shutdownEvent, INFINITE); };
            ASSERT_TRUE(StartServiceW());
            EXPECT_TRUE(m_running);

            PauseService();
            StopService();
            EXPECT_FALSE(m_running);
            EXPECT_EQ(WaitForSingleObject(m_workerThread, kGraceMs), DWORD{WAIT_TIMEOUT});
            ResumeService();
            EXPECT_EQ(WaitForSingleObject(m_workerThread, kPatienceMs), WAIT_OBJECT_0);
            Exit(0);
        }
    };
    Service().Exercise();
}

TEST(BNtServiceCopyTest, KnowsTheSystemOnceAsked)
{
    BNtService service;
    BNtService copy;
    EXPECT_FALSE(service.IsNT());
    EXPECT_TRUE(service.GetOS());
    copy = service;
    EXPECT_TRUE(copy.IsNT());
}
} // namespace
