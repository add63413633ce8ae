/*
 * Implements the operations that the narrow and the wide string share, on one exactly sized buffer
 * that is replaced whenever the text grows or is rebuilt. Changes that need a new buffer end in
 * `_Store`, `_Keep` or `Assign`, and these build the new text before they release the old one, so
 * arguments may point into the string itself. Only the case changes work in place. A pointer from
 * `GetString` is therefore good only until the next change.
 */
#include "corelane/strings/BBasicString.h"

#include "corelane/strings/BString.h"
#include "corelane/strings/Ebcdic.h"
#include "corelane/strings/TextAlgorithms.h"

namespace
{
// Capacities include the terminator, so 32768 leaves room for 32767 units.
template <typename Char>
constexpr std::size_t kFormatSCapacity = std::is_same_v<Char, wchar_t> ? 32768 : strings::kFormatCapacity;

// The buffer starts uninitialised, so text and terminator both have to come from `strings::Copy`.
// The head goes first, because its terminator belongs where the tail begins: "ab" and "cd" take 5
// units, with the tail at index 2.
template <typename Char>
std::unique_ptr<Char[]> NewText(strings::TextView<Char> head, strings::TextView<Char> tail = {})
{
    auto text = std::make_unique_for_overwrite<Char[]>(head.size() + tail.size() + 1);
    strings::Copy(head, text.get());
    strings::Copy(tail, text.get() + head.size());
    return text;
}

template <typename Char>
std::unique_ptr<Char[]> Duplicate(const Char* text)
{
    return text ? NewText<Char>(text) : nullptr;
}

// Overloads for both widths let the class template call one name and get the run-time function
// that fits its unit.
void LowerInPlace(char* text)
{
    _strlwr(text);
}

void LowerInPlace(wchar_t* text)
{
    _wcslwr(text);
}

void UpperInPlace(char* text)
{
    _strupr(text);
}

void UpperInPlace(wchar_t* text)
{
    _wcsupr(text);
}
} // namespace

template <typename String, typename Char>
BBasicString<String, Char>::BBasicString(const Char* text) : m_text(Duplicate(text))
{
}

template <typename String, typename Char>
BBasicString<String, Char>::BBasicString(std::basic_string_view<Char> text) : m_text(NewText(text))
{
}

template <typename String, typename Char>
BBasicString<String, Char>& BBasicString<String, Char>::operator=(const BBasicString& other)
{
    return Assign(other.GetString());
}

template <typename String, typename Char>
String& BBasicString<String, Char>::Assign(const Char* text)
{
    // Assigning the string's own buffer changes nothing. A pointer further into that buffer also
    // works, as the copy is complete before the old buffer is freed.
    if (text != m_text.get())
        m_text = Duplicate(text);
    return _Self();
}

template <typename String, typename Char>
void BBasicString<String, Char>::EnsureHasContent()
{
    if (!m_text)
        _Store({});
}

template <typename String, typename Char>
bool BBasicString<String, Char>::Equals(const Char* text) const
{
    return View() == strings::View(text);
}

template <typename String, typename Char>
String& BBasicString<String, Char>::TrimLeft()
{
    return _Keep(strings::TrimmedLeft(View()));
}

template <typename String, typename Char>
String& BBasicString<String, Char>::TrimRight()
{
    return _Keep(strings::TrimmedRight(View()));
}

template <typename String, typename Char>
String& BBasicString<String, Char>::Trim()
{
    return _Keep(strings::Trimmed(View()));
}

template <typename String, typename Char>
String& BBasicString<String, Char>::MakeLower()
{
    // The run-time functions do not accept a null pointer, so a null string is skipped.
    if (m_text)
        LowerInPlace(m_text.get());
    return _Self();
}

template <typename String, typename Char>
String& BBasicString<String, Char>::MakeUpper()
{
    if (m_text)
        UpperInPlace(m_text.get());
    return _Self();
}

