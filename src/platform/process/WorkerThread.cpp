// Win32 threads. A thread is created suspended so that its handle is known (and handed to the
// routine) before the routine runs.
#include "platform/process/WorkerThread.h"

#include <windows.h>

#include <memory>
#include <utility>

namespace platform {
namespace {

struct ThreadStart {
    std::function<void(void*)> routine;
    HANDLE handle = nullptr;
};

DWORD WINAPI ThreadBody(void* data)
{
    std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(data));
    start->routine(start->handle);
    return 0;
}

}  // namespace

void* StartThread(std::function<void(void* ownHandle)> routine)
{
    auto start = std::make_unique<ThreadStart>();
    start->routine = std::move(routine);
    HANDLE thread = CreateThread(nullptr, 0, ThreadBody, start.get(), CREATE_SUSPENDED, nullptr);
    if (!thread) return nullptr;
    start.release()->handle = thread;
    ResumeThread(thread);
    return thread;
}

void CloseThreadHandle(void* handle)
{
    if (handle) CloseHandle((HANDLE)handle);
}

}  // namespace platform
