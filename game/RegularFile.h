// SPDX-License-Identifier: MIT
#ifndef GAME_REGULARFILE_H
#define GAME_REGULARFILE_H

#include <cstddef>
#include <string>

// The content of a regular file, opened without blocking, up to maxBytes;
// a longer file counts as ended there. False, and the text empty, for a file
// that is missing, unreadable or of another kind (a FIFO, a device, a
// directory), which could block the reader or never end.
[[nodiscard]] bool readRegularFile(const std::string& path, size_t maxBytes, std::string& text);

#endif
