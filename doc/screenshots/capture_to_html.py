"""A tmux capture (capture-pane -p -e) as an HTML page of a terminal:
the text in DejaVu Sans Mono, each run in the colour its SGR sequences
give, on black (a line end right after <pre> is dropped by HTML, so one
more goes first). Reads the capture on standard input, writes the page.
usage: capture_to_html.py TITLE <CAPTURE >PAGE"""
import html
import re
import sys

# The 16 colours of the PC's text console, in SGR order (0-7, then bright).
PALETTE = ["#000000", "#aa0000", "#00aa00", "#aa5500", "#0000aa", "#aa00aa", "#00aaaa", "#aaaaaa",
           "#555555", "#ff5555", "#55ff55", "#ffff55", "#5555ff", "#ff55ff", "#55ffff", "#ffffff"]
DEFAULT = 7


def colour_after(parameters, colour):
    values = [int(v) if v else 0 for v in parameters.split(";")] if parameters else [0]
    i = 0
    while i < len(values):
        v = values[i]
        if v in (0, 39):
            colour = DEFAULT
        elif 30 <= v <= 37:
            colour = v - 30
        elif 90 <= v <= 97:
            colour = v - 90 + 8
        elif v == 38 and i + 2 < len(values) and values[i + 1] == 5:
            colour = values[i + 2] if values[i + 2] < 16 else DEFAULT
            i += 2
        i += 1
    return colour


def main():
    title = sys.argv[1]
    rows = []
    colour = DEFAULT
    for line in sys.stdin.read().split("\n")[:25]:
        out = []
        for piece in re.split(r"(\x1b\[[0-9;]*m)", line):
            match = re.fullmatch(r"\x1b\[([0-9;]*)m", piece)
            if match:
                colour = colour_after(match.group(1), colour)
            elif piece:
                out.append('<span style="color:%s">%s</span>' % (PALETTE[colour], html.escape(piece)))
        rows.append("".join(out))
    while len(rows) < 25:
        rows.append("")
    print("""<!DOCTYPE html><html><head><meta charset="utf-8"><title>%s</title><style>
body { margin: 0; background: #000; }
pre { margin: 0; padding: 8px; font: 18px/22px "DejaVu Sans Mono", monospace; color: #aaa; }
</style></head><body><pre>\n%s</pre></body></html>""" % (html.escape(title), "\n".join(rows)))


main()
