# SPDX-License-Identifier: MIT
# The suite's test programs built for Windows and run under Wine
# (windows/tools/wine-run.sh, ctest's emulator), included by the Windows
# build (windows/CMakeLists.txt) when it builds its tests, from the same sources as the
# desktop's: each folder's tests as one program, all its tests in one process,
# the play digests, and the level bot's table of every level. What cannot
# exist on Windows is left out below, each with its reason.
enable_testing()
set(CMAKE_CROSSCOMPILING_EMULATOR ${root}/windows/tools/wine-run.sh)
set(CARGOTTE_WINDOWS_DATA "" CACHE PATH "A folder holding media/ and levels/, where the tests run")

# GoogleTest from Debian's own source package of it (googletest, in
# /usr/src), built with the cross compiler.
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_CURRENT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

set(tests ${root}/tests)
add_library(cargotte_test_main STATIC ${tests}/support/TestMain.cpp)
target_link_libraries(cargotte_test_main PUBLIC gtest cargotte_engine)
target_include_directories(cargotte_test_main PUBLIC ${tests}/support)

# Not built for Windows at all: the folders of tests that drive the Linux
# game under X with shell scripts (e2e, screenshots, replay, whose hooks are
# preloaded with LD_PRELOAD), install it through its launcher (install),
# compare it with the SDL2 layer on the desktop (web), or run under the
# sanitizers (soak, fuzz); the level checker's and bot's own tests (levels),
# whose table of every level is checked below instead.
#
# Test files that only test what Windows does not have.
set(posix_only
    # Descriptors inspected with fcntl, and /dev/null.
    ${tests}/engine/FileDescriptorTest.cpp
    # The POSIX store's defences against links, FIFOs, other users' files
    # and modes, sticky folders, with players as fork()ed processes of other
    # users: StoreTest.cpp holds its promises on both systems.
    ${tests}/highscore/FileReplacerTest.cpp
    ${tests}/highscore/HighscoreFileTest.cpp
    ${tests}/highscore/HighscoreRaceTest.cpp)
# Tests of the programs kept that need what Windows lacks, by gtest's names.
set(skipped
    # A FIFO.
    PictureSizes.OnlyRegularPngFilesAreDecoded
    WavSizes.FilesThatAreNotRegularAreEmptyHandlesAtOnce
    LevelFileKinds.PlayOnAFifoEndsTheGameAtOnce
    # A FIFO, a symbolic link, a device.
    LevelFileKinds.AnythingButARegularFileIsAMissingLevel
    LevelFileKinds.RegularFileIsReadThroughALinkAndWhole
    # Runs the picture generator, which needs cairo and runs natively: its
    # output is what the Windows game is given.
    PicturesTest.generatorIsDeterministic)
list(JOIN skipped ":" skip_filter)

