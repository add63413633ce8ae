#include "corelane/system/Log.h"

#include "corelane/files/BPath.h"
#include "corelane/files/PathText.h"
#include "corelane/strings/TextAlgorithms.h"
#include "corelane/system/Application.h"
#include "corelane/system/Clock.h"
#include "corelane/system/Handles.h"

#include <climits>
#include <cstdlib>

namespace
{
/// Room for the program's name, terminator included: ten times what the other path functions allow.
constexpr int kProgramNameCapacity = 5200;

BString ChooseLogFile()
{
    const BString program = ModuleFileName(nullptr, kProgramNameCapacity);
    const BString name = strings::IsEmpty(GetAppName()) ? BPath::GetFileNameWithoutExt(program) : BString(GetAppName());
    return BString::FormatS(L"%s\\%s.log", BPath::GetDirectory(program).cx_str(), name.cx_str());
}

std::wstring FormatWhole(const wchar_t* format, va_list arguments)
{
    va_list measured;
    va_copy(measured, arguments);
    const int length = format ? _vscwprintf(format, measured) : 0;
    va_end(measured);
    return length > 0 ? strings::FormatList(std::size_t{1} + length, format, arguments) : std::wstring();
}

/// The run-time's wide output would give up at the first character that it cannot convert.
std::string ToRuntimeCode(std::wstring_view text)
{
    std::string narrow;
    for (const wchar_t unit : text)
    {
        char bytes[MB_LEN_MAX];
        const int count = std::wctomb(bytes, unit);
        narrow += count > 0 ? std::string_view(bytes, count) : "?";
    }
    return narrow;
}

std::string TimeStamp()
{
    char time[kTimeTextCapacity];
    return std::string("[") + GetCurrTimeString(time) + "] ";
}

void AppendEntry(const std::string& prefix, const wchar_t* format, va_list arguments, const char* suffix)
{
    const std::string entry = prefix + ToRuntimeCode(FormatWhole(format, arguments)) + suffix;
    if (const UniqueFile file{_wfopen(GetLogFile(), L"a+")})
        std::fputs(entry.c_str(), file.get());
}
} // namespace

const wchar_t* GetLogFile()
{
    static const BString path = ChooseLogFile();
    return path;
}

void BxLog(const wchar_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    AppendEntry("", format, arguments, "");
    va_end(arguments);
}

void BxLogLine(const wchar_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    AppendEntry("", format, arguments, "\n");
    va_end(arguments);
}

void BxTLog(const wchar_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    AppendEntry(TimeStamp(), format, arguments, "");
    va_end(arguments);
}

void BxTLogLine(const wchar_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    AppendEntry(TimeStamp(), format, arguments, "\n");
    va_end(arguments);
}
