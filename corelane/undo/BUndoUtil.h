#pragma once

#include "corelane/Export.h"
#include "corelane/undo/TUndoOpera.h"

#include <deque>
#include <memory>
#include <vector>

/// A bounded undo and redo history with nested batches. It owns every operation and value that it is given, also
/// those that it discards at once.
class CORELANE_API BUndoUtil
{
public:
    /// `owner` must outlive the history, whose destructor still notifies it. At least one step is kept.
    BUndoUtil(IUndoOwner* owner, int maxSteps);
    BUndoUtil(const BUndoUtil&) = delete;
    BUndoUtil& operator=(const BUndoUtil&) = delete;
    virtual ~BUndoUtil();

    /// Adds `op` to the innermost open batch, or else to the history in place of its redo steps.
    /// Discards it while locked, and when it is an empty batch.
    void Push(TUndoOpera* op);

    /// Pushes an update.
    void Push(const wchar_t* name, IUndoValue* before, IUndoValue* after);
    void Push(const wchar_t* name, IUndoValue* before, IUndoValue* after, IUndoValue* target);

    void PushCreate(IUndoValue* value);
    void PushDelete(IUndoValue* value);

    /// Gathers what is pushed from now to the matching `EndBatch` into one step. The batch stays the history's.
    BUndoBatchOpera* BeginBatch();
    void EndBatch();

    /// Has the owner apply one step, with the history locked meanwhile. False when there is no step.
    bool Undo();
    bool Redo();

    bool CanUndo() const;
    bool CanRedo() const;

    /// Undo and redo steps together, without open batches.
    int Count() const;

    /// Drops all steps and open batches, and unlocks.
    void Clear();

    /// Locks do not nest, and `Undo`, `Redo` and `Clear` end one too.
    void Lock();
    void Unlock();
    bool IsLocked() const;

    /// True once an old step was dropped, so that undoing everything no longer restores the first state.
    bool IsStepsTruncated() const;

private:
    void _MakeRoom();

    IUndoOwner* m_owner;
    bool m_locked = false;
    int m_current = -1; ///< The step that `Undo` would take back; those after it are the redo steps.
    int m_maxSteps;
    bool m_stepsTruncated = false;
    std::deque<std::unique_ptr<TUndoOpera>> m_history;
    std::vector<std::unique_ptr<BUndoBatchOpera>> m_openBatches;
};
