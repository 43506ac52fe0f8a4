// Debian's Firefox ESR driven over WebDriver BiDi by puppeteer-core, for
// page_lib.py: one JSON command a line on standard input, one JSON answer a
// line on standard output ({"value": ...} or {"error": "..."}). No browser is
// downloaded: the executable is the one given.
import { createInterface } from 'node:readline';
import puppeteer from 'puppeteer-core';

let browser = null;
const tabs = new Map();  // handle -> page
let current = null;
let nextHandle = 1;
const consoleEntries = [];

function watch(page) {
  const handle = String(nextHandle++);
  tabs.set(handle, page);
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warn') {
      consoleEntries.push({ level: message.type(), message: message.text() });
    }
  });
  page.on('pageerror', (error) => consoleEntries.push({ level: 'error', message: String(error) }));
  // The page's question before it is left (a run under way) is answered, as
  // a person who reloads on purpose answers it.
  page.on('dialog', (dialog) => dialog.accept().catch(() => {}));
  return handle;
}

const commands = {
  async launch({ executable, profile, width, height, prefs }) {
    browser = await puppeteer.launch({
      browser: 'firefox', protocol: 'webDriverBiDi', executablePath: executable, headless: true,
      userDataDir: profile, extraPrefsFirefox: prefs || {}, defaultViewport: { width, height },
      args: [`--width=${width}`, `--height=${height}`],
    });
    const [first] = await browser.pages();
    const page = first || await browser.newPage();
    const handle = watch(page);
    current = page;
    return handle;
  },
  async goto({ url }) {
    await current.goto(url, { waitUntil: 'load' });
  },
  async reload() {
    await current.reload({ waitUntil: 'load' });
  },
  // No wait for a load: a page the back/forward cache gives back has none.
  async back() {
    await current.evaluate('history.back()');
  },
  async url() { return current.url(); },
  async evaluate({ expression }) {
    return await current.evaluate(expression);
  },
  // steps: ["press", key] | ["type", text] | ["down", key] | ["up", key]
  async keys({ steps }) {
    for (const [kind, what] of steps) {
      if (kind === 'press') await current.keyboard.press(what);
      else if (kind === 'type') await current.keyboard.type(what);
      else if (kind === 'down') await current.keyboard.down(what);
      else await current.keyboard.up(what);
    }
  },
  async click({ selector }) {
    await current.click(selector);
  },
  async drag({ from, to }) {
    await current.mouse.move(from[0], from[1]);
    await current.mouse.down();
    await current.mouse.move(to[0], to[1], { steps: 5 });
    await current.mouse.up();
  },
  async viewport({ width, height }) {
    await current.setViewport({ width, height });
  },
  async screenshot() {
    return Buffer.from(await current.screenshot({ type: 'png' })).toString('base64');
  },
  async newTab() {
    current = await browser.newPage();
    return watch(current);
  },
  async switchTab({ handle }) {
    current = tabs.get(handle);
    await current.bringToFront();
  },
  async closeTab() {
    for (const [handle, page] of tabs) if (page === current) tabs.delete(handle);
    await current.close({ runBeforeUnload: false });
    current = null;
  },
  async console() { return consoleEntries.splice(0); },
  async quit() {
    if (browser) await browser.close();
    browser = null;
  },
};

const lines = createInterface({ input: process.stdin });
for await (const line of lines) {
  const { command, ...args } = JSON.parse(line);
  let answer;
  try {
    answer = { value: (await commands[command](args)) ?? null };
  } catch (error) {
    answer = { error: String(error && error.stack || error) };
  }
  process.stdout.write(JSON.stringify(answer) + '\n');
  if (command === 'quit') break;
}
process.exit(0);
