# SPDX-License-Identifier: MIT
# On a cross build, every program of the build that a test starts goes
# through the emulator. CMake already runs test programs and custom commands
# through CMAKE_CROSSCOMPILING_EMULATOR; the scripts and test programs that
# start a program themselves read it from CARGOTTE_EMULATOR (a command
# prefix, words separated by spaces; empty on a native build).
#
# ctest reads this file before it starts any test, and the tests inherit
# its environment, so a plain `ctest` in the build directory works too.
if(CMAKE_CROSSCOMPILING_EMULATOR)
    list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " CARGOTTE_EMULATOR)
else()
    set(CARGOTTE_EMULATOR "")
endif()
file(WRITE ${PROJECT_BINARY_DIR}/CargotteEmulator.cmake
     "set(ENV{CARGOTTE_EMULATOR} \"${CARGOTTE_EMULATOR}\")\n")
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES
             ${PROJECT_BINARY_DIR}/CargotteEmulator.cmake)
