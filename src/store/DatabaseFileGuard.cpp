/*
 * Implements the guard as one process-wide mutex held for the guard's lifetime, and counts the
 * threads blocked on it.
 */
#include "store/DatabaseFileGuard.h"

#include <atomic>
#include <mutex>

namespace store {
namespace {

std::mutex fileMutex;
std::atomic<int> waiting{0};

}  // namespace

DatabaseFileGuard::DatabaseFileGuard()
{
    // Only a thread whose try_lock fails is counted as waiting.
    if (fileMutex.try_lock()) return;
    ++waiting;
    fileMutex.lock();
    --waiting;
}

DatabaseFileGuard::~DatabaseFileGuard()
{
    fileMutex.unlock();
}

int ThreadsWaitingForDatabaseFile()
{
    return waiting;
}

}  // namespace store
