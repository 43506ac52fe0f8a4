'use strict';
// VOLMI.OUT in memory, as a Blob the link offers, and in localStorage as it
// grows, each tab's runs apart:
//   "volmi.tab.<tab>"  the tab's runs: the one being written ("current")
//                      and the one before ("previous"), whose transcript
//                      the second link offers
//   "volmi.<run>"      the count of the run's writes, ten digits, then "."
//                      or "!" when the storage filled up before the run's
//                      end: of one length either way, so that the mark goes
//                      in even when the storage is full
//   "volmi.<run>.<n>"  each write, its bytes as a string of char codes 0-255
// The tab's own id is kept in sessionStorage ("volmi.tab"), which a reload
// keeps and another tab does not have, so that after a reload a tab offers
// its own previous run and no other's. A tab duplicated with its
// sessionStorage has the id of another open page, and takes one of its own:
// each open page holds a Web Lock named after its tab, or, without Web Locks
// (an insecure origin), names itself in its tab's record while it is shown
// and answers through the storage ("volmi.ask", "volmi.here": each page
// hears the others' writes as storage events) when asked whether it is
// still there.
// A tab's runs that no open page holds are a closed tab's, which nothing can
// reach any more, and go at the next load, with any run that no tab names
// (without Web Locks, once they are a day old).
(function () {
  const page = window.volmiPage;
  // The room the page gives VOLMI.OUT; past it, a write fails as on a full disk.
  const transcriptRoom = window.volmiTranscriptRoom || 16 * 1024 * 1024;
  const transcriptLink = document.getElementById('transcript');
  const previousLink = document.getElementById('previous');
  const forgetButton = document.getElementById('forget');
  const unkeptNote = document.getElementById('unkept');

  const TabPrefix = 'volmi.tab.';
  const KeptWithoutLocks = 24 * 60 * 60 * 1000;
  const AnswerWait = 1000;  // ms a page without Web Locks waits to hear whether its tab's page is still open
  const transcript = { blob: new Blob([]), size: 0, url: null };

  // Each probe guarded: a sandboxed page (an iframe's sandbox, a sandbox
  // policy) throws on the first touch of its storage or its service worker.
  function storageOf(name) {
    try {
      const storage = window[name];
      storage.getItem(TabPrefix);
      return storage;
    } catch (error) {
      return null;  // storage refused (a privacy setting, a sandbox): kept in memory only
    }
  }
  function probe(get) {
    try {
      return get() || null;
    } catch (error) {
      return null;
    }
  }
  const store = storageOf('localStorage');
  const session = storageOf('sessionStorage');
  const locks = probe(() => navigator.locks);
  const pageId = newId();  // this page's own, apart from its tab's
  let tab = null;
  let runs = { current: null, previous: null };
  let keeping = true;  // false once this run is forgotten: its writes are not kept
  let storedWrites = 0;
  let storeFull = false;
  let shown = true;  // false while the page is hidden in the back/forward cache
  let releaseLock = null;

  function newId() {
    return Array.from(crypto.getRandomValues(new Uint8Array(8)), (b) => b.toString(16).padStart(2, '0')).join('');
  }
  function countRecord(count, cut) { return String(count).padStart(10, '0') + (cut ? '!' : '.'); }

  // What the page says when the storage keeps none or only part of the run.
  function noteUnkept() {
    unkeptNote.textContent = !store ? 'This conversation is not kept in this browser: its storage is closed to this page.'
      : storedWrites === 0 ? 'This conversation is not kept in this browser: its storage is full.'
        : 'This conversation is kept in this browser only in part: its storage is full.';
    unkeptNote.hidden = false;
  }
  function storeSet(key, value) {
    if (!store || storeFull) return false;
    try {
      store.setItem(key, value);
      return true;
    } catch (error) {
      storeFull = true;
      if (runs.current) {
        try { store.setItem('volmi.' + runs.current, countRecord(storedWrites, true)); } catch (ignored) { /* never there */ }
      }
      if (keeping) noteUnkept();
      return false;
    }
  }
  function tabRecord() {
    const record = { current: runs.current, previous: runs.previous, at: Date.now() };
    if (!locks && shown) record.page = pageId;
    return JSON.stringify(record);
  }
  function saveRuns() {
    if (tab) storeSet(TabPrefix + tab, tabRecord());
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

  // Holds the tab's lock while the page is shown; true once held, false when
  // another page holds it already.
  function holdLock(id) {
    return new Promise((held) => {
      locks.request(TabPrefix + id, { ifAvailable: true }, (lock) => {
        held(lock !== null);
        return lock && new Promise((release) => { releaseLock = release; });
      }).catch(() => held(false));
    });
  }
  // The tabs whose pages are open, by their locks; null without Web Locks.
  async function openTabs() {
    if (!locks) return null;
    const state = await locks.query();
    return new Set(state.held.map((lock) => lock.name).filter((name) => name.startsWith(TabPrefix))
      .map((name) => name.slice(TabPrefix.length)));
  }
  // Without Web Locks: whether the page that the tab's record names is still
  // open (it answers at once), or went without a word (a crash).
  function heard(event, key) {
    if (event.key !== key || !event.newValue) return null;
    try { return JSON.parse(event.newValue); } catch (error) { return null; }
  }
  function stillOpen(id) {
    return new Promise((answered) => {
      const done = (open) => {
        window.removeEventListener('storage', listen);
        clearTimeout(timer);
        store.removeItem('volmi.ask');
        answered(open);
      };
      const listen = (event) => {
        const answer = heard(event, 'volmi.here');
        if (answer && answer.tab === id && answer.to === pageId) done(true);
      };
      const timer = setTimeout(() => done(false), AnswerWait);
      window.addEventListener('storage', listen);
      try {
        store.setItem('volmi.ask', JSON.stringify({ tab: id, from: pageId }));
      } catch (error) {
        done(true);  // the storage full: no asking, so the id is not shared on a guess
      }
    });
  }
  if (store && !locks) {
    window.addEventListener('storage', (event) => {
      const question = heard(event, 'volmi.ask');
      if (!question || question.tab !== tab || !shown) return;
      try {
        store.setItem('volmi.here', JSON.stringify({ tab, to: question.from }));
        store.removeItem('volmi.here');
      } catch (error) { /* full: the asker waits and then keeps the id */ }
    });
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

  // Whether another open page has this tab's id (a duplicated tab).
  async function takenElsewhere(id) {
    if (locks) return !(await holdLock(id));
    const saved = JSON.parse(store.getItem(TabPrefix + id) || 'null');
    return Boolean(saved && saved.page && saved.page !== pageId && await stillOpen(id));
  }

  // The tab's run that was being written when the page was last closed or
  // reloaded is its previous run.
  page.storageReady = (async () => {
    if (!store) return;
    try {
      tab = (session && session.getItem('volmi.tab')) || newId();
      if (await takenElsewhere(tab)) {
        tab = newId();
        if (locks) await holdLock(tab);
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

  // Hidden in the back/forward cache, the page lets its tab go (its lock,
  // or its name in the tab's record), so that the browser may keep it there
  // with the run under way; shown again, it takes the tab back. Firefox
  // keeps no page that holds a Web Lock as it is left, and decides before
  // pagehide: the lock goes as the page is about to be left, and comes back
  // with the next key or touch when the page stays (the leaving cancelled).
  function letLockGo() {
    if (releaseLock) releaseLock();
    releaseLock = null;
  }
  function takeLockBack() {
    if (locks && tab && shown && !releaseLock) holdLock(tab);
  }
  window.addEventListener('beforeunload', letLockGo);
  document.addEventListener('keydown', takeLockBack, true);
  document.addEventListener('pointerdown', takeLockBack, true);
  window.addEventListener('pagehide', () => {
    shown = false;
    letLockGo();
    // Written even when the storage is full: the record only grows shorter.
    if (!locks && store && tab) try { store.setItem(TabPrefix + tab, tabRecord()); } catch (error) { /* full */ }
  });
  window.addEventListener('pageshow', (event) => {
    if (!event.persisted || !tab) return;
    shown = true;
    if (locks) takeLockBack();
    else saveRuns();
  });

  // "Forget this conversation": what this tab keeps goes from the storage,
  // and the run under way is not kept from now on (its VOLMI.OUT link still
  // offers it while the page is open); a new run is kept again.
  async function forget() {
    forgetRun(runs.current);
    forgetRun(runs.previous);
    if (store && tab) store.removeItem(TabPrefix + tab);
    runs.previous = null;
    keeping = false;
    unkeptNote.hidden = true;
    if (previousLink.href.startsWith('blob:')) URL.revokeObjectURL(previousLink.href);
    previousLink.removeAttribute('href');
    previousLink.hidden = true;
    if (store) {
      await page.storageReady;
      clearUnreachable(await openTabs());
    }
    document.body.dataset.forgotten = String(Number(document.body.dataset.forgotten || 0) + 1);
  }
  forgetButton.addEventListener('click', () => { forget(); });

  page.resetTranscript = function () {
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
    unkeptNote.hidden = true;
    if (!store) noteUnkept();
    saveRuns();
    storeSet('volmi.' + runs.current, countRecord(0, false));
    transcript.blob = new Blob([]);
    transcript.size = 0;
    offer(transcriptLink, transcript.blob);
  };

  page.appendTranscript = function (bytes) {
    if (transcript.size + bytes.length > transcriptRoom) return false;
    transcript.blob = new Blob([transcript.blob, bytes]);
    transcript.size += bytes.length;
    offer(transcriptLink, transcript.blob);
    if (keeping && storeSet('volmi.' + runs.current + '.' + storedWrites, asCharCodes(bytes))) {
      ++storedWrites;
      storeSet('volmi.' + runs.current, countRecord(storedWrites, false));
    }
    return true;
  };

  offer(transcriptLink, transcript.blob);
})();
