# SPDX-License-Identifier: MIT
# The Debian layout is the one a .deb is made from: it is built with the flags
# Debian builds every package with (dpkg-buildflags), hardening included:
# stack protector, fortified C library calls, PIE and immediate binding.
# Included before any target, since CMake applies a directory's flags as they
# stand at its end. A packager's own DEB_BUILD_MAINT_OPTIONS win.

option(CARGOTTE_DEBIAN_LAYOUT
       "Install as Debian's games policy lays games out, build with dpkg-buildflags, package a .deb"
       OFF)

if(CARGOTTE_DEBIAN_LAYOUT)
    find_program(CARGOTTE_DPKG_BUILDFLAGS dpkg-buildflags)
    mark_as_advanced(CARGOTTE_DPKG_BUILDFLAGS)
    if(NOT CARGOTTE_DPKG_BUILDFLAGS)
        message(FATAL_ERROR "the Debian layout needs dpkg-buildflags (package dpkg-dev)")
    endif()
    if(DEFINED ENV{DEB_BUILD_MAINT_OPTIONS})
        set(_maint_options "$ENV{DEB_BUILD_MAINT_OPTIONS}")
    else()
        set(_maint_options "hardening=+all")
    endif()
    foreach(_kind CPPFLAGS CFLAGS CXXFLAGS LDFLAGS)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=${_maint_options}"
                    ${CARGOTTE_DPKG_BUILDFLAGS} --get ${_kind}
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE _flags_${_kind}
            OUTPUT_STRIP_TRAILING_WHITESPACE
            RESULT_VARIABLE _result)
        if(NOT _result EQUAL 0)
            message(FATAL_ERROR "dpkg-buildflags --get ${_kind} failed")
        endif()
    endforeach()
    # dpkg-buildflags maps the source folder out of the debug information
    # and __FILE__ (run there, it sees it as the current folder); the build
    # folder holds generated sources and every object's compile folder, so
    # it is mapped too, after the source folder that may contain it (GCC
    # tries the last map first): two builds in two folders then link the
    # same program, build id included.
    set(_build_map "-ffile-prefix-map=${PROJECT_BINARY_DIR}=build")
    string(APPEND CMAKE_C_FLAGS " ${_flags_CPPFLAGS} ${_flags_CFLAGS} ${_build_map}")
    string(APPEND CMAKE_CXX_FLAGS " ${_flags_CPPFLAGS} ${_flags_CXXFLAGS} ${_build_map}")
    string(APPEND CMAKE_EXE_LINKER_FLAGS " ${_flags_LDFLAGS}")
    string(APPEND CMAKE_SHARED_LINKER_FLAGS " ${_flags_LDFLAGS}")
    message(STATUS "Debian build flags: ${_flags_CPPFLAGS} ${_flags_CXXFLAGS} ${_build_map} ${_flags_LDFLAGS}")
endif()
