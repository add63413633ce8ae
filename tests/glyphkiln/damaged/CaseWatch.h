#pragma once

#include <chrono>
#include <cstddef>
#include <string>

/// Watches over one case for as long as it lives, one at a time.
///
/// A crash or a hang ends the program, with the case's name and the calls that led there on the standard error stream.
/// Memory beyond the limit is refused, as by a machine that has run out. All else that the case prints is dropped.
class CaseWatch
{
public:
    /// Far more than any small file needs, and a fair part of what a 32-bit host has.
    static constexpr std::ptrdiff_t kMemoryLimit = 256 << 20;

    /// Generous, because the 32-bit program may be emulated on a busy machine.
    static constexpr std::chrono::seconds kTimeLimit{30};

    explicit CaseWatch(const std::string& name);
    CaseWatch(const CaseWatch&) = delete;
    CaseWatch& operator=(const CaseWatch&) = delete;
    ~CaseWatch();

    /// The most that the case has held of the heap, or has asked to hold.
    std::ptrdiff_t PeakMemory() const;
};
