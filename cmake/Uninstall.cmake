# SPDX-License-Identifier: MIT
# Removes what one install put into a destination, as its record in the build
# tree lists it (cmake/InstallRecord.cmake): the files that are still as they
# were installed, then the directories that install made, deepest first and
# only when empty. Anything else in the destination stays:
# - a file that changed since the install is the user's now;
# - nothing is reached through a link: a folder on the way to a file that is
#   now a link leads somewhere else, and a file that is now a link is the
#   user's;
# - a folder goes only through rmdir, which never removes one with anything
#   in it.
# No path is ever taken as a pattern or a list. A record that names a path
# outside the prefix, or another destination, removes nothing.
#
#   cmake -DRECORDS=<build>/install-records -DPREFIX=<prefix> -P Uninstall.cmake
#
# DESTDIR comes from the environment, as for the install.
cmake_minimum_required(VERSION 3.16)
if(NOT RECORDS OR NOT DEFINED PREFIX OR PREFIX STREQUAL "")
    message(FATAL_ERROR "usage: cmake -DRECORDS=dir -DPREFIX=prefix -P Uninstall.cmake")
endif()
include("${CMAKE_CURRENT_LIST_DIR}/InstallRecord.cmake")

cargotte_record_prefix(_prefix "${PREFIX}")
set(_destdir "$ENV{DESTDIR}")
cargotte_record_file(_record "${RECORDS}" "${_destdir}" "${_prefix}")
if(NOT EXISTS "${_record}")
    # Records of earlier versions were CMake code holding lists, which is
    # what let a ";" or a bracket in the prefix turn against the user.
    string(MD5 _old_key "${_destdir}|${PREFIX}")
    if(EXISTS "${RECORDS}/${_old_key}.cmake")
        message(FATAL_ERROR "the install into ${_destdir}${_prefix} was recorded by an earlier "
                            "version; nothing was removed. Install again from this build, then "
                            "uninstall.")
    endif()
    message(FATAL_ERROR "nothing was installed from this build into ${_destdir}${_prefix}")
endif()
cargotte_record_read(_rec "${_record}")
if(NOT _rec_DESTDIR STREQUAL _destdir OR NOT _rec_PREFIX STREQUAL _prefix)
    message(FATAL_ERROR "${_record} is the record of another destination; nothing was removed")
endif()
set(_root "${_destdir}${_prefix}")

# True when no folder between the prefix and REL (REL itself not included)
# is a link now.
function(cargotte_uninstall_no_link_on_the_way out rel)
    set(_ok TRUE)
    set(_path "${_root}")
    set(_rest "${rel}")
    while(_rest MATCHES "/")
        string(FIND "${_rest}" "/" _slash)
        string(SUBSTRING "${_rest}" 0 ${_slash} _part)
        math(EXPR _slash "${_slash} + 1")
        string(SUBSTRING "${_rest}" ${_slash} -1 _rest)
        string(APPEND _path "/${_part}")
        if(IS_SYMLINK "${_path}" OR NOT IS_DIRECTORY "${_path}")
            set(_ok FALSE)
            break()
        endif()
    endwhile()
    set(${out} ${_ok} PARENT_SCOPE)
endfunction()

set(_kept_count 0)
set(_failed_count 0)
foreach(_span IN LISTS _rec_FILES)
    cargotte_record_span(_rel "${_rec_CONTENT}" "${_span}")
    string(SUBSTRING "${_span}" 0 64 _hash)
    set(_path "${_root}/${_rel}")
    if(NOT EXISTS "${_path}" AND NOT IS_SYMLINK "${_path}")
        continue()
    endif()
    cargotte_uninstall_no_link_on_the_way(_direct "${_rel}")
    if(NOT _direct)
        message(STATUS "Kept (reached through a link): ${_path}")
        math(EXPR _kept_count "${_kept_count} + 1")
        continue()
    endif()
    if(IS_SYMLINK "${_path}" OR IS_DIRECTORY "${_path}")
        message(STATUS "Kept (not the installed file): ${_path}")
        math(EXPR _kept_count "${_kept_count} + 1")
        continue()
    endif()
    file(SHA256 "${_path}" _now)
    if(NOT _now STREQUAL _hash)
        message(STATUS "Kept (changed since the install): ${_path}")
        math(EXPR _kept_count "${_kept_count} + 1")
        continue()
    endif()
    message(STATUS "Removing: ${_path}")
    file(REMOVE "${_path}")
    # file(REMOVE) says nothing when it fails.
    if(EXISTS "${_path}" OR IS_SYMLINK "${_path}")
        message(STATUS "Could not remove: ${_path}")
        math(EXPR _failed_count "${_failed_count} + 1")
    endif()
endforeach()

# Deepest first, by the number of parts; rmdir refuses a folder that is not
# empty and a link, so nothing that is in one goes with it.
set(_order "")
foreach(_span IN LISTS _rec_DIRS)
    cargotte_record_span(_rel "${_rec_CONTENT}" "${_span}")
    string(REGEX MATCHALL "/" _slashes "${_rel}")
    list(LENGTH _slashes _depth)
    math(EXPR _depth "100000 + ${_depth}")
    list(APPEND _order "${_depth},${_span}")
endforeach()
list(SORT _order)
list(REVERSE _order)
foreach(_entry IN LISTS _order)
    string(SUBSTRING "${_entry}" 7 -1 _span)
    cargotte_record_span(_rel "${_rec_CONTENT}" "${_span}")
    set(_path "${_root}/${_rel}")
    cargotte_uninstall_no_link_on_the_way(_direct "${_rel}")
    if(NOT _direct OR IS_SYMLINK "${_path}" OR NOT IS_DIRECTORY "${_path}")
        continue()
    endif()
    execute_process(COMMAND rmdir -- "${_path}" RESULT_VARIABLE _failed OUTPUT_QUIET ERROR_QUIET)
    if(_failed)
        message(STATUS "Kept (not empty): ${_path}/")
    else()
        message(STATUS "Removing: ${_path}/")
    endif()
endforeach()
if(_kept_count GREATER 0)
    message(STATUS "${_kept_count} files are not as installed and stay")
endif()
# The record stays for another try (as a user who may remove them).
if(_failed_count GREATER 0)
    message(FATAL_ERROR "${_failed_count} installed files could not be removed; the record of "
                        "the install stays in ${RECORDS}")
endif()
file(REMOVE "${_record}")
