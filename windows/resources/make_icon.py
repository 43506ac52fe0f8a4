#!/usr/bin/python3
"""Draws volmi.exe's icon, at build time, from the drawing the browser's
icons come from (web/icon_drawing.py): a Windows .ico with the sizes that
Explorer, the taskbar and the console window's title bar ask for, each
image a PNG, as Windows takes them since Vista.
usage: make_icon.py ICON_DRAWING_DIR OUTPUT.ico"""
import pathlib
import struct
import sys

Sizes = (16, 24, 32, 48, 64, 256)


def ico(images):
    """An .ico of (size, png) images: the header, one directory entry for
    each (a size of 256 is written as 0), then the images."""
    header = struct.pack('<HHH', 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries = b''
    for size, data in images:
        side = size if size < 256 else 0
        entries += struct.pack('<BBBBHHII', side, side, 0, 0, 1, 24, len(data), offset)
        offset += len(data)
    return header + entries + b''.join(data for _, data in images)


def main():
    sys.path.insert(0, sys.argv[1])
    from icon_drawing import icon_pixel, png
    images = [(size, png(size, icon_pixel(size))) for size in Sizes]
    pathlib.Path(sys.argv[2]).write_bytes(ico(images))


if __name__ == '__main__':
    main()
