// SPDX-License-Identifier: MIT
#include "FileDescriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <utility>

using tamo::FileDescriptor;

namespace {

bool isOpenInProcess(int fd) {
    return fd >= 0 && fcntl(fd, F_GETFD) != -1;
}

int openNull() {
    return open("/dev/null", O_RDONLY | O_CLOEXEC);
}

} // namespace

// Every way a descriptor leaves its owner closes it exactly once: going out
// of scope, being replaced, being moved over; a move hands it on open, and
// release hands it out without closing.
TEST(FileDescriptor, ClosesOnceOnEveryWayOut) {
    int raw = -1;
    {
        const FileDescriptor fd(openNull());
        raw = fd.get();
        ASSERT_TRUE(isOpenInProcess(raw));
    }
    EXPECT_FALSE(isOpenInProcess(raw));

    FileDescriptor first(openNull());
    const int firstRaw = first.get();
    FileDescriptor second(std::move(first));
    EXPECT_FALSE(first.isOpen());
    EXPECT_EQ(second.get(), firstRaw);
    EXPECT_TRUE(isOpenInProcess(firstRaw));

    FileDescriptor third(openNull());
    const int thirdRaw = third.get();
    third = std::move(second);
    EXPECT_FALSE(isOpenInProcess(thirdRaw)) << "the one moved over is closed";
    EXPECT_TRUE(isOpenInProcess(firstRaw));

    third.reset(openNull());
    EXPECT_FALSE(isOpenInProcess(firstRaw));

    const int released = third.release();
    EXPECT_FALSE(third.isOpen());
    EXPECT_TRUE(isOpenInProcess(released));
    ::close(released);
}

// close reports what the system's close says; holding nothing is no failure,
// and a failed open is held as nothing.
TEST(FileDescriptor, CloseReportsAndAFailedOpenHoldsNothing) {
    FileDescriptor fd(openNull());
    const int raw = fd.get();
    EXPECT_TRUE(fd.close());
    EXPECT_FALSE(fd.isOpen());
    EXPECT_FALSE(isOpenInProcess(raw));
    EXPECT_TRUE(fd.close());

    FileDescriptor missing(open("/nonexistent/cargotte-no-such-file", O_RDONLY | O_CLOEXEC));
    EXPECT_FALSE(missing.isOpen());
    EXPECT_EQ(missing.get(), -1);
    EXPECT_TRUE(missing.close());
}
