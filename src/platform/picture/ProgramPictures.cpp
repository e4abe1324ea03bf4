/*
 * Answers a picture's file bytes by passing its name to ProgramData.
 */
#include "platform/picture/ProgramPictures.h"

#include "platform/files/ProgramData.h"

namespace platform {

std::string ProgramPicture(const std::string& name)
{
    return ProgramData(name);
}

}  // namespace platform
