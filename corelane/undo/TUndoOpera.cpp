/*
 * Turns one step of an undo history into calls on its owner. A plain operation passes itself on,
 * while a batch walks its members and has each apply itself, so nested batches unfold into plain
 * operations.
 */
#include "corelane/undo/TUndoOpera.h"

#include <algorithm>

IUndoValue::~IUndoValue() = default;

TUndoOpera::TUndoOpera(int kind, IUndoValue* before, IUndoValue* after) : kind(kind), before(before), after(after) {}

TUndoOpera::~TUndoOpera()
{
    // The three values must be different objects or null, as each is deleted here.
    delete before;
    delete after;
    delete target;
}

void TUndoOpera::Apply(IUndoOwner* owner, bool redo) const
{
    if (kind == kBatch)
        static_cast<const BUndoBatchOpera*>(this)->Undo(owner, redo);
    else
        owner->DoUndo(this, redo);
}

BUndoBatchOpera::BUndoBatchOpera() : TUndoOpera(kBatch, nullptr, nullptr) {}

BUndoBatchOpera::~BUndoBatchOpera() = default;

void BUndoBatchOpera::Push(TUndoOpera* op)
{
    if (op)
        m_operations.push_back(std::unique_ptr<TUndoOpera>(op));
}

int BUndoBatchOpera::Count() const
{
    return static_cast<int>(m_operations.size());
}

bool BUndoBatchOpera::IsEmpty() const
{
    return m_operations.empty();
}

bool BUndoBatchOpera::Undo(IUndoOwner* owner, bool redo) const
{
    // Later members may build on earlier ones, so create, update is taken back as update, create.
    const auto apply = [&](const auto& op) { op->Apply(owner, redo); };
    if (redo)
        std::for_each(m_operations.begin(), m_operations.end(), apply);
    else
        std::for_each(m_operations.rbegin(), m_operations.rend(), apply);
    return true;
}

void BUndoBatchOpera::Clear()
{
    m_operations.clear();
}
