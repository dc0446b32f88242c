# SPDX-License-Identifier: MIT
# Removes what one install put into a destination, as its record in the build
# tree lists it: the files, then the directories that install made, deepest
# first and only when empty. Anything else in the destination stays.
#
#   cmake -DRECORDS=<build>/install-records -DPREFIX=<prefix> -P Uninstall.cmake
#
# DESTDIR comes from the environment, as for the install.
if(NOT RECORDS OR NOT PREFIX)
    message(FATAL_ERROR "usage: cmake -DRECORDS=dir -DPREFIX=prefix -P Uninstall.cmake")
endif()
string(MD5 _key "$ENV{DESTDIR}|${PREFIX}")
set(_record "${RECORDS}/${_key}.cmake")
if(NOT EXISTS "${_record}")
    message(FATAL_ERROR "nothing was installed from this build into $ENV{DESTDIR}${PREFIX}")
endif()
include("${_record}")
set(_root "${CARGOTTE_RECORD_DESTDIR}")

foreach(_file ${CARGOTTE_RECORD_FILES})
    if(IS_SYMLINK "${_root}${_file}" OR (EXISTS "${_root}${_file}" AND NOT IS_DIRECTORY "${_root}${_file}"))
        message(STATUS "Removing: ${_root}${_file}")
        file(REMOVE "${_root}${_file}")
    endif()
endforeach()

# Deepest first: a longer path is never an ancestor of a shorter one.
set(_dirs ${CARGOTTE_RECORD_DIRS})
list(SORT _dirs)
list(REVERSE _dirs)
set(_kept "")
foreach(_dir ${_dirs})
    set(_path "${_root}${_dir}")
    if(IS_DIRECTORY "${_path}" AND NOT IS_SYMLINK "${_path}")
        file(GLOB _inside LIST_DIRECTORIES true "${_path}/*" "${_path}/.*")
        if(_inside)
            list(APPEND _kept "${_path}")
        else()
            message(STATUS "Removing: ${_path}/")
            file(REMOVE "${_path}")
            if(IS_DIRECTORY "${_path}")
                # file(REMOVE) leaves directories alone; this one is empty.
                file(REMOVE_RECURSE "${_path}")
            endif()
        endif()
    endif()
endforeach()
foreach(_path ${_kept})
    message(STATUS "Kept (not empty): ${_path}/")
endforeach()
file(REMOVE "${_record}")
