# Installation and packaging.
#
# The game itself only knows relative paths: media/ and levels/ are read from
# its working directory and highscores.ksv is written there. The installed
# tree therefore keeps the binary out of PATH and puts a launcher in front of
# it, which prepares a per-user directory and starts the game from there.
#
#   plain layout (default)          Debian games layout (CARGOTTE_DEBIAN_LAYOUT)
#   bin/cargotte        launcher    games/cargotte
#   libexec/cargotte/cargotte game  lib/games/cargotte/cargotte
#   share/cargotte/{media,levels}   share/games/cargotte/{media,levels}
#   share/applications, share/icons/hicolor, share/metainfo in both.

include(GNUInstallDirs)

option(CARGOTTE_DEBIAN_LAYOUT
       "Install as Debian's games policy lays games out, and package a .deb" OFF)

set(CARGOTTE_APP_ID io.cargotte.Cargotte)

if(CARGOTTE_DEBIAN_LAYOUT)
    set(CARGOTTE_INSTALL_LAUNCHERDIR games)
    set(CARGOTTE_INSTALL_GAMEDIR lib/games/cargotte)
    set(CARGOTTE_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/games/cargotte)
else()
    set(CARGOTTE_INSTALL_LAUNCHERDIR ${CMAKE_INSTALL_BINDIR})
    set(CARGOTTE_INSTALL_GAMEDIR ${CMAKE_INSTALL_LIBEXECDIR}/cargotte)
    set(CARGOTTE_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/cargotte)
endif()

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
    set(_dir "$ENV{DESTDIR}${_cargotte_applications_dir}")
else()
    set(_dir "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${_cargotte_applications_dir}")
endif()
message(STATUS "Installing: ${_dir}/${_cargotte_desktop_name}")
configure_file("${_cargotte_desktop_template}" "${_dir}/${_cargotte_desktop_name}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${_dir}/${_cargotte_desktop_name}")
]==])

# Packaging: `cpack` in a build configured with CARGOTTE_DEBIAN_LAYOUT=ON makes
# the .deb; other builds make a plain tarball of the default layout.
set(CPACK_PACKAGE_NAME cargotte)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Cargotte Team")
set(CPACK_PACKAGE_CONTACT "Cargotte Team <cargotte@localhost>")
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
    set(CPACK_DEBIAN_PACKAGE_SECTION games)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    # The runtime libraries with the versions the binary needs, as the
    # libraries' own packages declare them: the SDL 1.2 trio (libsdl1.2debian
    # is provided by sdl12-compat's shim on current Debian) and the C and C++
    # runtime. Without dpkg-shlibdeps, the same packages without versions.
    find_program(CARGOTTE_DPKG_SHLIBDEPS dpkg-shlibdeps)
    mark_as_advanced(CARGOTTE_DPKG_SHLIBDEPS)
    # A cross build packs for the target (cmake/cross/); its libraries sit
    # in a sysroot that dpkg-shlibdeps does not know, so it takes the list.
    if(CARGOTTE_CROSS_ARCH)
        set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${CARGOTTE_CROSS_ARCH})
    endif()
    if(CARGOTTE_DPKG_SHLIBDEPS AND NOT CMAKE_CROSSCOMPILING)
        set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    else()
        set(CPACK_DEBIAN_PACKAGE_DEPENDS
            "libsdl1.2debian, libsdl-image1.2, libsdl-mixer1.2, libc6, libstdc++6, libgcc-s1")
    endif()
else()
    set(CPACK_GENERATOR TGZ)
endif()
include(CPack)
