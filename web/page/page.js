'use strict';
// The page around the WebAssembly program (volmi.js): the screen's rows, the
// keys, the beep, the transcript download and the end of a run. The program
// calls Module.page; nothing here runs while the program waits for a key.
(function () {
  const Rows = 25;
  const Columns = 80;

  // Keys as the program takes them: kind * KeyKindStep + value.
  const KeyKindStep = 0x200000;
  const CharacterKey = 0;  // value: the character's Unicode code point
  const ControlKey = 1;    // value: the control byte
  const SpecialKey = 2;    // value: the PC scan code of a key without a character
  const controlCodes = { Enter: 13, Backspace: 0x7f, Tab: 9, Escape: 27 };
  // The PC scan codes of the keys without a character, by their key names:
  // the program's own table, taken from it once it has loaded.
  let scanCodes = {};
  // F5, F11 and F12 stay with the browser (reload, full screen, tools).
  const browserKeys = ['F5', 'F11', 'F12'];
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

  const screen = document.getElementById('screen');
  const keysInput = document.getElementById('keys');
  const transcriptLink = document.getElementById('transcript');
  const ended = document.getElementById('ended');
  const again = document.getElementById('again');

  let rows = [];
  let running = false;
  const typedAhead = [];
  let resolveKey = null;
  let audio = null;
  let beeps = 0;
  let transcript = new Blob([]);
  let transcriptSize = 0;
  let transcriptUrl = null;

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
    if (event.isComposing || event.keyCode === 229 || event.altKey || event.metaKey) return null;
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
    return null;  // Shift, Dead, CapsLock and the like
  }

  document.addEventListener('keydown', (event) => {
    if (!running) return;
    const key = keyOfEvent(event);
    if (key === null) return;
    event.preventDefault();
    deliver(key);
  });

  // A phone's keyboard types into the hidden input without key names.
  function deliverText(text) {
    for (const character of Array.from(text)) {
      deliver(character === '\n' ? ControlKey * KeyKindStep + 13 : CharacterKey * KeyKindStep + character.codePointAt(0));
    }
  }
  keysInput.addEventListener('beforeinput', (event) => {
    if (!event.cancelable) return;  // composing: taken from the input event instead
    if (event.inputType === 'insertText' && event.data) deliverText(event.data);
    else if (event.inputType === 'deleteContentBackward') deliver(ControlKey * KeyKindStep + 0x7f);
    else if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') deliver(ControlKey * KeyKindStep + 13);
    else return;
    event.preventDefault();
  });
  keysInput.addEventListener('input', () => {
    if (keysInput.value !== '') deliverText(keysInput.value);
    keysInput.value = '';
  });
  // A tap on the screen raises the keyboard; a drag that selects text does not.
  screen.addEventListener('pointerup', () => {
    if (String(window.getSelection()) === '') keysInput.focus({ preventScroll: true });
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

  function offerTranscript() {
    if (transcriptUrl) URL.revokeObjectURL(transcriptUrl);
    transcriptUrl = URL.createObjectURL(transcript);
    transcriptLink.href = transcriptUrl;
  }

  // A failure of the page itself (the program could not load or stopped):
  // its message on the screen below the last text, never a blank page.
  function showFailure(message) {
    if (rows.length === 0) buildScreen();
    let lastText = 0;
    rows.forEach((row, index) => { if (row.textContent.trim() !== '') lastText = index + 1; });
    const row = rows[Math.min(lastText, Rows - 1)];
    const text = String(message).slice(0, Columns);
    row.innerHTML = '<span class="fg7"></span>';
    row.firstChild.textContent = text + ' '.repeat(Columns - text.length);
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
    keysInput.focus({ preventScroll: true });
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
  buildScreen();
  offerTranscript();

  window.Module = {
    page: {
      drawRow(row, html) { rows[row - 1].innerHTML = html; },
      takeKey() { return typedAhead.length > 0 ? typedAhead.shift() : -1; },
      nextKey() {
        if (typedAhead.length > 0) return Promise.resolve(typedAhead.shift());
        return new Promise((resolve) => { resolveKey = resolve; });
      },
      discardKeys() { typedAhead.length = 0; },
      beep,
      resetTranscript() {
        transcript = new Blob([]);
        transcriptSize = 0;
        offerTranscript();
      },
      appendTranscript(bytes) {
        if (transcriptSize + bytes.length > transcriptRoom) return false;
        transcript = new Blob([transcript, bytes]);
        transcriptSize += bytes.length;
        offerTranscript();
        return true;
      },
    },
    onRuntimeInitialized() {
      takeScanCodes();
      startRun();
    },
    onAbort: (what) => showFailure('VOLMI stopped: ' + what),
  };
})();
