#pragma once

#include "glyphkiln/afp/TSaveProgress.h"

#include <atomic>

/// The library's side of a `TSaveProgress`, which another thread may be watching. Without a record it does nothing.
class ProgressReporter
{
public:
    explicit ProgressReporter(TSaveProgress* progress = nullptr) : m_progress(progress) {}

    bool IsCancelled() const { return Load(&TSaveProgress::cancel) == 1; }
    double Percent() const { return Load(&TSaveProgress::percent); }

    void SetState(int state) const { Store(&TSaveProgress::state, state); }
    void SetPercent(double percent) const { Store(&TSaveProgress::percent, percent); }
    void Advance(double percent) const { SetPercent(Percent() + percent); }

    void SetStage(double start, double end) const
    {
        Store(&TSaveProgress::stageStart, start);
        Store(&TSaveProgress::stageEnd, end);
    }

    void Finish() const
    {
        SetPercent(100);
        SetState(kSaveFinished);
    }

    void Fail(const wchar_t* message) const { Stop(kSaveFailed, message); }

    void Stop(int state, const wchar_t* message) const
    {
        // The message comes first: a watcher reads it as soon as it sees the state.
        if (m_progress)
            m_progress->message = message;
        SetState(state);
    }

private:
    template <class T>
    T Load(T TSaveProgress::*field) const
    {
        return m_progress ? std::atomic_ref(m_progress->*field).load() : T();
    }

    template <class T>
    void Store(T TSaveProgress::*field, T value) const
    {
        if (m_progress)
            std::atomic_ref(m_progress->*field).store(value);
    }

    TSaveProgress* m_progress;
};
