/*
 * Maps GB2312 characters to the initials of their readings through the generated table, and builds
 * an input code for a whole text. PinyinInitials walks the text, hands each two-byte character to
 * PinyinInitial and upper-cases ASCII bytes one at a time.
 */
#include "platform/text/Pinyin.h"

#include "platform/text/GbkText.h"
#include "platform/text/PinyinTable.h"

namespace platform {

std::string PinyinInitial(const std::string& character)
{
    if (character.size() != 2)
        return {};
    auto lead = static_cast<unsigned char>(character[0]);
    auto trail = static_cast<unsigned char>(character[1]);
    if (lead < kGb2312FirstLead || lead > kGb2312LastLead || trail < kGb2312FirstTrail ||
        trail > kGb2312LastTrail)
        return {};
    // A row-major lookup with 94 trail bytes per row: lead 0xB1 with trail 0xA3 reads entry 1*94 +
    // 2 = 96.
    char initial = kGb2312PinyinInitials[(lead - kGb2312FirstLead) * kGb2312Columns +
                                         (trail - kGb2312FirstTrail)];
    return initial == kNoPinyinInitial ? std::string() : std::string(1, initial);
}

std::string PinyinInitials(const std::string& text)
{
    std::string code;
    for (size_t index = 0; index < text.size();) {
        if (!IsGbkLeadByte(text[index])) {
            code += UpperAscii(text.substr(index, 1));
            ++index;
            continue;
        }
        std::string character = text.substr(index, 2);  // a lone lead byte at the end stays one
        std::string initial = PinyinInitial(character);
        code += initial.empty() ? character : initial;
        index += character.size();
    }
    return code;
}

}  // namespace platform
