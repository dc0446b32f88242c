// SPDX-License-Identifier: MIT
#ifndef TESTS_HANGGUARD_H
#define TESTS_HANGGUARD_H

#include <csignal>
#include <cstring>
#include <unistd.h>

// Turns a hang into a fast failure: when the guarded scope lasts longer than
// the given seconds, the test process writes what hung and ends with status
// 1. It bounds hangs, not speed: give it many times what the test needs on
// the slowest machine, sanitizers included. One guard at a time.
class HangGuard {
public:
    HangGuard(unsigned seconds, const char* what) {
        std::strncpy(message(), what, LENGTH - 2);
        message()[LENGTH - 2] = '\0';
        std::strcat(message(), "\n");
        std::signal(SIGALRM, &HangGuard::expired);
        alarm(seconds);
    }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;
    virtual ~HangGuard() {
        alarm(0);
        std::signal(SIGALRM, SIG_DFL);
    }

private:
    static const size_t LENGTH = 200;
    static char* message() {
        static char text[LENGTH] = "";
        return text;
    }
    static void expired(int) {
        static const char prefix[] = "hung: ";
        ssize_t ignored = write(2, prefix, sizeof prefix - 1);
        ignored = write(2, message(), std::strlen(message()));
        (void)ignored;
        _exit(1);
    }
};

#endif
