#include "corelane/system/BNtService.h"

#include "corelane/system/ThreadStart.h"

#include <cstdio>

BNtService g_Service;
bool g_bStartAsService = false;
HANDLE g_hEventShutdown = nullptr;

namespace
{
constexpr DWORD kAcceptedControls = SERVICE_ACCEPT_STOP | SERVICE_ACCEPT_PAUSE_CONTINUE | SERVICE_ACCEPT_SHUTDOWN;

/// The manager calls back without an argument of ours.
std::atomic<BNtService*> serviceInUse = nullptr;

void SetEventIfAny(HANDLE event)
{
    if (event)
        SetEvent(event);
}

void CloseIfAny(HANDLE handle)
{
    if (handle)
        CloseHandle(handle);
}
} // namespace

bool BNtService::GetOS()
{
    m_osVersion.dwOSVersionInfoSize = sizeof m_osVersion;
    m_isNT = GetVersionExW(&m_osVersion) && m_osVersion.dwPlatformId == VER_PLATFORM_WIN32_NT;
    return m_isNT;
}

bool BNtService::Init(const wchar_t* name, void* worker)
{
    m_worker = reinterpret_cast<void (*)(void*)>(worker);
    m_name = name;
    m_name.EnsureHasContent();

    const SERVICE_TABLE_ENTRYW services[] = {{m_name.GetString(), ServiceMain}, {}};
    serviceInUse = this;
    const bool served = StartServiceCtrlDispatcherW(services);
    serviceInUse = nullptr;
    if (!served)
        std::printf("Failed to initialize the service, errcode=%d\n", static_cast<int>(GetLastError()));
    return served;
}

void BNtService::Stop()
{
    constexpr DWORD kStoppingHintMs = 60'000;
    constexpr DWORD kStoppedHintMs = 1'000;

    SetStatus(SERVICE_STOP_PENDING, NO_ERROR, 0, 1, kStoppingHintMs);
    StopService();
    SetStatus(SERVICE_STOPPED, NO_ERROR, 0, 1, kStoppedHintMs);
}

void WINAPI BNtService::ServiceMain(DWORD argc, wchar_t** argv)
{
    if (BNtService* service = serviceInUse)
        service->Exit(service->_Serve(argc, argv));
}

void WINAPI BNtService::ServiceCtrlHandler(DWORD control)
{
    BNtService* service = serviceInUse;
    if (!service)
        return;

    if (control == SERVICE_CONTROL_STOP || control == SERVICE_CONTROL_SHUTDOWN)
    {
        service->SetStatus(SERVICE_STOP_PENDING, NO_ERROR, 0, 1, service->m_stopWaitHint);
        service->StopService();
    }
    else
    {
        service->SetStatus(service->m_state, NO_ERROR, 0, 0, 0);
    }
}

bool BNtService::StartServiceW()
{
    // Held back, so that the worker finds the object running and cannot have its own stop overwritten.
    m_workerThread = StartThread(_RunWorker, this, CREATE_SUSPENDED);
    if (!m_workerThread)
        return false;
    m_running = true;
    ResumeThread(m_workerThread);
    return true;
}

void BNtService::StopService()
{
    m_running = false;
    SetEventIfAny(m_shutdownEvent);
    SetEventIfAny(m_stopEvent);
}

void BNtService::PauseService()
{
    m_paused = true;
    SuspendThread(m_workerThread);
}

void BNtService::ResumeService()
{
    m_paused = false;
    ResumeThread(m_workerThread);
}

bool BNtService::SetStatus(DWORD state, DWORD win32ExitCode, DWORD specificExitCode, DWORD checkPoint, DWORD waitHint)
{
    m_state = state;
    SERVICE_STATUS status{
        .dwServiceType = SERVICE_WIN32_OWN_PROCESS,
        .dwCurrentState = state,
        .dwControlsAccepted = state == SERVICE_START_PENDING ? 0 : kAcceptedControls,
        .dwWin32ExitCode = specificExitCode != 0 ? ERROR_SERVICE_SPECIFIC_ERROR : win32ExitCode,
        .dwServiceSpecificExitCode = specificExitCode,
        .dwCheckPoint = checkPoint,
        .dwWaitHint = waitHint,
    };
    if (SetServiceStatus(m_statusHandle, &status))
        return true;

    const DWORD error = GetLastError();
    StopService();
    SetLastError(error);
    return false;
}

void BNtService::Exit(DWORD exitCode)
{
    CloseIfAny(m_stopEvent.exchange(nullptr));
    CloseIfAny(m_workerThread.exchange(nullptr));
    if (m_statusHandle)
        SetStatus(SERVICE_STOPPED, exitCode, 0, 0, 0);
}

/// The life of the service, from its registration until the worker has returned. Gives the exit code.
DWORD BNtService::_Serve(DWORD argc, wchar_t** argv)
{
    constexpr DWORD kRegisteredCheckPoint = 1;
    constexpr DWORD kRegisteredHintMs = 8'000;
    constexpr DWORD kPreparedCheckPoint = 3;

    m_statusHandle = RegisterServiceCtrlHandlerW(m_name, ServiceCtrlHandler);
    if (!m_statusHandle || !SetStatus(SERVICE_START_PENDING, NO_ERROR, 0, kRegisteredCheckPoint, kRegisteredHintMs))
        return GetLastError();

    m_stopEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!m_stopEvent || !SetStatus(SERVICE_START_PENDING, NO_ERROR, 0, kPreparedCheckPoint, m_startWaitHint))
        return GetLastError();

    m_argc = argc;
    m_argv = argv;
    if (!StartServiceW() || !SetStatus(SERVICE_RUNNING, NO_ERROR, 0, 0, 0))
        return GetLastError();

    WaitForSingleObject(m_stopEvent, INFINITE);
    WaitForSingleObject(m_workerThread, INFINITE);
    return NO_ERROR;
}

unsigned __stdcall BNtService::_RunWorker(void* object)
{
    if (const auto worker = static_cast<BNtService*>(object)->m_worker)
        worker(object);
    return 0;
}
