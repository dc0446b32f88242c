// SPDX-License-Identifier: MIT
// What FileIdentity asks of Windows, whose stat gives no inode (always 0)
// and, for a path, another device number than for the open file: the
// handle's own volume serial number and file index instead.
#include "FileIdentity.h"

#include <io.h>
#include <windows.h>

FileIdentity::FileIdentity(uint64_t volume, uint64_t index, int64_t size, int64_t modifiedSeconds,
                           long modifiedNanoseconds)
    : present(true), device(volume), inode(index), size(size), modifiedSeconds(modifiedSeconds),
      modifiedNanoseconds(modifiedNanoseconds) {}

FileIdentity FileIdentity::ofHandle(void* handle) {
    BY_HANDLE_FILE_INFORMATION info;
    if (handle == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(handle, &info)) {
        return FileIdentity();
    }
    const uint64_t index = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    const int64_t size =
        static_cast<int64_t>((static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    // 100-nanosecond steps since 1601, kept as seconds and nanoseconds.
    const uint64_t ticks = (static_cast<uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
                           info.ftLastWriteTime.dwLowDateTime;
    return FileIdentity(info.dwVolumeSerialNumber, index, size,
                        static_cast<int64_t>(ticks / 10000000u),
                        static_cast<long>(ticks % 10000000u) * 100);
}

FileIdentity FileIdentity::ofOpenFile(int fd) {
    return ofHandle(reinterpret_cast<HANDLE>(::_get_osfhandle(fd)));
}
