#pragma once

#include "corelane/Export.h"
#include "corelane/strings/BString.h"

#include <atomic>
#include <windows.h>

/// Lets the host run as a Windows service, and installs and removes it. A process has one service. Messages go to
/// standard output. A copy refers to the same events and thread.
class CORELANE_API BNtService
{
public:
    /// The `startMode` of a service that starts with the system. Any other starts on demand.
    enum : int
    {
        kStartAutomatically = 1,
    };

    /// The modes of `SeekStatus`.
    enum : int
    {
        kBeforeRemoving = 0,
        kBeforeInstalling = 1,
    };

    /// Asks the system whether it is of the NT family; `IsNT` repeats the answer.
    bool GetOS();
    bool IsNT() const { return m_isNT; }

    /// Runs the service, and returns when it has stopped; false at once unless the service control manager started
    /// this process. `worker` is a `void (*)(void*)`. It gets a thread of its own and this object as its argument,
    /// and has to return once the stop event is set.
    bool Init(const wchar_t* name, void* worker);

    /// An event of the host's that is set together with the stop event.
    void SetShutdownEvent(HANDLE event) { m_shutdownEvent = event; }

    /// For the worker: the stop event, and the arguments of the start, of which the first is the service's name.
    HANDLE GetStopEvent() const { return m_stopEvent; }
    DWORD GetArgCount() const { return m_argc; }
    wchar_t** GetArgs() const { return m_argv; }

    /// Ends the service from within. `Init` may return before the worker does.
    void Stop();

    /// `binaryPath` is a command line and is registered as it is, so quote a path that has blanks. Null or empty means
    /// the running executable. A null account is the local system.
    bool Install(int startMode, const wchar_t* name, const wchar_t* displayName, const wchar_t* binaryPath,
                 const wchar_t* description = nullptr, const wchar_t* account = nullptr,
                 const wchar_t* password = nullptr);

    /// Refuses a service that is running or stopping.
    bool Remove(const wchar_t* name);

    /// Whether the service could be installed or removed now; says why not.
    static bool SeekStatus(const wchar_t* name, int mode);

    /// The manager's entry points, which act on the object whose `Init` was called.
    static void WINAPI ServiceMain(DWORD argc, wchar_t** argv);
    static void WINAPI ServiceCtrlHandler(DWORD control);

protected:
    /// A value that the manager's threads and the worker share. Unlike `std::atomic` it can be copied.
    template <typename Value>
    struct Shared : std::atomic<Value>
    {
        Shared() = default;
        Shared(const Shared& other) : std::atomic<Value>(other.load()) {}
        Shared& operator=(const Shared& other)
        {
            this->store(other.load());
            return *this;
        }
        using std::atomic<Value>::operator=;
    };

    /// Starts the worker.
    bool StartServiceW();
    /// Tells the worker to return.
    void StopService();
    /// Suspend and resume the worker's thread. The manager is not told, and its own requests to pause are ignored.
    void PauseService();
    void ResumeService();

    /// Reports to the manager. When that fails, the service is stopped.
    bool SetStatus(DWORD state, DWORD win32ExitCode, DWORD specificExitCode, DWORD checkPoint, DWORD waitHint);
    /// Reports that the service has stopped.
    void Exit(DWORD exitCode);

    bool m_isNT = false;

    // What `Install` registers, apart from the start type, which it takes from its argument.
    DWORD m_desiredAccess = SERVICE_ALL_ACCESS;
    DWORD m_serviceType = SERVICE_WIN32_OWN_PROCESS | SERVICE_INTERACTIVE_PROCESS;
    DWORD m_startType = SERVICE_AUTO_START;
    DWORD m_errorControl = SERVICE_ERROR_NORMAL;
    const wchar_t* m_loadOrderGroup = nullptr;
    DWORD* m_tagId = nullptr;
    const wchar_t* m_dependencies = nullptr;

    OSVERSIONINFOW m_osVersion{};

    // In milliseconds.
    DWORD m_startWaitHint = 15'000;
    DWORD m_stopWaitHint = 86'400'000;
    DWORD m_pauseWaitHint = 5'000;
    DWORD m_continueWaitHint = 5'000;

    DWORD m_argc = 0;
    wchar_t** m_argv = nullptr;
    Shared<HANDLE> m_shutdownEvent;
    Shared<DWORD> m_state;
    BString m_name;
    Shared<HANDLE> m_stopEvent;
    Shared<SERVICE_STATUS_HANDLE> m_statusHandle;
    Shared<bool> m_paused;
    Shared<bool> m_running;
    Shared<HANDLE> m_workerThread;
    void (*m_worker)(void*) = nullptr;

private:
    DWORD _Serve(DWORD argc, wchar_t** argv);
    static unsigned __stdcall _RunWorker(void* object);
};

CORELANE_API extern BNtService g_Service;

/// For the host's own use; the library does not look at them.
CORELANE_API extern bool g_bStartAsService;
CORELANE_API extern HANDLE g_hEventShutdown;
