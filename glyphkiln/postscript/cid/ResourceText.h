#pragma once

// What the texts of CIDFont and CMap resources have in common.

#include <string>
#include <string_view>

/// The character collection that a CIDFont or a CMap belongs to.
struct CIDSystemInfo
{
    std::string registry;
    std::string ordering;
    std::string supplement;
};

/// The definition of /CIDSystemInfo and a blank line. The supplement is written as its leading integer.
std::string FormatCIDSystemInfo(const CIDSystemInfo& info, std::string_view lineEnd);

/// The number that a version text starts with, which is all of it that an interpreter can take; else `fallback`.
std::string_view GetVersionNumber(std::string_view version, std::string_view fallback);

/// The numbers of a fresh extended unique ID, without brackets.
std::string MakeRandomXuid();

/// The numbers of a loaded extended unique ID, without brackets, when they are one: integers, and at least one.
/// Anything else, such as code or a text that the reader cut, gives a fresh one, so that a re-saved resource runs
/// nothing of its own and always has an ID that interpreters take.
std::string CarriedXuid(std::string_view loaded);

/// A copy that is safe as a name, or as the rest of a comment line (see PSNames.h).
std::string AsPSName(std::string_view text);
std::string AsPSComment(std::string_view text);
