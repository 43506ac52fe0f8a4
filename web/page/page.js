'use strict';
// The page around the WebAssembly program (volmi.js, its code in
// volmi-program.js), put together from the page's parts (failure.js,
// screen.js, keys.js, beep.js, transcript_store.js, offline.js): the program
// calls Module.page; nothing here runs while the program waits for a key.
// Each run starts on the title and ends with "Start again".
(function () {
  const page = window.volmiPage;
  const state = page.state;
  const ended = document.getElementById('ended');
  const endedText = document.getElementById('ended-text');
  const again = document.getElementById('again');

  function commandLine() {
    const query = location.search.slice(1);
    try {
      return decodeURIComponent(query.replace(/\+/g, ' '));
    } catch (error) {
      return query;
    }
  }

  async function startRun() {
    if (state.failed) return;
    ended.hidden = true;
    page.resetKeys();
    page.buildScreen();
    state.running = true;
    page.focusKeys();
    let status;
    try {
      status = await window.Module.ccall('volmi_run', 'number', ['string'], [commandLine()], { async: true });
    } catch (error) {
      page.showFailure(page.Failures.stopped, error);
      return;
    }
    state.running = false;
    document.body.dataset.status = String(status);
    endedText.textContent = 'The program has ended.';
    again.textContent = 'Start again';
    ended.hidden = false;
    again.focus({ preventScroll: true });
  }

  again.addEventListener('click', () => {
    if (!state.failed) startRun();
  });
  // The transcript is kept, but the conversation itself would be lost.
  window.addEventListener('beforeunload', (event) => {
    if (!state.running) return;
    event.preventDefault();
    event.returnValue = '';
  });
  page.buildScreen();

  // What the program needs of the browser, asked before emscripten's loader
  // runs (which would stop with an error of its own): a browser with
  // WebAssembly turned off (a hardened mode, a setting) cannot run it.
  const canRun = typeof WebAssembly === 'object' && typeof WebAssembly.instantiate === 'function' &&
    typeof DecompressionStream === 'function';
  if (!canRun) page.showFailure(page.Failures.browser);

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

  // The program's code and its loader come from one build; a LinkError
  // says they did not (an HTTP cache that kept one of them).
  function instantiateFailed(error) {
    page.showFailure(error instanceof WebAssembly.LinkError ? page.Failures.mixed : page.Failures.browser, error);
  }

  window.Module = {
    page: {
      drawRow: page.drawRow,
      takeKey() {
        page.followCursor();
        return page.takeKey();
      },
      nextKey() {
        page.followCursor();
        return page.nextKey();
      },
      discardKeys: page.discardKeys,
      beep: page.beep,
      speak: page.speak,
      showLine: page.showLine,
      resetTranscript: page.resetTranscript,
      appendTranscript: page.appendTranscript,
    },
    instantiateWasm(imports, receive) {
      if (!canRun) return {};
      const bytes = programBytes();
      if (bytes === null) {
        page.showFailure(page.Failures.missing('volmi-program.js'));
        return {};
      }
      bytes.then((wasm) => WebAssembly.instantiate(wasm, imports))
        .then((result) => receive(result.instance), instantiateFailed);
      return {};
    },
    onRuntimeInitialized() {
      page.started();
      page.takeScanCodes();
      page.storageReady.then(startRun);
    },
    onAbort: (what) => page.showFailure(canRun ? page.Failures.stopped : page.Failures.browser, what),
  };
})();
