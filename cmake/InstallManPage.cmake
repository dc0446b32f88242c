# SPDX-License-Identifier: MIT
# Included by the install of the plain layout, whose prefix is only known
# then (`make install PREFIX=...`): the manual page names the data and
# documentation folders where this install puts them. The caller sets
# CARGOTTE_MAN_SOURCE, CARGOTTE_MAN_WORK and the page's other variables
# (cmake/Install.cmake).
set(CARGOTTE_MAN_DATADIR "${CMAKE_INSTALL_PREFIX}/${CARGOTTE_INSTALL_DATADIR}")
if(IS_ABSOLUTE "${CARGOTTE_INSTALL_DOCDIR}")
    set(CARGOTTE_MAN_DOCDIR "${CARGOTTE_INSTALL_DOCDIR}")
else()
    set(CARGOTTE_MAN_DOCDIR "${CMAKE_INSTALL_PREFIX}/${CARGOTTE_INSTALL_DOCDIR}")
endif()
set(CARGOTTE_MAN_NEWS_SUFFIX "")
# A folder of this install's own: installs from one build may run at once.
string(RANDOM LENGTH 12 _unique)
set(_work "${CARGOTTE_MAN_WORK}/${_unique}")
file(MAKE_DIRECTORY "${_work}")
configure_file("${CARGOTTE_MAN_SOURCE}" "${_work}/cargotte.6" @ONLY)
execute_process(COMMAND gzip -9 -n -f "${_work}/cargotte.6" RESULT_VARIABLE _result)
if(NOT _result EQUAL 0)
    message(FATAL_ERROR "could not compress the manual page")
endif()
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${CARGOTTE_INSTALL_MANDIR}" TYPE FILE
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
     FILES "${_work}/cargotte.6.gz")
file(REMOVE_RECURSE "${_work}")
