# SPDX-License-Identifier: MIT
# Installation and packaging.
#
# The game itself only knows relative paths: media/ and levels/ are read from
# its working directory and highscores.ksv is written there. The installed
# tree therefore keeps the binary out of PATH and puts a launcher in front of
# it, which prepares a per-user directory ($XDG_DATA_HOME/cargotte) and starts
# the game from there.
#
#   plain layout (default)          Debian games layout (CARGOTTE_DEBIAN_LAYOUT)
#   bin/cargotte        launcher    games/cargotte
#   libexec/cargotte/cargotte game  libexec/cargotte/cargotte (FHS 3.0, which
#                                   Debian follows, keeps helpers out of lib/)
#   share/games/cargotte/{media,levels} in both
#   share/applications, share/icons/hicolor, share/metainfo,
#   share/man/man6/cargotte.6.gz, share/doc/cargotte in both.
#
# The data never goes to share/cargotte: with the prefix ~/.local that is the
# player's own directory, and an install there would write through the links
# the launcher keeps in it into another installation's data.

include(GNUInstallDirs)

set(CARGOTTE_APP_ID io.cargotte.cargotte)

if(CARGOTTE_DEBIAN_LAYOUT)
    set(CARGOTTE_INSTALL_LAUNCHERDIR games)
else()
    set(CARGOTTE_INSTALL_LAUNCHERDIR ${CMAKE_INSTALL_BINDIR})
endif()
set(CARGOTTE_INSTALL_GAMEDIR ${CMAKE_INSTALL_LIBEXECDIR}/cargotte)
set(CARGOTTE_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/games/cargotte)
set(CARGOTTE_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/cargotte)
set(CARGOTTE_INSTALL_MANDIR ${CMAKE_INSTALL_MANDIR}/man6)

set(CARGOTTE_MAINTAINER "Cargotte authors <authors@cargotte.invalid>"
    CACHE STRING "Maintainer of the Debian package and signer of its changelog")
# The day of this release, for the manual page and the changelog.
set(CARGOTTE_RELEASE_DATE 2026-12-18)
set(CARGOTTE_RELEASE_DATE_RFC2822 "Fri, 18 Dec 2026 12:00:00 +0000")

# dpkg-shlibdeps names SDL 1.2 as libsdl1.2debian, which on a machine without
# SDL 1.2 makes apt install the classic library instead of sdl12-compat's
# shim: then the window has none of the scaling the game relies on. The shim
# provides libsdl1.2debian (= 1.2.15-1), so the alternative keeps the classic
# library acceptable where it is installed already.
set(CARGOTTE_SDL_DEPENDS "libsdl1.2-compat-shim | libsdl1.2debian (>= 1.2.15)")
set(CARGOTTE_OTHER_DEPENDS "libsdl-image1.2, libsdl-mixer1.2, libc6, libstdc++6, libgcc-s1")

# The launcher finds the game and the data relative to itself. With the usual
# relative install directories the prefix cancels out, so the same launcher
# works wherever `cmake --install --prefix` or DESTDIR puts the tree.
function(cargotte_install_path out dir)
    if(IS_ABSOLUTE "${dir}")
        set(${out} "${dir}" PARENT_SCOPE)
    else()
        set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
    endif()
endfunction()
cargotte_install_path(_cargotte_launcher_abs ${CARGOTTE_INSTALL_LAUNCHERDIR})
cargotte_install_path(_cargotte_game_abs ${CARGOTTE_INSTALL_GAMEDIR})
cargotte_install_path(_cargotte_data_abs ${CARGOTTE_INSTALL_DATADIR})
file(RELATIVE_PATH CARGOTTE_LAUNCHER_TO_GAME ${_cargotte_launcher_abs}
     ${_cargotte_game_abs}/cargotte)
file(RELATIVE_PATH CARGOTTE_LAUNCHER_TO_DATA ${_cargotte_launcher_abs} ${_cargotte_data_abs})
configure_file(${PROJECT_SOURCE_DIR}/dist/cargotte.in ${PROJECT_BINARY_DIR}/dist/cargotte @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/dist/cargotte.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/dist/${CARGOTTE_APP_ID}.metainfo.xml @ONLY)

# The manual page names the data directory as the package has it, or relative
# to the prefix, which is only known at install time.
if(CARGOTTE_DEBIAN_LAYOUT)
    set(CARGOTTE_MAN_DATADIR /usr/${CARGOTTE_INSTALL_DATADIR})
else()
    set(CARGOTTE_MAN_DATADIR PREFIX/${CARGOTTE_INSTALL_DATADIR})
