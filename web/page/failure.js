'use strict';
// The page's own failures, loaded before its other scripts so that it sees
// any of them fail: a message in plain words on the screen below the last
// text, wrapped at its blanks, never a blank page, and "Reload the page"; the
// error itself goes to the browser's console. Only a reload starts the
// program again: one that never started has nothing to start again, and one
// that stopped may still be waiting inside its runtime. Where no script runs
// at all (each refused, or this one missing), volmi.css shows index.html's
// own message after a while.
(function () {
  const page = window.volmiPage = {};
  // What the page's parts share: whether the program runs, whether the page
  // has failed, whether the program has drawn.
  const state = page.state = { running: false, failed: false, drawnOnce: false };
  page.Rows = 25;
  page.Columns = 80;
  document.documentElement.classList.remove('starting');

  // How long the program may take to start (its scripts loaded and its
  // WebAssembly compiled) before the page says that it could not: far more
  // than a slow phone on a slow connection needs.
  const startDeadline = window.volmiStartDeadline || 45000;

  page.Failures = {
    missing: (name) => `VOLMI could not start: a part of this page (${name}) did not load. ` +
      'Check the connection, then reload the page.',
    stalled: 'VOLMI could not start: this page did not finish loading. Check the connection, then reload the page.',
    browser: 'VOLMI could not start: this browser cannot run it. It needs WebAssembly and ' +
      'DecompressionStream, as browsers have had since 2023.',
    mixed: 'VOLMI could not start: parts of two versions of this page were loaded. Reload the page.',
    stopped: 'VOLMI stopped: something went wrong in this page. The conversation so far is kept: ' +
      "after a reload the previous run's VOLMI.OUT is offered under the screen.",
  };

  function wrapped(text) {
    const lines = [];
    let line = '';
    for (const word of text.split(' ')) {
      if (line && line.length + 1 + word.length > page.Columns) lines.push(line), line = '';
      line = line ? line + ' ' + word : word.slice(0, page.Columns);
    }
    return line ? lines.concat([line]) : lines;
  }

  function plainRow(text) {
    const row = document.createElement('span');
    row.className = 'row';
    const cells = document.createElement('span');
    cells.className = 'fg7';
    cells.textContent = text.padEnd(page.Columns);
    row.appendChild(cells);
    return row;
  }

  page.showFailure = function (message, error) {
    if (error !== undefined) console.error(error);
    if (state.failed) return;
    state.failed = true;
    clearTimeout(watchdog);
    const screen = document.getElementById('screen');
    const rows = Array.from(screen.children);
    while (rows.length < page.Rows) rows.push(screen.appendChild(plainRow('')));
    let lastText = 0;
    rows.forEach((row, index) => { if (row.textContent.trim() !== '') lastText = index + 1; });
    if (!state.drawnOnce) lastText = 0;  // in place of the loading text
    const lines = wrapped(message);
    const first = Math.min(lastText, page.Rows - lines.length);
    lines.forEach((text, index) => screen.replaceChild(plainRow(text), rows[first + index]));
    if (page.speak) page.speak(message);
    else document.getElementById('spoken').textContent = message;
    state.running = false;
    document.getElementById('ended-text').textContent = state.drawnOnce ? 'VOLMI has stopped.' : 'VOLMI could not start.';
    document.getElementById('again').textContent = 'Reload the page';
    document.getElementById('ended').hidden = false;
  };

  const watchdog = setTimeout(() => page.showFailure(page.Failures.stalled), startDeadline);
  page.started = () => clearTimeout(watchdog);

  // Taken in the capture phase, so that a script that fails to load is seen too.
  window.addEventListener('error', (event) => {
    if (event instanceof ErrorEvent) page.showFailure(page.Failures.stopped, event.error || event.message);
    else if (event.target instanceof HTMLScriptElement) page.showFailure(page.Failures.missing(event.target.getAttribute('src')));
  }, true);
  document.getElementById('again').addEventListener('click', () => {
    if (state.failed) location.reload();
  });
})();
