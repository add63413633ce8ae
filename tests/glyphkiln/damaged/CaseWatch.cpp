#include "tests/glyphkiln/damaged/CaseWatch.h"

#include "corelane/system/Handles.h"
#include "tests/support/Files.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <io.h>
#include <span>

namespace
{

char caseName[256];
std::atomic<std::ptrdiff_t> heldMemory;
std::atomic<std::ptrdiff_t> peakMemory;
std::atomic<bool> watching;
HANDLE hangTimer;

const int realOutput = _dup(_fileno(stdout));
const int realErrors = _dup(_fileno(stderr));

void Redirect(int output, int errors)
{
    std::fflush(stdout);
    std::fflush(stderr);
    _dup2(output, _fileno(stdout));
    _dup2(errors, _fileno(stderr));
}

// Crashes and hangs

/// As a module and an offset in it, for addr2line.
void PrintCodeAddress(const void* address)
{
    MEMORY_BASIC_INFORMATION memory{};
    VirtualQuery(address, &memory, sizeof memory);
    char module[MAX_PATH] = {};
    GetModuleFileNameA(static_cast<HMODULE>(memory.AllocationBase), module, sizeof module);
    std::fprintf(stderr, "    at %s+0x%tx\n", module,
                 static_cast<const char*>(address) - static_cast<const char*>(memory.AllocationBase));
}

[[noreturn]] void Stop(const char* fault)
{
    Redirect(realOutput, realErrors);
    std::fprintf(stderr, "%s: %s\n", caseName, fault);
    void* calls[24];
    for (const void* call : std::span(calls, CaptureStackBackTrace(0, std::size(calls), calls, nullptr)))
        PrintCodeAddress(call);
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
    std::abort();
}

LONG WINAPI StopAtCrash(EXCEPTION_POINTERS* crash)
{
    Stop(crash->ExceptionRecord->ExceptionCode == EXCEPTION_SINGLE_STEP ? "hangs" : "crashed");
}

/// Trips up the thread that hangs, so that it reports where it is. One that waits in the system does not notice.
void CALLBACK StopAtHang(void* thread, BOOLEAN)
{
    constexpr DWORD kTrapFlag = 0x100;
    CONTEXT context{};
    context.ContextFlags = CONTEXT_CONTROL;
    SuspendThread(thread);
    GetThreadContext(thread, &context);
    context.EFlags |= kTrapFlag;
    SetThreadContext(thread, &context);
    ResumeThread(thread);
    Sleep(2000);
    Stop("hangs");
}

// Memory

const auto kernel = GetModuleHandleW(L"kernel32.dll");

template <class Function>
Function* SystemFunction(const char* name)
{
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(kernel, name)));
}

const auto systemAlloc = SystemFunction<decltype(HeapAlloc)>("HeapAlloc");
const auto systemReAlloc = SystemFunction<decltype(HeapReAlloc)>("HeapReAlloc");
const auto systemFree = SystemFunction<decltype(HeapFree)>("HeapFree");

std::ptrdiff_t SizeOf(HANDLE heap, void* block)
{
    return block ? static_cast<std::ptrdiff_t>(HeapSize(heap, 0, block)) : 0;
}

/// Books a change in the size of a block, unless that goes beyond the limit.
bool Grant(std::ptrdiff_t oldSize, SIZE_T newSize)
{
    const auto size = static_cast<std::ptrdiff_t>(std::min<SIZE_T>(newSize, 4 * CaseWatch::kMemoryLimit));
    const std::ptrdiff_t wanted = heldMemory + size - oldSize;

    // Telling of a refusal takes a little memory itself.
    constexpr std::ptrdiff_t kSmallBlock = 4096;
    const bool excused = !watching || (size <= kSmallBlock && peakMemory > CaseWatch::kMemoryLimit);
    peakMemory = std::max(peakMemory.load(), wanted);
    if (wanted > CaseWatch::kMemoryLimit && !excused)
        return false;
    heldMemory = wanted;
    return true;
}

void* WINAPI CountedAlloc(HANDLE heap, DWORD flags, SIZE_T size)
{
    return Grant(0, size) ? systemAlloc(heap, flags, size) : nullptr;
}

void* WINAPI CountedReAlloc(HANDLE heap, DWORD flags, void* block, SIZE_T size)
{
    return Grant(SizeOf(heap, block), size) ? systemReAlloc(heap, flags, block, size) : nullptr;
}

BOOL WINAPI CountedFree(HANDLE heap, DWORD flags, void* block)
{
    heldMemory -= SizeOf(heap, block);
    return systemFree(heap, flags, block);
}

/// Makes a module call `replacement` wherever it imports `function`.
template <class Function>
void ReplaceImport(const wchar_t* moduleName, Function* function, Function* replacement)
{
    auto* const base = reinterpret_cast<BYTE*>(GetModuleHandleW(moduleName));
    const auto* headers =
        reinterpret_cast<IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IAT];
    const std::span entries(reinterpret_cast<Function**>(base + imports.VirtualAddress),
                            imports.Size / sizeof function);

    DWORD protection = 0;
    VirtualProtect(entries.data(), entries.size_bytes(), PAGE_READWRITE, &protection);
    std::ranges::replace(entries, function, replacement);
    VirtualProtect(entries.data(), entries.size_bytes(), protection, &protection);
}

bool InstallHooks()
{
    SetUnhandledExceptionFilter(StopAtCrash);
    std::signal(SIGABRT, [](int) { Stop("aborted"); });
    ULONG stackForTheReport = 64 * 1024;
    SetThreadStackGuarantee(&stackForTheReport);

    // `new` and `malloc` reach the heap through the C library; FreeType, inside Glyphkiln, goes there itself.
    for (const wchar_t* module : {L"msvcrt.dll", L"Glyphkiln.dll"})
    {
        ReplaceImport(module, systemAlloc, CountedAlloc);
        ReplaceImport(module, systemReAlloc, CountedReAlloc);
        ReplaceImport(module, systemFree, CountedFree);
    }
    return true;
}

} // namespace

CaseWatch::CaseWatch(const std::string& name)
{
    [[maybe_unused]] static const bool installed = InstallHooks();

    // Not the null device: Wine asks for each character whether that is a console.
    static const ScratchFolder folder;
    static const UniqueFile chatter(_wfopen((folder / L"chatter").c_str(), L"wb"));
    static const HANDLE thread = OpenThread(THREAD_ALL_ACCESS, FALSE, GetCurrentThreadId());

    std::snprintf(caseName, sizeof caseName, "%s", name.c_str());
    std::rewind(chatter.get());
    Redirect(_fileno(chatter.get()), _fileno(chatter.get()));
    CreateTimerQueueTimer(&hangTimer, nullptr, StopAtHang, thread, std::chrono::milliseconds(kTimeLimit).count(), 0,
                          WT_EXECUTEINTIMERTHREAD);
    heldMemory = peakMemory = 0;
    watching = true;
}

CaseWatch::~CaseWatch()
{
    watching = false;
    DeleteTimerQueueTimer(nullptr, hangTimer, INVALID_HANDLE_VALUE);
    Redirect(realOutput, realErrors);
}

std::ptrdiff_t CaseWatch::PeakMemory() const
{
    return peakMemory;
}
