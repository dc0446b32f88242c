# SPDX-License-Identifier: MIT
# The record of what `make install` put into one destination, which `make
# uninstall` (cmake/Uninstall.cmake) reads back. A prefix may hold any byte
# but NUL, so no path in the record is ever a CMake list, a pattern or a line
# of its own: every path is written as its length in bytes, a colon and the
# bytes, and read back by that length.
#
#   cargotte install record 2
#   destdir <length>:<bytes>
#   prefix <length>:<bytes>
#   dir <length>:<path under the prefix>             (one the installs made)
#   file <sha256> <length>:<path under the prefix>   (as installed)
#
# Each entry ends with a newline after its bytes. Paths under the prefix are
# relative and never hold an empty, "." or ".." part.
#
# Included at install time with CARGOTTE_RECORD_STEP set:
#   before: notes which of the folders in _cargotte_record_dest_dirs (relative
#           to the prefix, this project's own names) do not exist yet;
#   after:  writes the record into _cargotte_record_dir, merged with an
#           earlier one for the same destination.
# Without a step it only defines the functions, for the uninstaller.

set(CARGOTTE_RECORD_HEADER "cargotte install record 2\n")

# The prefix as CMake's install sees it: `cmake --install --prefix` drops a
# trailing slash, so that the root, "/", is the empty prefix there: the
# install and the uninstall must both file it so.
function(cargotte_record_prefix out prefix)
    while(prefix MATCHES "/$")
        string(LENGTH "${prefix}" _n)
        math(EXPR _n "${_n} - 1")
        string(SUBSTRING "${prefix}" 0 ${_n} prefix)
    endwhile()
    set(${out} "${prefix}" PARENT_SCOPE)
endfunction()

# The record's file in RECORDS for one DESTDIR and prefix. The lengths keep
# "a|" + "b" and "a" + "|b" apart.
function(cargotte_record_file out records destdir prefix)
    string(LENGTH "${destdir}" _d)
    string(LENGTH "${prefix}" _p)
    string(SHA256 _key "${_d}:${destdir}${_p}:${prefix}")
    string(SUBSTRING "${_key}" 0 32 _key)
    set(${out} "${records}/${_key}.record" PARENT_SCOPE)
endfunction()

# One path as the record writes it.
function(cargotte_record_bytes out text)
    string(LENGTH "${text}" _n)
    set(${out} "${_n}:${text}\n" PARENT_SCOPE)
endfunction()

# A path under the prefix that the record may name: relative, and no part
# empty, "." or "..".
function(cargotte_record_check_path out rel)
    set(_ok TRUE)
    if(rel STREQUAL "" OR rel MATCHES "^/" OR rel MATCHES "/$" OR rel MATCHES "//")
        set(_ok FALSE)
    elseif(rel MATCHES "(^|/)\\.\\.?(/|$)")
        set(_ok FALSE)
    endif()
    set(${out} ${_ok} PARENT_SCOPE)
endfunction()

