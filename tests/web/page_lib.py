"""The browser edition's page in Chromium, Firefox ESR or WebKitGTK, driven by
keys as a person types them, with the screen read back from the page's rows.
Chromium and WebKitGTK are driven through selenium (chromedriver, and
WebKitWebDriver with WebKitGTK in an Xvfb server of its own); Firefox over
WebDriver BiDi by puppeteer-core (firefox_bridge.mjs), behind an object that
answers as much of selenium's driver as the cases use."""
import base64
import json
import os
import pathlib
import shutil
import subprocess
import tempfile
import threading
import time

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.webkitgtk.service import Service as WebKitService

Rows, Columns = 25, 80
Deadline = 30  # seconds for any state the page should reach; generous on a loaded machine
StartDeadline = 60  # seconds for a browser to start
Engines = ('chromium', 'firefox', 'webkit')
Here = pathlib.Path(__file__).resolve().parent

# Runs before the page's own scripts: counts every timer and animation frame
# asked for, so that a test can see the page idle while it waits.
CountTimers = """
window.volmiTimerCalls = 0;
for (const name of ['setTimeout', 'setInterval', 'requestAnimationFrame', 'requestIdleCallback']) {
  const original = window[name];
  // WebKitWebDriver runs each script of the test with a timer of the page's
  // own: those are not the page's.
  if (original) window[name] = function (...args) {
    if (!String(new Error().stack).includes('evaluateJavaScriptFunction')) window.volmiTimerCalls++;
    return original.apply(this, args);
  };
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


# Runs before the page's scripts: notes each error and warning the page's
# console is given, for the engines whose driver does not show the console.
NoteConsole = """
window.volmiConsole = [];
for (const level of ['error', 'warn']) {
  const original = console[level];
  console[level] = function (...args) {
    window.volmiConsole.push({ level, message: args.map(String).join(' ') });
    return original.apply(this, args);
  };
}
"""

# The test's own file: not the site's, so the worker does not keep it
# offline, and what the console says of it is not the page's fault.
BeforeName = 'volmi-test-before.js'


def site_copy(site, scripts, folder):
    """The site copied into FOLDER, with SCRIPTS run before the page's own:
    written to a file of the copy that index.html loads first, so that every
    engine runs them, and a strict Content-Security-Policy lets them."""
    folder = pathlib.Path(folder)
    for file in pathlib.Path(site).iterdir():
        if file.is_file():
            shutil.copy(file, folder)
    (folder / BeforeName).write_text('\n'.join((CountTimers, NoteConsole) + tuple(scripts)), encoding='utf-8')
    index = folder / 'index.html'
    text = index.read_text(encoding='utf-8')
    index.write_text(text.replace('<meta charset="utf-8">', f'<meta charset="utf-8">\n<script src="{BeforeName}"></script>', 1),
                     encoding='utf-8')
    return folder


class Page:
    """What every engine does alike; each engine's class below starts its
    browser and sets self.driver."""
    engine = None

    def _start(self, url):
        self.console = []
        if url:
            self.driver.get(url)

    def keys(self, *keys):
        actions = ActionChains(self.driver)
        for key in keys:
            actions.send_keys(key)
        actions.perform()

    def chord(self, *keys):
        """Keys held down together, the last one pressed: Shift+Tab, Ctrl+C."""
        actions = ActionChains(self.driver)
        for key in keys[:-1]:
            actions.key_down(key)
        actions.send_keys(keys[-1])
        for key in reversed(keys[:-1]):
            actions.key_up(key)
        actions.perform()

    def ctrl(self, letter):
        self.chord(Keys.CONTROL, letter)

    def drag(self, element, from_x, to_x):
        """A mouse drag across ELEMENT at its middle, from from_x to to_x px of its left edge."""
        ActionChains(self.driver).move_to_element_with_offset(element, -element.size['width'] // 2 + from_x, 0) \
            .click_and_hold().move_by_offset(to_x - from_x, 0).release().perform()

    def console_errors(self):
        try:
            self.console += self.driver.execute_script(
                'const c = window.volmiConsole || []; window.volmiConsole = []; return c;')
        except WebDriverException:
            pass
        return [entry for entry in self.console if entry['level'] in ('error', 'warn') and BeforeName not in entry['message']]

    def close(self):
        try:
            self.driver.quit()
        finally:
            self.stop()

    def stop(self):
        pass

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
            except (WebDriverException, BridgeError, IndexError):
                pass
            time.sleep(0.05)
        shown = '\n'.join(text.rstrip() for text, _, _ in last) if last else '(no screen)'
        raise Failure(f'timed out waiting for {what}; the screen:\n{shown}')

    def wait_for_row(self, number, text):
        return self.wait_for(f'row {number} to read {text!r}', lambda s: len(s) >= number and s[number - 1][0].rstrip() == text)

    def wait_for_script(self, what, script, deadline=Deadline):
        end = time.monotonic() + deadline
        while time.monotonic() < end:
            value = self.driver.execute_script(script)
            if value:
                return value
            time.sleep(0.05)
        raise Failure(f'timed out waiting for {what}')

    def line(self, text):
        self.keys(text, Keys.ENTER)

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

    def screenshot(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'wb') as file:
            file.write(self.driver.get_screenshot_as_png())


class ChromiumPage(Page):
    """Headless Chromium through chromedriver; its DevTools commands reach
    what the other engines' drivers cannot (touch, input methods, emulated
    media and devices, the accessibility tree)."""
    engine = 'chromium'

    def __init__(self, url, width=1000, height=640, phone=None, scripts=True, flags=(), **_):
        options = webdriver.ChromeOptions()
        if not scripts:  # JavaScript off for every page, as a user turns it off
            options.add_experimental_option('prefs', {'profile.managed_default_content_settings.javascript': 2})
        options.binary_location = '/usr/bin/chromium'
        self.profile = tempfile.TemporaryDirectory(prefix='volmi-web-')
        for flag in ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                     '--disable-background-networking', '--disable-component-update', '--disable-sync',
                     '--user-data-dir=' + self.profile.name, f'--window-size={width},{height}', *flags]:
            options.add_argument(flag)
        if os.geteuid() == 0:
            options.add_argument('--no-sandbox')  # Chromium refuses to run as root with its sandbox
        options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
        self.driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
        if phone:
            self.hold_phone(*phone)
            self.driver.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 5})
        self._start(url)

    def stop(self):
        self.profile.cleanup()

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

    def console_errors(self):
        self.console += [{'level': {'SEVERE': 'error', 'WARNING': 'warn'}.get(entry['level'], 'info'), **entry}
                         for entry in self.driver.get_log('browser')
                         # Chromium's note that it did not show the page's question
                         # before a reload with no key pressed since the load is no
                         # fault of the page.
                         if not (entry.get('source') == 'intervention' and 'beforeunload' in entry['message'])]
        return [entry for entry in self.console if entry['level'] in ('error', 'warn') and BeforeName not in entry['message']]


class WebKitPage(Page):
    """WebKitGTK (the engine of Safari and of every browser on an iPhone)
    through WebKitWebDriver, its window on an Xvfb server of this page's own."""
    engine = 'webkit'
    displays_started = 0  # by this process: a new page's display is never the last one's number

    def __init__(self, url, width=1000, height=640, environment=None, **_):
        self.display = None
        self.service = None
        # A browser that cannot reach its display leaves the driver waiting
        # for ever: it is given a generous while, then started again on
        # another display.
        for attempt in range(3):
            self.driver = self.start_driver(environment)
            if self.driver:
                break
            self.stop()
        else:
            raise Failure('WebKitGTK did not start on three displays')
        self.driver.set_window_size(width, height)
        self._start(url)

    def start_driver(self, environment):
        number = self.start_display()
        before = dict(os.environ)
        os.environ['DISPLAY'] = ':' + number
        os.environ.update(environment or {})  # for the browser that the driver starts
        self.service = WebKitService()
        started = []
        try:
            self.service.start()
            starting = threading.Thread(target=lambda: started.append(webdriver.Remote(
                command_executor=self.service.service_url, options=webdriver.WebKitGTKOptions())), daemon=True)
            starting.start()
            starting.join(StartDeadline)
        finally:
            os.environ.clear()
            os.environ.update(before)
        if started:
            return started[0]
        self.service.process.kill()  # the session's request then fails, and the thread ends
        starting.join(StartDeadline)
        return None

    def start_display(self):
        """An Xvfb server on a display number of this page's own (well away
        from :0, which another's X may hold without a lock file); its number
        once it takes connections (-displayfd writes it then)."""
        first = 400 + os.getpid() % 500 + 7 * WebKitPage.displays_started
        WebKitPage.displays_started += 1
        # Sockets of X servers anywhere on the machine, an abstract one too
        # (which another's X in a /tmp of its own may hold without a file here).
        with open('/proc/net/unix', encoding='ascii', errors='replace') as table:
            taken = table.read()
        for number in range(first, 1600):
            if os.path.exists(f'/tmp/.X{number}-lock') or os.path.exists(f'/tmp/.X11-unix/X{number}') or \
                    f'/tmp/.X11-unix/X{number}\n' in taken:
                continue
            read, write = os.pipe()
            # -noreset: the server stays as it is when its last client goes.
            server = subprocess.Popen(['Xvfb', f':{number}', '-displayfd', str(write), '-noreset', '-screen', '0',
                                       '1600x1200x24', '-nolisten', 'tcp'], pass_fds=[write],
                                      stderr=subprocess.DEVNULL)
            os.close(write)
            # The server writes the number and its line end in two writes, and
            # dies of the broken pipe if the second finds the pipe closed: so
            # the whole line is read (or the pipe's end, if it fails).
            ready = b''
            while not ready.endswith(b'\n'):
                part = os.read(read, 16)
                if not part:
                    break
                ready += part
            os.close(read)
            ready = ready.decode().strip()
            if ready == str(number):
                self.display = server
                return ready
            server.kill()
            server.wait()
        raise Failure('no display number free for Xvfb')

    def stop(self):
        if self.service:
            self.service.stop()
            self.service = None
        if self.display:
            self.display.terminate()
            self.display.wait()
            self.display = None


