# 32-bit ARM with hardware floats (ARMv7): older hand-helds and 32-bit
# Raspberry Pi systems.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CARGOTTE_CROSS_ARCH armhf)
set(CARGOTTE_CROSS_TRIPLE arm-linux-gnueabihf)
set(CARGOTTE_CROSS_QEMU qemu-arm-static)
include(${CMAKE_CURRENT_LIST_DIR}/Toolchain.cmake)