set(folders engine game highscore scenes media)
foreach(folder ${folders})
    file(GLOB sources CONFIGURE_DEPENDS ${tests}/${folder}/*.cpp)
    list(REMOVE_ITEM sources ${posix_only})
    add_executable(${folder}_tests ${sources})
    target_link_libraries(${folder}_tests PRIVATE cargotte_game_code cargotte_test_main)
    add_test(NAME Windows.${folder} COMMAND ${folder}_tests --gtest_filter=-${skip_filter}
             WORKING_DIRECTORY ${CARGOTTE_WINDOWS_DATA})
endforeach()

add_executable(determinism_tests ${tests}/determinism/PlayDigestTest.cpp)
target_link_libraries(determinism_tests PRIVATE cargotte_game_code cargotte_test_main)
target_compile_definitions(determinism_tests PRIVATE DIGEST_FIXTURE_DIR="${tests}/determinism")
add_test(NAME Windows.determinism COMMAND determinism_tests WORKING_DIRECTORY ${CARGOTTE_WINDOWS_DATA})

# The level bot, and the table it writes, byte for byte the committed one.
set(tools ${root}/tools/levels)
file(GLOB levelcheck_sources ${tools}/levelcheck/*.cpp)
list(REMOVE_ITEM levelcheck_sources ${tools}/levelcheck/main.cpp)
add_library(cargotte_levelcheck STATIC ${levelcheck_sources})
target_include_directories(cargotte_levelcheck PUBLIC ${tools}/levelcheck)
target_link_libraries(cargotte_levelcheck PUBLIC cargotte_engine)
file(GLOB levelbot_sources ${tools}/levelbot/*.cpp)
list(REMOVE_ITEM levelbot_sources ${tools}/levelbot/main.cpp)
add_library(cargotte_levelbot STATIC ${levelbot_sources})
target_include_directories(cargotte_levelbot PUBLIC ${tools}/levelbot)
target_link_libraries(cargotte_levelbot PUBLIC cargotte_levelcheck cargotte_engine)
add_executable(cargotte-levelbot ${tools}/levelbot/main.cpp)
target_link_libraries(cargotte-levelbot PRIVATE cargotte_levelbot cargotte_game_code)
add_test(NAME Windows.levelTable
         COMMAND ${CMAKE_COMMAND} -DBOT=$<TARGET_FILE:cargotte-levelbot>
                 -DTABLE=${root}/levels/README.md -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/level-table.md
                 -P ${tests}/levels/TableIsCurrent.cmake
         WORKING_DIRECTORY ${CARGOTTE_WINDOWS_DATA})
set_tests_properties(Windows.levelTable PROPERTIES
                     ENVIRONMENT "CARGOTTE_EMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}")

# In a real window on the run's X server, one at a time: each looks for the
# game's window by its caption.
set(CARGOTTE_NATIVE_BUILD "" CACHE PATH "The native build tree, whose game the window is compared with")
set(CARGOTTE_VERSION "" CACHE STRING "The version the installer is named after")
add_test(NAME Windows.window
         COMMAND ${tests}/windows/window.sh ${CARGOTTE_NATIVE_BUILD} ${CARGOTTE_WINDOWS_DATA}
                 ${CMAKE_CURRENT_BINARY_DIR}/window)
add_test(NAME Windows.installer
         COMMAND ${tests}/windows/installer.sh ${CARGOTTE_WINDOWS_DATA} ${CARGOTTE_VERSION}
                 ${CMAKE_CURRENT_BINARY_DIR}/installer)
set_tests_properties(Windows.window Windows.installer PROPERTIES RUN_SERIAL TRUE TIMEOUT 600)

# The labels of the desktop's suite (cmake/TestLabels.cmake), and windows.
foreach(folder ${folders} determinism)
    set_tests_properties(Windows.${folder} PROPERTIES LABELS "windows;unit")
endforeach()
set_tests_properties(Windows.levelTable PROPERTIES LABELS "windows;slow")
set_tests_properties(Windows.window PROPERTIES LABELS "windows;display")
set_tests_properties(Windows.installer PROPERTIES LABELS "windows;install")

# The Windows start-up itself: data beside the program, the table in the
# application data, silence without a sound device. Started in a folder
# without the data, with a sound driver that cannot open.
add_executable(windows_start_tests ${tests}/windows/start/WindowsStartTest.cpp
               ${root}/windows/WindowsStart.cpp)
target_link_libraries(windows_start_tests PRIVATE cargotte_game_code cargotte_test_main)
add_test(NAME Windows.start COMMAND windows_start_tests WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
set_tests_properties(Windows.start PROPERTIES LABELS "windows;unit"
                     ENVIRONMENT "SDL_AUDIODRIVER=no-such-driver")

# Games saving at once, as processes of their own.
add_executable(table_saver ${tests}/windows/saver/TableSaver.cpp)
target_link_libraries(table_saver PRIVATE cargotte_highscore_store)
add_test(NAME Windows.saversAtOnce
         COMMAND ${tests}/windows/savers.sh $<TARGET_FILE:table_saver>
                 ${CMAKE_CURRENT_BINARY_DIR}/savers-at-once)
set_tests_properties(Windows.saversAtOnce PROPERTIES LABELS "windows;unit")
