# SPDX-License-Identifier: MIT
# What every test starts with, set by ctest before it starts any: caches go
# into the build tree, never into the home folder of whoever runs the suite.
# The game's window tests draw through Mesa, which keeps a shader cache under
# $XDG_CACHE_HOME (else ~/.cache); the validators' libraries keep theirs
# there too. The folder goes with the build tree.
set(CARGOTTE_TEST_CACHE ${PROJECT_BINARY_DIR}/Testing/cache)
file(WRITE ${PROJECT_BINARY_DIR}/CargotteTestEnvironment.cmake
     "file(MAKE_DIRECTORY \"${CARGOTTE_TEST_CACHE}\")\n"
     "set(ENV{XDG_CACHE_HOME} \"${CARGOTTE_TEST_CACHE}\")\n")
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES
             ${PROJECT_BINARY_DIR}/CargotteTestEnvironment.cmake)
