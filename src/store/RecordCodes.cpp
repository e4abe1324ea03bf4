#include "store/RecordCodes.h"

#include "platform/database/ExternalDatabase.h"
#include "platform/text/GbkText.h"

namespace {

// The two blanks that StoredCode removes, each with the character that follows it in the
// database's order of texts: the texts that begin with some text and a blank lie from that
// text and the blank up to, not including, that text and the next character.
struct Blank {
    const char* blank;
    const char* next;
};
constexpr Blank kBlanks[] = {{" ", "!"}, {"　", "、"}};

}  // namespace

std::string StoredCode(const std::string& typed)
{
    return platform::RemoveBlanks(typed);
}

// A stored text that is the code but for blanks is the code itself, or holds a blank after a
// part that begins the code (that part perhaps empty, perhaps the whole code): the column's
// index finds those few texts by the code and by a range per part and blank, and the database
// keeps those that are the code once their blanks are gone. So the check stays one look-up in
// the index however many rows the table holds.
std::string SameCodeCondition(const std::string& column, const std::string& typed)
{
    using platform::SqlText;
    const std::string code = StoredCode(typed);
    const std::string name = "[" + column + "]";
    std::string condition = "replace(replace(" + name + ",' ',''),'　','')=" + SqlText(code) +
                            " and (" + name + "=" + SqlText(code);
    for (std::size_t end = 0;;) {
        const std::string part = code.substr(0, end);
        for (const Blank& blank : kBlanks)
            condition += " or (" + name + ">=" + SqlText(part + blank.blank) + " and " + name +
                         "<" + SqlText(part + blank.next) + ")";
        if (end == code.size()) break;
        end += platform::IsGbkLeadByte(code[end]) && end + 1 < code.size() ? 2 : 1;
    }
    return condition + ")";
}