class BridgeError(Exception):
    pass


# Selenium's names of the keys without a character, as puppeteer names them.
PuppeteerKeys = {
    Keys.ENTER: 'Enter', Keys.RETURN: 'Enter', Keys.BACKSPACE: 'Backspace', Keys.TAB: 'Tab', Keys.ESCAPE: 'Escape',
    Keys.LEFT: 'ArrowLeft', Keys.RIGHT: 'ArrowRight', Keys.UP: 'ArrowUp', Keys.DOWN: 'ArrowDown',
    Keys.HOME: 'Home', Keys.END: 'End', Keys.DELETE: 'Delete', Keys.SHIFT: 'Shift', Keys.CONTROL: 'Control',
    **{getattr(Keys, f'F{n}'): f'F{n}' for n in range(1, 13)},
}


class BridgeElement:
    def __init__(self, bridge, selector):
        self.bridge, self.selector = bridge, selector

    def _get(self, what):
        return self.bridge.execute_script(f'const e = document.querySelector(arguments[0]); return {what};',
                                          self.selector)

    def click(self):
        self.bridge.call('click', selector=self.selector)

    @property
    def text(self):
        return self._get('e.innerText')

    @property
    def size(self):
        return self._get('{ width: e.getBoundingClientRect().width, height: e.getBoundingClientRect().height }')

    def get_attribute(self, name):
        return self.bridge.execute_script(
            'const e = document.querySelector(arguments[0]); return e[arguments[1]] ?? e.getAttribute(arguments[1]);',
            self.selector, name)


