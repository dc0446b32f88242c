# SPDX-License-Identifier: MIT
# What the ARM toolchain files share. A toolchain file sets CARGOTTE_CROSS_ARCH
# (Debian's name), CARGOTTE_CROSS_TRIPLE (the GNU one), the processor and the
# qemu user-mode emulator, then includes this.
#
# The target's libraries live in a sysroot of Debian packages that
# tools/setup/cross/sysroot.sh unpacks into the build directory
# (CARGOTTE_SYSROOT, by default <build>/sysroot), never into this machine's
# own system, so a native build keeps its own -dev packages beside it.

set(CMAKE_SYSTEM_NAME Linux)

if(NOT CARGOTTE_SYSROOT)
    if(DEFINED ENV{CARGOTTE_SYSROOT})
        set(CARGOTTE_SYSROOT "$ENV{CARGOTTE_SYSROOT}")
    else()
        set(CARGOTTE_SYSROOT "${CMAKE_BINARY_DIR}/sysroot")
    endif()
endif()
# try_compile projects read this file again in a directory of their own.
set(ENV{CARGOTTE_SYSROOT} "${CARGOTTE_SYSROOT}")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CARGOTTE_SYSROOT)
if(NOT EXISTS "${CARGOTTE_SYSROOT}/usr/include")
    message(FATAL_ERROR "No ${CARGOTTE_CROSS_ARCH} sysroot at ${CARGOTTE_SYSROOT}: "
                        "make cross ARCH=${CARGOTTE_CROSS_ARCH} lays it out (tools/setup/cross/sysroot.sh)")
endif()

set(CMAKE_SYSROOT "${CARGOTTE_SYSROOT}")
set(CMAKE_C_COMPILER ${CARGOTTE_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${CARGOTTE_CROSS_TRIPLE}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${CARGOTTE_CROSS_TRIPLE})

set(CMAKE_FIND_ROOT_PATH "${CARGOTTE_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the target's .pc files only, and prefixes their paths.
set(ENV{PKG_CONFIG_DIR} "")
set(ENV{PKG_CONFIG_LIBDIR}
    "${CARGOTTE_SYSROOT}/usr/lib/${CARGOTTE_CROSS_TRIPLE}/pkgconfig:${CARGOTTE_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${CARGOTTE_SYSROOT}")

# The libraries' own dependencies are found through the sysroot's link paths.
foreach(lang C CXX)
    set(CMAKE_${lang}_FLAGS_INIT
        "-Wl,-rpath-link,${CARGOTTE_SYSROOT}/lib/${CARGOTTE_CROSS_TRIPLE}:${CARGOTTE_SYSROOT}/usr/lib/${CARGOTTE_CROSS_TRIPLE}")
endforeach()

# Programs of the build (the media generators, the tests, the level bot) run
# under qemu with the sysroot as their root for libraries.
find_program(CARGOTTE_QEMU ${CARGOTTE_CROSS_QEMU})
if(CARGOTTE_QEMU)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${CARGOTTE_QEMU};-L;${CARGOTTE_SYSROOT}")
else()
    message(WARNING "${CARGOTTE_CROSS_QEMU} not found: the build cannot run its own programs")
endif()
