// A second process for the tests of Corelane: Companion.exe TASK [ARGUMENT...]. It answers with its exit code.

#include "corelane/crypto/BlockCipher.h"
#include "corelane/system/Application.h"
#include "corelane/system/Log.h"
#include "corelane/system/Processes.h"
#include "DefaultCipherKey.h"
#include "tests/programs/Contention.h"

#include <string>
#include <vector>

namespace
{
constexpr int kUnknownTask = 100;

int ExitOnEvent(const wchar_t* eventName, int exitCode)
{
    const UniqueHandle event(OpenEventW(SYNCHRONIZE, FALSE, eventName));
    WaitForSingleObject(event.get(), INFINITE);
    return exitCode;
}

int Contend(const wchar_t* lockName, const wchar_t* counterName)
{
    BLogEvent lock(lockName, 1);
    return CountIntruders(lock, SharedCounter(counterName).Value());
}

int WriteLog(const wchar_t* appName)
{
    SetAppName(appName);
    BxLogLine(L"first");
    SetAppName(L"TooLate");
    BxLogLine(L"second");
    return 0;
}

std::string Enciphered()
{
    std::string text = "sixteen bytes ok";
    unsigned long length = text.size();
    BxEncryptByDes(text.data(), text.data(), length);
    return text;
}

bool StartsWithDefaultKey()
{
    const std::string untouched = Enciphered();

    // A zero would end the key's text. Of each byte the cipher ignores the lowest bit.
    std::string key;
    for (int shift = 56; shift >= 0; shift -= 8)
        key += static_cast<char>(kDefaultCipherKey >> shift | 1);
    BxDesInitKey(key.c_str());
    return Enciphered() == untouched;
}
} // namespace

int wmain(int argc, wchar_t** argv)
{
    // Opened by the shell, it leaves a trace in its working directory.
    if (argc == 1)
        return !CreateDirectoryW(L"opened", nullptr);

    const std::wstring task = argv[1];
    std::vector<const wchar_t*> arguments(argv + 2, argv + argc);
    arguments.resize(2);

    HANDLE mutex = nullptr;
    if (task == L"exit-on-event")
        return ExitOnEvent(arguments[0], _wtoi(arguments[1]));
    if (task == L"is-first")
        return MutexRun(arguments[0], arguments[1], &mutex);
    if (task == L"try-lock")
        return BLogEvent(arguments[0], 1).Lock(0) == WAIT_OBJECT_0;
    if (task == L"contend")
        return Contend(arguments[0], arguments[1]);
    if (task == L"log")
        return WriteLog(arguments[0]);
    if (task == L"has-default-key")
        return StartsWithDefaultKey();
    return kUnknownTask;
}