endif()
configure_file(${PROJECT_SOURCE_DIR}/dist/cargotte.6.in ${PROJECT_BINARY_DIR}/dist/cargotte.6 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/dist/changelog.in ${PROJECT_BINARY_DIR}/dist/changelog @ONLY)
# Compressed as Debian wants them, without a time stamp so that two builds
# give the same bytes.
foreach(doc cargotte.6 changelog)
    add_custom_command(
        OUTPUT ${PROJECT_BINARY_DIR}/dist/${doc}.gz
        COMMAND gzip -9 -n -c ${PROJECT_BINARY_DIR}/dist/${doc} > ${PROJECT_BINARY_DIR}/dist/${doc}.gz
        DEPENDS ${PROJECT_BINARY_DIR}/dist/${doc}
        COMMENT "Compressing ${doc}")
endforeach()
add_custom_target(dist-docs ALL DEPENDS ${PROJECT_BINARY_DIR}/dist/cargotte.6.gz
                                        ${PROJECT_BINARY_DIR}/dist/changelog.gz)

# `make uninstall` removes what an install put there, the directories it
# made included (cmake/InstallRecord.cmake). Before anything is installed,
# note which of the directories the install fills do not exist yet;
# afterwards (at the end of this file) the record of the files, with the
# hash of each, and of those directories is kept per destination in the
# build tree.
set(CARGOTTE_INSTALL_RECORDS ${PROJECT_BINARY_DIR}/install-records)
set(_cargotte_dest_dirs ${CARGOTTE_INSTALL_LAUNCHERDIR} ${CARGOTTE_INSTALL_GAMEDIR}
    ${CARGOTTE_INSTALL_DATADIR}/media ${CARGOTTE_INSTALL_DATADIR}/levels
    ${CMAKE_INSTALL_DATADIR}/applications ${CMAKE_INSTALL_DATADIR}/metainfo
    ${CARGOTTE_INSTALL_MANDIR} ${CARGOTTE_INSTALL_DOCDIR})
