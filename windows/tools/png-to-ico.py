#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""png-to-ico.py PNG ICO: an icon file holding the PNG picture as it is (the
form Windows reads since Vista), for the program's resources."""
import struct
import sys


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: png-to-ico.py PNG ICO")
    with open(sys.argv[1], "rb") as f:
        png = f.read()
    if png[:8] != b"\x89PNG\r\n\x1a\n" or png[12:16] != b"IHDR":
        sys.exit("png-to-ico: %s is not a PNG file" % sys.argv[1])
    width, height = struct.unpack(">II", png[16:24])
    if not 0 < width <= 256 or not 0 < height <= 256:
        sys.exit("png-to-ico: an icon is at most 256 x 256")
    # 0 stands for 256 in the directory entry.
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(png), 6 + 16)
    with open(sys.argv[2], "wb") as f:
        f.write(struct.pack("<HHH", 0, 1, 1) + entry + png)


main()
