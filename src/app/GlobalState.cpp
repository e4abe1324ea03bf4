/*
 * Keeps the single GlobalState behind a unique pointer; Globals creates it on first use, and
 * ReleaseGlobalState frees it.
 */
#include "app/GlobalState.h"

#include <memory>

namespace {
std::unique_ptr<GlobalState> globalState;
}

GlobalState& Globals()
{
    if (!globalState)
        CreateGlobalState();
    return *globalState;
}

void CreateGlobalState()
{
    globalState = std::make_unique<GlobalState>();
}

void ReleaseGlobalState()
{
    globalState.reset();
}
