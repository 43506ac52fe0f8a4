'use strict';
// Served over http(s), the page can be installed and starts offline once it
// has been opened (sw.js, which takes a new build from the network); from
// file:// it needs neither. A page that may not have a service worker (a
// sandboxed one: reading navigator.serviceWorker throws there) goes on without.
(function () {
  if (location.protocol !== 'https:' && location.protocol !== 'http:') return;
  const manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = 'volmi.webmanifest';
  document.head.appendChild(manifest);
  try {
    const workers = navigator.serviceWorker;
    if (workers) workers.register(workerScript(), { updateViaCache: 'none' }).catch(() => {});
  } catch (error) {
    // no service worker here: the page works online only
  }

  // Under a policy that requires Trusted Types, the worker's address is
  // given as one (a policy that vouches for sw.js alone), where the policy
  // lets the page make it.
  function workerScript() {
    try {
      if (window.trustedTypes) {
        return trustedTypes.createPolicy('volmi', { createScriptURL: (url) => (url === 'sw.js' ? url : '') })
          .createScriptURL('sw.js');
      }
    } catch (error) {
      // no policy of the page's own allowed: the plain address
    }
    return 'sw.js';
  }
})();
