#include "corelane/undo/BUndoUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace
{

/// Writes its letter to a log when it is deleted.
struct Letter : IUndoValue
{
    Letter(char letter, std::string& deleted) : letter(letter), deleted(deleted) {}
    ~Letter() override { deleted += letter; }

    char letter;
    std::string& deleted;
};

class UndoHistory : public testing::Test, public IUndoOwner
{
protected:
    bool DoUndo(const TUndoOpera* op, bool redo) override
    {
        m_calls += redo ? '+' : '-';
        m_calls += static_cast<const Letter*>(op->after ? op->after : op->before)->letter;
        if (m_whileApplying)
            m_whileApplying(*op);
        return true;
    }

    void OnUndoChanged() override { m_calls += '!'; }

    IUndoValue* New(char letter) { return new Letter(letter, m_deleted); }

    void Push(BUndoUtil& history, std::string_view letters)
    {
        for (const char letter : letters)
            history.PushCreate(New(letter));
    }

    /// What the owner was asked since the last look: "-a" undo, "+a" redo, "!" changed.
    std::string Calls() { return std::exchange(m_calls, {}); }

    std::string UndoAll(BUndoUtil& history)
    {
        Calls();
        while (history.Undo())
        {
        }
        return Calls();
    }

    std::string m_calls;
    std::string m_deleted;
    std::function<void(const TUndoOpera&)> m_whileApplying;
};

TEST_F(UndoHistory, WalksBackAndForthAndStopsAtBothEnds)
{
    BUndoUtil history(this, 10);
    EXPECT_FALSE(history.Undo());
    EXPECT_FALSE(history.Redo());
    EXPECT_EQ(Calls(), "");

    Push(history, "ab");
    EXPECT_EQ(Calls(), "!!");
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(UndoAll(history), "-b!-a!");
    EXPECT_FALSE(history.CanUndo());

    EXPECT_TRUE(history.Redo());
    EXPECT_TRUE(history.Redo());
    EXPECT_FALSE(history.Redo());
    EXPECT_EQ(Calls(), "+a!+b!");
    EXPECT_EQ(history.Count(), 2);
    EXPECT_EQ(m_deleted, "");
}

TEST_F(UndoHistory, APushDropsTheOldestStepsAndTheRedoSteps)
{
    const struct
    {
        int maxSteps, undos;
        std::string deleted, kept;
        bool truncated;
    } cases[] = {
        {4, 0, "", "-d!-c!-b!-a!", false}, {3, 0, "a", "-d!-c!-b!", true}, {10, 2, "bc", "-d!-a!", false},
        {3, 2, "abc", "-d!", true},        {3, 3, "abc", "-d!", true},     {0, 0, "abc", "-d!", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.maxSteps << " steps, " << c.undos << " undone");
        m_deleted.clear();
        BUndoUtil history(this, c.maxSteps);
        Push(history, "abc");
        for (int i = 0; i < c.undos; ++i)
            history.Undo();
        Push(history, "d");

        std::ranges::sort(m_deleted);
        EXPECT_EQ(m_deleted, c.deleted);
        EXPECT_EQ(history.IsStepsTruncated(), c.truncated);
        EXPECT_FALSE(history.CanRedo());
        EXPECT_EQ(UndoAll(history), c.kept);
    }
}

TEST_F(UndoHistory, NestedBatchesAreOneStepAndEmptyOnesNone)
{
    BUndoUtil history(this, 10);
    history.EndBatch();
    history.BeginBatch();
    history.BeginBatch();
    history.EndBatch();
    history.EndBatch();
    history.Push(nullptr);
    EXPECT_EQ(history.Count(), 0);

    const BUndoBatchOpera* outer = history.BeginBatch();
    Push(history, "a");
    history.BeginBatch();
    Push(history, "bc");
    history.EndBatch();
    Push(history, "d");
    EXPECT_EQ(outer->Count(), 3);
    EXPECT_EQ(Calls(), "");

    history.EndBatch();
    history.Undo();
    history.Redo();
    EXPECT_EQ(Calls(), "!-d-c-b-a!+a+b+c+d!");
    EXPECT_EQ(history.Count(), 1);
}

TEST_F(UndoHistory, EachPushFormFillsItsFields)
{
    BUndoUtil history(this, 10);
    history.Push(L"Move", New('a'), New('b'));
    history.Push(L"Scale", New('c'), New('d'), New('e'));
    history.PushCreate(New('f'));
    history.PushDelete(New('g'));

    std::wstring seen;
    m_whileApplying = [&](const TUndoOpera& op) {
        seen += std::to_wstring(op.kind) + op.name.cx_str() + L':';
        for (const IUndoValue* value : {op.before, op.after, op.target})
            seen += value ? static_cast<const Letter*>(value)->letter : '_';
        seen += L' ';
    };
    UndoAll(history);
    EXPECT_EQ(seen, L"4:g__ 3:_f_ 2Scale:cde 2Move:ab_ ");

    history.Clear();
    EXPECT_EQ(m_deleted, "gfcdeab");
}

TEST_F(UndoHistory, DiscardsPushesWhileLockedOrApplying)
{
    BUndoUtil history(this, 10);
    history.Lock();
    Push(history, "x");
    history.Unlock();
    Push(history, "a");

    m_whileApplying = [&](const TUndoOpera&) { Push(history, "y"); };
    history.Undo();
    history.Redo();
    EXPECT_EQ(m_deleted, "xyy");
    EXPECT_EQ(history.Count(), 1);
    EXPECT_FALSE(history.IsLocked());

    m_whileApplying = [](const TUndoOpera&) { throw std::runtime_error("the owner failed"); };
    EXPECT_THROW(history.Undo(), std::runtime_error);
    EXPECT_FALSE(history.IsLocked());
}

TEST_F(UndoHistory, ClearAndDestructionDeleteNewestFirstAndNotify)
{
    {
        BUndoUtil history(this, 2);
        Push(history, "abc");
        history.BeginBatch();
        Push(history, "d");
        history.BeginBatch();
        Push(history, "e");
        history.Lock();
        Calls();

        history.Clear();
        EXPECT_EQ(m_deleted, "aedcb");
        EXPECT_FALSE(history.IsStepsTruncated());
        Push(history, "f");
        EXPECT_EQ(history.Count(), 1);
        EXPECT_EQ(Calls(), "!!");
    }
    EXPECT_EQ(m_deleted, "aedcbf");
    EXPECT_EQ(Calls(), "!");
}

} // namespace
