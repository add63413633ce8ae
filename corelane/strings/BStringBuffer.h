#pragma once

#include "corelane/Export.h"

#include <memory>
#include <string_view>
#include <type_traits>

/// What `BStringBuffer` and `BAnsiStrBuffer` have in common: a text that grows in steps, for appending in loops.
/// A null or empty text, or the unit 0, appends nothing. Formats follow the rules of `BString::Format`.
template <typename Char>
class CORELANE_API BBasicStringBuffer
{
public:
    using OtherChar = std::conditional_t<std::is_same_v<Char, char>, wchar_t, char>;

    /// The capacity counts the terminator. Below 1, there is no buffer until the first append.
    explicit BBasicStringBuffer(int capacity = 1024);
    explicit BBasicStringBuffer(const Char* text);
    BBasicStringBuffer(const BBasicStringBuffer& other);
    BBasicStringBuffer& operator=(const BBasicStringBuffer& other);

    int GetLength() const { return m_length; }
    bool IsEmpty() const { return m_length == 0; }

    /// The buffer, which may be null; good until the next append.
    const Char* GetString() const { return m_buffer.get(); }
    const Char* ToString() const { return m_buffer.get(); }
    operator const Char*() const { return m_buffer.get(); }

    void Append(const Char* text);
    /// Converts through the ANSI code page.
    void Append(const OtherChar* text);
    void Append(Char unit, int count = 1);
    /// The decimal digits.
    void Append(int value);
    /// An empty format means "%f". At most 1023 units are appended.
    void Append(float value, const Char* format = nullptr);
    void Append(double value, const Char* format = nullptr);
    /// At most 4095 units are appended.
    void AppendFormat(const Char* format, ...);
    /// Appends what `BString::Substring` would cut from `text`.
    void AppendSubString(const Char* text, int start, int count);
    /// Appends the text and CR LF.
    void AppendLine(const Char* text = nullptr);

    /// Empties the text and keeps the buffer.
    void Clear();
    /// Frees the buffer.
    void ClearToZero();

protected:
    /// Makes room for a text of `need` units and its terminator.
    void _EnsureCapacity(int need);

    int m_length = 0;
    int m_capacity = 0;
    std::unique_ptr<Char[]> m_buffer;

private:
    std::basic_string_view<Char> _View() const;
    void _Append(std::basic_string_view<Char> text);
};

/// The builder of wide texts.
class CORELANE_API BStringBuffer : public BBasicStringBuffer<wchar_t>
{
public:
    using BBasicStringBuffer::BBasicStringBuffer;

    /// Appends one unit, or a surrogate pair.
    void AppendUnicode(unsigned codePoint);
};

/// The builder of narrow texts.
class CORELANE_API BAnsiStrBuffer : public BBasicStringBuffer<char>
{
public:
    using BBasicStringBuffer::BBasicStringBuffer;
};
