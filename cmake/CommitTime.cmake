# SPDX-License-Identifier: MIT
# The time of the commit a source tree was made from, for the file times of
# the packages: from git in a checkout, or from dist/commit-time, which
# `git archive` fills in for the source tarball (.gitattributes), so that a
# build from the tarball equals one from git.
#
# The checkout is read whoever owns it: git refuses a checkout of another
# user's ("dubious ownership") to keep its configuration from running
# commands, but the build already runs this checkout's own CMake code, so
# trusting its git configuration adds nothing. When git fails all the same,
# the build stops with git's own message: the packages' dates never change
# without a word. Only a tree with neither git nor the stamp falls back to
# the release day, and says so.
#
# Run as a script, it prints the time:
#   cmake -DSOURCE=<tree> -DFALLBACK=<epoch> -P CommitTime.cmake

function(cargotte_commit_time out source fallback)
    if(EXISTS "${source}/.git")
        find_program(CARGOTTE_GIT git)
        if(NOT CARGOTTE_GIT)
            message(FATAL_ERROR "${source} is a git checkout, and git (package git) is needed "
                                "to read its last commit's time")
        endif()
        # Never a checkout around this one: a broken one must not pass for it.
        get_filename_component(_around "${source}" DIRECTORY)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env "GIT_CEILING_DIRECTORIES=${_around}" "${CARGOTTE_GIT}"
                    -c "safe.directory=${source}" -C "${source}" log -1 --format=%ct
            RESULT_VARIABLE _result
            OUTPUT_VARIABLE _epoch
            ERROR_VARIABLE _errors
            OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT _result EQUAL 0 OR NOT _epoch MATCHES "^[0-9]+$")
            message(FATAL_ERROR "git cannot read the last commit's time of ${source}: ${_errors}")
        endif()
        set(${out} "${_epoch}" PARENT_SCOPE)
        return()
    endif()
    set(_epoch "")
    if(EXISTS "${source}/dist/commit-time")
        file(STRINGS "${source}/dist/commit-time" _epoch LIMIT_COUNT 1)
    endif()
    if(_epoch MATCHES "^[0-9]+$")
        set(${out} "${_epoch}" PARENT_SCOPE)
        return()
    endif()
    message(WARNING "${source} is neither a git checkout nor a source tarball with its commit's "
                    "time: the packages' files get the release day's time (${fallback}); set "
                    "SOURCE_DATE_EPOCH to choose another")
    set(${out} "${fallback}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    if(NOT DEFINED SOURCE OR NOT DEFINED FALLBACK)
        message(FATAL_ERROR "usage: cmake -DSOURCE=tree -DFALLBACK=epoch -P CommitTime.cmake")
    endif()
    cargotte_commit_time(_time "${SOURCE}" "${FALLBACK}")
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${_time}")
endif()
