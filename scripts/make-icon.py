#!/usr/bin/env python3
"""Writes the Windows icon src/ui/resources/belmora.ico from the PNG icons beside it.

    scripts/make-icon.py

Run it after changing belmora-32.png, belmora-64.png or belmora-256.png; the test command
checks that the .ico holds exactly those images. Each image goes in as PNG, which Windows
reads in icons since Vista.
"""
import struct
import sys
from pathlib import Path

RESOURCES = Path(__file__).resolve().parent.parent / "src" / "ui" / "resources"
SIZES = (32, 64, 256)
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def png_size(data):
    if not data.startswith(PNG_SIGNATURE) or data[12:16] != b"IHDR":
        raise ValueError("not a PNG file")
    return struct.unpack(">II", data[16:24])


def main():
    images = []
    for size in SIZES:
        data = (RESOURCES / f"belmora-{size}.png").read_bytes()
        if png_size(data) != (size, size):
            sys.exit(f"belmora-{size}.png is not {size} x {size}")
        images.append((size, data))

    header = struct.pack("<HHH", 0, 1, len(images))  # reserved, 1 = icon, image count
    directory = b""
    offset = len(header) + 16 * len(images)
    for size, data in images:
        # width and height (0 means 256), no palette, reserved, 1 plane, 32 bits, size, offset
        side = size % 256
        directory += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    (RESOURCES / "belmora.ico").write_bytes(header + directory + b"".join(d for _, d in images))


if __name__ == "__main__":
    main()
