#pragma once

// The field that opens a resource: its name, and perhaps a time stamp.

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

/// Begin Code Page, whose first eight bytes are always the name.
BeginField ReadBeginCodePage(ByteSpan data);

/// The 17 bytes of a local date and time stamp triplet that gives a time of creation.
Bytes BuildTimeStampTriplet(const std::tm& localTime);
