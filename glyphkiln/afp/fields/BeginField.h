#pragma once

// The field that opens a resource: its name, and perhaps a time stamp.

#include "corelane/strings/BString.h"
#include "glyphkiln/afp/fields/FieldText.h"

#include <ctime>
#include <optional>

struct BeginField
{
    std::string name; ///< Trailing blanks stay; empty when the field has none.
    std::optional<std::tm> creationTime;
};

/// Begin Font or Begin Coded Font, which may start with triplets instead of a name.
BeginField ReadBeginFont(ByteSpan data);

/// Gives a `TBitmapFocaInfo` or `TOutlineFocaInfo` the name and the time that a Begin Font has.
template <class FocaInfo>
void ApplyBeginFont(ByteSpan data, FocaInfo& info)
{
    const BeginField begin = ReadBeginFont(data);
    if (!begin.name.empty())
        SetFixedText(info.name, BString(begin.name.c_str()).View());
    info.creationTime = begin.creationTime.value_or(info.creationTime);
}

/// Begin Code Page, whose first eight bytes are always the name.
BeginField ReadBeginCodePage(ByteSpan data);

/// The 17 bytes of a local date and time stamp triplet that gives a time of creation.
Bytes BuildTimeStampTriplet(const std::tm& localTime);
