// Use without a network: a page of the site that names the web app manifest registers the
// site's service worker (sw.js beside the page), which keeps every file of the site once the
// page has been visited. The single file has no manifest and needs none.
export function registerOffline() {
  if (!('serviceWorker' in navigator) || !/^https?:$/.test(location.protocol)) return;
  if (!document.querySelector('link[rel="manifest"]')) return;
  navigator.serviceWorker.register('sw.js').catch((error) => {
    console.warn(`numdemo: ohne Offline-Betrieb (${error?.message ?? error})`);
  });
}