class BridgeSwitch:
    def __init__(self, bridge):
        self.bridge = bridge

    def new_window(self, kind):
        self.bridge.current_window_handle = self.bridge.call('newTab')

    def window(self, handle):
        self.bridge.call('switchTab', handle=handle)
        self.bridge.current_window_handle = handle


class FirefoxDriver:
    """As much of selenium's driver as the cases use, over firefox_bridge.mjs."""

    def __init__(self, profile, width, height, prefs):
        environment = dict(os.environ, PUPPETEER_SKIP_DOWNLOAD='1')
        self.process = subprocess.Popen(['node', str(Here / 'firefox_bridge.mjs')], cwd=Here, env=environment,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.switch_to = BridgeSwitch(self)
        self.current_window_handle = self.call('launch', executable='/usr/bin/firefox-esr', profile=profile,
                                               width=width, height=height, prefs=prefs)

    def call(self, command, **args):
        self.process.stdin.write(json.dumps({'command': command, **args}) + '\n')
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            raise BridgeError(f'the Firefox bridge ended during {command}')
        answer = json.loads(line)
        if 'error' in answer:
            raise BridgeError(f'{command}: {answer["error"]}')
        return answer['value']

    def execute_script(self, body, *args):
        return self.call('evaluate', expression=f'(function () {{ {body}\n}}).apply(null, {json.dumps(args)})')

    def execute_async_script(self, body, *args):
        return self.call('evaluate', expression=(
            f'new Promise((done) => {{ (function () {{ {body}\n}}).apply(null, {json.dumps(args)}.concat([done])); }})'))

    def find_element(self, by, value):
        return BridgeElement(self, '#' + value if by == 'id' else value)

    def find_elements(self, by, selector):
        count = self.execute_script('return document.querySelectorAll(arguments[0]).length', selector)
        return [BridgeElement(self, f'{selector}:nth-child({n + 1})') for n in range(count)]

    def get(self, url):
        self.call('goto', url=url)

    def refresh(self):
        self.call('reload')

    def back(self):
        self.call('back')

    @property
    def current_url(self):
        return self.call('url')

    def close(self):
        self.call('closeTab')

    def set_window_size(self, width, height):
        self.call('viewport', width=width, height=height)

    def get_screenshot_as_png(self):
        return base64.b64decode(self.call('screenshot'))

    def quit(self):
        try:
            self.call('quit')
        except BridgeError:
            pass
        self.process.stdin.close()
        try:
            self.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


class FirefoxPage(Page):
    """Debian's Firefox ESR, headless, over WebDriver BiDi."""
    engine = 'firefox'

    def __init__(self, url, width=1000, height=640, prefs=None, **_):
        self.profile = tempfile.TemporaryDirectory(prefix='volmi-firefox-')
        self.driver = FirefoxDriver(self.profile.name, width, height, prefs or {})
        self._start(url)

    def stop(self):
        shutil.rmtree(self.profile.name, ignore_errors=True)

    def _steps(self, keys):
        steps = []
        for key in keys:
            if key in PuppeteerKeys:
                steps.append(['press', PuppeteerKeys[key]])
            else:
                steps.append(['type', key])
        return steps

    def keys(self, *keys):
        self.driver.call('keys', steps=self._steps(keys))

    def chord(self, *keys):
        held = [PuppeteerKeys[key] for key in keys[:-1]]
        last = PuppeteerKeys.get(keys[-1], keys[-1])
        self.driver.call('keys', steps=[['down', k] for k in held] + [['press', last]] + [['up', k] for k in reversed(held)])

    def drag(self, element, from_x, to_x):
        box = self.driver.execute_script(
            'const b = document.querySelector(arguments[0]).getBoundingClientRect(); return [b.left, b.top + b.height / 2];',
            element.selector)
        self.driver.call('drag', **{'from': [box[0] + from_x, box[1]], 'to': [box[0] + to_x, box[1]]})

    def console_errors(self):
        self.console += self.driver.call('console')
        return [entry for entry in self.console if entry['level'] in ('error', 'warn') and BeforeName not in entry['message']]


def open_page(engine, url, **options):
    return {'chromium': ChromiumPage, 'firefox': FirefoxPage, 'webkit': WebKitPage}[engine](url, **options)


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
