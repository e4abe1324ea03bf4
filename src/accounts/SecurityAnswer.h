#pragma once

// The security answer (用户库.答案) is as good as the password: the right answer resets it. It
// is stored as a salted hash, like the password (platform/crypto/PasswordHash.h), made from the
// answer's bytes exactly as typed; an answer stored in the clear before is still compared byte
// for byte and is replaced by its hash when the reset or change that it confirmed rewrites the
// row. Guessing it is limited: after kAnswerAttempts wrong answers for one user, in resets and
// password changes together, both are refused for that user for the rest of the run.

#include <string>

// The stored form of an answer: empty for no answer, else its hash (empty too when the system
// cannot make one).
std::string StoredAnswerOf(const std::string& answer);

// True when typed is the answer that stored holds, in either form.
bool AnswerMatchesStored(const std::string& typed, const std::string& stored);

// The wrong answers counted for each user during this run (windows' thread only).
constexpr int kAnswerAttempts = 5;
void CountWrongAnswer(const std::string& userName);
bool AnswersClosedFor(const std::string& userName);
// True once a wrong answer has been counted for the user in this run.
bool WrongAnswerCounted(const std::string& userName);