# Reads the record FILE into variables of the caller:
#   <var>_CONTENT the record's bytes, in which the spans below point;
#   <var>_DESTDIR, <var>_PREFIX;
#   <var>_DIRS  a list of "start,length" spans of the folders;
#   <var>_FILES a list of "sha256,start,length" spans of the files.
# Only numbers and hashes go into the lists. A record that does not parse,
# or names a path outside the prefix, is a fatal error before anything is
# removed.
function(cargotte_record_read var file)
    file(READ "${file}" _c)
    string(LENGTH "${_c}" _size)
    string(LENGTH "${CARGOTTE_RECORD_HEADER}" _at)
    if(_size LESS _at)
        set(_head "")
    else()
        string(SUBSTRING "${_c}" 0 ${_at} _head)
    endif()
    if(NOT _head STREQUAL CARGOTTE_RECORD_HEADER)
        message(FATAL_ERROR "${file} is not an install record of this version; nothing was removed")
    endif()
    set(_destdir "")
    set(_prefix "")
    set(_seen_destdir FALSE)
    set(_seen_prefix FALSE)
    set(_dirs "")
    set(_files "")
    while(_at LESS _size)
        # A keyword, a hash for files, then the length: at most 90 bytes in
        # which to find the colon.
        string(SUBSTRING "${_c}" ${_at} 90 _head)
        if(NOT _head MATCHES "^(destdir|prefix|dir|file [0-9a-f]+) ([0-9]+):")
            message(FATAL_ERROR "${file} is damaged at byte ${_at}; nothing was removed")
        endif()
        set(_kind "${CMAKE_MATCH_1}")
        set(_length "${CMAKE_MATCH_2}")
        string(LENGTH "${CMAKE_MATCH_0}" _skip)
        math(EXPR _start "${_at} + ${_skip}")
        math(EXPR _end "${_start} + ${_length}")
        if(_end GREATER_EQUAL _size)
            message(FATAL_ERROR "${file} is cut short; nothing was removed")
        endif()
        string(SUBSTRING "${_c}" ${_end} 1 _newline)
        if(NOT _newline STREQUAL "\n")
            message(FATAL_ERROR "${file} is damaged at byte ${_end}; nothing was removed")
        endif()
        string(SUBSTRING "${_c}" ${_start} ${_length} _text)
        if(_kind STREQUAL "destdir")
            set(_destdir "${_text}")
            set(_seen_destdir TRUE)
        elseif(_kind STREQUAL "prefix")
            set(_prefix "${_text}")
            set(_seen_prefix TRUE)
        else()
            cargotte_record_check_path(_ok "${_text}")
            if(NOT _ok)
                message(FATAL_ERROR "${file} names a path outside the prefix at byte ${_start}; "
                                    "nothing was removed")
            endif()
            if(_kind STREQUAL "dir")
                list(APPEND _dirs "${_start},${_length}")
            else()
                string(SUBSTRING "${_kind}" 5 -1 _hash)
                string(LENGTH "${_hash}" _hash_length)
                if(NOT _hash_length EQUAL 64)
                    message(FATAL_ERROR "${file} is damaged at byte ${_at}; nothing was removed")
                endif()
                list(APPEND _files "${_hash},${_start},${_length}")
            endif()
        endif()
        math(EXPR _at "${_end} + 1")
    endwhile()
    if(NOT _seen_destdir OR NOT _seen_prefix)
        message(FATAL_ERROR "${file} does not say where it installed to; nothing was removed")
    endif()
    set(${var}_CONTENT "${_c}" PARENT_SCOPE)
    set(${var}_DESTDIR "${_destdir}" PARENT_SCOPE)
    set(${var}_PREFIX "${_prefix}" PARENT_SCOPE)
    set(${var}_DIRS "${_dirs}" PARENT_SCOPE)
    set(${var}_FILES "${_files}" PARENT_SCOPE)
endfunction()

# The text of one span "start,length" (or "hash,start,length") of CONTENT.
function(cargotte_record_span out content span)
    string(REPLACE "," ";" _parts "${span}")
    list(LENGTH _parts _n)
    math(EXPR _first "${_n} - 2")
    list(GET _parts ${_first} _start)
    list(GET _parts -1 _length)
    string(SUBSTRING "${content}" ${_start} ${_length} _text)
    set(${out} "${_text}" PARENT_SCOPE)
endfunction()

