# SPDX-License-Identifier: MIT
# Run by cpack once the packages' trees are staged, before they are packed:
# strips the programs of the compiler's .comment and .note sections, as
# Debian's own packages are (lintian: binary-has-unneeded-section).
file(GLOB_RECURSE _programs LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
list(FILTER _programs INCLUDE REGEX "/libexec/")
foreach(_program ${_programs})
    file(READ "${_program}" _magic LIMIT 4 HEX)
    if(_magic STREQUAL "7f454c46")
        execute_process(
            COMMAND "${CPACK_CARGOTTE_STRIP}" --remove-section=.comment --remove-section=.note
                    "${_program}"
            RESULT_VARIABLE _result)
        if(NOT _result EQUAL 0)
            message(FATAL_ERROR "could not strip ${_program}")
        endif()
    endif()
endforeach()
