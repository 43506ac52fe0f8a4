#!/usr/bin/python3
"""Puts the browser edition's site together, at build time:
  index.html, volmi.css, page.js       the page (copied)
  volmi.js                             emscripten's loader of the program
  volmi-program.js                     the program's WebAssembly, gzipped and in base64: a script,
                                       so that the page loads it from file:// too and a strict
                                       Content-Security-Policy needs no fetch of a data: URL
  volmi-mono.woff2 (or .woff)          the screen's font: DejaVu Sans Mono cut to the glyphs of
                                       code page 437, its box lines reaching past the cell's edges
  volmi.svg, volmi-192.png, volmi-512.png, volmi.webmanifest, sw.js
                                       the icon, and what installs the page and keeps it offline
usage: make_site.py PROGRAM_DIR PAGE_DIR CP437_SOURCE FONT SITE_DIR"""
import base64
import gzip
import hashlib
import pathlib
import re
import struct
import sys
import zlib

from fontTools import subset
from fontTools.ttLib import TTFont

# The box-drawing glyphs reach this far (font units of 2048 to the em) past
# the cell's top and bottom, and past its sides: neighbouring cells overlap a
# little, so that lines join at any size and rounding instead of showing
# seams between rows. Only the points on a cell's edge move.
BoxReachUp = 96
BoxReachSide = 40


def code_page_437(source):
    """The glyphs the program can show: printable ASCII and the Unicode forms
    of code page 437's other bytes, read from the program's own table."""
    text = pathlib.Path(source).read_text(encoding='utf-8')
    points = {int(value, 16) for value in re.findall(r'0x([0-9A-Fa-f]{4})\b', text)}
    return sorted(points | set(range(0x20, 0x7F)))


def stretch_box_glyphs(font):
    glyphs = font['glyf']
    metrics = font['hmtx']
    ascent, descent = font['hhea'].ascent, font['hhea'].descent
    for point, name in font.getBestCmap().items():
        if not (0x2500 <= point <= 0x259F) or point in (0x2591, 0x2592, 0x2593):  # shades are patterns
            continue
        glyph = glyphs[name]
        if glyph.isComposite() or glyph.numberOfContours == 0:
            continue
        advance = metrics[name][0]
        coordinates = glyph.coordinates
        for i, (x, y) in enumerate(coordinates):
            x = x - BoxReachSide if x <= 0 else x + BoxReachSide if x >= advance else x
            y = y - BoxReachUp if y <= descent else y + BoxReachUp if y >= ascent else y
            coordinates[i] = (x, y)
        glyph.recalcBounds(glyphs)
        metrics[name] = (advance, glyph.xMin)


def make_font(source, points, output_stem):
    try:
        import brotli  # noqa: F401  (woff2 needs it)
        flavor = 'woff2'
    except ImportError:
        flavor = 'woff'
    options = subset.Options()
    options.flavor = flavor
    options.layout_features = []
    options.hinting = False
    options.name_IDs = [0, 1, 2, 4, 6, 13, 14]  # keeps the copyright and licence
    options.drop_tables += ['FFTM']
    font = TTFont(source)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=points)
    subsetter.subset(font)
    stretch_box_glyphs(font)
    # A changed font goes by a name of its own.
    for record in font['name'].names:
        if record.nameID in (1, 4):
            record.string = 'VOLMI Mono'
        elif record.nameID == 6:
            record.string = 'VOLMIMono'
    path = output_stem.with_suffix('.' + flavor)
    subset.save_font(font, str(path), options)
    return path.name, flavor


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


def main():
    program, page, cp437, font_source, site = map(pathlib.Path, sys.argv[1:6])
    site.mkdir(parents=True, exist_ok=True)
    files = {}
    for name in ('index.html', 'page.js', 'volmi.svg', 'volmi.webmanifest'):
        files[name] = (page / name).read_bytes()
    files['volmi.js'] = (program / 'volmi.js').read_bytes()
    packed = base64.b64encode(gzip.compress((program / 'volmi.wasm').read_bytes(), 9, mtime=0))
    files['volmi-program.js'] = b"window.volmiProgram = '" + packed + b"';\n"
    font_name, flavor = make_font(font_source, code_page_437(cp437), site / 'volmi-mono')
    files[font_name] = (site / font_name).read_bytes()
    css = (page / 'volmi.css').read_text(encoding='utf-8')
    files['volmi.css'] = css.replace('volmi-mono.woff2', font_name).replace('"woff2"', f'"{flavor}"').encode()
    files['volmi-192.png'] = png(192, icon_pixel(192))
    files['volmi-512.png'] = png(512, icon_pixel(512))
    # The service worker's cache is named after the site's content, so that a
    # new build replaces what an earlier one cached.
    version = hashlib.sha256(b''.join(name.encode() + files[name] for name in sorted(files))).hexdigest()[:16]
    def integrity(data):
        return 'sha256-' + base64.b64encode(hashlib.sha256(data).digest()).decode()

    listed = ', '.join(f"['{name}', '{integrity(files[source])}']"
                       for name, source in [('./', 'index.html')] + [(name, name) for name in sorted(files)])
    worker = (page / 'sw.js').read_text(encoding='utf-8')
    files['sw.js'] = worker.replace('@VERSION@', version).replace("'@FILES@'", listed).encode()
    for name, data in files.items():
        (site / name).write_bytes(data)
    for stale in site.iterdir():
        if stale.name not in files:
            stale.unlink()


if __name__ == '__main__':
    main()
