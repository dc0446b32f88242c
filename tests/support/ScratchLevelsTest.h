// SPDX-License-Identifier: MIT
#ifndef TESTS_SCRATCHLEVELSTEST_H
#define TESTS_SCRATCHLEVELSTEST_H

#include "TemporaryDirectory.h"
#include "TestFiles.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// Runs a test in a scratch working directory that holds its own levels/ and
// borrows the build tree's media/, so a test writes exactly the levels the
// game will find. The directory is removed afterwards.
class ScratchLevelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        home = cwd;
        ASSERT_FALSE(directory.path.empty());
        scratch = directory.path;
        ASSERT_EQ(mkdir((scratch + "/levels").c_str(), 0755), 0);
#ifdef _WIN32
        // An ordinary Windows user may not make links: a copy.
        std::error_code copied;
        std::filesystem::copy(home + "/media", scratch + "/media",
                              std::filesystem::copy_options::recursive, copied);
        ASSERT_FALSE(copied) << copied.message();
#else
        ASSERT_EQ(symlink((home + "/media").c_str(), (scratch + "/media").c_str()), 0);
#endif
        ASSERT_EQ(chdir(scratch.c_str()), 0);
    }
    void TearDown() override {
        ASSERT_EQ(chdir(home.c_str()), 0);
    }

    TemporaryDirectory directory{"cargotte-levels"}; // removed after TearDown
    std::string home;                                // the working directory the test started in
    std::string scratch; // the scratch directory, current during the test
};

#endif
