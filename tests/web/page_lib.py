"""Headless Chromium on the browser edition's page, driven by keys as a
person types them, with the screen read back from the page's rows."""
import os
import tempfile
import time

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

Rows, Columns = 25, 80
Deadline = 30  # seconds for any state the page should reach; generous on a loaded machine

# Runs before the page's own scripts: counts every timer and animation frame
# asked for, so that a test can see the page idle while it waits.
CountTimers = """
window.volmiTimerCalls = 0;
for (const name of ['setTimeout', 'setInterval', 'requestAnimationFrame', 'requestIdleCallback']) {
  const original = window[name];
  if (original) window[name] = function (...args) { window.volmiTimerCalls++; return original.apply(this, args); };
}
"""

# A fixed local date and time for the clock: 12-21-2024 10:35:42.
FixedClock = """
(() => {
  const RealDate = Date;
  const fixed = new RealDate(2024, 11, 21, 10, 35, 42).getTime();
  class FixedDate extends RealDate {
    constructor(...args) { if (args.length) super(...args); else super(fixed); }
    static now() { return fixed; }
  }
  window.Date = FixedDate;
})();
"""

ReadScreen = """
return Array.from(document.querySelectorAll('#screen > .row')).map((row) => {
  let text = '', colours = [], cursor = 0;
  for (const span of row.children) {
    const colour = Number((span.className.match(/\\bfg(\\d+)\\b/) || [0, -1])[1]);
    for (const ch of Array.from(span.textContent)) {
      text += ch;
      colours.push(colour);
      if (span.classList.contains('cursor')) cursor = colours.length;
    }
  }
  return [text, colours, cursor, row.children.length === 0 ? row.textContent : null];
});
"""


class Failure(Exception):
    pass