template <typename String, typename Char>
String BBasicString<String, Char>::ToLower() const
{
    // The change is made on a temporary copy. `MakeLower` returns a reference, and without
    // `std::move` the result would be copied once more.
    return IsEmpty() ? String() : std::move(String(View()).MakeLower());
}

template <typename String, typename Char>
String BBasicString<String, Char>::ToUpper() const
{
    return IsEmpty() ? String() : std::move(String(View()).MakeUpper());
}

template <typename String, typename Char>
int BBasicString<String, Char>::Replace(const Char* find, const Char* replacement, bool caseSensitive)
{
    if (IsEmpty() || strings::IsEmpty(find))
        return 0;
    const auto result = strings::ReplaceAll<Char>(View(), find, strings::View(replacement), caseSensitive);
    // A new buffer is stored even when the count is 0, which ends earlier pointers into the text.
    // Removing all of it leaves "", not null.
    _Store(result.text);
    return result.count;
}

template <typename String, typename Char>
String BBasicString<String, Char>::Substring(int start, int count) const
{
    const auto part = strings::Substring(View(), start, count);
    return part ? String(*part) : String();
}

template <typename String, typename Char>
String& BBasicString<String, Char>::operator+=(const Char* text)
{
    // Appending nothing leaves a null string null. Otherwise both parts are copied before the old
    // buffer goes, so a string can be appended to itself.
    return strings::IsEmpty(text) ? _Self() : _Store(View(), text);
}

template <typename String, typename Char>
String& BBasicString<String, Char>::operator+=(Char unit)
{
    // There is no spare capacity: each unit appended copies the whole text again, which adds up in
    // a loop.
    return _Store(View(), {&unit, 1});
}

template <typename String, typename Char>
String& BBasicString<String, Char>::Format(const Char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    // The text is complete before `_Store` frees the old buffer, so an argument may be this
    // string's own text.
    const auto text = strings::FormatList(strings::kFormatCapacity, format, arguments);
    va_end(arguments);
    return _Store(text);
}

template <typename String, typename Char>
String BBasicString<String, Char>::FormatS(const Char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const auto text = strings::FormatList(kFormatSCapacity<Char>, format, arguments);
    va_end(arguments);
    return String(text);
}

template <typename String, typename Char>
String BBasicString<String, Char>::FromNumber(double value, const Char* format)
{
    return FormatS(strings::NumberFormat(format), value);
}

template <typename String, typename Char>
String& BBasicString<String, Char>::FromEbcdic(const unsigned char* data, int length)
{
    const std::size_t size = strings::View(reinterpret_cast<const char*>(data), length).size();
    // `make_unique` zeroes the buffer, and that supplies the terminator wherever the loop stops:
    // of 5 bytes with a 0 at index 2, two units remain.
    auto text = size > 0 ? std::make_unique<Char[]>(size + 1) : nullptr;
    for (std::size_t i = 0; i < size && data[i] != 0; ++i)
        text[i] = static_cast<Char>(EbcToAscii(data[i]));
    m_text = std::move(text);
    return _Self();
}

template <typename String, typename Char>
String& BBasicString<String, Char>::_Store(std::basic_string_view<Char> head, std::basic_string_view<Char> tail)
{
    m_text = NewText(head, tail);
    return _Self();
}

template <typename String, typename Char>
String& BBasicString<String, Char>::_Keep(std::basic_string_view<Char> part)
{
    // A part is never longer than the text, so equal sizes mean that nothing was cut: the buffer
    // stays, and "" stays "". Trimming " ab " gives 2 units against 4, hence a new buffer;
    // trimming a lone blank gives null.
    if (part.size() == View().size())
        return _Self();
    return part.empty() ? Assign(nullptr) : _Store(part);
}

template <typename String, typename Char>
String& BBasicString<String, Char>::_Self()
{
    // Valid because `String` itself derives from this base, as both instantiations below do.
    return static_cast<String&>(*this);
}

// The member definitions are visible only here, so other sources link to these two instantiations.
// A further string type needs its own line.
template class BBasicString<BAnsiStr, char>;
template class BBasicString<BString, wchar_t>;
