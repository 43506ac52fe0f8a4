'use strict';
// The keys, as the program takes them: a keyboard's, and a phone's keyboard's
// or an input method's, typed into the hidden input; and where the focus
// goes, so that they reach it. Keys typed before the program asks for one
// wait in order.
(function () {
  const page = window.volmiPage;
  const state = page.state;
  const keysInput = document.getElementById('keys');
  const typedAhead = [];
  let resolveKey = null;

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
    for (const entry of window.Module.ccall('volmi_scan_codes', 'string', [], []).split(' ')) {
      const [name, code] = entry.split('=');
      if (!browserKeys.includes(name)) scanCodes[name] = Number(code);
    }
  }
  // Ctrl+C is the break; Ctrl+U erases the line; Ctrl+H is Backspace. The
  // other Ctrl keys stay with the browser.
  const ctrlLetters = 'CUH';

  // The next key typed, -1 when none waits; and as a promise, for the
  // program's wait.
  page.takeKey = () => (typedAhead.length > 0 ? typedAhead.shift() : -1);
  page.nextKey = function () {
    if (typedAhead.length > 0) return Promise.resolve(typedAhead.shift());
    return new Promise((resolve) => { resolveKey = resolve; });
  };
  page.discardKeys = () => { typedAhead.length = 0; };
  page.resetKeys = function () {
    typedAhead.length = 0;
    resolveKey = null;
  };
  page.takeScanCodes = takeScanCodes;

  function deliver(key) {
    if (!state.running) return;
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
    if (!state.running || keepsItsKeys(event.target)) return;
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
  page.showLine = function (text, cursor) {
    lineShown = cursor < 0 ? '' : text;
    lineCursor = cursor;
    fillInput();
  };
  // Text typed or pasted, its accents composed first (NFC): a letter and a
  // combining accent after it (e and U+0301) become the one character that
  // code page 437 may have (é). Returns the count of characters delivered.
  function deliverText(text) {
    const characters = Array.from(text.normalize('NFC'));
    for (const character of characters) {
      deliver(character === '\n' || character === '\r' ? Enter : CharacterKey * KeyKindStep + character.codePointAt(0));
    }
    return characters.length;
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
    cursor += deliverText(inserted);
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
    if (lineCursor < 0 && state.running) {
      deliverText(characters.slice(takenFromComposition).join(''));
      takenFromComposition = Math.max(takenFromComposition, characters.length);
    } else {
      page.showComposed(event.data);
    }
  });
  keysInput.addEventListener('compositionend', () => {
    composing = false;
    page.showComposed('');
    if (takenFromComposition > 0) fillInput();
    else takeInputText();
  });
  keysInput.addEventListener('focus', fillInput);

  // A tap or a click anywhere on the page raises a phone's keyboard: the
  // focus goes to the hidden input on the click, after the mouse events that
  // a browser makes of a tap (their mousedown would take the focus away
  // again), and a tap keeps it there. A drag that selects text does not.
  const focusKeys = page.focusKeys = function () {
    if (document.activeElement !== keysInput) keysInput.focus({ preventScroll: true });
  };
  document.addEventListener('mousedown', (event) => {
    const fromTouch = event.sourceCapabilities && event.sourceCapabilities.firesTouchEvents;
    if (fromTouch && document.activeElement === keysInput && !keepsItsKeys(event.target)) event.preventDefault();
  });
  // After a link's or a button's use, and after a click that does not
  // select, the input has the focus again; a selection keeps it until the
  // next key (above).
  document.addEventListener('click', (event) => {
    if (selectedText() && !keepsItsKeys(event.target)) return;
    if (state.running || !keepsItsKeys(event.target)) focusKeys();
  });

})();
