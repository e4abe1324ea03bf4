#pragma once

#include <string>

// Asks the download page for the latest internal number over HTTP or HTTPS (WinHTTP, with
// the system's proxy settings), within a firm time limit.

enum class FetchOutcome {
    Answered,       // the page answered 200; body holds the start of the answer
    BadAddress,     // not an http or https address
    CannotConnect,  // no network, an unknown host, a refused or broken connection
    TimedOut,       // no whole answer within the time limit
    HttpError,      // the server answered with another status
    Failed,         // any other failure; error holds its code
};

struct FetchResult {
    FetchOutcome outcome = FetchOutcome::Failed;
    int status = 0;           // HttpError: the HTTP status
    unsigned long error = 0;  // Failed: the system's error code
    std::string body;         // Answered: at most the first 64 KiB of the answer
};

// Runs the request on a thread of its own and waits at most `limitMs` for it; after that the
// result is TimedOut and the thread finishes (or fails) on its own, keeping this DLL loaded
// until it has ended.
FetchResult FetchPage(const std::wstring& address, unsigned limitMs);

// The latest internal number in the answer: its first line (an optional UTF-8 byte-order
// mark and blanks around it allowed) holding only digits, at most nine; -1 when it does not.
int LatestInternalNumber(const std::string& body);
