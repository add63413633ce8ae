#include "corelane/system/BLogEvent.h"
#include "corelane/system/MEvent.h"
#include "corelane/system/MMutex.h"

#include "tests/corelane/system/Concurrency.h"
#include "tests/programs/Contention.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>
#include <vector>

namespace
{
/// The threads are joined when the result ends.
template <typename Work>
std::vector<std::jthread> StartThreads(int count, Work work)
{
    std::vector<std::jthread> threads;
    while (count-- > 0)
        threads.emplace_back(work);
    return threads;
}

bool IsFreeForOthers(MMutex& mutex)
{
    const auto attempt = [&] {
        const bool locked = mutex.TryLock();
        mutex.Unlock(); // Must do nothing when the attempt failed.
        return locked;
    };
    return std::async(std::launch::async, attempt).get();
}

TEST(MMutexTest, IsHeldUntilItsOwnerHasUnlockedAsOftenAsItLocked)
{
    MMutex mutex;
    mutex.Unlock();
    mutex.Lock();
    EXPECT_TRUE(mutex.TryLock());
    mutex.Lock();
    for (int depth = 3; depth > 0; --depth)
    {
        EXPECT_FALSE(IsFreeForOthers(mutex)) << depth;
        EXPECT_TRUE(mutex.IsLock()) << depth;
        mutex.Unlock();
    }
    EXPECT_FALSE(mutex.IsLock());
    EXPECT_TRUE(IsFreeForOthers(mutex));
}

TEST(MMutexTest, LosesNoUpdateUnderContention)
{
    MMutex mutex;
    int total = 0;
    StartThreads(4, [&] {
        for (int round = 0; round < 50; ++round)
        {
            const MAutoLock held(&mutex);
            const int seen = total;
            Sleep(1);
            total = seen + 1;
        }
    });
    EXPECT_EQ(total, 200);
    EXPECT_FALSE(mutex.IsLock());
}

TEST(MEventTest, RemembersSignalsOnlyInItsGeneration)
{
    MEvent event;
    EXPECT_EQ(event.Signal(), 0);
    EXPECT_EQ(event.Broadcast(), 0);
    EXPECT_EQ(event.Wait(kPatienceMs, 0), 2u);
    EXPECT_EQ(event.Wait(MEvent::kNoTimeout, 1), 2u);
    EXPECT_EQ(event.Wait(0), 0u);

    const Stopwatch watch;
    EXPECT_EQ(event.Wait(100, 2), 0u);
    EXPECT_GE(watch.Milliseconds(), 100);
}

TEST(MEventTest, SignalReleasesOneWaiterAndBroadcastAll)
{
    MEvent event;
    std::atomic<int> started = 0;
    std::atomic<int> released = 0;
    const auto waiters = StartThreads(4, [&] {
        ++started;
        EXPECT_GT(event.Wait(kPatienceMs, 0), 0u);
        ++released;
    });
    ASSERT_TRUE(Eventually([&] { return started == 4; }));
    event.Broadcast();
    ASSERT_TRUE(Eventually([&] { return released == 4; }));

    // These do not look at the generation, so each signal accounts for one of them at most.
    released = 0;
    const auto blind = StartThreads(4, [&] {
        EXPECT_EQ(event.Wait(), 0u);
        ++released;
    });
    for (int signals = 0; released < 4; ++signals)
    {
        Sleep(kGraceMs);
        EXPECT_LE(released, signals);
        event.Signal();
    }
}

TEST(MEventTest, MissesNoSignalInARally)
{
    constexpr unsigned kStrokes = 2000;
    MEvent ping;
    MEvent pong;
    const std::jthread partner([&] {
        for (unsigned seen = 0; seen < kStrokes && ping.Wait(kPatienceMs, seen) == seen + 1; ++seen)
            pong.Signal();
    });
    for (unsigned seen = 0; seen < kStrokes; ++seen)
    {
        ping.Signal();
        ASSERT_EQ(pong.Wait(kPatienceMs, seen), seen + 1);
    }
}

TEST(BLogEventTest, IsAManualResetEventThatIsSetWhileFree)
{
    BLogEvent lock(nullptr, 0);
    EXPECT_EQ(lock.Lock(10), DWORD{WAIT_TIMEOUT});
    lock.Unlock();
    EXPECT_EQ(WaitForSingleObject(lock.GetEventHandle(), 0), WAIT_OBJECT_0);
    EXPECT_EQ(lock.Lock(0), WAIT_OBJECT_0);
    EXPECT_EQ(lock.Lock(0), DWORD{WAIT_TIMEOUT});
}

TEST(BLogEventTest, RenamingJoinsAnotherLock)
{
    const std::wstring name = UniqueName();
    BLogEvent held(name.c_str(), 0);
    BLogEvent lock(nullptr, 1);
    EXPECT_TRUE(lock.Rename(name.c_str(), 1));
    EXPECT_EQ(lock.Lock(0), DWORD{WAIT_TIMEOUT});
    held.Unlock();
    EXPECT_EQ(lock.Lock(0), WAIT_OBJECT_0);

    const std::wstring taken = UniqueName();
    const UniqueHandle noEvent(CreateSemaphoreW(nullptr, 0, 1, taken.c_str()));
    EXPECT_FALSE(lock.Rename(taken.c_str(), 1));
    EXPECT_EQ(lock.Lock(0), WAIT_FAILED);
}

TEST(BLogEventTest, HasOneHolderAmongThreadsAndProcesses)
{
    const std::wstring lockName = UniqueName();
    const std::wstring counterName = UniqueName();
    BLogEvent lock(lockName.c_str(), 0);
    SharedCounter inside(counterName.c_str());
    EXPECT_EQ(RunCompanion(L"try-lock " + lockName), 0u);
    lock.Unlock();

    // The threads keep the lock busy for as long as the other process lives.
    const UniqueHandle companion = StartCompanion(L"contend " + lockName + L' ' + counterName);
    std::atomic<bool> over = false;
    std::atomic<int> intruders = 0;
    {
        const auto threads = StartThreads(3, [&] {
            while (!over)
                intruders += CountIntruders(lock, inside.Value());
        });
        EXPECT_NO_THROW(intruders += AwaitExitCode(companion.get()));
        over = true;
    }
    EXPECT_EQ(intruders, 0);
    EXPECT_EQ(RunCompanion(L"try-lock " + lockName), 1u);
}
} // namespace
