#include "accounts/SecurityAnswer.h"

#include "app/GlobalState.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/text/GbkText.h"

namespace {

// User names compare as the database compares them: ASCII letters without regard to case, so
// "Teacher" and "TEACHER" share one count.
std::string CountKey(const std::string& userName)
{
    return platform::UpperAscii(userName);
}

}  // namespace

std::string StoredAnswerOf(const std::string& answer)
{
    return answer.empty() ? std::string() : platform::HashPassword(answer);
}

bool AnswerMatchesStored(const std::string& typed, const std::string& stored)
{
    if (platform::IsPasswordHash(stored)) return platform::VerifyPasswordHash(typed, stored);
    return typed == stored;
}

void CountWrongAnswer(const std::string& userName)
{
    ++Globals().WrongAnswers[CountKey(userName)];
}

namespace {

int WrongAnswers(const std::string& userName)
{
    const auto& counts = Globals().WrongAnswers;
    const auto count = counts.find(CountKey(userName));
    return count == counts.end() ? 0 : count->second;
}

}  // namespace

bool AnswersClosedFor(const std::string& userName)
{
    return WrongAnswers(userName) >= kAnswerAttempts;
}

bool WrongAnswerCounted(const std::string& userName)
{
    return WrongAnswers(userName) > 0;
}
