'use strict';
// The page around the WebAssembly program (volmi.js, its code in
// volmi-program.js): the screen's rows, the keys (a keyboard's, a phone's, an
// input method's), the beep, what a screen reader is told, the transcript
// download (kept in the browser's storage as it grows, per tab), the end of a
// run and the page's own failures. The program calls Module.page; nothing
// here runs while the program waits for a key.
(function () {
  const Rows = 25;
  const Columns = 80;

  // Keys as the program takes them: kind * KeyKindStep + value.
  const KeyKindStep = 0x200000;
  const CharacterKey = 0;  // value: the character's Unicode code point
  const ControlKey = 1;    // value: the control byte
  const SpecialKey = 2;    // value: the PC scan code of a key without a character
  const Enter = ControlKey * KeyKindStep + 13;
  const Backspace = ControlKey * KeyKindStep + 0x7f;
  const controlCodes = { Enter: 13, Backspace: 0x7f, Escape: 27 };
  // The PC scan codes of the keys without a character, by their key names:
  // the program's own table, taken from it once it has loaded.
  let scanCodes = {};
  // These stay with the browser: Tab and Shift+Tab move the focus on (the
  // program refuses Tab anyway), so that the links below the screen can be
  // reached; F5 reloads, F6 goes to the address bar, F11 and F12 are full
  // screen and the tools.
  const browserKeys = ['Tab', 'F5', 'F6', 'F11', 'F12'];
  function takeScanCodes() {
    scanCodes = {};
    for (const entry of Module.ccall('volmi_scan_codes', 'string', [], []).split(' ')) {
      const [name, code] = entry.split('=');
      if (!browserKeys.includes(name)) scanCodes[name] = Number(code);
    }
  }
  // Ctrl+C is the break; Ctrl+U erases the line; Ctrl+H is Backspace. The
  // other Ctrl keys stay with the browser.
  const ctrlLetters = 'CUH';

  // The room the page gives VOLMI.OUT; past it, a write fails as on a full disk.
  const transcriptRoom = window.volmiTranscriptRoom || 16 * 1024 * 1024;

  const view = document.getElementById('view');
  const screen = document.getElementById('screen');
  const composedView = document.getElementById('composed');
  const replyView = document.getElementById('reply');
  const spoken = document.getElementById('spoken');
  const keysInput = document.getElementById('keys');
  const transcriptLink = document.getElementById('transcript');
  const previousLink = document.getElementById('previous');
  const forgetButton = document.getElementById('forget');
  const ended = document.getElementById('ended');
  const endedText = document.getElementById('ended-text');
  const again = document.getElementById('again');

  let rows = [];
  let drawnOnce = false;
  let drawnSinceFollow = false;
  let running = false;
  const typedAhead = [];
  let resolveKey = null;
  let audio = null;
  let beeps = 0;
  let spokenAgain = false;
  let failed = false;  // the page failed: only a reload starts the program again

  function buildScreen() {
    screen.textContent = '';
    rows = [];
    for (let i = 0; i < Rows; ++i) {
      const row = document.createElement('span');
      row.className = 'row';
      row.innerHTML = '<span class="fg7">' + ' '.repeat(Columns) + '</span>';
      screen.appendChild(row);
      rows.push(row);
    }
    if (!drawnOnce) rows[0].firstChild.textContent = 'Loading VOLMI...'.padEnd(Columns);
  }

  // A screen wider than the window (a phone held upright) is panned so that
  // the cursor stays in view, a few cells from either edge, as a text field
  // follows its caret; without a cursor the left edge shows, where every
  // prompt starts.
  function followCursor() {
    if (!drawnSinceFollow) return;
    drawnSinceFollow = false;
    if (!notePanned()) return;
    const cursor = screen.querySelector('.cursor');
    if (!cursor) {
      view.scrollLeft = 0;
      return;
    }
    const shown = view.getBoundingClientRect();
    const cell = cursor.getBoundingClientRect();
    const margin = 4 * cell.width;
    if (cell.left < shown.left + margin) view.scrollLeft -= shown.left + margin - cell.left;
    else if (cell.right > shown.right - margin) view.scrollLeft += cell.right - (shown.right - margin);
    cursor.scrollIntoView({ block: 'nearest', inline: 'nearest' });
  }

  // Whether the screen is wider than the window; then the last text said is
  // shown wrapped below it too (#reply), so that it can be read without panning.
  function notePanned() {
    const panned = view.scrollWidth > view.clientWidth + 1;
    document.body.classList.toggle('panned', panned);
    return panned;
  }
  window.addEventListener('resize', notePanned);

  function deliver(key) {
    if (!running) return;
    if (resolveKey) {
      const resolve = resolveKey;
      resolveKey = null;
      resolve(key);
    } else {
      typedAhead.push(key);
    }
  }

  function keyOfEvent(event) {
    if (event.altKey || event.metaKey) return null;
    // A phone's Enter may come without its key code; other keys of an input
    // method come as input events (below).
    if (event.isComposing) return null;
    if (event.keyCode === 229) return event.key === 'Enter' ? Enter : null;
    if (event.ctrlKey) {
      const letter = event.key.length === 1 ? event.key.toUpperCase() : '';
      if (letter === '' || !ctrlLetters.includes(letter)) return null;
      if (letter === 'C' && selectedText()) return null;  // copying the selection
      return ControlKey * KeyKindStep + (letter.charCodeAt(0) - 64);
    }
    if (event.key in controlCodes) return ControlKey * KeyKindStep + controlCodes[event.key];
    if (event.key in scanCodes) return SpecialKey * KeyKindStep + scanCodes[event.key];
    const characters = Array.from(event.key);
    if (characters.length === 1) return CharacterKey * KeyKindStep + characters[0].codePointAt(0);
    return null;  // Shift, Dead, CapsLock, Tab and the like
  }

  // A link or a button that has the focus keeps its keys (Enter follows it).
  function keepsItsKeys(target) {
    return target instanceof Element && target.closest('a, button') !== null;
  }
  // Text selected on the page (the input's own selection is only ever its caret).
  function selectedText() { return String(window.getSelection()) !== ''; }

  // A key the program does not take goes to the input all the same, the
  // focus given back to it first if a selection took it away: a paste, a dead
  // key and an input method need it. Not a key that acts on the selection
  // (Ctrl+C copies it), nor the keys left to the browser.
  document.addEventListener('keydown', (event) => {
    if (!running || keepsItsKeys(event.target)) return;
    const key = keyOfEvent(event);
    if (key === null) {
      if (!browserKeys.includes(event.key) && !((event.ctrlKey || event.metaKey) && selectedText())) focusKeys();
      return;
    }
    event.preventDefault();
    focusKeys();
    deliver(key);
  });

  // A phone's keyboard and an input method type into the hidden input,
  // without key names. The input holds a blank and then the line being read,
  // its caret at the line's cursor (the program tells the page after each
  // draw), so that a screen reader reads the line and the character at the
  // cursor, and a virtual keyboard's Backspace has something to delete even
  // at the start of the line. What the input's text becomes, where no
  // cancelable event said it (an autocorrection, a keyboard without key
  // events), is told to the program as keys: the cursor moved to the change,
  // Backspaces, the new text, the cursor moved to the input's caret.
  // Composed text (a word a phone's keyboard builds up, a dead key's accent)
  // shows at the cursor as it grows and is taken once, when committed.
  const Blank = ' ';
  let composing = false;
  let lineShown = '';   // the line being read, as the program last drew it
  let lineCursor = -1;  // its cursor; -1 when no line is read
  function fillInput() {
    if (composing) return;  // the input method's text stays until it commits
    const value = Blank + lineShown;
    const caret = Blank.length + Math.max(lineCursor, 0);
    if (keysInput.value !== value) keysInput.value = value;
    if (keysInput.selectionStart !== caret || keysInput.selectionEnd !== caret) keysInput.setSelectionRange(caret, caret);
  }
  function showLine(text, cursor) {
    lineShown = cursor < 0 ? '' : text;
    lineCursor = cursor;
    fillInput();
  }
  function deliverText(text) {
    for (const character of Array.from(text)) {
      deliver(character === '\n' || character === '\r' ? Enter : CharacterKey * KeyKindStep + character.codePointAt(0));
    }
  }
  function moveCursor(from, to) {
    const step = SpecialKey * KeyKindStep + scanCodes[to > from ? 'ArrowRight' : 'ArrowLeft'];
    for (let i = Math.abs(to - from); i > 0; --i) deliver(step);
  }
  function takeInputText() {
    const before = Blank + lineShown;
    const after = keysInput.value;
    let start = 0;
    while (start < before.length && start < after.length && before[start] === after[start]) ++start;
    let same = 0;  // characters the same at the end
    while (same < before.length - start && same < after.length - start &&
           before[before.length - 1 - same] === after[after.length - 1 - same]) ++same;
    const removed = before.length - start - same;
    const inserted = after.slice(start, after.length - same);
    if (removed === 0 && inserted === '') return fillInput();
    // Places in the line: the input's less its blank.
    let cursor = Math.max(lineCursor, 0);
    const changeEnd = Math.max(start + removed - Blank.length, 0);
    if (lineCursor >= 0) moveCursor(cursor, changeEnd), cursor = changeEnd;
    for (let i = 0; i < removed; ++i) deliver(Backspace);
    cursor = Math.max(cursor - removed, 0);
    deliverText(inserted);
    cursor += Array.from(inserted).length;
    const caret = keysInput.selectionStart - Blank.length;
    if (lineCursor >= 0 && caret >= 0 && keysInput.selectionStart === keysInput.selectionEnd) moveCursor(cursor, caret);
    fillInput();
  }
  keysInput.addEventListener('beforeinput', (event) => {
    if (composing || !event.cancelable) return;
    if (event.inputType === 'insertText' && event.data) deliverText(event.data);
    else if (event.inputType === 'deleteContentBackward') deliver(Backspace);
    else if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') deliver(Enter);
    else return;  // a paste, an autocorrection: taken from the input event
    event.preventDefault();
  });
  keysInput.addEventListener('input', (event) => {
    if (!composing && !event.isComposing) takeInputText();
  });
  // Where the program waits for a key and reads no line (the instructions
  // question), there is no line to compose into: each composed character is
  // taken at once, as a key, and the commit brings nothing more. So a
  // composed "y" answers the question when it shows, not with the Enter that
  // commits it.
  let takenFromComposition = 0;
  keysInput.addEventListener('compositionstart', () => {
    composing = true;
    takenFromComposition = 0;
  });
  keysInput.addEventListener('compositionupdate', (event) => {
    const characters = Array.from(event.data || '');
    if (lineCursor < 0 && running) {
      deliverText(characters.slice(takenFromComposition).join(''));
      takenFromComposition = Math.max(takenFromComposition, characters.length);
    } else {
      showComposed(event.data);
    }
  });
  keysInput.addEventListener('compositionend', () => {
    composing = false;
    showComposed('');
    if (takenFromComposition > 0) fillInput();
    else takeInputText();
  });
  keysInput.addEventListener('focus', fillInput);

  // The text being composed, over the screen from the cursor's cell on, in
  // the cursor's colour, underlined as input methods show it.
  function showComposed(text) {
    const cursor = screen.querySelector('.cursor');
    composedView.hidden = !text || !cursor;
    if (composedView.hidden) return;
    const cell = cursor.getBoundingClientRect();
    const shown = view.getBoundingClientRect();
    composedView.textContent = text;
    composedView.style.left = (cell.left - shown.left + view.scrollLeft) + 'px';
    composedView.style.top = (cell.top - shown.top + view.scrollTop) + 'px';
    composedView.style.color = getComputedStyle(cursor).color;
  }

  // A tap or a click anywhere on the page raises a phone's keyboard: the
  // focus goes to the hidden input on the click, after the mouse events that
  // a browser makes of a tap (their mousedown would take the focus away
  // again), and a tap keeps it there. A drag that selects text does not.
  function focusKeys() {
    if (document.activeElement !== keysInput) keysInput.focus({ preventScroll: true });
  }
  document.addEventListener('mousedown', (event) => {
    const fromTouch = event.sourceCapabilities && event.sourceCapabilities.firesTouchEvents;
    if (fromTouch && document.activeElement === keysInput && !keepsItsKeys(event.target)) event.preventDefault();
  });
  // After a link's or a button's use, and after a click that does not
  // select, the input has the focus again; a selection keeps it until the
  // next key (above).
  document.addEventListener('click', (event) => {
    if (selectedText() && !keepsItsKeys(event.target)) return;
    if (running || !keepsItsKeys(event.target)) focusKeys();
  });

  function beep() {
    ++beeps;
    document.body.dataset.beeps = String(beeps);
    try {
      audio = audio || new (window.AudioContext || window.webkitAudioContext)();
      const tone = audio.createOscillator();
      const volume = audio.createGain();
      tone.type = 'square';
      tone.frequency.value = 880;
      volume.gain.value = 0.05;
      tone.connect(volume).connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + 0.08);
    } catch (error) {
      // No sound on this page: the key is refused all the same.
    }
  }

  // The polite live region: the program's new text once per screen. The
  // same text twice (a question asked again) differs by a trailing blank, so
  // that it is said again.
  function speak(text) {
    spokenAgain = !spokenAgain;
    spoken.textContent = spokenAgain ? text : text + '\u00a0';
    replyView.textContent = text;
  }

  // VOLMI.OUT in memory, as a Blob the link offers, and in localStorage as
  // it grows, each tab's runs apart:
  //   "volmi.tab.<tab>"  the tab's runs: the one being written ("current")
  //                      and the one before ("previous"), whose transcript
  //                      the second link offers
  //   "volmi.<run>"      the count of the run's writes ("!" after it when the
  //                      storage filled up before the run's end)
  //   "volmi.<run>.<n>"  each write, its bytes as a string of char codes 0-255
  // The tab's own id is kept in sessionStorage ("volmi.tab"), which a reload
  // keeps and another tab does not have, so that after a reload a tab offers
  // its own previous run and no other's. Each open page holds a Web Lock
  // named after its tab: a tab's runs that no open page holds are a closed
  // tab's, which nothing can reach any more, and go at the next load, with
  // any run that no tab names. (Without Web Locks, an insecure origin, a
  // tab's runs go once they are a day old.)
  const TabPrefix = 'volmi.tab.';
  const KeptWithoutLocks = 24 * 60 * 60 * 1000;
  const transcript = { blob: new Blob([]), size: 0, url: null };
  function storageOf(name) {
    try {
      const storage = window[name];
      storage.getItem(TabPrefix);
      return storage;
    } catch (error) {
      return null;  // storage refused (a privacy setting): kept in memory only
    }
  }
  const store = storageOf('localStorage');
  const session = storageOf('sessionStorage');
  let tab = null;
  let runs = { current: null, previous: null };
  let keeping = true;  // false once this run is forgotten: its writes are not kept
  let storedWrites = 0;
  let storeFull = false;

  function newId() {
    return Array.from(crypto.getRandomValues(new Uint8Array(8)), (b) => b.toString(16).padStart(2, '0')).join('');
  }
  function storeSet(key, value) {
    if (!store || storeFull) return false;
    try {
      store.setItem(key, value);
      return true;
    } catch (error) {
      storeFull = true;
      try { store.setItem('volmi.' + runs.current, storedWrites + '!'); } catch (ignored) { /* full */ }
      return false;
    }
  }
  function saveRuns() {
    if (tab) storeSet(TabPrefix + tab, JSON.stringify({ current: runs.current, previous: runs.previous, at: Date.now() }));
  }
  function forgetRun(run) {
    if (!store || !run) return;
    const count = parseInt(store.getItem('volmi.' + run) || '0', 10);
    for (let i = 0; i < count; ++i) store.removeItem('volmi.' + run + '.' + i);
    store.removeItem('volmi.' + run);
  }
  function storedRun(run) {
    const count = store && run ? store.getItem('volmi.' + run) : null;
    if (count === null) return null;
    const parts = [];
    for (let i = 0; i < parseInt(count, 10); ++i) {
      const text = store.getItem('volmi.' + run + '.' + i) || '';
      const bytes = new Uint8Array(text.length);
      for (let j = 0; j < text.length; ++j) bytes[j] = text.charCodeAt(j);
      parts.push(bytes);
    }
    return { blob: new Blob(parts), cut: count.endsWith('!') };
  }
  function asCharCodes(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    return text;
  }

  // Holds the tab's lock while the page is open; true once held, false when
  // another page holds it already.
  function holdLock(id) {
    return new Promise((held) => {
      navigator.locks.request(TabPrefix + id, { ifAvailable: true }, (lock) => {
        held(lock !== null);
        return lock && new Promise(() => {});
      }).catch(() => held(false));
    });
  }
  // The tabs whose pages are open, by their locks; null without Web Locks.
  async function openTabs() {
    if (!navigator.locks) return null;
    const state = await navigator.locks.query();
    return new Set(state.held.map((lock) => lock.name).filter((name) => name.startsWith(TabPrefix))
      .map((name) => name.slice(TabPrefix.length)));
  }
  // Removes every tab's runs that no open page can reach, and every run that
  // no tab names.
  function clearUnreachable(open) {
    const keys = [];
    for (let i = 0; i < store.length; ++i) keys.push(store.key(i));
    const named = new Set();
    for (const key of keys.filter((name) => name.startsWith(TabPrefix))) {
      const id = key.slice(TabPrefix.length);
      let record = null;
      try { record = JSON.parse(store.getItem(key)); } catch (error) { /* not ours */ }
      const reachable = record && (id === tab || (open ? open.has(id) : Date.now() - (record.at || 0) < KeptWithoutLocks));
      if (reachable) named.add(record.current).add(record.previous);
      else store.removeItem(key);
    }
    for (const key of keys) {
      const run = /^volmi\.([0-9a-z]+)(?:\.\d+)?$/.exec(key);
      if (key === 'volmi.runs' || (run && run[1] !== 'tab' && !named.has(run[1]))) store.removeItem(key);
    }
  }

  function offer(link, blob) {
    if (link.href.startsWith('blob:')) URL.revokeObjectURL(link.href);
    link.href = URL.createObjectURL(blob);
  }
  function offerPrevious(previous) {
    if (!previous) return;
    offer(previousLink, previous.blob);
    previousLink.textContent = "The previous run's VOLMI.OUT" +
      (previous.cut ? " (cut short: the browser's storage was full)" : '');
    previousLink.hidden = false;
  }

  // The tab's run that was being written when the page was last closed or
  // reloaded is its previous run. A page whose tab id is held by another open
  // page (a tab duplicated with its sessionStorage) takes an id of its own.
  const storageReady = (async () => {
    if (!store) return;
    try {
      tab = (session && session.getItem('volmi.tab')) || newId();
      if (navigator.locks && !(await holdLock(tab))) {
        tab = newId();
        await holdLock(tab);
      }
      if (session) session.setItem('volmi.tab', tab);
      const saved = JSON.parse(store.getItem(TabPrefix + tab) || 'null');
      if (saved && saved.current) {
        if (saved.previous && saved.previous !== saved.current) forgetRun(saved.previous);
        runs = { current: null, previous: saved.current };
      } else if (saved) {
        runs = { current: null, previous: saved.previous || null };
      }
      saveRuns();
      clearUnreachable(await openTabs());
      offerPrevious(storedRun(runs.previous));
    } catch (error) {
      runs = { current: null, previous: null };
    }
  })();

  // "Forget this conversation": what this tab keeps goes from the storage,
  // and the run under way is not kept from now on (its VOLMI.OUT link still
  // offers it while the page is open); a new run is kept again.
  async function forget() {
    forgetRun(runs.current);
    forgetRun(runs.previous);
    if (store && tab) store.removeItem(TabPrefix + tab);
    runs.previous = null;
    keeping = false;
    if (previousLink.href.startsWith('blob:')) URL.revokeObjectURL(previousLink.href);
    previousLink.removeAttribute('href');
    previousLink.hidden = true;
    if (store) {
      await storageReady;
      clearUnreachable(await openTabs());
    }
    document.body.dataset.forgotten = String(Number(document.body.dataset.forgotten || 0) + 1);
  }
  forgetButton.addEventListener('click', () => { forget(); });

  function resetTranscript() {
    if (runs.current) {
      // A new run in this page: the one that ended becomes the previous.
      forgetRun(runs.previous);
      runs.previous = keeping ? runs.current : null;
      if (keeping) offerPrevious({ blob: transcript.blob, cut: storeFull });
      else forgetRun(runs.current);
    }
    keeping = true;
    runs.current = newId();
    storedWrites = 0;
    storeFull = false;
    saveRuns();
    storeSet('volmi.' + runs.current, '0');
    transcript.blob = new Blob([]);
    transcript.size = 0;
    offer(transcriptLink, transcript.blob);
  }

  function appendTranscript(bytes) {
    if (transcript.size + bytes.length > transcriptRoom) return false;
    transcript.blob = new Blob([transcript.blob, bytes]);
    transcript.size += bytes.length;
    offer(transcriptLink, transcript.blob);
    if (keeping && storeSet('volmi.' + runs.current + '.' + storedWrites, asCharCodes(bytes))) {
      ++storedWrites;
      storeSet('volmi.' + runs.current, String(storedWrites));
    }
    return true;
  }

  // A failure of the page itself (the program could not load, or stopped):
  // its message in plain words on the screen below the last text, wrapped at
  // its blanks, never a blank page; the error itself goes to the browser's
  // console. Only a reload starts the program again: one that never started
  // has nothing to start again, and one that stopped may still be waiting
  // inside its runtime.
  function wrapped(text) {
    const lines = [];
    let line = '';
    for (const word of text.split(' ')) {
      if (line && line.length + 1 + word.length > Columns) lines.push(line), line = '';
      line = line ? line + ' ' + word : word.slice(0, Columns);
    }
    return line ? lines.concat([line]) : lines;
  }
  function showFailure(message, error) {
    if (error !== undefined) console.error(error);
    if (failed) return;
    failed = true;
    if (rows.length === 0) buildScreen();
    let lastText = 0;
    rows.forEach((row, index) => { if (row.textContent.trim() !== '') lastText = index + 1; });
    if (!drawnOnce) lastText = 0;  // in place of the loading text
    const lines = wrapped(message);
    const first = Math.min(lastText, Rows - lines.length);
    lines.forEach((text, index) => {
      const row = rows[first + index];
      row.innerHTML = '<span class="fg7"></span>';
      row.firstChild.textContent = text.padEnd(Columns);
    });
    speak(message);
    running = false;
    endedText.textContent = drawnOnce ? 'VOLMI has stopped.' : 'VOLMI could not start.';
    again.textContent = 'Reload the page';
    ended.hidden = false;
  }
  const Failures = {
    missing: (name) => `VOLMI could not start: a part of this page (${name}) did not load. ` +
      'Check the connection, then reload the page.',
    browser: 'VOLMI could not start: this browser cannot run it. It needs WebAssembly and ' +
      'DecompressionStream, as browsers have had since 2023.',
    stopped: 'VOLMI stopped: something went wrong in this page. The conversation so far is kept: ' +
      "after a reload the previous run's VOLMI.OUT is offered under the screen.",
  };

  function commandLine() {
    const query = location.search.slice(1);
    try {
      return decodeURIComponent(query.replace(/\+/g, ' '));
    } catch (error) {
      return query;
    }
  }

  async function startRun() {
    if (failed) return;
    ended.hidden = true;
    typedAhead.length = 0;
    resolveKey = null;
    buildScreen();
    running = true;
    focusKeys();
    let status;
    try {
      status = await Module.ccall('volmi_run', 'number', ['string'], [commandLine()], { async: true });
    } catch (error) {
      showFailure(Failures.stopped, error);
      return;
    }
    running = false;
    document.body.dataset.status = String(status);
    endedText.textContent = 'The program has ended.';
    again.textContent = 'Start again';
    ended.hidden = false;
    again.focus({ preventScroll: true });
  }

  again.addEventListener('click', () => {
    if (failed) location.reload();
    else startRun();
  });
  // Taken in the capture phase, so that a script that fails to load is seen too.
  window.addEventListener('error', (event) => {
    if (event instanceof ErrorEvent) showFailure(Failures.stopped, event.error || event.message);
    else if (event.target instanceof HTMLScriptElement) showFailure(Failures.missing(event.target.getAttribute('src')));
  }, true);
  // The transcript is kept, but the conversation itself would be lost.
  window.addEventListener('beforeunload', (event) => {
    if (!running) return;
    event.preventDefault();
    event.returnValue = '';
  });
  buildScreen();
  offer(transcriptLink, transcript.blob);

  // Served over http(s), the page can be installed and starts offline once
  // it has been opened (sw.js, which takes a new build from the network);
  // from file:// it needs neither.
  if (location.protocol === 'https:' || location.protocol === 'http:') {
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'volmi.webmanifest';
    document.head.appendChild(manifest);
    if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).catch(() => {});
  }

  // The program's WebAssembly, gzipped in base64 by make_site.py, unpacked
  // here: no fetch, so it loads from file:// and under a strict
  // Content-Security-Policy alike.
  function programBytes() {
    if (typeof window.volmiProgram !== 'string') return null;
    const text = atob(window.volmiProgram);
    window.volmiProgram = null;
    const packed = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) packed[i] = text.charCodeAt(i);
    const unpacked = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
    return new Response(unpacked).arrayBuffer();
  }

  window.Module = {
    page: {
      drawRow(row, html) {
        drawnOnce = true;
        drawnSinceFollow = true;
        rows[row - 1].innerHTML = html;
      },
      takeKey() {
        followCursor();
        return typedAhead.length > 0 ? typedAhead.shift() : -1;
      },
      nextKey() {
        followCursor();
        if (typedAhead.length > 0) return Promise.resolve(typedAhead.shift());
        return new Promise((resolve) => { resolveKey = resolve; });
      },
      discardKeys() { typedAhead.length = 0; },
      beep,
      speak,
      showLine,
      resetTranscript,
      appendTranscript,
    },
    instantiateWasm(imports, receive) {
      if (typeof DecompressionStream !== 'function' || typeof WebAssembly !== 'object') {
        showFailure(Failures.browser);
        return {};
      }
      const bytes = programBytes();
      if (bytes === null) {
        showFailure(Failures.missing('volmi-program.js'));
        return {};
      }
      bytes.then((wasm) => WebAssembly.instantiate(wasm, imports))
        .then((result) => receive(result.instance), (error) => showFailure(Failures.browser, error));
      return {};
    },
    onRuntimeInitialized() {
      takeScanCodes();
      storageReady.then(startRun);
    },
    onAbort: (what) => showFailure(Failures.stopped, what),
  };
})();
