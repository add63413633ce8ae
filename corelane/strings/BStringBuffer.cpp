#include "corelane/strings/BStringBuffer.h"

#include "corelane/strings/BString.h"
#include "corelane/strings/CodePages.h"
#include "corelane/strings/TextAlgorithms.h"

#include <climits>
#include <new>

namespace
{
constexpr std::size_t kNumberCapacity = 1024;
constexpr int kSmallStep = 1024;
constexpr int kLargeStep = 2048;
constexpr std::size_t kMaxLength = INT_MAX / 2;

/// Short texts grow by fixed steps, so that they stay small; long ones double.
int GrownCapacity(int capacity, int need)
{
    if (need < kSmallStep)
        return capacity + kSmallStep;
    if (need < kLargeStep)
        return capacity + kLargeStep;
    return need * 2;
}

template <typename Char>
std::unique_ptr<Char[]> NewBuffer(int capacity, strings::TextView<Char> text = {})
{
    if (capacity < 1)
        return nullptr;
    auto buffer = std::make_unique<Char[]>(capacity);
    strings::Copy(text, buffer.get());
    return buffer;
}
} // namespace

template <typename Char>
BBasicStringBuffer<Char>::BBasicStringBuffer(int capacity)
    : m_capacity(std::max(capacity, 0)), m_buffer(NewBuffer<Char>(capacity))
{
}

template <typename Char>
BBasicStringBuffer<Char>::BBasicStringBuffer(const Char* text)
    : m_length(static_cast<int>(strings::View(text).size())), m_capacity(m_length > 0 ? m_length + 1 : 0),
      m_buffer(NewBuffer(m_capacity, strings::View(text)))
{
}

template <typename Char>
BBasicStringBuffer<Char>::BBasicStringBuffer(const BBasicStringBuffer& other)
{
    *this = other;
}

template <typename Char>
BBasicStringBuffer<Char>& BBasicStringBuffer<Char>::operator=(const BBasicStringBuffer& other)
{
    m_buffer = NewBuffer(other.m_capacity, other._View());
    m_capacity = other.m_capacity;
    m_length = other.m_length;
    return *this;
}

template <typename Char>
void BBasicStringBuffer<Char>::Append(const Char* text)
{
    _Append(strings::View(text));
}

template <typename Char>
void BBasicStringBuffer<Char>::Append(const OtherChar* text)
{
    _Append(strings::Convert(strings::View(text)));
}

template <typename Char>
void BBasicStringBuffer<Char>::Append(Char unit, int count)
{
    if (unit != 0 && count > 0)
        _Append(std::basic_string<Char>(count, unit));
}

template <typename Char>
void BBasicStringBuffer<Char>::Append(int value)
{
    _Append(strings::Decimal<Char>(value));
}

template <typename Char>
void BBasicStringBuffer<Char>::Append(float value, const Char* format)
{
    Append(static_cast<double>(value), format);
}

template <typename Char>
void BBasicStringBuffer<Char>::Append(double value, const Char* format)
{
    _Append(strings::Format(kNumberCapacity, strings::NumberFormat(format), value));
}

template <typename Char>
void BBasicStringBuffer<Char>::AppendFormat(const Char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const auto text = strings::FormatList(strings::kFormatCapacity, format, arguments);
    va_end(arguments);
    _Append(text);
}

template <typename Char>
void BBasicStringBuffer<Char>::AppendSubString(const Char* text, int start, int count)
{
    if (const auto part = strings::Substring(strings::View(text), start, count))
        _Append(*part);
}

template <typename Char>
void BBasicStringBuffer<Char>::AppendLine(const Char* text)
{
    static constexpr Char kLineEnd[] = {'\r', '\n', 0};
    Append(text);
    Append(kLineEnd);
}

template <typename Char>
void BBasicStringBuffer<Char>::Clear()
{
    m_length = 0;
    if (m_buffer)
        m_buffer[0] = 0;
}

template <typename Char>
void BBasicStringBuffer<Char>::ClearToZero()
{
    m_length = 0;
    m_capacity = 0;
    m_buffer.reset();
}

template <typename Char>
void BBasicStringBuffer<Char>::_EnsureCapacity(int need)
{
    if (m_capacity > need + 1)
        return;
    const int capacity = GrownCapacity(m_capacity, need);
    m_buffer = NewBuffer(capacity, _View());
    m_capacity = capacity;
}

template <typename Char>
std::basic_string_view<Char> BBasicStringBuffer<Char>::_View() const
{
    return strings::View(GetString(), m_length);
}

template <typename Char>
void BBasicStringBuffer<Char>::_Append(std::basic_string_view<Char> text)
{
    if (text.empty())
        return;
    if (m_length + text.size() > kMaxLength)
        throw std::bad_alloc();

    // The text may be a part of this very buffer, which growing would free.
    const int need = m_length + static_cast<int>(text.size());
    std::basic_string<Char> saved;
    if (m_capacity <= need + 1)
        text = saved = text;

    _EnsureCapacity(need);
    strings::Copy(text, m_buffer.get() + m_length);
    m_length = need;
}

template class BBasicStringBuffer<char>;
template class BBasicStringBuffer<wchar_t>;

void BStringBuffer::AppendUnicode(unsigned codePoint)
{
    Append(BString::FromUnicode(codePoint));
}
