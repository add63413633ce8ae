#include "corelane/system/Processes.h"

#include "corelane/files/BDirectory.h"
#include "corelane/files/FileFunctions.h"
#include "corelane/strings/TextAlgorithms.h"
#include "corelane/system/Handles.h"
#include "corelane/system/Libraries.h"
#include "corelane/system/ThreadStart.h"

#include <shellapi.h>

namespace
{
void BringForward(HWND window)
{
    if (IsIconic(window))
        ShowWindow(window, SW_RESTORE);
    else if (!IsZoomed(window))
        ShowWindow(window, SW_SHOWNORMAL);
    SetForegroundWindow(window);
}

BString GetPathVariable()
{
    std::string value(GetEnvironmentVariableA("PATH", nullptr, 0), 0);
    GetEnvironmentVariableA("PATH", value.data(), static_cast<DWORD>(value.size()));
    return BString(value.c_str());
}

BStrArray GetProgramDirectories()
{
    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    BStrArray path;
    BString::SplitS(GetPathVariable(), L';', path);

    BStrArray directories;
    directories.Add(BDirectory::GetAppDirectory());
    directories.Add(system);
    for (BString& directory : path)
        directories.Add(directory.Trim());
    return directories;
}
} // namespace

unsigned long BxGetProcessID()
{
    return GetCurrentProcessId();
}

bool BxIsWow64()
{
    const auto isWow64Process =
        reinterpret_cast<decltype(&IsWow64Process)>(BxGetFuncAddr(GetModuleHandleW(L"kernel32"), "IsWow64Process"));
    BOOL isWow64 = FALSE;
    return isWow64Process && isWow64Process(GetCurrentProcess(), &isWow64) && isWow64;
}

int BxCreateProcess(const wchar_t* program, const wchar_t* commandLine, bool detached)
{
    BString writableLine(commandLine);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program, writableLine.GetString(), nullptr, nullptr, FALSE,
                        detached ? DETACHED_PROCESS : CREATE_NO_WINDOW, nullptr, nullptr, &startup, &started))
        return -1;

    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return static_cast<int>(started.dwProcessId);
}

void BxWaitProcessExit(int processId)
{
    if (processId <= 0)
        return;
    if (const UniqueHandle process{OpenProcess(SYNCHRONIZE, FALSE, processId)})
        WaitForSingleObject(process.get(), INFINITE);
}

bool BxKillProcess(int processId)
{
    if (processId == 0)
        return true;
    const UniqueHandle process(OpenProcess(PROCESS_TERMINATE, FALSE, processId));
    if (process)
        TerminateProcess(process.get(), kForcedExitCode);
    return process != nullptr;
}

int BxOpenShellFile(const wchar_t* file, int showCommand, HWND owner, const wchar_t* directory)
{
    SHELLEXECUTEINFOW request{};
    request.cbSize = sizeof request;
    request.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    request.hwnd = owner;
    request.lpVerb = L"open";
    request.lpFile = file;
    request.lpDirectory = directory;
    request.nShow = showCommand;
    if (!ShellExecuteExW(&request))
        return 0;

    const UniqueHandle process(request.hProcess);
    return process ? static_cast<int>(GetProcessId(process.get())) : 0;
}

bool MutexRun(const wchar_t* mutexName, const wchar_t* windowTitle, HANDLE* mutex)
{
    *mutex = CreateMutexW(nullptr, TRUE, mutexName);
    if (!*mutex)
        return false;
    if (GetLastError() != ERROR_ALREADY_EXISTS)
        return true;

    if (const HWND window = strings::IsEmpty(windowTitle) ? nullptr : FindWindowW(nullptr, windowTitle))
        BringForward(window);
    return false;
}

wchar_t* BxGetProgramPath(const wchar_t* program, wchar_t* out)
{
    *out = 0;
    if (strings::IsEmpty(program))
        return nullptr;
    if (FileExists(program))
        return strings::Copy(strings::View(program), out);

    for (const BString& directory : GetProgramDirectories())
    {
        BStrArray matches;
        if (!directory.IsEmpty() && BDirectory::GetFiles(directory, program, matches) > 0)
            return strings::Copy(matches.GetAt(0).View(), out);
    }
    return nullptr;
}
