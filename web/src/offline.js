// Use without a network: a page of the site that names the web app manifest registers the
// site's service worker (sw.js beside the page, offline/service-worker.js), which keeps every
// file of the site once the page has been visited and answers every page from the kept files.
// The page learns from the worker which version it runs and whether that is kept whole, and
// says so after the version line (.offline-state); when a newer version has been kept, a quiet
// notice offers to load it. The single file has no manifest and needs no worker.
//
// The worker fetches the whole site, so it is registered after the page has loaded, not beside
// the first screen.
const states = {
  single: ' · Einzeldatei, läuft ohne Netz',
  none: ' · ohne Offline-Betrieb (nur über https oder von diesem Rechner)',
  keeping: ' · wird für den Betrieb ohne Netz gespeichert …',
  kept: ' · offline bereit',
  failed: ' · nicht offline gespeichert',
};

function tellState(state) {
  for (const place of document.querySelectorAll('.offline-state')) place.textContent = states[state];
}

// The notice of a new version: a live region from the start, so that its offer is heard.
let notice = null;
function prepareNotice() {
  notice = document.createElement('div');
  notice.className = 'update-notice no-print';
  notice.setAttribute('role', 'status');
  document.body.append(notice);
}

function offerNewVersion() {
  if (!notice || notice.firstChild) return;
  const button = document.createElement('button');
  button.type = 'button';
  button.textContent = 'Neue Version – neu laden';
  button.addEventListener('click', () => location.reload());
  notice.append(button);
}

// A page left open for hours (an installed window, a tablet put away) looks again when it is
// shown again; a page just opened has had the browser look already.
const lookAgainAfter = 60 * 60 * 1000;

export function registerOffline() {
  if (!document.querySelector('link[rel="manifest"]')) {
    tellState('single');
    return;
  }
  if (!('serviceWorker' in navigator) || !/^https?:$/.test(location.protocol)) {
    tellState('none');
    return;
  }
  prepareNotice();
  const workers = navigator.serviceWorker;
  let mine = null; // the version this page runs, once the worker has said it
  const ask = () => workers.controller?.postMessage({ type: 'numdemo-version?' });
  workers.addEventListener('message', ({ data }) => {
    if (data?.type !== 'numdemo-version') return;
    if (data.version !== undefined) {
      mine = data.version;
      tellState(data.whole ? 'kept' : 'keeping');
    } else if (mine === null) {
      ask();
      return;
    }
    if (data.newest !== mine) offerNewVersion();
  });
  workers.addEventListener('controllerchange', ask);
  workers.startMessages();
  tellState('keeping');
  ask();

  let lookedAt = Date.now();
  const register = () =>
    workers
      .register('sw.js')
      .then((registration) => {
        const installing = registration.installing;
        installing?.addEventListener('statechange', () => {
          if (installing.state === 'redundant' && !workers.controller) tellState('failed');
        });
        document.addEventListener('visibilitychange', () => {
          if (document.visibilityState !== 'visible' || Date.now() - lookedAt < lookAgainAfter) return;
          lookedAt = Date.now();
          registration.update().catch(() => {});
        });
      })
      .catch((error) => {
        tellState('failed');
        console.warn(`numdemo: ohne Offline-Betrieb (${error?.message ?? error})`);
      });
  if (document.readyState === 'complete') register();
  else window.addEventListener('load', register, { once: true });
}
