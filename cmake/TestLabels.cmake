# SPDX-License-Identifier: MIT
# Every test carries labels, so that `ctest -L LABEL` (or -LE) picks a set:
#
#   unit      headless, each test well under a second: the inner loop of
#             development (`make check`)
#   sweep     the level bot's and the human players' runs through every level
#   style     the tree's own style, read file by file
#   display   plays the game in a real window on a private X server
#   install   installs the tree, starts its launcher or builds a package
#   slow      takes long by itself: whole programs, packages, replays, the
#             save-kill runs, the web layer's frames
#   emulated  every test of a cross build, which runs under qemu
#
# Each test's labels are set beside its add_test, by what the test costs;
# Labels.everyTestLabelled fails on a test that has none of the first six.

# In a cross build every test runs under the emulator: the label of the
# whole tree, which ctest adds to each test's own.
if(CMAKE_CROSSCOMPILING_EMULATOR)
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY LABELS emulated)
endif()

# cargotte_discover_tests(TARGET [SLOW FILTER]): a GoogleTest program's tests,
# one ctest test each, run from the build tree and labelled as unit tests;
# those that FILTER (GoogleTest's --gtest_filter form) names take a second or
# more by themselves and are labelled slow instead.
function(cargotte_discover_tests target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "SLOW" "")
    set(where WORKING_DIRECTORY ${PROJECT_BINARY_DIR} DISCOVERY_TIMEOUT 60)
    if(NOT arg_SLOW)
        gtest_discover_tests(${target} ${where} PROPERTIES LABELS unit)
        return()
    endif()
    gtest_discover_tests(${target} ${where} TEST_FILTER "-${arg_SLOW}" PROPERTIES LABELS unit)
    gtest_discover_tests(${target} ${where} TEST_FILTER "${arg_SLOW}" PROPERTIES LABELS slow)
endfunction()
