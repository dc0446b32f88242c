# SPDX-License-Identifier: MIT
# 32-bit ARM with hardware floats (ARMv7): older hand-helds and 32-bit
# Raspberry Pi systems.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CARGOTTE_CROSS_ARCH armhf)
set(CARGOTTE_CROSS_TRIPLE arm-linux-gnueabihf)
set(CARGOTTE_CROSS_QEMU qemu-arm-static)
include(${CMAKE_CURRENT_LIST_DIR}/Toolchain.cmake)
# 64-bit file offsets and times, as Debian's own armhf packages are built
# from trixie on: the game's files may be large or far in the future, and a
# 32-bit time_t ends in 2038. glibc 2.34 and later offer both.
foreach(lang C CXX)
    string(APPEND CMAKE_${lang}_FLAGS_INIT " -D_FILE_OFFSET_BITS=64 -D_TIME_BITS=64")
endforeach()
