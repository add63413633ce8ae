/*
 * Runs a CID conversion in a fixed order: open the face, add the requested CMaps, then create the
 * result. Cancellation is polled between the steps, and each early exit goes through one lambda
 * that fills the error text, reports the final state and returns false.
 */
#include "glyphkiln/SaveCIDFont.h"

#include "glyphkiln/postscript/cid/BTTF2CIDCreator.h"
#include "glyphkiln/support/ErrorText.h"

namespace
{
constexpr double kFaceOpenPercent = 1;
constexpr double kCMapsAddedPercent = 2;
} // namespace

bool SaveCIDFont(TSaveCIDParam& param, wchar_t* error)
{
    const ProgressReporter progress(param.progress);
    const auto stop = [&](int state, const wchar_t* message) {
        CopyErrorText(error, message);
        progress.Stop(state, message);
        return false;
    };

    CopyErrorText(error, L"");
    progress.SetState(kSaveRunning);

    BTTF2CIDCreator creator(param.allGlyphs, param.exportFiles, param.fontUseFlags, param.progress);
    creator.SetCIDSystemInfo(param.registry, param.ordering, param.supplement);
    if (!creator._OpenFace(param.fontFile, param.faceIndex))
        return stop(kSaveFailed, creator.error);
    if (progress.IsCancelled())
        return stop(kSaveFinished, L"");
    progress.SetState(kSaveStarted);
    progress.SetPercent(kFaceOpenPercent);

    if (param.cmaps)
    {
        for (TCMapRequest* request : *param.cmaps)
            creator.AddCMap(request);
    }
    if (progress.IsCancelled())
        return stop(kSaveFinished, L"");
    progress.SetPercent(kCMapsAddedPercent);

    // A false result counts as finished when a cancellation was requested, and as failed
    // otherwise; the creator's text is passed on in both cases.
    if (!creator.Create(param.charSetText, param.charSetFile))
        return stop(progress.IsCancelled() ? kSaveFinished : kSaveFailed, creator.error);
    progress.Finish();
    return true;
}
