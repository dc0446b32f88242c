# SPDX-License-Identifier: MIT
# Runs the generator into two fresh directories and fails unless every file
# it writes comes out byte for byte the same.
# On a cross build the generator runs under the emulator.
separate_arguments(emulator UNIX_COMMAND "$ENV{CARGOTTE_EMULATOR}")
file(REMOVE_RECURSE ${WORK})
foreach(run first second)
    execute_process(COMMAND ${emulator} ${GENERATOR} ${WORK}/${run} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "generator failed on the ${run} run: ${status}")
    endif()
endforeach()
file(GLOB_RECURSE files RELATIVE ${WORK}/first ${WORK}/first/*)
if(NOT files)
    message(FATAL_ERROR "generator wrote nothing")
endif()
foreach(f ${files})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/first/${f} ${WORK}/second/${f}
        RESULT_VARIABLE different)
    if(different)
        message(FATAL_ERROR "${f} differs between two runs")
    endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
