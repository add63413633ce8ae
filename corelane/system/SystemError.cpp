#include "corelane/system/SystemError.h"

#include <windows.h>

namespace
{
BString ErrorText(DWORD code)
{
    constexpr DWORD kFlags =
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;

    wchar_t* message = nullptr;
    FormatMessageW(kFlags, nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                   reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    const std::unique_ptr<wchar_t, decltype(&LocalFree)> owner(message, LocalFree);

    BString text(message);
    text.TrimRight();
    return text;
}
} // namespace

int BxGetLastErrNo()
{
    return static_cast<int>(GetLastError());
}

BString BxGetLastError()
{
    const DWORD lastError = GetLastError();
    BString text = ErrorText(lastError);
    SetLastError(lastError);
    return text;
}

const wchar_t* BxGetLastErrInfo(BString& out, int code)
{
    const DWORD lastError = GetLastError();
    const DWORD error = code < 1 ? lastError : code;
    out.Format(L"errno: 0x%08X, error: %s", error, ErrorText(error).cx_str());
    SetLastError(lastError);
    return out;
}
