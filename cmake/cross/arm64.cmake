# SPDX-License-Identifier: MIT
# 64-bit ARM (aarch64): current hand-helds and single-board computers.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CARGOTTE_CROSS_ARCH arm64)
set(CARGOTTE_CROSS_TRIPLE aarch64-linux-gnu)
set(CARGOTTE_CROSS_QEMU qemu-aarch64-static)
include(${CMAKE_CURRENT_LIST_DIR}/Toolchain.cmake)
