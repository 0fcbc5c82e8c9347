// The files that let the site work without a network and be installed: the web app manifest
// with its icon, and the service worker sw.js with the list of every file of the built site,
// each with the SHA-256 of its content, and a version made from all of them. Written after
// everything else of the site.
import { createHash } from 'node:crypto';
import { copyFile, readFile, readdir, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { germanCountCapitalised } from '../src/number-words.js';

const offlineDir = path.join(path.dirname(path.dirname(fileURLToPath(import.meta.url))), 'offline');

export const manifestFile = 'manifest.webmanifest';
export const serviceWorkerFile = 'sw.js';

// What each page of the site puts in its head for them.
export const offlineLinks = [`<link rel="manifest" href="${manifestFile}">`];

async function filesBelow(dir, prefix = '') {
  const found = [];
  for (const entry of await readdir(dir, { withFileTypes: true })) {
    const name = `${prefix}${entry.name}`;
    if (entry.isDirectory()) found.push(...(await filesBelow(path.join(dir, entry.name), `${name}/`)));
    else if (entry.isFile()) found.push(name);
  }
  return found;
}

const sha256 = (data) => createHash('sha256').update(data).digest('hex');

// programCount: how many programs the manifest's description counts.
export async function writeOfflineFiles(site, { programCount }) {
  const manifest = await readFile(path.join(offlineDir, 'manifest.webmanifest'), 'utf8');
  if (!manifest.includes('numdemo:program-count')) {
    throw new Error('offline/manifest.webmanifest has no place for numdemo:program-count');
  }
  await writeFile(
    path.join(site, manifestFile),
    manifest.replace('numdemo:program-count', () => germanCountCapitalised(programCount)),
  );
  await copyFile(path.join(offlineDir, 'icon.svg'), path.join(site, 'icon.svg'));
  const files = (await filesBelow(site)).filter((file) => file !== serviceWorkerFile).sort();
  const hash = createHash('sha256');
  const list = [];
  for (const file of files) {
    const data = await readFile(path.join(site, file));
    hash.update(`${file}\0`);
    hash.update(data);
    list.push([file, sha256(data)]);
    // The address of the folder itself answers with its index.html.
    if (file === 'index.html') list.unshift(['./', sha256(data)]);
  }
  // The worker's own code counts too: a new worker is a new version, kept beside the old one.
  const template = await readFile(path.join(offlineDir, 'service-worker.js'), 'utf8');
  hash.update(template);
  const version = hash.digest('hex').slice(0, 16);
  for (const place of ["'numdemo:version'", "['numdemo:files']"]) {
    if (!template.includes(place)) throw new Error(`offline/service-worker.js has no place for ${place}`);
  }
  const worker = template
    .replace("'numdemo:version'", () => JSON.stringify(version))
    .replace("['numdemo:files']", () => JSON.stringify(list));
  await writeFile(path.join(site, serviceWorkerFile), worker);
  return { version, files: list.map(([file]) => file) };
}