class Page:
    def __init__(self, url, before_load=(), width=1000, height=640, phone=None, scripts=True):
        options = webdriver.ChromeOptions()
        if not scripts:  # JavaScript off for every page, as a user turns it off
            options.add_experimental_option('prefs', {'profile.managed_default_content_settings.javascript': 2})
        options.binary_location = '/usr/bin/chromium'
        self.profile = tempfile.TemporaryDirectory(prefix='volmi-web-')
        for flag in ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                     '--disable-background-networking', '--disable-component-update', '--disable-sync',
                     '--user-data-dir=' + self.profile.name, f'--window-size={width},{height}']:
            options.add_argument(flag)
        if os.geteuid() == 0:
            options.add_argument('--no-sandbox')  # Chromium refuses to run as root with its sandbox
        options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
        self.driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
        for script in (CountTimers,) + tuple(before_load):
            self.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': script})
        if phone:
            self.hold_phone(*phone)
            self.driver.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 5})
        self.console = []
        self.driver.get(url)

    def zoom(self, width, height, factor):
        """The browser's zoom, as it shows to the page, on a window of width x
        height device px: the viewport that many times fewer CSS px across,
        each CSS px that many device px."""
        self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
            'width': int(width / factor), 'height': int(height / factor), 'deviceScaleFactor': factor,
            'mobile': False})

    def accessibility_tree(self):
        return self.driver.execute_cdp_cmd('Accessibility.getFullAXTree', {})['nodes']

    def hold_phone(self, width, height):
        """Chromium's mobile emulation: a phone's screen of width x height CSS px."""
        self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
            'width': width, 'height': height, 'deviceScaleFactor': 2, 'mobile': True,
            'screenOrientation': {'type': 'portraitPrimary' if height > width else 'landscapePrimary',
                                  'angle': 0 if height > width else 90}})

    def tap(self, x, y):
        """A finger's tap at (x, y), as touch input: the browser makes its own
        mouse events and click of it."""
        self.driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': [{'x': x, 'y': y}]})
        self.driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})

    def insert_text(self, text):
        """Text as a phone's keyboard or an input method commits it."""
        self.driver.execute_cdp_cmd('Input.insertText', {'text': text})

    def virtual_key(self, key, code, key_code):
        """A key of a phone's keyboard that comes as a key event (Enter)."""
        for kind in ('keyDown', 'keyUp'):
            self.driver.execute_cdp_cmd('Input.dispatchKeyEvent', {
                'type': kind, 'key': key, 'code': code, 'windowsVirtualKeyCode': key_code,
                'nativeVirtualKeyCode': key_code})

    def close(self):
        try:
            self.driver.quit()
        finally:
            self.profile.cleanup()

    # The screen: per row its 80 characters, their PC colours, and the
    # 1-based column of the cursor (0 when it is not on that row).
    def screen(self):
        rows = self.driver.execute_script(ReadScreen)
        return [(text, colours, cursor) for text, colours, cursor, _ in rows]

    def row(self, number):
        return self.screen()[number - 1][0]

    def wait_for(self, what, predicate, deadline=Deadline):
        end = time.monotonic() + deadline
        last = None
        while time.monotonic() < end:
            try:
                last = self.screen()
                if predicate(last):
                    return last
            except WebDriverException:
                pass
            time.sleep(0.05)
        shown = '\n'.join(text.rstrip() for text, _, _ in last) if last else '(no screen)'
        raise Failure(f'timed out waiting for {what}; the screen:\n{shown}')

    def wait_for_row(self, number, text):
        return self.wait_for(f'row {number} to read {text!r}', lambda s: s[number - 1][0].rstrip() == text)

    def wait_for_script(self, what, script, deadline=Deadline):
        end = time.monotonic() + deadline
        while time.monotonic() < end:
            value = self.driver.execute_script(script)
            if value:
                return value
            time.sleep(0.05)
        raise Failure(f'timed out waiting for {what}')

    def keys(self, *keys):
        actions = ActionChains(self.driver)
        for key in keys:
            actions.send_keys(key)
        actions.perform()

    def line(self, text):
        self.keys(text, Keys.ENTER)

    def ctrl(self, letter):
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys(letter).key_up(Keys.CONTROL).perform()

    def beeps(self):
        return int(self.driver.execute_script('return document.body.dataset.beeps || 0'))

    def timer_calls(self):
        return self.driver.execute_script('return window.volmiTimerCalls')

    def transcript(self):
        """The bytes that the VOLMI.OUT link offers."""
        link = self.driver.find_element('id', 'transcript')
        if link.get_attribute('download') != 'VOLMI.OUT' or not link.get_attribute('href').startswith('blob:'):
            raise Failure('no VOLMI.OUT download offered')
        values = self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            fetch(document.getElementById('transcript').href)
              .then((r) => r.arrayBuffer()).then((b) => done(Array.from(new Uint8Array(b))));""")
        return bytes(values)

    def ended(self):
        return self.driver.execute_script(
            "return !document.getElementById('ended').hidden && document.body.dataset.status")

    def console_errors(self):
        self.console += self.driver.get_log('browser')
        # Chromium's note that it did not show the page's question before a
        # reload with no key pressed since the load is no fault of the page.
        return [entry for entry in self.console if entry['level'] in ('SEVERE', 'WARNING')
                and not (entry.get('source') == 'intervention' and 'beforeunload' in entry['message'])]

    def screenshot(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        self.driver.save_screenshot(path)


def png_pixels(data):
    """Decodes a non-interlaced 8-bit RGB or RGBA PNG (as Chromium's
    screenshots are): (width, height, rows of bytes, bytes per pixel)."""
    import struct
    import zlib
    assert data[:8] == b'\x89PNG\r\n\x1a\n'
    pos, chunks, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            chunks.append(body)
        pos += 12 + length
    width, height, depth, colour_type, _, _, interlace = header
    assert depth == 8 and colour_type in (2, 6) and interlace == 0, header
    step = 3 if colour_type == 2 else 4
    raw = zlib.decompress(b''.join(chunks))
    stride = width * step
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xff
            elif kind == 2:
                line[i] = (line[i] + up) & 0xff
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xff
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xff
        rows.append(line)
        previous = line
    return width, height, rows, step