install(CODE "
set(_cargotte_record_dest_dirs \"${_cargotte_dest_dirs}\")
file(GLOB _sizes RELATIVE \"${PROJECT_BINARY_DIR}/icons/hicolor\" \"${PROJECT_BINARY_DIR}/icons/hicolor/*\")
foreach(_size \${_sizes})
    list(APPEND _cargotte_record_dest_dirs \"${CMAKE_INSTALL_DATADIR}/icons/hicolor/\${_size}/apps\")
endforeach()
set(CARGOTTE_RECORD_STEP before)
include(\"${PROJECT_SOURCE_DIR}/cmake/InstallRecord.cmake\")
")

install(TARGETS cargotte RUNTIME DESTINATION ${CARGOTTE_INSTALL_GAMEDIR})
install(PROGRAMS ${PROJECT_BINARY_DIR}/dist/cargotte DESTINATION ${CARGOTTE_INSTALL_LAUNCHERDIR})

# The media are generated into the build tree by the media and sound tools;
# the levels are sources.
install(DIRECTORY ${PROJECT_BINARY_DIR}/media/
        DESTINATION ${CARGOTTE_INSTALL_DATADIR}/media
        FILES_MATCHING PATTERN "*.png" PATTERN "*.wav")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/levels/
        DESTINATION ${CARGOTTE_INSTALL_DATADIR}/levels
        FILES_MATCHING PATTERN "*.lvl")

# Whatever sizes the media generator made from the game's art.
install(DIRECTORY ${PROJECT_BINARY_DIR}/icons/hicolor
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
        OPTIONAL
        FILES_MATCHING PATTERN "cargotte.png")

install(FILES ${PROJECT_BINARY_DIR}/dist/${CARGOTTE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_BINARY_DIR}/dist/cargotte.6.gz DESTINATION ${CARGOTTE_INSTALL_MANDIR})
install(FILES ${PROJECT_SOURCE_DIR}/dist/copyright ${PROJECT_BINARY_DIR}/dist/changelog.gz
        DESTINATION ${CARGOTTE_INSTALL_DOCDIR})

# The desktop entry names the launcher by its absolute installed path, so that
# the menu entry works for any prefix, also one outside PATH. That path is
# only known at install time (`--prefix` may differ from the configured one),
# so the entry is written then, straight into the destination.
install(CODE "
set(_cargotte_desktop_template \"${PROJECT_SOURCE_DIR}/dist/cargotte.desktop.in\")
set(_cargotte_launcher_dir \"${CARGOTTE_INSTALL_LAUNCHERDIR}\")
set(_cargotte_applications_dir \"${CMAKE_INSTALL_DATADIR}/applications\")
set(_cargotte_desktop_name \"${CARGOTTE_APP_ID}.desktop\")
")
install(CODE [==[
if(IS_ABSOLUTE "${_cargotte_launcher_dir}")
    set(_exec "${_cargotte_launcher_dir}/cargotte")
else()
    set(_exec "${CMAKE_INSTALL_PREFIX}/${_cargotte_launcher_dir}/cargotte")
endif()
# Quoting as desktop entries want it: a path with anything but plain
# characters goes in double quotes with ", `, $ and \ escaped, and every
# backslash is doubled once more because the value is a string.
string(REPLACE "%" "%%" CARGOTTE_DESKTOP_EXEC "${_exec}")
if(CARGOTTE_DESKTOP_EXEC MATCHES "[^A-Za-z0-9_./+%-]")
    foreach(_special "\\" "\"" "`" "$")
        string(REPLACE "${_special}" "\\${_special}" CARGOTTE_DESKTOP_EXEC "${CARGOTTE_DESKTOP_EXEC}")
    endforeach()
    string(REPLACE "\\" "\\\\" CARGOTTE_DESKTOP_EXEC "${CARGOTTE_DESKTOP_EXEC}")
    set(CARGOTTE_DESKTOP_EXEC "\"${CARGOTTE_DESKTOP_EXEC}\"")
endif()
if(IS_ABSOLUTE "${_cargotte_applications_dir}")
    set(_dir "${_cargotte_applications_dir}")
else()
    set(_dir "${CMAKE_INSTALL_PREFIX}/${_cargotte_applications_dir}")
endif()
message(STATUS "Installing: $ENV{DESTDIR}${_dir}/${_cargotte_desktop_name}")
configure_file("${_cargotte_desktop_template}" "$ENV{DESTDIR}${_dir}/${_cargotte_desktop_name}" @ONLY)
# The manifest, like CMake's own entries, lists paths without DESTDIR.
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${_dir}/${_cargotte_desktop_name}")
]==])

# The record of this install: where it went, each file with its hash, and
# the directories installs there have made, those of earlier installs to the
# same destination included.
install(CODE "
set(_cargotte_record_dir \"${CARGOTTE_INSTALL_RECORDS}\")
set(CARGOTTE_RECORD_STEP after)
include(\"${PROJECT_SOURCE_DIR}/cmake/InstallRecord.cmake\")
")

add_custom_target(uninstall
    COMMAND ${CMAKE_COMMAND} -DRECORDS=${CARGOTTE_INSTALL_RECORDS} -DPREFIX=${CMAKE_INSTALL_PREFIX}
            -P ${PROJECT_SOURCE_DIR}/cmake/Uninstall.cmake
    COMMENT "Removing what was installed under DESTDIR and the prefix"
    VERBATIM)

# Packaging: `cpack` in a build configured with CARGOTTE_DEBIAN_LAYOUT=ON makes
# the .deb; other builds make a plain tarball of the default layout. The
# architecture is the one dpkg reports for the build (CPack's default), so a
# cross build sets CPACK_DEBIAN_PACKAGE_ARCHITECTURE and inherits the rest.
set(CPACK_PACKAGE_NAME cargotte)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the Cargotte authors")
set(CPACK_PACKAGE_CONTACT "${CARGOTTE_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "isometric arcade puzzle game on conveyor belts")
set(CPACK_PACKAGE_DESCRIPTION
    "Trucks put out crates of many colours onto a board of conveyor belts, and
the player flips the switches that turn them so that every crate reaches the
gate of its own colour. Played with the mouse, a touch screen or a game
controller; each user keeps a table of the ten best results.")
set(CPACK_STRIP_FILES ON)
if(CARGOTTE_DEBIAN_LAYOUT)
    set(CPACK_GENERATOR DEB)
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CARGOTTE_MAINTAINER}")
    set(CPACK_DEBIAN_PACKAGE_SECTION games)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    # A cross build packs for the target (cmake/cross/); its libraries sit
    # in a sysroot that dpkg-shlibdeps does not know, so its Depends keep the
    # packages without versions.
    if(CARGOTTE_CROSS_ARCH)
        set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${CARGOTTE_CROSS_ARCH})
    endif()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CARGOTTE_SDL_DEPENDS}, ${CARGOTTE_OTHER_DEPENDS}")
    if(NOT CMAKE_CROSSCOMPILING)
        # The versions of the other runtime libraries come from
        # dpkg-shlibdeps when the package is made (cmake/DebDepends.cmake.in).
        configure_file(${PROJECT_SOURCE_DIR}/cmake/DebDepends.cmake.in
                       ${PROJECT_BINARY_DIR}/DebDepends.cmake @ONLY)
        set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/DebDepends.cmake)
    endif()
else()
    set(CPACK_GENERATOR TGZ)
endif()
include(CPack)
