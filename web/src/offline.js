// Use without a network: a page of the site that names the web app manifest registers the
// site's service worker (sw.js beside the page), which keeps every file of the site once the
// page has been visited. The single file has no manifest and needs none. The worker fetches
// the whole site, so it starts after the page has loaded, not beside the first screen.
export function registerOffline() {
  if (!('serviceWorker' in navigator) || !/^https?:$/.test(location.protocol)) return;
  if (!document.querySelector('link[rel="manifest"]')) return;
  const register = () =>
    navigator.serviceWorker.register('sw.js').catch((error) => {
      console.warn(`numdemo: ohne Offline-Betrieb (${error?.message ?? error})`);
    });
  if (document.readyState === 'complete') register();
  else window.addEventListener('load', register, { once: true });
}
