'use strict';
// The screen's 25 rows of 80 cells, as the program draws them; the pan that
// keeps the cursor in view on a narrow window; what is composed at the
// cursor; and what a screen reader is told.
(function () {
  const page = window.volmiPage;
  const state = page.state;
  const view = document.getElementById('view');
  const screen = document.getElementById('screen');
  const composedView = document.getElementById('composed');
  const replyView = document.getElementById('reply');
  const spoken = document.getElementById('spoken');
  let rows = [];
  let drawnSinceFollow = false;
  let spokenAgain = false;

  function span(className, text) {
    const cells = document.createElement('span');
    cells.className = className;
    cells.textContent = text;
    return cells;
  }

  page.buildScreen = function () {
    screen.textContent = '';
    rows = [];
    for (let i = 0; i < page.Rows; ++i) {
      const row = document.createElement('span');
      row.className = 'row';
      row.appendChild(span('fg7', (i === 0 && !state.drawnOnce ? 'Loading VOLMI...' : '').padEnd(page.Columns)));
      screen.appendChild(row);
      rows.push(row);
    }
  };

  // A row as the program writes it: spans of one colour each
  // (<span class="fgN">, "fgN cursor" for the cursor's cell), their text with
  // &, < and > escaped. Made into elements here, never through innerHTML,
  // which a page under Trusted Types may not use.
  const Entities = { '&amp;': '&', '&lt;': '<', '&gt;': '>', '&quot;': '"' };
  const Spans = /<span class="([^"]*)">([^<]*)<\/span>/g;
  page.drawRow = function (number, html) {
    state.drawnOnce = true;
    drawnSinceFollow = true;
    const row = rows[number - 1];
    const cells = [];
    for (const [, className, text] of html.matchAll(Spans)) {
      cells.push(span(className, text.replace(/&(amp|lt|gt|quot);/g, (entity) => Entities[entity])));
    }
    row.replaceChildren(...cells);
  };

  // A screen wider than the window (a phone held upright) is panned so that
  // the cursor stays in view, a few cells from either edge, as a text field
  // follows its caret; without a cursor the left edge shows, where every
  // prompt starts.
  page.followCursor = function () {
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
  };

  // Whether the screen is wider than the window; then the last text said is
  // shown wrapped below it too (#reply), so that it can be read without panning.
  function notePanned() {
    const panned = view.scrollWidth > view.clientWidth + 1;
    document.body.classList.toggle('panned', panned);
    return panned;
  }
  window.addEventListener('resize', notePanned);

  // The text being composed, over the screen from the cursor's cell on, in
  // the cursor's colour, underlined as input methods show it.
  page.showComposed = function (text) {
    const cursor = screen.querySelector('.cursor');
    composedView.hidden = !text || !cursor;
    if (composedView.hidden) return;
    const cell = cursor.getBoundingClientRect();
    const shown = view.getBoundingClientRect();
    composedView.textContent = text;
    composedView.style.left = (cell.left - shown.left + view.scrollLeft) + 'px';
    composedView.style.top = (cell.top - shown.top + view.scrollTop) + 'px';
    composedView.style.color = getComputedStyle(cursor).color;
  };

  // The polite live region: the program's new text once per screen. The
  // same text twice (a question asked again) differs by a trailing blank, so
  // that it is said again.
  page.speak = function (text) {
    spokenAgain = !spokenAgain;
    spoken.textContent = spokenAgain ? text : text + '\u00a0';
    replyView.textContent = text;
  };
})();
