/*
 * Reads the name and creation time from the field that opens a resource, and builds the time stamp
 * for writing one. The data is an optional name of fixed length followed by triplets, each led by
 * its own length and identifier. Reading and writing use the same order of digits, so a change to
 * one needs the same change in the other.
 */
#include "glyphkiln/afp/fields/BeginField.h"

#include "glyphkiln/support/ByteReader.h"
#include "glyphkiln/support/ByteWriter.h"

#include <chrono>

namespace
{

constexpr std::size_t kNameLength = std::tuple_size_v<EbcdicName>;

constexpr int kTripletHeaderSize = 2;
constexpr int kTimeStampLength = 17;
constexpr int kTimeStampId = 0x62;
constexpr int kStampCreation = 0x00;
constexpr int kStampRetired = 0x01;

constexpr int kEbcdicZero = 0xF0;
constexpr int kCalendarEpoch = 1900;

// The recursion puts the higher digits out first and drops those beyond `count`: 124 in two digits
// becomes 0xF2 0xF4.
void WriteDigits(ByteWriter& out, int value, int count)
{
    if (count > 1)
        WriteDigits(out, value / 10, count - 1);
    out.U8(kEbcdicZero + value % 10);
}

int ReadDigits(ByteReader& in, int count)
{
    int value = 0;
    while (count-- > 0)
        value = value * 10 + (in.U8() & 0x0F);
    return value;
}

// Derives the date from the day of the year, which is all the stamp holds. Day 59, counted from 0,
// is 29 February in 2024 but 1 March in 2023.
void SetMonthAndDay(std::tm& time)
{
    using namespace std::chrono;
    const year_month_day date = sys_days(year(kCalendarEpoch + time.tm_year) / January / 1) + days(time.tm_yday);
    time.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    time.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
}

/// From what follows the triplet's length and identifier.
std::optional<std::tm> ReadTimeStamp(ByteSpan contents)
{
    ByteReader in(contents);
    const int type = in.U8();
    const int century = in.U8(); // a blank for the 1900s, 0 for the 2000s, and so on

    std::tm time = {};
    // `tm_year` counts from 1900: century 0xF0 with the digits 24 gives 100 + 24 = 124, the year
    // 2024.
    time.tm_year = (century == kEbcdicBlank ? 0 : 100 * (1 + (century & 0x0F))) + ReadDigits(in, 2);
    time.tm_yday = ReadDigits(in, 3) - 1;
    time.tm_hour = ReadDigits(in, 2);
    time.tm_min = ReadDigits(in, 2);
    time.tm_sec = ReadDigits(in, 2);
    // One test after all the reads is enough to reject a stamp that was cut short.
    if (type == kStampRetired || !in.Ok())
        return std::nullopt;
    SetMonthAndDay(time);
    return time;
}

BeginField ReadBeginField(ByteSpan data, bool hasName)
{
    BeginField field;
    ByteReader in(data);
    if (hasName)
        field.name = FromEbcdicText(in.Take(kNameLength));

    while (!in.AtEnd())
    {
        // The length includes its own byte. A zero length is taken as 2, since taking nothing
        // would never reach the end.
        ByteReader triplet(in.Take(in.Peek() == 0 ? kTripletHeaderSize : in.Peek()));
        triplet.Skip(1);
        if (triplet.U8() != kTimeStampId)
            continue;
        if (const std::optional<std::tm> time = ReadTimeStamp(triplet.Rest()))
            field.creationTime = time;
    }
    return field;
}

/// A capital, a digit, or one of $, # and @; no triplet has such an identifier.
bool IsNameCharacter(int code)
{
    return code >= 0xC1 || code == 0x5B || code == 0x7B || code == 0x7C;
}

} // namespace

BeginField ReadBeginFont(ByteSpan data)
{
    // Byte 1 is the second character of a name or else the identifier of the first triplet. The
    // size test has to come first, as it makes that byte readable.
    return ReadBeginField(data, data.size() >= kNameLength && IsNameCharacter(data[1]));
}

BeginField ReadBeginCodePage(ByteSpan data)
{
    return data.size() >= kNameLength ? ReadBeginField(data, true) : BeginField();
}

Bytes BuildTimeStampTriplet(const std::tm& localTime)
{
    const int century = localTime.tm_year / 100;

    ByteWriter out;
    out.U8(kTimeStampLength);
    out.U8(kTimeStampId);
    out.U8(kStampCreation);
    // The reverse of `ReadTimeStamp`: 1999 has century 0 and gets a blank, 2024 has century 1 and
    // gets 0xF0.
    out.U8(century == 0 ? kEbcdicBlank : kEbcdicZero + century - 1);
    WriteDigits(out, localTime.tm_year, 2);
    WriteDigits(out, localTime.tm_yday + 1, 3);
    WriteDigits(out, localTime.tm_hour, 2);
    WriteDigits(out, localTime.tm_min, 2);
    WriteDigits(out, localTime.tm_sec, 2);
    out.Zeros(2); // hundredths of a second
    return out.Release();
}
