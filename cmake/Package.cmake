# SPDX-License-Identifier: MIT
# Packaging: `cpack` in a build configured with CARGOTTE_DEBIAN_LAYOUT=ON makes
# two .deb files, as Debian's games are packed:
#
#   cargotte_VERSION_ARCH.deb     the program, launcher, manual page, desktop
#                                 entry, icons and metainfo; depends on
#   cargotte-data_VERSION_all.deb the pictures, sounds and levels, the same on
#                                 every architecture, at exactly this version.
#
# Other builds pack nothing (see the end of this file). The architecture is
# the one dpkg reports for the build (CPack's default); a cross build packs
# the program for the target and leaves the data to the native build, whose
# one data package serves every architecture.
#
# Two builds of one commit give the same bytes, whatever the folder and the
# umask: file times are SOURCE_DATE_EPOCH (the commit's time when unset,
# cmake/CommitTime.cmake), install modes are fixed (cmake/Install.cmake,
# cmake/DebArModes.cmake) and build paths are mapped away
# (cmake/DebianBuildFlags.cmake).
# The release day as a time stamp, for a tree with no commit time at all.
execute_process(COMMAND date -u -d "${CARGOTTE_RELEASE_DATE_RFC2822}" +%s
                OUTPUT_VARIABLE CARGOTTE_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE)

set(CPACK_PACKAGE_NAME cargotte)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the Cargotte authors")
set(CPACK_PACKAGE_CONTACT "${CARGOTTE_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CARGOTTE_SUMMARY "isometric arcade puzzle game on conveyor belts")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CARGOTTE_SUMMARY}")
set(CPACK_PACKAGE_DESCRIPTION
    "Trucks put out crates of many colours onto a board of conveyor belts, and
the player flips the switches that turn them so that every crate reaches the
gate of its own colour. Played with the mouse, a touch screen or a game
controller; each user keeps a table of the ten best results.")
# Programs are stripped, in the Debian layout by CPack's debug symbol
# package below, which takes them as built.
set(CPACK_STRIP_FILES ON)
if(CARGOTTE_DEBIAN_LAYOUT)
    set(CPACK_GENERATOR DEB)
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
    set(CPACK_DEB_COMPONENT_INSTALL ON)
    if(CARGOTTE_CROSS_ARCH)
        set(CPACK_COMPONENTS_ALL cargotte)
    else()
        set(CPACK_COMPONENTS_ALL cargotte cargotte-data)
    endif()
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CARGOTTE_MAINTAINER}")
    set(CPACK_DEBIAN_PACKAGE_SECTION games)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    set(CPACK_DEBIAN_CARGOTTE_PACKAGE_NAME cargotte)
    set(CPACK_DEBIAN_CARGOTTE-DATA_PACKAGE_NAME cargotte-data)
    set(CPACK_DEBIAN_CARGOTTE-DATA_PACKAGE_ARCHITECTURE all)
    # A cross build packs for the target (cmake/cross/).
    if(CARGOTTE_CROSS_ARCH)
        set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${CARGOTTE_CROSS_ARCH})
    endif()
    # The data at the game's whole version, a packager's revision included
    # (cmake/PackageConfig.cmake.in adds it, as cpack may be given one).
    set(CARGOTTE_DATA_DEPENDS "cargotte-data (= ${PROJECT_VERSION})")
    # Without versions only until the package is made: then dpkg-shlibdeps
    # gives them (cmake/PackageConfig.cmake.in).
    set(CPACK_DEBIAN_CARGOTTE_PACKAGE_DEPENDS
        "${CARGOTTE_DATA_DEPENDS}, ${CARGOTTE_SDL_DEPENDS}, ${CARGOTTE_OTHER_DEPENDS}")
    set(CPACK_DEBIAN_CARGOTTE-DATA_PACKAGE_DEPENDS "")
    # Released up to 1.1, cargotte held the pictures, sounds and levels
    # itself: the data package takes those files over from it on an upgrade
    # (Replaces) and keeps an old cargotte from staying beside it (Breaks).
    set(CPACK_DEBIAN_CARGOTTE-DATA_PACKAGE_BREAKS "cargotte (<< 1.2)")
    # One data package serves the game of every architecture, a foreign one
    # (arm64 on an amd64 machine) included: Multi-Arch: foreign. CPack of
    # Debian's CMake has no variable for that field, so it rides on the line
    # of Replaces, which CPack writes as it stands.
    set(CPACK_DEBIAN_CARGOTTE-DATA_PACKAGE_REPLACES "cargotte (<< 1.2)\nMulti-Arch: foreign")
    # Each package's description begins with its own synopsis; CPack would
    # put the one summary before both.
    set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
    set(CPACK_DEBIAN_CARGOTTE_DESCRIPTION
        "${CARGOTTE_SUMMARY}
Cargotte is a small isometric arcade puzzle game. Trucks back up to the edge
of a factory floor and put out crates of six colours, one at a time, onto a
board of conveyor belts. The crates ride the belts on their own; the player
flips the switches that turn them, so that every crate reaches the gate of its
own colour, told apart also by a symbol.
.
A crate sent through more switches scores more, a crate at a wrong gate costs
one of five lives, and the crates speed up as a level goes on. The game has
22 levels, four pages of How to Play, and a table of the ten best results for
each user, with names typed on an on-screen keyboard.
.
It is made for the 320 x 240 screen of a hand-held console and plays in a
scaled window on a desktop, with the mouse, a touch screen or a game
controller's stick and buttons.")
    set(CPACK_DEBIAN_CARGOTTE-DATA_DESCRIPTION
        "${CARGOTTE_SUMMARY} - data
Cargotte is a small isometric arcade puzzle game: trucks put coloured crates
onto conveyor belts, and the player flips the switches so that every crate
reaches the gate of its own colour.
.
This package holds the game's pictures, sounds, music and levels, which are
the same on every architecture.")
    set(CPACK_DEBIAN_CARGOTTE-DATA_PACKAGE_SECTION games)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/PackageConfig.cmake.in
                   ${PROJECT_BINARY_DIR}/PackageConfig.cmake @ONLY)
    set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/PackageConfig.cmake)
    # CPack moves the program's debug information into cargotte-dbgsym (a
    # .ddeb, as Debian's own builds make them) and strips what is left;
    # Debian's packages also leave out the compiler's notes
    # (cmake/DebStrip.cmake). DEB_BUILD_OPTIONS=nostrip, read when cpack
    # runs, keeps everything in the program (cmake/PackageConfig.cmake.in).
    set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
    set(CPACK_STRIP_FILES OFF)
    set(CPACK_CARGOTTE_OBJCOPY ${CMAKE_OBJCOPY})
    # The tool chain's own, for a cross build's program too.
    set(CPACK_OBJCOPY_EXECUTABLE ${CMAKE_OBJCOPY})
    if(CMAKE_READELF)
        set(CPACK_READELF_EXECUTABLE ${CMAKE_READELF})
    endif()
    set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebStrip.cmake)
    set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebDbgsym.cmake
                                 ${PROJECT_SOURCE_DIR}/cmake/DebArModes.cmake)
    include(CPack)
endif()
# A plain build packs nothing: CPack's binary tarball of the plain layout
# would carry the build machine's staging folder in its desktop entry and the
# time of the build in its entries. `make install PREFIX=...` and the source
# tarball (`make dist`) serve instead.
