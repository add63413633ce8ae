/*
 * Finds structured fields in a file and passes them one by one to the registered handlers. The
 * reader searches for an introducer byte, takes the length and then the rest of the field into one
 * reused buffer. The loop runs while the state is `Reading`, which handlers change through `Stop`
 * and `Fail`.
 */
#include "glyphkiln/afp/fields/BMoParser.h"

#include "corelane/system/Handles.h"
#include "glyphkiln/support/ByteReader.h"
#include "glyphkiln/support/FontError.h"

#include <cstdio>
#include <optional>

namespace
{

constexpr int kEndOfDataMark = 0xFF;
constexpr std::size_t kLengthSize = 2;

/// Finds the fields of a file, one after another.
class RecordReader
{
public:
    explicit RecordReader(std::FILE* file) : m_file(file) {}

    /// The field's data is valid until the next call.
    std::optional<StructuredField> ReadRecord()
    {
        while (SkipToIntroducer())
        {
            // The introducer has been counted, so this is the place of the length. For an
            // introducer at byte 0 it is 1, and `OnUnknownRecord` adds 2 to report the identifier
            // at byte 3.
            const std::uint64_t offset = m_position;
            if (!Fill(kLengthSize))
                break;
            // The length counts its own two bytes. Raising 0 or 1 to 2 keeps the unsigned
            // subtraction below from wrapping.
            const std::size_t length = std::max<std::size_t>(ByteReader(m_buffer).U16(), kLengthSize);
            if (!Fill(length - kLengthSize))
                break;
            // The short field's bytes are consumed already, so the search goes on behind it.
            if (length < kFieldHeaderSize)
                continue;

            ByteReader in(m_buffer);
            const FieldId id{in.U24()};
            const std::uint8_t flags = in.U8();
            in.Skip(2); // the running number
            return StructuredField{id, flags, in.Rest(), offset};
        }
        return std::nullopt;
    }

private:
    bool SkipToIntroducer()
    {
        // An `int` keeps `EOF` apart from the data byte 0xFF, though both end the search.
        int byte = 0;
        do
        {
            byte = std::fgetc(m_file);
            ++m_position;
        } while (byte != kFieldIntroducer && byte != kEndOfDataMark && byte != EOF);
        return byte == kFieldIntroducer;
    }

    bool Fill(std::size_t count)
    {
        m_buffer.resize(count);
        m_position += count;
        return count == 0 || std::fread(m_buffer.data(), 1, count, m_file) == count;
    }

    std::FILE* m_file;
    std::uint64_t m_position = 0;
    Bytes m_buffer;
};

} // namespace

void BMoParser::Close()
{
    m_fileName.Clear();
    m_message.Clear();
    m_runState = RunState::Reading;
}

bool BMoParser::Parse(const wchar_t* file)
{
    // After `Stop` or `Fail` only `Close` makes the parser usable again. A file that merely ran
    // out, or could not be opened, leaves the state at `Reading`.
    if (m_runState != RunState::Reading)
        return false;

    m_fileName = file;
    // Binary mode matters: text mode would translate line ends and could stop at a 0x1A byte.
    const UniqueFile stream(_wfopen(m_fileName.cx_str(), L"rb"));
    if (!stream)
    {
        m_message.Format(L"Open AFP file '%s' failed.", m_fileName.cx_str());
        return false;
    }

    RecordReader reader(stream.get());
    while (m_runState == RunState::Reading)
    {
        const std::optional<StructuredField> record = reader.ReadRecord();
        if (!record)
            break;
        _Dispatch(*record);
    }
    return m_runState != RunState::Failed;
}

void BMoParser::OnUnknownRecord(const StructuredField& record)
{
    std::printf("Unknown introducer ID: '%6X' at 0x%08X\r\n", static_cast<unsigned>(record.id),
                static_cast<unsigned>(record.offset + kLengthSize));
}

void BMoParser::Fail(const wchar_t* message)
{
    m_message = message;
    m_runState = RunState::Failed;
}

void BMoParser::_Dispatch(const StructuredField& record)
{
    try
    {
        if (const auto handler = m_handlers.find(record.id); handler != m_handlers.end())
            handler->second(record);
        else
            OnUnknownRecord(record);
    }
    catch (const FontError& error)
    {
        // Only a `FontError` becomes a failed parse; other exceptions pass through `Parse` to its
        // caller.
        Fail(error.Message());
    }
}
