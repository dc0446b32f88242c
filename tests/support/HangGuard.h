// SPDX-License-Identifier: MIT
#ifndef TESTS_HANGGUARD_H
#define TESTS_HANGGUARD_H

#include <csignal>
#include <cstring>
#ifdef _WIN32
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#else
#include <unistd.h>
#endif

// Turns a hang into a fast failure: when the guarded scope lasts longer than
// the given seconds, the test process writes what hung and ends with status
// 1. It bounds hangs, not speed: give it many times what the test needs on
// the slowest machine, sanitizers included. One guard at a time.
#ifdef _WIN32
// Windows has no alarm(): a watcher thread waits out the seconds instead.
class HangGuard {
public:
    HangGuard(unsigned seconds, const char* what)
        : watcher([this, seconds, message = std::string(what)] {
              std::unique_lock<std::mutex> hold(lock);
              if (!ended.wait_for(hold, std::chrono::seconds(seconds), [this] { return done; })) {
                  std::fprintf(stderr, "hung: %s\n", message.c_str());
                  std::fflush(stderr);
                  std::_Exit(1);
              }
          }) {}
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;
    virtual ~HangGuard() {
        {
            std::lock_guard<std::mutex> hold(lock);
            done = true;
        }
        ended.notify_one();
        watcher.join();
    }

private:
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
    std::thread watcher; // last: it starts once the rest is there
};
#else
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

#endif
