// The members of BNtService that install and remove a service.

#include "corelane/files/BFile.h"
#include "corelane/strings/TextAlgorithms.h"
#include "corelane/system/BNtService.h"
#include "corelane/system/Handles.h"

#include <cstdio>

namespace
{
constexpr char kProductName[] = "Pressmere Transform Service";

/// Prints what failed with the system's error code, and returns false.
bool Fail(const char* what)
{
    std::printf("%s, errcode=%d\n", what, static_cast<int>(GetLastError()));
    return false;
}

UniqueServiceHandle OpenManager()
{
    return UniqueServiceHandle(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CREATE_SERVICE));
}

void PrintBinaryPath(SC_HANDLE service)
{
    constexpr DWORD kConfigSize = 4096;

    // The record's texts follow it in the same block.
    QUERY_SERVICE_CONFIGW block[kConfigSize / sizeof(QUERY_SERVICE_CONFIGW) + 1];
    DWORD needed = 0;
    if (QueryServiceConfigW(service, block, kConfigSize, &needed))
    {
        const BAnsiStr path = BString::ToAnsiS(block->lpBinaryPathName);
        std::printf("The current server installed: %s\n", path.IsEmpty() ? "" : path.GetString());
    }
}

bool CanInstall(SC_HANDLE existing)
{
    if (!existing)
        return true;
    std::printf("%s already exists!\n", kProductName);
    PrintBinaryPath(existing);
    return false;
}

bool CanRemove(SC_HANDLE service)
{
    if (!service)
    {
        std::printf("%s doesn't exist!\n", kProductName);
        return false;
    }

    SERVICE_STATUS status;
    if (!QueryServiceStatus(service, &status))
        return false;
    switch (status.dwCurrentState)
    {
    case SERVICE_RUNNING:
        std::printf("Failed to remove the service because the service is running\n"
                    "Stop the service and try again\n");
        return false;
    case SERVICE_STOP_PENDING:
        std::printf("Failed to remove the service because the service is in stop pending state!\n"
                    "Wait 30 seconds and try again.\n"
                    "If this condition persist, reboot the machine and try again\n");
        return false;
    default:
        return true;
    }
}

/// In quotes, or the manager would first try "C:\Program.exe" for anything in "C:\Program Files". Null when unknown.
BString OwnCommandLine()
{
    const BString program = BFile::GetAppFile();
    return program.IsEmpty() ? BString() : BString::FormatS(L"\"%s\"", program.cx_str());
}

void Describe(SC_HANDLE service, BString text)
{
    SERVICE_DESCRIPTIONW description{text.GetString()};
    if (!text.IsEmpty())
        ChangeServiceConfig2W(service, SERVICE_CONFIG_DESCRIPTION, &description);
}
} // namespace

bool BNtService::SeekStatus(const wchar_t* name, int mode)
{
    const UniqueServiceHandle manager = OpenManager();
    if (!manager)
        return Fail("There is a problem with the Service Control Manager");

    const UniqueServiceHandle service(OpenServiceW(manager.get(), name, SERVICE_ALL_ACCESS));
    return mode == kBeforeInstalling ? CanInstall(service.get()) : CanRemove(service.get());
}

bool BNtService::Install(int startMode, const wchar_t* name, const wchar_t* displayName, const wchar_t* binaryPath,
                         const wchar_t* description, const wchar_t* account, const wchar_t* password)
{
    if (!SeekStatus(name, kBeforeInstalling))
        return false;

    const BString commandLine = strings::IsEmpty(binaryPath) ? OwnCommandLine() : BString(binaryPath);
    const UniqueServiceHandle manager = OpenManager();
    if (!manager)
        return Fail("Failed to install the service (Couldn't open the SCM)");

    const DWORD startType = startMode == kStartAutomatically ? SERVICE_AUTO_START : SERVICE_DEMAND_START;
    const UniqueServiceHandle service(CreateServiceW(manager.get(), name, displayName, m_desiredAccess, m_serviceType,
                                                     startType, m_errorControl, commandLine, m_loadOrderGroup, m_tagId,
                                                     m_dependencies, account, password));
    if (!service)
        return Fail("Failed to install the service (Couldn't create service)");

    Describe(service.get(), description);
    std::printf("Service successfully installed.\n");
    return true;
}

bool BNtService::Remove(const wchar_t* name)
{
    if (!SeekStatus(name, kBeforeRemoving))
        return false;

    const UniqueServiceHandle manager = OpenManager();
    if (!manager)
        return Fail("Failed to remove the service (Couldn't open the SCM)");
    const UniqueServiceHandle service(OpenServiceW(manager.get(), name, DELETE));
    if (!service)
        return Fail("Failed to remove the service (Couldn't open the service)");
    if (!DeleteService(service.get()))
        return Fail("Failed to remove the service");

    std::printf("Service successfully removed.\n");
    return true;
}
