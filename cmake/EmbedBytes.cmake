# SPDX-License-Identifier: MIT
# Writes a file's bytes as a C++ array, so that the program carries them and
# opens no file for them.
#
#   cmake -DINPUT=file -DOUTPUT=source.cpp -DNAME=identifier -P EmbedBytes.cmake
#
# The source defines `const unsigned char NAME[]` and `const std::size_t
# NAME_size`, both with external linkage.
file(READ "${INPUT}" _hex HEX)
get_filename_component(_input_name "${INPUT}" NAME)
string(LENGTH "${_hex}" _length)
math(EXPR _size "${_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," _bytes "${_hex}")
# Sixteen bytes a line.
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n    " _bytes "${_bytes}")
file(WRITE "${OUTPUT}.tmp"
     "// Generated from ${_input_name} by EmbedBytes.cmake.\n"
     "#include <cstddef>\n\n"
     "extern const unsigned char ${NAME}[];\n"
     "extern const std::size_t ${NAME}_size;\n"
     "const unsigned char ${NAME}[] = {\n    ${_bytes}\n};\n"
     "const std::size_t ${NAME}_size = ${_size};\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
