'use strict';
// The page around the WebAssembly program (volmi.js, its code in
// volmi-program.js): the screen's rows, the keys (a keyboard's, a phone's, an
// input method's), the beep, what a screen reader is told, the transcript
// download (kept in the browser's storage as it grows) and the end of a run.
// The program calls Module.page; nothing here runs while the program waits
// for a key.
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
  const spoken = document.getElementById('spoken');
  const keysInput = document.getElementById('keys');
  const transcriptLink = document.getElementById('transcript');
  const previousLink = document.getElementById('previous');
  const ended = document.getElementById('ended');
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
    if (view.scrollWidth <= view.clientWidth + 1) return;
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
      if (letter === 'C' && String(window.getSelection()) !== '') return null;  // copying the selection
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

  document.addEventListener('keydown', (event) => {
    if (!running || keepsItsKeys(event.target)) return;
    const key = keyOfEvent(event);
    if (key === null) return;
    event.preventDefault();
    deliver(key);
  });

  // A phone's keyboard and an input method type into the hidden input,
  // without key names. The input always holds one blank before the caret, so
  // that a virtual keyboard's Backspace has something to delete and is seen
  // even where it sends no key event. Composed text (a word a phone's
  // keyboard builds up, a dead key's accent) is taken once, when committed.
  const Blank = ' ';
  let composing = false;
  function emptyInput() {
    keysInput.value = Blank;
    keysInput.setSelectionRange(Blank.length, Blank.length);
  }
  function deliverText(text) {
    for (const character of Array.from(text)) {
      deliver(character === '\n' || character === '\r' ? Enter : CharacterKey * KeyKindStep + character.codePointAt(0));
    }
  }
  function takeInputText() {
    const value = keysInput.value;
    if (value === '') deliver(Backspace);  // the blank was deleted
    else deliverText(value.startsWith(Blank) ? value.slice(Blank.length) : value);
    emptyInput();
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
  keysInput.addEventListener('compositionstart', () => { composing = true; });
  keysInput.addEventListener('compositionend', () => {
    composing = false;
    takeInputText();
  });
  keysInput.addEventListener('focus', emptyInput);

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
  document.addEventListener('click', (event) => {
    if (keepsItsKeys(event.target) || String(window.getSelection()) !== '') return;
    focusKeys();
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
  }

  // VOLMI.OUT in memory, as a Blob the link offers, and in localStorage as
  // it grows: each write a key "volmi.<run>.<n>" (its bytes as a string of
  // char codes 0-255), "volmi.<run>" the count of writes ("!" after it when
  // the storage filled up before the run's end), "volmi.runs" the run being
  // written and the one before, whose transcript the second link offers.
  const transcript = { blob: new Blob([]), size: 0, url: null };
  const store = (() => {
    try {
      const storage = window.localStorage;
      storage.getItem('volmi.runs');
      return storage;
    } catch (error) {
      return null;  // storage refused (a privacy setting): kept in memory only
    }
  })();
  let runs = { current: null, previous: null };
  let storedWrites = 0;
  let storeFull = false;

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
  function saveRuns() { storeSet('volmi.runs', JSON.stringify(runs)); }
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

  // The transcript that was being written when the page was last closed or
  // reloaded is the previous run's.
  try {
    const saved = store && JSON.parse(store.getItem('volmi.runs') || 'null');
    if (saved && saved.current) {
      if (saved.previous && saved.previous !== saved.current) forgetRun(saved.previous);
      runs = { current: null, previous: saved.current };
      saveRuns();
    } else if (saved) {
      runs = { current: null, previous: saved.previous || null };
    }
    offerPrevious(storedRun(runs.previous));
  } catch (error) {
    runs = { current: null, previous: null };
  }

  function resetTranscript() {
    if (runs.current) {
      // A new run in this page: the one that ended becomes the previous.
      forgetRun(runs.previous);
      runs.previous = runs.current;
      offerPrevious({ blob: transcript.blob, cut: storeFull });
    }
    runs.current = String(Date.now());
    storedWrites = 0;
    storeFull = false;
    storeSet('volmi.' + runs.current, '0');
    saveRuns();
    transcript.blob = new Blob([]);
    transcript.size = 0;
    offer(transcriptLink, transcript.blob);
  }

  function appendTranscript(bytes) {
    if (transcript.size + bytes.length > transcriptRoom) return false;
    transcript.blob = new Blob([transcript.blob, bytes]);
    transcript.size += bytes.length;
    offer(transcriptLink, transcript.blob);
    if (storeSet('volmi.' + runs.current + '.' + storedWrites, asCharCodes(bytes))) {
      ++storedWrites;
      storeSet('volmi.' + runs.current, String(storedWrites));
    }
    return true;
  }

  // A failure of the page itself (the program could not load or stopped):
  // its message on the screen below the last text, never a blank page.
  function showFailure(message) {
    if (rows.length === 0) buildScreen();
    let lastText = 0;
    rows.forEach((row, index) => { if (row.textContent.trim() !== '') lastText = index + 1; });
    if (!drawnOnce) lastText = 0;  // in place of the loading text
    const row = rows[Math.min(lastText, Rows - 1)];
    const text = String(message).slice(0, Columns);
    row.innerHTML = '<span class="fg7"></span>';
    row.firstChild.textContent = text + ' '.repeat(Columns - text.length);
    speak(text);
    running = false;
    ended.hidden = false;
  }

  function commandLine() {
    const query = location.search.slice(1);
    try {
      return decodeURIComponent(query.replace(/\+/g, ' '));
    } catch (error) {
      return query;
    }
  }

  async function startRun() {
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
      showFailure('VOLMI stopped: ' + error);
      return;
    }
    running = false;
    document.body.dataset.status = String(status);
    ended.hidden = false;
    again.focus({ preventScroll: true });
  }

  again.addEventListener('click', () => { startRun(); });
  // Taken in the capture phase, so that a script that fails to load is seen too.
  window.addEventListener('error', (event) => {
    if (event instanceof ErrorEvent) showFailure('VOLMI stopped: ' + event.message);
    else if (event.target instanceof HTMLScriptElement) showFailure('VOLMI could not load ' + event.target.getAttribute('src'));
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
  // it has been opened (sw.js); from file:// it needs neither.
  if (location.protocol === 'https:' || location.protocol === 'http:') {
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'volmi.webmanifest';
    document.head.appendChild(manifest);
    if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
  }

  // The program's WebAssembly, gzipped in base64 by make_site.py, unpacked
  // here: no fetch, so it loads from file:// and under a strict
  // Content-Security-Policy alike.
  function programBytes() {
    if (typeof window.volmiProgram !== 'string') return Promise.reject(new Error('volmi-program.js did not load'));
    if (typeof DecompressionStream !== 'function') return Promise.reject(new Error('this browser cannot unpack it'));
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
      resetTranscript,
      appendTranscript,
    },
    instantiateWasm(imports, receive) {
      programBytes()
        .then((bytes) => WebAssembly.instantiate(bytes, imports))
        .then((result) => receive(result.instance), (error) => showFailure('VOLMI could not start: ' + error));
      return {};
    },
    onRuntimeInitialized() {
      takeScanCodes();
      startRun();
    },
    onAbort: (what) => showFailure('VOLMI stopped: ' + what),
  };
})();
