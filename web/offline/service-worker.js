// The site's service worker: offline first. A build is a version, named by a digest of its
// files, and each version is kept whole in a cache of its own (numdemo-<version>). Every page
// of the site is answered from the kept files at once, whatever the network does; the network
// is asked only for what no version keeps.
//
// One page load sees one version: a page's document and every file it asks for later come from
// the version that answered its document, even when a newer one has been kept since. So a new
// version is switched in as a whole: this worker is installed beside the old one, fetches every
// file of its build, checks each against the digest the build wrote down (a file of another
// build, as a half-finished copy to the server gives, fails the install) and only then takes
// over, for the documents opened from then on. The pages still open on the old version keep
// its files until they are closed; they hear of the new one and offer to load it.
//
// The browser looks for a new sw.js at every page opened, in the background; a server that
// hangs delays nothing here.
const version = 'numdemo:version';
const files = ['numdemo:files']; // [path, SHA-256 of its content in hex]
const cachePrefix = 'numdemo-';
const cacheName = `${cachePrefix}${version}`;
// The last entry written into a version's cache: without it the cache is not a whole version.
const wholeMark = '.numdemo/whole';
// Which version each open page was answered from, kept across the worker's restarts.
const clientsCache = 'numdemo:clients';

const scopeUrl = (path) => new URL(path, self.registration.scope).href;
const clientKey = (id) => scopeUrl(`.numdemo/client/${encodeURIComponent(id)}`);

async function digest(buffer) {
  const bytes = new Uint8Array(await crypto.subtle.digest('SHA-256', buffer));
  return [...bytes].map((byte) => byte.toString(16).padStart(2, '0')).join('');
}

// Fetches every file of this build past the browser's HTTP cache and keeps them, all or none.
async function keepVersion() {
  const fetched = await Promise.all(
    files.map(async ([path, expected]) => {
      const response = await fetch(new Request(path, { cache: 'no-store' }));
      if (!response.ok) throw new Error(`${path}: ${response.status}`);
      const body = await response.arrayBuffer();
      if ((await digest(body)) !== expected) throw new Error(`${path} is not the file of this version`);
      // Made anew, so that a redirect on the way (./ to index.html on some hosts) is not kept:
      // a browser refuses a redirected answer for a page's document.
      const { status, statusText, headers } = response;
      return [path, new Response(body, { status, statusText, headers })];
    }),
  );
  await caches.delete(cacheName); // what an earlier, broken-off install left
  const cache = await caches.open(cacheName);
  try {
    await Promise.all(fetched.map(([path, response]) => cache.put(scopeUrl(path), response)));
    await cache.put(scopeUrl(wholeMark), new Response(version));
  } catch (error) {
    await caches.delete(cacheName);
    throw error;
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil(keepVersion().then(() => self.skipWaiting()));
});

// Each page's version: in memory while this worker runs, and in clientsCache for the next,
// with the time it was written.
const versionOfClient = new Map();
// A page whose document has just been answered may not be among the open pages yet.
const newPageGrace = 60 * 1000;

async function rememberClient(id, kept) {
  if (!id) return;
  versionOfClient.set(id, kept);
  const record = await caches.open(clientsCache);
  await record.put(clientKey(id), new Response(JSON.stringify({ version: kept, at: Date.now() })));
}

// The version of the page with this id; a page this worker has no record of (one opened before
// any version was kept) is on the newest.
async function clientVersion(id) {
  if (!id) return version;
  if (!versionOfClient.has(id)) {
    const kept = await (await caches.open(clientsCache)).match(clientKey(id));
    versionOfClient.set(id, kept ? (await kept.json()).version : version);
  }
  return versionOfClient.get(id);
}

const isWhole = async (name) => Boolean(await caches.match(scopeUrl(wholeMark), { cacheName: name }));

// Removes every version that neither this worker nor an open page uses, and the records of
// pages that are closed.
async function removeUnused() {
  const open = new Set((await self.clients.matchAll({ includeUncontrolled: true, type: 'all' })).map((client) => client.id));
  const record = await caches.open(clientsCache);
  const used = new Set([version]);
  for (const request of await record.keys()) {
    const id = decodeURIComponent(request.url.slice(clientKey('').length));
    const { version: kept, at } = await (await record.match(request)).json();
    if (open.has(id) || Date.now() - at < newPageGrace) {
      used.add(kept);
    } else {
      versionOfClient.delete(id);
      await record.delete(request);
    }
  }
  for (const name of await caches.keys()) {
    if (name.startsWith(cachePrefix) && !used.has(name.slice(cachePrefix.length))) await caches.delete(name);
  }
}

// Tells every open page which version is now the newest kept one.
async function announce() {
  for (const client of await self.clients.matchAll({ type: 'window' })) {
    client.postMessage({ type: 'numdemo-version', newest: version });
  }
}

self.addEventListener('activate', (event) => {
  event.waitUntil(
    removeUnused()
      .then(() => self.clients.claim())
      .then(announce),
  );
});

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(answer(event));
});

async function answer(event) {
  const { request } = event;
  const navigation = request.mode === 'navigate';
  // A document is answered from the newest version; it keeps that version for its files.
  const kept = navigation ? version : await clientVersion(event.clientId);
  // An older version's files are there while a page uses it; only if the browser has dropped
  // them (short of storage) does the page get the newest.
  const name = kept === version || (await caches.has(`${cachePrefix}${kept}`)) ? `${cachePrefix}${kept}` : cacheName;
  const found = await caches.match(request, { cacheName: name, ignoreSearch: true });
  if (navigation && found) {
    // Written before the answer, so that a version taking over meanwhile sees the page.
    await rememberClient(event.resultingClientId, version).catch(() => {});
    event.waitUntil(removeUnused().catch(() => {}));
  }
  return found ?? fetch(request);
}

// A page asks which version it runs and whether that is kept whole; the answer names the
// newest kept version too.
self.addEventListener('message', (event) => {
  if (event.data?.type !== 'numdemo-version?' || !event.source) return;
  event.waitUntil(
    (async () => {
      const mine = await clientVersion(event.source.id);
      const whole = await isWhole(`${cachePrefix}${mine}`);
      event.source.postMessage({ type: 'numdemo-version', version: mine, whole, newest: version });
    })(),
  );
});
