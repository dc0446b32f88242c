# SPDX-License-Identifier: MIT
# Plays every level into a scratch table and compares it with the committed
# levels/README.md; the bot is deterministic, so any difference means the
# levels changed since the table was written.
#   cmake -DBOT=<levelbot> -DTABLE=<levels/README.md> -DSCRATCH=<file> -P TableIsCurrent.cmake
# On a cross build the bot runs under the emulator.
separate_arguments(emulator UNIX_COMMAND "$ENV{CARGOTTE_EMULATOR}")
execute_process(COMMAND ${emulator} ${BOT} --table ${SCRATCH}
                RESULT_VARIABLE played OUTPUT_QUIET)
if(NOT played EQUAL 0)
    message(FATAL_ERROR "the level bot failed (${played}) while writing ${SCRATCH}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SCRATCH} ${TABLE}
                RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
    message(FATAL_ERROR "levels/README.md is stale: the levels no longer give that table; "
                        "run make level-table in the build directory")
endif()
message(STATUS "levels/README.md matches the levels")