if(CARGOTTE_RECORD_STEP STREQUAL "before")
    # Every folder on the way to an installed file that is not there yet, up
    # to the prefix but never the prefix itself or anything above it. Folders
    # given as absolute paths are outside the prefix: not for the record.
    set(_cargotte_record_root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
    set(_cargotte_made_dirs "")
    foreach(_dir IN LISTS _cargotte_record_dest_dirs)
        if(IS_ABSOLUTE "${_dir}")
            continue()
        endif()
        while(NOT _dir STREQUAL "" AND NOT EXISTS "${_cargotte_record_root}/${_dir}"
              AND NOT IS_SYMLINK "${_cargotte_record_root}/${_dir}")
            list(APPEND _cargotte_made_dirs "${_dir}")
            string(FIND "${_dir}" "/" _slash REVERSE)
            if(_slash LESS 0)
                break()
            endif()
            string(SUBSTRING "${_dir}" 0 ${_slash} _dir)
        endwhile()
    endforeach()
    list(REMOVE_DUPLICATES _cargotte_made_dirs)
elseif(CARGOTTE_RECORD_STEP STREQUAL "after")
    cargotte_record_prefix(_cargotte_prefix "${CMAKE_INSTALL_PREFIX}")
    set(_cargotte_record_root "$ENV{DESTDIR}${_cargotte_prefix}")
    cargotte_record_file(_cargotte_record "${_cargotte_record_dir}" "$ENV{DESTDIR}"
                         "${_cargotte_prefix}")

    # CMake's manifest is a list, which a ";" in the prefix would split: cut
    # it at each ";" that is followed by the prefix instead. The part after
    # the prefix is this project's own file names, which hold no ";".
    set(_manifest "${CMAKE_INSTALL_MANIFEST_FILES}")
    set(_lead "${_cargotte_prefix}/")
    string(LENGTH "${_lead}" _lead_length)
    set(_cargotte_rels "")
    while(NOT _manifest STREQUAL "")
        string(LENGTH "${_manifest}" _n)
        set(_head "")
        if(_n GREATER_EQUAL _lead_length)
            string(SUBSTRING "${_manifest}" 0 ${_lead_length} _head)
        endif()
        if(_head STREQUAL _lead)
            string(SUBSTRING "${_manifest}" ${_lead_length} -1 _manifest)
            set(_inside TRUE)
        else()
            set(_inside FALSE)
        endif()
        string(FIND "${_manifest}" ";" _semicolon)
        if(_semicolon LESS 0)
            set(_entry "${_manifest}")
            set(_manifest "")
        else()
            string(SUBSTRING "${_manifest}" 0 ${_semicolon} _entry)
            math(EXPR _semicolon "${_semicolon} + 1")
            string(SUBSTRING "${_manifest}" ${_semicolon} -1 _manifest)
        endif()
        if(NOT _inside)
            message(STATUS "Not recorded, outside the prefix: ${_entry}")
            continue()
        endif()
        cargotte_record_check_path(_ok "${_entry}")
        if(NOT _ok OR NOT EXISTS "${_cargotte_record_root}/${_entry}"
           OR IS_DIRECTORY "${_cargotte_record_root}/${_entry}")
            message(FATAL_ERROR "cannot record the installed file ${_cargotte_record_root}/${_entry}")
        endif()
        list(APPEND _cargotte_rels "${_entry}")
    endwhile()
    list(REMOVE_DUPLICATES _cargotte_rels)

    set(_text "${CARGOTTE_RECORD_HEADER}")
    cargotte_record_bytes(_bytes "$ENV{DESTDIR}")
    string(APPEND _text "destdir ${_bytes}")
    cargotte_record_bytes(_bytes "${_cargotte_prefix}")
    string(APPEND _text "prefix ${_bytes}")

    # An earlier install to the same destination: the folders it made stay in
    # the record, and so do its files that this one did not install again.
    set(_dirs "${_cargotte_made_dirs}")
    set(_old_files "")
    if(EXISTS "${_cargotte_record}")
        cargotte_record_read(_old "${_cargotte_record}")
        foreach(_span IN LISTS _old_DIRS)
            cargotte_record_span(_rel "${_old_CONTENT}" "${_span}")
            list(FIND _dirs "${_rel}" _again)
            if(_again LESS 0)
                cargotte_record_bytes(_bytes "${_rel}")
                string(APPEND _text "dir ${_bytes}")
            endif()
        endforeach()
        foreach(_span IN LISTS _old_FILES)
            cargotte_record_span(_rel "${_old_CONTENT}" "${_span}")
            list(FIND _cargotte_rels "${_rel}" _again)
            if(_again LESS 0)
                string(SUBSTRING "${_span}" 0 64 _hash)
                cargotte_record_bytes(_bytes "${_rel}")
                string(APPEND _text "file ${_hash} ${_bytes}")
            endif()
        endforeach()
    endif()
    foreach(_rel IN LISTS _dirs)
        cargotte_record_bytes(_bytes "${_rel}")
        string(APPEND _text "dir ${_bytes}")
    endforeach()
    foreach(_rel IN LISTS _cargotte_rels)
        file(SHA256 "${_cargotte_record_root}/${_rel}" _hash)
        cargotte_record_bytes(_bytes "${_rel}")
        string(APPEND _text "file ${_hash} ${_bytes}")
    endforeach()

    # Written beside and renamed over, so that an interrupted install never
    # leaves half a record.
    file(MAKE_DIRECTORY "${_cargotte_record_dir}")
    file(WRITE "${_cargotte_record}.new" "${_text}")
    file(RENAME "${_cargotte_record}.new" "${_cargotte_record}")
endif()
