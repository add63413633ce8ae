#include "corelane/undo/BUndoUtil.h"

#include <algorithm>

namespace
{

/// Keeps the edits with which the owner applies a step out of the history, and unlocks even when the owner throws.
class ReplayLock
{
public:
    explicit ReplayLock(BUndoUtil& history) : m_history(history) { m_history.Lock(); }
    ReplayLock(const ReplayLock&) = delete;
    ReplayLock& operator=(const ReplayLock&) = delete;
    ~ReplayLock() { m_history.Unlock(); }

private:
    BUndoUtil& m_history;
};

bool IsEmptyBatch(const TUndoOpera& op)
{
    return op.kind == TUndoOpera::kBatch && static_cast<const BUndoBatchOpera&>(op).IsEmpty();
}

} // namespace

BUndoUtil::BUndoUtil(IUndoOwner* owner, int maxSteps) : m_owner(owner), m_maxSteps(std::max(maxSteps, 1)) {}

BUndoUtil::~BUndoUtil()
{
    Clear();
}

void BUndoUtil::Push(TUndoOpera* op)
{
    std::unique_ptr<TUndoOpera> owned(op);
    if (m_locked || !op || IsEmptyBatch(*op))
        return;

    if (!m_openBatches.empty())
    {
        m_openBatches.back()->Push(owned.release());
        return;
    }

    _MakeRoom();
    m_history.push_back(std::move(owned));
    ++m_current;
    m_owner->OnUndoChanged();
}

void BUndoUtil::_MakeRoom()
{
    // The redo steps still count towards the limit here, although they are about to go too.
    while (Count() >= m_maxSteps)
    {
        m_history.pop_front();
        m_stepsTruncated = true;
        m_current = std::max(m_current - 1, -1);
    }
    m_history.resize(m_current + 1);
}

void BUndoUtil::Push(const wchar_t* name, IUndoValue* before, IUndoValue* after)
{
    Push(name, before, after, nullptr);
}

void BUndoUtil::Push(const wchar_t* name, IUndoValue* before, IUndoValue* after, IUndoValue* target)
{
    auto op = std::make_unique<TUndoOpera>(TUndoOpera::kUpdate, before, after);
    op->target = target;
    op->name = name;
    Push(op.release());
}

void BUndoUtil::PushCreate(IUndoValue* value)
{
    Push(new TUndoOpera(TUndoOpera::kCreate, nullptr, value));
}

void BUndoUtil::PushDelete(IUndoValue* value)
{
    Push(new TUndoOpera(TUndoOpera::kDelete, value, nullptr));
}

BUndoBatchOpera* BUndoUtil::BeginBatch()
{
    return m_openBatches.emplace_back(std::make_unique<BUndoBatchOpera>()).get();
}

void BUndoUtil::EndBatch()
{
    if (m_openBatches.empty())
        return;

    BUndoBatchOpera* batch = m_openBatches.back().release();
    m_openBatches.pop_back();
    Push(batch);
}

bool BUndoUtil::Undo()
{
    if (!CanUndo())
        return false;

    const ReplayLock lock(*this);
    m_history[m_current]->Apply(m_owner, false);
    --m_current;
    m_owner->OnUndoChanged();
    return true;
}

bool BUndoUtil::Redo()
{
    if (!CanRedo())
        return false;

    const ReplayLock lock(*this);
    ++m_current;
    m_history[m_current]->Apply(m_owner, true);
    m_owner->OnUndoChanged();
    return true;
}

bool BUndoUtil::CanUndo() const
{
    return m_current >= 0;
}

bool BUndoUtil::CanRedo() const
{
    return m_current < Count() - 1;
}

int BUndoUtil::Count() const
{
    return static_cast<int>(m_history.size());
}

void BUndoUtil::Clear()
{
    m_locked = false;
    m_current = -1;
    m_stepsTruncated = false;

    // Newest first, because a value may refer to an older one.
    while (!m_openBatches.empty())
        m_openBatches.pop_back();
    while (!m_history.empty())
        m_history.pop_back();

    m_owner->OnUndoChanged();
}

void BUndoUtil::Lock()
{
    m_locked = true;
}

void BUndoUtil::Unlock()
{
    m_locked = false;
}

bool BUndoUtil::IsLocked() const
{
    return m_locked;
}

bool BUndoUtil::IsStepsTruncated() const
{
    return m_stepsTruncated;
}
