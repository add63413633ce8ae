#pragma once

#include "corelane/strings/BString.h"

/// The values of `TSaveProgress::state`.
constexpr int kSaveRunning = 1;  ///< The save was entered.
constexpr int kSaveStarted = 2;  ///< Its preparation is done.
constexpr int kSaveFinished = 3; ///< It is complete, or was cancelled.
constexpr int kSaveFailed = 4;

/// How far a save has come. The host may watch it from another thread, and writes only `cancel`; the library reads and
/// writes the numbers through `std::atomic_ref`, and so should such a thread.
struct TSaveProgress
{
    int state = 0;
    int cancel = 0; ///< Set it to 1 to stop the save after the piece of work in hand.
    alignas(8) double percent = 0;
    double stageStart = 0; ///< The percentages between which the current stage runs.
    double stageEnd = 0;
    BString message; ///< The reason of a failure. Read it only after `state` has become `kSaveFailed`.
};
