#!/usr/bin/python3
"""Puts the browser edition's site together, at build time:
  index.html, volmi.css, *.js          the page (copied; sw.js filled in below)
  volmi.js                             emscripten's loader of the program
  volmi-program.js                     the program's WebAssembly, gzipped and in base64: a script,
                                       so that the page loads it from file:// too and a strict
                                       Content-Security-Policy needs no fetch of a data: URL
  volmi-mono.woff2 (or .woff)          the screen's font: DejaVu Sans Mono cut to the glyphs of
                                       code page 437, its box lines reaching past the cell's edges
  volmi.svg, volmi-192.png, volmi-512.png, volmi.webmanifest, sw.js
                                       the icon, and what installs the page and keeps it offline
usage: make_site.py PROGRAM_DIR PAGE_DIR GLYPHS FONT SITE_DIR
GLYPHS lists the code points the screen can show, one a line in hex, as the
build's glyph_list writes them from the program's code page 437 table."""
import base64
import gzip
import hashlib
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

from icon_drawing import icon_pixel, png

# The box-drawing glyphs reach this far (font units of 2048 to the em) past
# the cell's top and bottom, and past its sides: neighbouring cells overlap a
# little, so that lines join at any size and rounding instead of showing
# seams between rows. Only the points on a cell's edge move.
BoxReachUp = 96
BoxReachSide = 40


def code_page_437(listing):
    """The glyphs the program can show: the Unicode form of each code page 437
    byte, as the program's own table gives them, and printable ASCII."""
    points = {int(line, 16) for line in pathlib.Path(listing).read_text(encoding='ascii').split()}
    if len(points) < 200 or any(0xD800 <= point <= 0xDFFF or point > 0xFFFF for point in points):
        sys.exit(f'{listing}: not a list of code page 437 glyphs')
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


def main():
    program, page, glyphs, font_source, site = map(pathlib.Path, sys.argv[1:6])
    site.mkdir(parents=True, exist_ok=True)
    files = {}
    for source in sorted(page.iterdir()):
        if source.is_file() and source.name not in ('sw.js', 'volmi.css'):
            files[source.name] = source.read_bytes()
    files['volmi.js'] = (program / 'volmi.js').read_bytes()
    packed = base64.b64encode(gzip.compress((program / 'volmi.wasm').read_bytes(), 9, mtime=0))
    files['volmi-program.js'] = b"window.volmiProgram = '" + packed + b"';\n"
    font_name, flavor = make_font(font_source, code_page_437(glyphs), site / 'volmi-mono')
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
