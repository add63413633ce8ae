#include "corelane/system/Processes.h"

#include "corelane/files/FileFunctions.h"
#include "corelane/system/BThread.h"
#include "corelane/system/GlobalMemory.h"
#include "corelane/system/Libraries.h"
#include "tests/corelane/system/Concurrency.h"
#include "tests/support/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <thread>

namespace
{
/// Starts a process that ends with `exitCode` once the event is set.
int StartLingering(const NamedEvent& event, int exitCode, bool detached)
{
    const std::wstring line = L"Companion exit-on-event " + event.name + L' ' + std::to_wstring(exitCode);
    return BxCreateProcess(BesideTests(L"Companion.exe").c_str(), line.c_str(), detached);
}

TEST(ProcessesTest, WaitsForAProcessThatEndsWithTheCodeForStillActive)
{
    const NamedEvent mayEnd;
    const int id = StartLingering(mayEnd, STILL_ACTIVE, false);
    const UniqueHandle process(OpenProcess(PROCESS_ALL_ACCESS, FALSE, id));
    ASSERT_TRUE(process);
    EXPECT_NE(static_cast<unsigned long>(id), BxGetProcessID());

    const std::jthread releaser([&] {
        Sleep(kGraceMs);
        mayEnd.Set();
    });
    BxWaitProcessExit(id);
    EXPECT_EQ(WaitForSingleObject(process.get(), 0), WAIT_OBJECT_0);
    EXPECT_EQ(AwaitExitCode(process.get()), DWORD{STILL_ACTIVE});
}

TEST(ProcessesTest, KillsAProcess)
{
    const NamedEvent never;
    const int id = StartLingering(never, 0, true);
    const UniqueHandle process(OpenProcess(PROCESS_ALL_ACCESS, FALSE, id));
    EXPECT_TRUE(BxKillProcess(id));
    EXPECT_EQ(AwaitExitCode(process.get()), 0xFFFFFFFF);
}

TEST(ProcessesTest, CopesWithWhatDoesNotExist)
{
    constexpr int kUnusedId = 0x7FFFFFF0;
    EXPECT_EQ(BxCreateProcess(nullptr, L"no-such-program.exe"), -1);
    EXPECT_EQ(BxOpenShellFile(L"no-such-program.exe"), 0);
    EXPECT_TRUE(BxKillProcess(0));
    EXPECT_FALSE(BxKillProcess(kUnusedId));
    for (const int id : {-1, 0, kUnusedId})
        BxWaitProcessExit(id);
}

TEST(ProcessesTest, OpensAFileThroughTheShell)
{
    const ScratchFolder folder;
    const int id = BxOpenShellFile(BesideTests(L"Companion.exe").c_str(), SW_HIDE, nullptr, folder.Path().c_str());
    ASSERT_GT(id, 0);
    BxWaitProcessExit(id);
    EXPECT_TRUE(DirectoryExists((folder / L"opened").c_str()));
}

TEST(MutexRunTest, ASecondInstanceRestoresTheWindowOfTheFirst)
{
    const std::wstring name = UniqueName();
    HANDLE mutex = nullptr;
    ASSERT_TRUE(MutexRun(name.c_str(), name.c_str(), &mutex));
    const HWND window = CreateWindowW(L"STATIC", name.c_str(), WS_OVERLAPPEDWINDOW | WS_MINIMIZE, 0, 0, 100, 100,
                                      nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(IsIconic(window));

    const UniqueHandle second = StartCompanion(L"is-first " + name + L' ' + name);
    EXPECT_TRUE(Eventually([&] {
        BxDoEvents();
        return WaitForSingleObject(second.get(), 0) == WAIT_OBJECT_0;
    }));
    EXPECT_EQ(AwaitExitCode(second.get()), 0u);
    EXPECT_FALSE(IsIconic(window));
    EXPECT_TRUE(IsWindowVisible(window));
    DestroyWindow(window);

    CloseHandle(mutex);
    EXPECT_EQ(RunCompanion(L"is-first " + name), 1u);
}

TEST(ProgramPathTest, SearchesBesideTheExecutableThenTheSystemThenThePath)
{
    const ScratchFolder first;
    const ScratchFolder second;
    for (const wchar_t* name : {L"Companion.exe", L"notepad.exe", L"both.exe"})
        first.Write(name, "");
    second.Write(L"both.exe", "");
    const std::wstring last = second.Write(L"last.exe", "");
    wchar_t system[MAX_PATH];
    GetSystemDirectoryW(system, MAX_PATH);

    const std::wstring previous = _wgetenv(L"PATH");
    _wputenv_s(L"PATH", (L"; ;" + first.Path() + L"; " + second.Path() + L"\t").c_str());
    const std::pair<std::wstring, std::wstring> cases[] = {
        {last, last},
        {L"Companio?.exe", BesideTests(L"Companion.exe")},
        {L"notepad.exe", system + std::wstring(L"\\notepad.exe")},
        {L"both.exe", first / L"both.exe"},
        {L"last.exe", last},
        {L"last", L""},
        {L"", L""},
    };
    for (const auto& [program, path] : cases)
    {
        wchar_t out[1024] = L"stale";
        EXPECT_EQ(BxGetProgramPath(program.c_str(), out), path.empty() ? nullptr : out);
        EXPECT_EQ(out, path);
    }
    _wputenv_s(L"PATH", previous.c_str());
}

TEST(LibrariesTest, LoadsLooksUpAndUnloads)
{
    EXPECT_EQ(BxLoadLib(L"no-such-library.dll"), nullptr);
    void* library = BxLoadLib(L"lz32.dll");
    ASSERT_NE(library, nullptr);
    EXPECT_NE(BxGetFuncAddr(library, "LZInit"), nullptr);
    EXPECT_EQ(BxGetFuncAddr(library, "NoSuchFunction"), nullptr);
    BxFreeLib(library);
    EXPECT_EQ(GetModuleHandleW(L"lz32.dll"), nullptr);

    wchar_t wow64Directory[MAX_PATH];
    const bool systemIs64Bit = GetSystemWow64DirectoryW(wow64Directory, MAX_PATH) > 0;
    EXPECT_EQ(BxIsWow64(), sizeof(void*) == 4 && systemIs64Bit);
}

TEST(GlobalMemoryTest, ClonesABlock)
{
    const UniqueGlobal original(GlobalAlloc(GMEM_MOVEABLE, 5));
    std::memcpy(LockedGlobal(original.get()).Data(), "ab\0cd", 5);
    const UniqueGlobal clone(BxCloneGlobalHandle(original.get()));

    ASSERT_NE(clone, original);
    EXPECT_EQ(GlobalFlags(original.get()) & GMEM_LOCKCOUNT, 0u);
    EXPECT_EQ(GlobalFlags(clone.get()) & GMEM_LOCKCOUNT, 0u);
    ASSERT_EQ(GlobalSize(clone.get()), GlobalSize(original.get()));
    EXPECT_EQ(std::memcmp(LockedGlobal(clone.get()).Data(), "ab\0cd", 5), 0);
    EXPECT_EQ(BxCloneGlobalHandle(nullptr), nullptr);
}
} // namespace
