# SPDX-License-Identifier: MIT
# cmake -DSOURCE_DIR=... -P SpdxLines.cmake: every source file of the tree
# (C and C++, scripts, CMake, the web page and its JavaScript) names its
# licence in an SPDX line near its top, so that a licence checker reads the
# tree as the copyright file does. Build trees and npm's folder are not the
# project's own; the changelog's template becomes the Debian changelog, whose
# format has no room for a comment.
cmake_policy(SET CMP0009 NEW)
# Build trees may sit inside the checkout and hold thousands of files of
# other projects: only the tree's own folders are searched.
file(GLOB tops LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
set(candidates .ci/run Makefile CMakeLists.txt main.cpp)
foreach(top ${tops})
    if(NOT IS_DIRECTORY ${SOURCE_DIR}/${top} OR top MATCHES "^build")
        continue()
    endif()
    set(patterns "")
    foreach(pattern *.cpp *.h *.c *.js *.sh *.cmake CMakeLists.txt *.html *.in)
        list(APPEND patterns ${SOURCE_DIR}/${top}/${pattern})
    endforeach()
    file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE ${SOURCE_DIR} ${patterns})
    list(APPEND candidates ${found})
endforeach()
set(missing "")
set(checked 0)
foreach(file ${candidates})
    if(file MATCHES "/node_modules/|^dist/changelog\\.in$")
        continue()
    endif()
    if(NOT EXISTS ${SOURCE_DIR}/${file})
        continue()
    endif()
    file(STRINGS ${SOURCE_DIR}/${file} head LIMIT_COUNT 3)
    math(EXPR checked "${checked} + 1")
    # The metainfo's own licence is CC0, as AppStream asks of metadata.
    if(NOT head MATCHES "SPDX-License-Identifier: [A-Za-z0-9.-]+")
        list(APPEND missing ${file})
    endif()
endforeach()
if(missing)
    list(JOIN missing "\n  " listed)
    message(FATAL_ERROR "no SPDX line in the first three lines of:\n  ${listed}")
endif()
message(STATUS "${checked} files name their licence")
