# SPDX-License-Identifier: MIT
# Run by cpack once the packages' trees are staged, before they are packed:
# takes the compiler's .comment and .note sections out of the programs, as
# Debian's own packages are (lintian: binary-has-unneeded-section). Only
# those: CPack then moves the debug information into the debug symbol
# package and strips the rest.
if(NOT CPACK_CARGOTTE_OBJCOPY)
    return() # DEB_BUILD_OPTIONS=nostrip
endif()
file(GLOB_RECURSE _programs LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
list(FILTER _programs INCLUDE REGEX "/libexec/")
foreach(_program ${_programs})
    file(READ "${_program}" _magic LIMIT 4 HEX)
    if(_magic STREQUAL "7f454c46")
        execute_process(
            COMMAND "${CPACK_CARGOTTE_OBJCOPY}" --remove-section=.comment --remove-section=.note
                    "${_program}"
            RESULT_VARIABLE _result)
        if(NOT _result EQUAL 0)
            message(FATAL_ERROR "could not take the notes out of ${_program}")
        endif()
    endif()
endforeach()
