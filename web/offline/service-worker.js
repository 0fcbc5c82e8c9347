// The site's service worker: it keeps every file of the site, so that a site visited once
// works without a network. The build fills in the list of files and a version made from their
// contents; a new build is a new version, installed beside the old one, which it then removes.
//
// Each request goes to the network first, so that a site on a server is always the newest, and
// each answer is kept; without a network, or when the network has not answered within a few
// seconds (a school's overloaded network), the kept copy answers.
const version = 'numdemo:version';
const files = ['numdemo:files'];
const cacheName = `numdemo-${version}`;
const patience = 4000; // milliseconds to wait for the network while a kept copy is there

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(cacheName)
      .then((cache) => cache.addAll(files.map((file) => new Request(file, { cache: 'reload' }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith('numdemo-') && name !== cacheName).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(answer(request));
});

async function answer(request) {
  const cache = await caches.open(cacheName);
  const kept = await cache.match(request, { ignoreSearch: true });
  const fromNetwork = fetch(request).then((response) => {
    if (response.status === 200 && response.type === 'basic') cache.put(request, response.clone()).catch(() => {});
    return response;
  });
  if (!kept) return fromNetwork;
  fromNetwork.catch(() => {}); // offline: the kept copy answers below
  let timer;
  const late = new Promise((resolve) => {
    timer = setTimeout(() => resolve(kept), patience);
  });
  try {
    return await Promise.race([fromNetwork, late]);
  } catch {
    return kept;
  } finally {
    clearTimeout(timer);
  }
}
