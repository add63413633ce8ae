#include "corelane/system/BThread.h"

#include "tests/corelane/system/Concurrency.h"

#include <gtest/gtest.h>

namespace
{
/// Counts until it is asked to stop or, when it is deaf, for ever.
class Counter : public BThread
{
public:
    explicit Counter(bool deaf = false) : m_deaf(deaf) {}

    HANDLE Handle() const { return m_thread; }

    /// A handle that outlasts the object's own.
    UniqueHandle StartAndWatch()
    {
        EXPECT_TRUE(Start());
        EXPECT_TRUE(Eventually([this] { return count > 0; }));
        return UniqueHandle(OpenThread(THREAD_ALL_ACCESS, FALSE, GetThreadId(m_thread)));
    }

    std::atomic<int> count = 0;

private:
    void Execute() override
    {
        for (; m_deaf || !m_stopRequested; Sleep(1))
            ++count;
        BThread::Execute();
    }

    bool m_deaf;
};

DWORD ExitCodeOf(const UniqueHandle& thread, DWORD timeoutMs = 0)
{
    DWORD exitCode = STILL_ACTIVE;
    if (WaitForSingleObject(thread.get(), timeoutMs) == WAIT_OBJECT_0)
        GetExitCodeThread(thread.get(), &exitCode);
    return exitCode;
}

TEST(BThreadTest, StopsWhenAskedAndCanStartAgain)
{
    Counter counter;
    EXPECT_TRUE(counter.IsStopped());
    for (int run = 0; run < 2; ++run)
    {
        counter.count = 0;
        const UniqueHandle thread = counter.StartAndWatch();
        EXPECT_FALSE(counter.IsStopped());
        EXPECT_FALSE(counter.Start());

        counter.WaitStop(kPatienceMs / 1000);
        EXPECT_TRUE(counter.IsStopped());
        EXPECT_EQ(counter.Handle(), nullptr);
        EXPECT_EQ(ExitCodeOf(thread, kPatienceMs), 0u);
    }
}

TEST(BThreadTest, TerminatesAWorkerThatDoesNotStopInTime)
{
    Counter deaf(true);
    const UniqueHandle thread = deaf.StartAndWatch();
    const Stopwatch watch;
    deaf.WaitStop(1);

    EXPECT_GE(watch.Milliseconds(), 1000);
    EXPECT_TRUE(deaf.IsStopped());
    EXPECT_EQ(deaf.Handle(), nullptr);
    EXPECT_EQ(ExitCodeOf(thread), 0xFFFFFFFF);
}

TEST(BThreadTest, IsTerminatedOnDemandAndByTheDestructor)
{
    UniqueHandle thread;
    {
        Counter deaf(true);
        thread = deaf.StartAndWatch();
        deaf.Terminate(7);
        EXPECT_TRUE(deaf.IsStopped());
        EXPECT_EQ(ExitCodeOf(thread), 7u);

        deaf.count = 0;
        thread = deaf.StartAndWatch();
    }
    EXPECT_EQ(ExitCodeOf(thread), 0xFFFFFFFF);
}

TEST(BThreadTest, AWorkerCanTerminateItself)
{
    struct Quitter : BThread
    {
        void Execute() override { Terminate(1); }
    } quitter;
    ASSERT_TRUE(quitter.Start());
    EXPECT_TRUE(Eventually([&] { return quitter.IsStopped(); }));
}

TEST(BThreadTest, AWorkerThatEndsAtOnceClosesItsHandleOnce)
{
    struct Idler : BThread
    {
        using BThread::m_thread;
    };
    for (int run = 0; run < 50; ++run)
    {
        UniqueHandle heir;
        {
            Idler idler;
            ASSERT_TRUE(idler.Start());
            ASSERT_TRUE(Eventually([&] { return idler.IsStopped(); }));
            ASSERT_EQ(idler.m_thread, nullptr);
            heir.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr)); // Gets the number that has just become free.
        }
        ASSERT_TRUE(SetEvent(heir.get()));
    }
}

TEST(BThreadTest, SuspendsAndResumes)
{
    Counter counter;
    const UniqueHandle thread = counter.StartAndWatch();
    counter.Suspend();
    EXPECT_EQ(SuspendThread(thread.get()), 1u);
    ResumeThread(thread.get());

    const int before = counter.count;
    counter.Resume();
    EXPECT_TRUE(Eventually([&] { return counter.count > before + 1; }));
    counter.WaitStop(kPatienceMs / 1000);
}

unsigned __stdcall NoteThreadId(void* id)
{
    *static_cast<unsigned long*>(id) = BxGetThreadID();
    BxSleep(1);
    return 42;
}

TEST(BxCreateThreadTest, GivesAHandleToTheCaller)
{
    unsigned long id = 0;
    const UniqueHandle thread(LongToHandle(BxCreateThread(NoteThreadId, &id)));
    EXPECT_EQ(ExitCodeOf(thread, kPatienceMs), 42u);
    EXPECT_EQ(id, GetThreadId(thread.get()));
}

TEST(BxDoEventsTest, DispatchesWhatIsQueuedAndKeepsTheQuit)
{
    const HWND edit = CreateWindowW(L"EDIT", L"", 0, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
    PostMessageW(edit, WM_CHAR, L'a', 0);
    PostMessageW(edit, WM_CHAR, L'b', 0);
    BxDoEvents();
    EXPECT_EQ(GetWindowTextLengthW(edit), 2);
    DestroyWindow(edit);

    PostQuitMessage(3);
    BxDoEvents();
    MSG message{};
    ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 3u);
}
} // namespace
