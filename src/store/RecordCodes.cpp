#include "store/RecordCodes.h"

#include "platform/text/GbkText.h"

std::string StoredCode(const std::string& typed)
{
    return platform::RemoveBlanks(typed);
}

bool SameBlankFree(const std::string& first, const std::string& second)
{
    return platform::UpperAscii(StoredCode(first)) == platform::UpperAscii(StoredCode(second));
}
