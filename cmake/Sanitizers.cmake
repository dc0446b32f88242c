# SPDX-License-Identifier: MIT
# How the sanitizer runs are told to behave, kept here alone: any report ends
# the run, and the leak check knows only SDL's own leaks (cmake/lsan.supp).
# ctest gives it to every test of a sanitizer tree (TestEnvironment.cmake);
# the Makefile's long runs and the scripts read the same from the
# sanitizers.sh this writes into the build tree.
set(CARGOTTE_LSAN_SUPPRESSIONS ${PROJECT_SOURCE_DIR}/cmake/lsan.supp)
set(CARGOTTE_SANITIZER_ENV
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1"
    "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1"
    "LSAN_OPTIONS=suppressions=${CARGOTTE_LSAN_SUPPRESSIONS}:print_suppressions=0")

# The end-to-end tests run the game under a real X server, whose client
# libraries SDL unloads before the leak report: their leaks come out as
# "<unknown module>" and cannot be told apart from ours by a suppression.
# They run under ASan and UBSan still, with the leak check off. ASan's fill
# of fresh allocations stays on: the no-media test sees through it whether
# the window starts black whatever its memory held.
set(CARGOTTE_SANITIZER_DISPLAY_ENV "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")

set(_sanitizers_sh "# Written by CMake (cmake/Sanitizers.cmake); sourced by sh.\n")
foreach(_setting ${CARGOTTE_SANITIZER_ENV})
    string(REGEX REPLACE "^([A-Z_]+)=(.*)$" "\\1" _name "${_setting}")
    string(REGEX REPLACE "^([A-Z_]+)=(.*)$" "\\2" _value "${_setting}")
    string(REPLACE "'" "'\\''" _value "${_value}")
    string(APPEND _sanitizers_sh "export ${_name}='${_value}'\n")
endforeach()
file(WRITE ${PROJECT_BINARY_DIR}/sanitizers.sh "${_sanitizers_sh}")
