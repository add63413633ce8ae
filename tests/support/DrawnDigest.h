#pragma once

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

/// What something drew, as a digest of its pixels, under a name that says what it was; for comparing many drawings
/// with what they showed before. A failed comparison prints each as a line that can be pasted in its place.
struct DrawnDigest
{
    std::string name;
    std::uint64_t digest;

    friend bool operator==(const DrawnDigest&, const DrawnDigest&) = default;
    friend void PrintTo(const DrawnDigest& drawn, std::ostream* out)
    {
        char digest[24];
        std::snprintf(digest, sizeof digest, "0x%016" PRIx64, drawn.digest);
        *out << "\n{\"" << drawn.name << "\", " << digest << "}";
    }
};
