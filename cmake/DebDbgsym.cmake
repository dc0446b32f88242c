# SPDX-License-Identifier: MIT
# Run by cpack once the packages are made, before DebArModes.cmake: CPack's
# debug symbol package (.ddeb) lists its file in md5sums by the staging
# folder's absolute path and packs it as a program. It is packed again as
# debhelper makes one: the .debug file 0644, md5sums by relative paths, and
# the documentation folder a link to the game's, whose package it depends
# on. File times are SOURCE_DATE_EPOCH, so two builds still give the same
# bytes.
foreach(_package ${CPACK_PACKAGE_FILES})
    if(NOT _package MATCHES "-dbgsym_[^/]*\\.ddeb$")
        continue()
    endif()
    get_filename_component(_name "${_package}" NAME)
    string(REGEX REPLACE "-dbgsym_.*$" "" _game "${_name}")
    set(_tree "${CPACK_TOPLEVEL_DIRECTORY}/dbgsym-repack")
    file(REMOVE_RECURSE "${_tree}")
    execute_process(
        COMMAND sh -euc [=[
            package=$1 tree=$2 game=$3
            umask 022
            dpkg-deb -R "$package" "$tree"
            mkdir -p "$tree/usr/share/doc"
            ln -s "$game" "$tree/usr/share/doc/$game-dbgsym"
            find "$tree/usr" -type f -exec chmod 0644 {} +
            find "$tree/usr" -type d -exec chmod 0755 {} +
            (cd "$tree" && find usr -type f | LC_ALL=C sort | xargs md5sum) >"$tree/DEBIAN/md5sums"
            chmod 0644 "$tree/DEBIAN/md5sums" "$tree/DEBIAN/control"
            find "$tree" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
            dpkg-deb --root-owner-group -Zxz --build "$tree" "$package" >/dev/null
        ]=] repack "${_package}" "${_tree}" "${_game}"
        RESULT_VARIABLE _result)
    if(NOT _result EQUAL 0)
        message(FATAL_ERROR "could not pack ${_package} again")
    endif()
    file(REMOVE_RECURSE "${_tree}")
endforeach()
