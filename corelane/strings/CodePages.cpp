#include "corelane/strings/CodePages.h"

#include <windows.h>

namespace strings
{
namespace
{
static_assert(kUtf8 == CP_UTF8);

UINT SystemCodePage(int codePage)
{
    return codePage < 0 ? CP_ACP : codePage;
}

/// Runs a system converter twice: to measure, then to fill.
template <typename Result, typename Converter>
Result MeasureAndConvert(Converter convert)
{
    Result result(convert(nullptr, 0), 0);
    if (!result.empty())
        result.resize(convert(result.data(), static_cast<int>(result.size())));
    return result;
}
} // namespace

std::wstring Convert(std::string_view text, int codePage)
{
    // The system would refuse an empty text, and overwrite a last error that the caller may be about to report.
    if (text.empty())
        return {};
    return MeasureAndConvert<std::wstring>([&](wchar_t* out, int size) {
        return MultiByteToWideChar(SystemCodePage(codePage), 0, text.data(), static_cast<int>(text.size()), out, size);
    });
}

std::string Convert(std::wstring_view text, int codePage)
{
    if (text.empty())
        return {};
    return MeasureAndConvert<std::string>([&](char* out, int size) {
        return WideCharToMultiByte(SystemCodePage(codePage), 0, text.data(), static_cast<int>(text.size()), out, size,
                                   nullptr, nullptr);
    });
}
} // namespace strings
