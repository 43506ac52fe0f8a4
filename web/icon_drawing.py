"""The program's icon, drawn once for every edition that shows one: the
browser's (make_site.py, beside volmi.svg) and volmi.exe's (windows/make_icon.py)."""
import struct
import zlib


def png(size, pixel):
    """A PNG of size x size, each pixel's RGB from pixel(x, y)."""
    raw = b''.join(b'\0' + b''.join(bytes(pixel(x, y)) for x in range(size)) for y in range(size))

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))

    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 2, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def icon_pixel(size):
    """The icon as volmi.svg draws it: a double frame in the title's light red
    on black, and the underline cursor in the user's light green."""
    unit = size / 32

    def pixel(x, y):
        u, v = (x + 0.5) / unit, (y + 0.5) / unit

        def ring(inset, width=1.5):
            inside = inset <= u <= 32 - inset and inset <= v <= 32 - inset
            core = inset + width < u < 32 - inset - width and inset + width < v < 32 - inset - width
            return inside and not core

        if ring(3) or ring(6.5):
            return (0xff, 0x55, 0x55)
        if 11 <= u <= 21 and 19 <= v <= 22:
            return (0x55, 0xff, 0x55)
        return (0, 0, 0)

    return pixel
