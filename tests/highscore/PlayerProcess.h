// SPDX-License-Identifier: MIT
#ifndef TESTS_HIGHSCORE_PLAYERPROCESS_H
#define TESTS_HIGHSCORE_PLAYERPROCESS_H

#include <csignal>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// File permissions only mean something to an ordinary user: root may read
// and write any file whatever its mode. Cases about them run in a child
// process as "the player": the user nobody when the tests run as root, the
// user running them otherwise.
namespace player {

const uid_t NOBODY = 65534;

inline bool testsRunAsRoot() {
    return ::geteuid() == 0;
}

inline uid_t uid() {
    return testsRunAsRoot() ? NOBODY : ::geteuid();
}

inline gid_t gid() {
    return testsRunAsRoot() ? static_cast<gid_t>(NOBODY) : ::getegid();
}

// Makes path the player's, as a file of their own would be.
inline bool own(const std::string& path) {
    return ::lchown(path.c_str(), uid(), gid()) == 0;
}

// Starts body in a child process as the player, which is stopped after
// `seconds` should it hang; its pid, or -1 when there is none.
inline pid_t start(const std::function<int()>& body, unsigned seconds = 20) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(seconds);
        if (testsRunAsRoot() &&
            (::setgroups(0, nullptr) != 0 || ::setresgid(NOBODY, NOBODY, NOBODY) != 0 ||
             ::setresuid(NOBODY, NOBODY, NOBODY) != 0)) {
            ::_exit(255);
        }
        ::_exit(body() & 0x7f);
    }
    return child;
}

// What a started child returned (0 for success by convention), or -1 when
// it could not become the player, died or was never started.
inline int finish(pid_t child) {
    if (child < 0) {
        return -1;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 255) {
        return -1;
    }
    return WEXITSTATUS(status);
}

// Runs body as the player and returns what it returned, as finish does.
inline int run(const std::function<int()>& body, unsigned seconds = 20) {
    return finish(start(body, seconds));
}

} // namespace player

#endif
