#!/usr/bin/python3
"""Figures of the browser edition (measures only; never fails on a time):
the time from loading the page to the title screen (from file://, and from a
local server that sends gzip under Chromium's emulated fast and slow 3G,
with the time to the loading text), the site's size in bytes and gzipped,
and the time from a key to its echo on the screen.
usage: /usr/bin/python3 web/figures.py [build-web/site]   (after cmake --build --preset web)"""
import functools
import gzip
import http.server
import pathlib
import statistics
import sys
import threading

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / 'tests' / 'web'))
from page_lib import Page  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

# Notes, before the page's scripts run, when the title's prompt first shows,
# and for each key the time from its keydown to the change of the screen it
# brings (in the DOM) and to the next frame after that change.
Probe = """
window.volmiFigures = { title: null, echoes: [], frames: [] };
let keyAt = null;
document.addEventListener('keydown', () => { keyAt = performance.now(); }, true);
new MutationObserver(() => {
  const screen = document.getElementById('screen');
  if (!screen) return;
  const rows = screen.children;
  if (window.volmiFigures.title === null && rows.length === 25 && rows[19].textContent.startsWith('Press enter')) {
    window.volmiFigures.title = performance.now();
  }
  if (keyAt !== null) {
    const start = keyAt;
    keyAt = null;
    window.volmiFigures.echoes.push(performance.now() - start);
    requestAnimationFrame(() => window.volmiFigures.frames.push(performance.now() - start));
  }
}).observe(document, { subtree: true, childList: true, characterData: true });
"""


# Chromium's DevTools presets: round trip, bytes a second down and up
# ("slow 3G" as DevTools had it, and as it has it now).
Networks = {'fast 3G': (562.5, 180_000, 84_375), 'slow 3G': (2000, 50_000, 50_000),
            'slow 3G (400 ms)': (400, 50_000, 50_000)}


def site_size(site):
    files = sorted(p for p in site.iterdir() if p.is_file())
    raw = sum(p.stat().st_size for p in files)
    packed = sum(len(gzip.compress(p.read_bytes(), 9)) for p in files)
    return files, raw, packed


class GzipHandler(http.server.SimpleHTTPRequestHandler):
    """A static server as a web server is set up: every file gzipped."""

    def log_message(self, *args):
        pass

    def do_GET(self):
        path = pathlib.Path(self.translate_path(self.path))
        if not path.is_file():
            return super().do_GET()
        body = gzip.compress(path.read_bytes(), 9)
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(str(path)))
        self.send_header('Content-Encoding', 'gzip')
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        self.wfile.write(body)


def network_loads(site):
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(GzipHandler, directory=str(site)))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        for name, (latency, down, up) in Networks.items():
            page = Page('about:blank', [Probe])
            try:
                page.driver.execute_cdp_cmd('Network.enable', {})
                page.driver.execute_cdp_cmd('Network.setCacheDisabled', {'cacheDisabled': True})
                page.driver.execute_cdp_cmd('Network.setBypassServiceWorker', {'bypass': True})
                page.driver.execute_cdp_cmd('Network.emulateNetworkConditions', {
                    'offline': False, 'latency': latency, 'downloadThroughput': down, 'uploadThroughput': up})
                page.driver.get(f'http://127.0.0.1:{server.server_address[1]}/index.html')
                title = page.wait_for_script('the title', 'return window.volmiFigures.title', deadline=120)
                painted = page.driver.execute_script(
                    "const p = performance.getEntriesByName('first-contentful-paint')[0]; return p && p.startTime;")
                print(f'load to title over {name} ({latency:g} ms round trip, {down // 1000} kB/s, gzip): '
                      f'{title:.0f} ms; the loading text shows at {painted:.0f} ms')
            finally:
                page.close()
    finally:
        server.shutdown()


def main():
    site = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else 'build-web/site').resolve()
    files, raw, packed = site_size(site)
    print(f'site: {len(files)} files ({", ".join(p.name for p in files)}), {raw} bytes, {packed} bytes gzipped')

    network_loads(site)
    titles = []
    page = Page((site / 'index.html').as_uri(), [Probe])
    try:
        for attempt in range(7):
            if attempt:
                page.driver.refresh()
            titles.append(page.wait_for_script('the title', 'return window.volmiFigures.title'))
        print(f'load to title: median {statistics.median(titles):.0f} ms over {len(titles)} loads '
              f'(from file://; min {min(titles):.0f}, max {max(titles):.0f})')

        page.keys(Keys.ENTER)
        page.wait_for_row(20, 'Do you want and/or need instructions?')
        page.keys('n')
        page.wait_for_row(3, 'HELLO I AM VOLMI.  WHO AM I TALKING TO?')
        page.driver.execute_script('window.volmiFigures.echoes = []; window.volmiFigures.frames = [];')
        typed = 'abcdefghijklmnopqrstuvwxyz' * 4
        for count, key in enumerate(typed, start=1):
            page.keys(key)
            page.wait_for_script('the echo', f'return window.volmiFigures.frames.length >= {count}')
        echoes = page.driver.execute_script('return window.volmiFigures.echoes')
        frames = page.driver.execute_script('return window.volmiFigures.frames')
        print(f'key to echo: median {statistics.median(echoes):.2f} ms in the page, '
              f'{statistics.median(frames):.1f} ms to the next frame, over {len(echoes)} keys '
              f'(max {max(echoes):.2f} / {max(frames):.1f} ms)')
    finally:
        page.close()


if __name__ == '__main__':
    main()
