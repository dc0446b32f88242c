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
# Two components: cargotte, the program and what belongs to it, and
# cargotte-data, the pictures, sounds and levels, the same on every
# architecture (the Debian packages of the same names, cmake/Package.cmake).
# `make install` installs both.
#
# The data never goes to share/cargotte: with the prefix ~/.local that is the
# player's own directory, and an install there would write through the links
# the launcher keeps in it into another installation's data.

include(GNUInstallDirs)

set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME cargotte)
# Directories the install makes get 0755 whatever the umask, as installed
# files get 0644 and programs 0755: a package built under umask 002 holds the
# same modes as one built under 022.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CARGOTTE_APP_ID io.cargotte.cargotte)

if(CARGOTTE_DEBIAN_LAYOUT)
    set(CARGOTTE_INSTALL_LAUNCHERDIR games)
else()
    set(CARGOTTE_INSTALL_LAUNCHERDIR ${CMAKE_INSTALL_BINDIR})
endif()
set(CARGOTTE_INSTALL_GAMEDIR ${CMAKE_INSTALL_LIBEXECDIR}/cargotte)
set(CARGOTTE_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/games/cargotte)
set(CARGOTTE_INSTALL_DOCDIR ${CMAKE_INSTALL_DOCDIR})
# A Debian package has its own documentation directory, with the copyright
# file, beside the game's.
get_filename_component(_cargotte_docroot ${CMAKE_INSTALL_DOCDIR} DIRECTORY)
set(CARGOTTE_INSTALL_DATA_DOCDIR ${_cargotte_docroot}/cargotte-data)
set(CARGOTTE_INSTALL_MANDIR ${CMAKE_INSTALL_MANDIR}/man6)

set(CARGOTTE_MAINTAINER "Cargotte authors <authors@cargotte.invalid>"
    CACHE STRING "Maintainer of the Debian package and signer of its changelog")
# The day of this release, for the manual page and the changelog.
set(CARGOTTE_RELEASE_DATE 2027-01-01)
set(CARGOTTE_RELEASE_DATE_RFC2822 "Fri, 01 Jan 2027 12:00:00 +0000")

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

# The manual page names the data directory as the package has it; the plain
# layout's, under a prefix known only at install time, is written then
# (cmake/InstallManPage.cmake). The build's own copy is the package's.
set(CARGOTTE_MAN_DATADIR /usr/${CARGOTTE_INSTALL_DATADIR})
set(CARGOTTE_MAN_DOCDIR /usr/${CARGOTTE_INSTALL_DOCDIR})
set(CARGOTTE_MAN_NEWS_SUFFIX .gz)
if(IS_ABSOLUTE "${CARGOTTE_INSTALL_DOCDIR}")
    set(CARGOTTE_MAN_DOCDIR ${CARGOTTE_INSTALL_DOCDIR})
endif()
configure_file(${PROJECT_SOURCE_DIR}/dist/cargotte.6.in ${PROJECT_BINARY_DIR}/dist/cargotte.6 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/dist/changelog.in ${PROJECT_BINARY_DIR}/dist/changelog @ONLY)
# Compressed as Debian wants them, without a time stamp so that two builds
# give the same bytes. A package has NEWS compressed too; a plain install keeps
# it readable as it is.
configure_file(${PROJECT_SOURCE_DIR}/NEWS ${PROJECT_BINARY_DIR}/dist/NEWS COPYONLY)
foreach(doc cargotte.6 changelog NEWS)
    add_custom_command(
        OUTPUT ${PROJECT_BINARY_DIR}/dist/${doc}.gz
        COMMAND gzip -9 -n -c ${PROJECT_BINARY_DIR}/dist/${doc} > ${PROJECT_BINARY_DIR}/dist/${doc}.gz
        DEPENDS ${PROJECT_BINARY_DIR}/dist/${doc}
        COMMENT "Compressing ${doc}")
endforeach()
add_custom_target(dist-docs ALL DEPENDS ${PROJECT_BINARY_DIR}/dist/cargotte.6.gz
                                        ${PROJECT_BINARY_DIR}/dist/changelog.gz
                                        ${PROJECT_BINARY_DIR}/dist/NEWS.gz)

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
if(CARGOTTE_DEBIAN_LAYOUT)
    list(APPEND _cargotte_dest_dirs ${CARGOTTE_INSTALL_DATA_DOCDIR})
endif()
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
        COMPONENT cargotte-data
        FILES_MATCHING PATTERN "*.png" PATTERN "*.wav")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/levels/
        DESTINATION ${CARGOTTE_INSTALL_DATADIR}/levels
        COMPONENT cargotte-data
        FILES_MATCHING PATTERN "*.lvl")

# Whatever sizes the media generator made from the game's art.
install(DIRECTORY ${PROJECT_BINARY_DIR}/icons/hicolor
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
        OPTIONAL
        FILES_MATCHING PATTERN "cargotte.png")

install(FILES ${PROJECT_BINARY_DIR}/dist/${CARGOTTE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
if(CARGOTTE_DEBIAN_LAYOUT)
    install(FILES ${PROJECT_BINARY_DIR}/dist/cargotte.6.gz DESTINATION ${CARGOTTE_INSTALL_MANDIR})
else()
    install(CODE "set(CARGOTTE_MAN_SOURCE [==[${PROJECT_SOURCE_DIR}/dist/cargotte.6.in]==])
set(CARGOTTE_MAN_WORK [==[${PROJECT_BINARY_DIR}/dist/installed-man]==])
set(CARGOTTE_INSTALL_DATADIR [==[${CARGOTTE_INSTALL_DATADIR}]==])
set(CARGOTTE_INSTALL_DOCDIR [==[${CARGOTTE_INSTALL_DOCDIR}]==])
set(CARGOTTE_INSTALL_MANDIR [==[${CARGOTTE_INSTALL_MANDIR}]==])
set(CARGOTTE_RELEASE_DATE [==[${CARGOTTE_RELEASE_DATE}]==])
set(PROJECT_VERSION [==[${PROJECT_VERSION}]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/InstallManPage.cmake]==])"
            COMPONENT cargotte)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/dist/copyright ${PROJECT_BINARY_DIR}/dist/changelog.gz
        DESTINATION ${CARGOTTE_INSTALL_DOCDIR})
if(CARGOTTE_DEBIAN_LAYOUT)
    install(FILES ${PROJECT_BINARY_DIR}/dist/NEWS.gz DESTINATION ${CARGOTTE_INSTALL_DOCDIR})
    install(FILES ${PROJECT_SOURCE_DIR}/dist/copyright ${PROJECT_BINARY_DIR}/dist/changelog.gz
            DESTINATION ${CARGOTTE_INSTALL_DATA_DOCDIR} COMPONENT cargotte-data)
else()
    install(FILES ${PROJECT_SOURCE_DIR}/NEWS DESTINATION ${CARGOTTE_INSTALL_DOCDIR})
endif()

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
# A folder made here gets 0755 whatever the umask, as install() makes them.
if(NOT EXISTS "$ENV{DESTDIR}${_dir}")
    file(MAKE_DIRECTORY "$ENV{DESTDIR}${_dir}")
    file(CHMOD "$ENV{DESTDIR}${_dir}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
         GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endif()
configure_file("${_cargotte_desktop_template}" "$ENV{DESTDIR}${_dir}/${_cargotte_desktop_name}" @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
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
