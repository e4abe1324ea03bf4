/*
 * Maps the recording engine into the global skin engine and reads back what it recorded through
 * its TakeRecordedCalls export, also as text lines for comparisons.
 */
#include "support/RecordedSkinCalls.h"

#include "app/GlobalState.h"
#include "support/TestFiles.h"

bool UseRecordingSkinEngine()
{
    // The build's files are Linux paths, reached through Wine's drive Z:.
    static const std::string image =
        ReadBytes(std::string("Z:") + QUILLANE_RECORDING_SKIN_ENGINE);
    return Globals().SkinEngine->Load(image);
}

std::vector<RecordedSkinCall> TakeRecordedSkinCalls()
{
    using Take = int (*)(RecordedSkinCall*, int);
    // Without that export (no engine mapped, or not the recording one) there are no calls.
    auto take = reinterpret_cast<Take>(Globals().SkinEngine->GetExport("TakeRecordedCalls"));
    if (!take)
        return {};
    RecordedSkinCall calls[256];
    return std::vector<RecordedSkinCall>(calls, calls + take(calls, 256));
}

std::string TakeRecordedSkinCallLines(void* window)
{
    std::string lines;
    for (const RecordedSkinCall& call : TakeRecordedSkinCalls()) {
        const std::intptr_t* a = call.arguments;
        if (call.routine == 1)
            lines += "attach " + std::to_string(a[3]) + "/" + std::to_string(a[4]) + "/" +
                     std::to_string(a[5]) + "\n";
        else if (call.routine == 2)
            lines += "menu " + std::to_string(a[0]) + "\n";
        else
            lines += std::string("window ") +
                     (a[0] == (std::intptr_t)window ? "" : "(other) ") +
                     std::to_string(a[1]) + "\n";
    }
    return lines;
}
