// The smallest service. It is started with the names of three events and, if it is to stop itself, a fourth argument:
// it sets the first event when its worker runs, has the second set at shutdown, and lingers until the third is set.

#include "corelane/system/BNtService.h"
#include "corelane/system/Handles.h"

namespace
{
void Work(void* object)
{
    BNtService& service = *static_cast<BNtService*>(object);
    const auto open = [&](int index) {
        return UniqueHandle(OpenEventW(EVENT_ALL_ACCESS, FALSE, service.GetArgs()[index]));
    };
    const UniqueHandle working = open(1), shutdown = open(2), mayEnd = open(3);

    service.SetShutdownEvent(shutdown.get());
    SetEvent(working.get());
    if (service.GetArgCount() > 4)
    {
        WaitForSingleObject(mayEnd.get(), INFINITE);
        service.Stop();
    }
    else
    {
        WaitForSingleObject(service.GetStopEvent(), INFINITE);
        WaitForSingleObject(mayEnd.get(), INFINITE);
    }
    service.SetShutdownEvent(nullptr);
}
} // namespace

int wmain()
{
    return !g_Service.Init(L"SampleService", reinterpret_cast<void*>(&Work));
}
