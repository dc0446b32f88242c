# SPDX-License-Identifier: MIT
# What every test starts with, set by ctest before it starts any, so that
# ctest run by hand in a build tree runs the suite as `make test` does.
# Headless: the dummy video and sound drivers (the tests of the real window
# choose theirs). Caches go into the build tree, never into the home folder
# of whoever runs the suite: the game's window tests draw through Mesa,
# which keeps a shader cache under $XDG_CACHE_HOME (else ~/.cache); the
# validators' libraries keep theirs there too. The folder goes with the build
# tree. The scripts that drive the game under X read the screen's layout
# from the file the build writes. A sanitizer tree adds the sanitizers'
# settings (Sanitizers.cmake).
set(CARGOTTE_TEST_CACHE ${PROJECT_BINARY_DIR}/Testing/cache)
set(_environment "file(MAKE_DIRECTORY \"${CARGOTTE_TEST_CACHE}\")\n"
                 "set(ENV{XDG_CACHE_HOME} \"${CARGOTTE_TEST_CACHE}\")\n"
                 "set(ENV{SDL_VIDEODRIVER} dummy)\n"
                 "set(ENV{SDL_AUDIODRIVER} dummy)\n"
                 "set(ENV{CARGOTTE_SCREEN_LAYOUT} \"${CARGOTTE_SCREEN_LAYOUT}\")\n")
if(CARGOTTE_SANITIZE)
    foreach(_setting ${CARGOTTE_SANITIZER_ENV})
        string(REGEX REPLACE "^([A-Z_]+)=(.*)$" "\\1" _name "${_setting}")
        string(REGEX REPLACE "^([A-Z_]+)=(.*)$" "\\2" _value "${_setting}")
        list(APPEND _environment "set(ENV{${_name}} [==[${_value}]==])\n")
    endforeach()
endif()
file(WRITE ${PROJECT_BINARY_DIR}/CargotteTestEnvironment.cmake ${_environment})
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES
             ${PROJECT_BINARY_DIR}/CargotteTestEnvironment.cmake)
