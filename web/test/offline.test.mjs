// The site on a bad network, in headless Chromium: after one visit the service worker keeps
// every file, and every page starts from them at once, so that with the server hanging, or gone
// and the browser offline, a program gives its result and a Werkstatt page its first view; the
// start page says "offline bereit". After an update on the server an open page keeps its version
// to the end, offers the new one, and a page opened afterwards gets the new one whole. The site
// can be installed; the single file has no service worker.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { existsSync } from 'node:fs';
import { cp, mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { chromium } from 'playwright-core';
import { startBadNetwork } from './support/bad-network.mjs';
import { findChromium, launchBrowser, waitFor, waitForEnd, waitForText } from './support/browser.mjs';
import { makeFakeBuild, realBuildDir } from './support/fake-build.mjs';

const site = path.join(realBuildDir, 'site');
const built = existsSync(path.join(site, 'sw.js'));
// CI always builds the site first: there a missing build is a failure, not a skip.
const skip = !built && !process.env.CI ? 'build-web/site is not built (scripts/web --build-only)' : false;

let browser;

before(async () => {
  if (skip) return;
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
});

// The files the worker keeps, as the build wrote them into sw.js: [path, SHA-256].
async function keptList(dir) {
  return JSON.parse(/const files = (\[.*?\]);/.exec(await readFile(path.join(dir, 'sw.js'), 'utf8'))[1]);
}

const offlineReady = (page) =>
  page.waitForFunction(() => document.querySelector('.offline-state')?.textContent === ' · offline bereit', null, { timeout: 20000 });

// One visit: the page is kept, and the worker controls it.
async function visit(context, url) {
  const page = await context.newPage();
  await page.goto(url);
  await offlineReady(page);
  return page;
}

const askingForN = (page) => waitFor(page, 'the question for n', ({ state }) => state.cursor.y === 12 && state.cursor.x > 40);

describe('offline', { skip }, () => {
  test('after one visit the site works without a network: reload, a program runs to its end', async () => {
    const network = await startBadNetwork(site);
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    try {
      const page = await visit(context, network.url);
      assert.match(await page.textContent('#start .version-line'), /^Version \d+\.\d+\.\d+ vom \d\d\.\d\d\.\d{4} · offline bereit$/);
      // Every file of the site is kept, the programs not yet opened among them.
      const list = (await keptList(site)).map(([file]) => file);
      assert.ok(list.includes('programs/simpson_sums.wasm') && list.includes('diagramme.html') && list.includes('zahl.html'), list.join(' '));
      const kept = await page.evaluate(async () => {
        const names = await caches.keys();
        const cache = await caches.open(names.find((name) => name.startsWith('numdemo-')));
        return (await cache.keys()).map((request) => new URL(request.url).pathname);
      });
      for (const file of list) assert.ok(kept.includes(`/${file.replace(/^\.\//, '')}`), `${file} kept`);

      await network.stop();
      await context.setOffline(true);
      await page.reload();
      await page.waitForSelector('#start li');
      await page.click('a[href="#simpson_sums"]');
      await askingForN(page);
      await page.keyboard.type('4');
      await page.keyboard.press('Enter');
      const seen = await waitFor(page, 'the sums', ({ rows }) => rows[20].startsWith('Wollen Sie'));
      assert.match(seen.rows[16], /Simpson-Summe der Funktion f\(x\) = \d\.\d{9}/);
      await page.keyboard.press('n');
      assert.equal((await waitForEnd(page)).state.exitCode, 0);
      // An address typed afresh, and the Diagramme page, come from the kept files too.
      await page.goto(`${network.url}#exp_series`);
      await waitFor(page, 'the menu', ({ rows }) => rows[6].includes('D E M O P R O G R A M M'));
      await page.goto(`${network.url}diagramme.html`);
      await page.waitForFunction(() => window.numdemoCharts?.ready || window.numdemoCharts?.failure, null, { timeout: 30000 });
      assert.equal(await page.evaluate(() => window.numdemoCharts.failure), null);
    } finally {
      await context.close();
      await network.stop();
    }
  });

  test('after one visit a hanging server delays nothing: a program gives its result, a Werkstatt page its view', async () => {
    const network = await startBadNetwork(site);
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    try {
      const page = await visit(context, network.url);
      network.hang();
      const before = network.seen.length;
      // Each wait below is far shorter than the browser's own patience with a server.
      await page.goto(`${network.url}#trapezoid_sums?n=100`, { waitUntil: 'commit' });
      const seen = await waitFor(page, 'the sums for n = 100', ({ rows }) => rows[21]?.startsWith('Wollen Sie'), 5000);
      assert.match(seen.rows[16].trimEnd(), /^ +Trapez-summe der Funktion f\(x\) = 3\.14\d{7}$/);
      await page.goto(`${network.url}zahl.html#v=0.1`, { waitUntil: 'commit' });
      await page.waitForFunction(() => window.numdemo?.page?.()?.hex === '7DCDCCCCCC4C', null, { timeout: 5000 });
      await page.goto(`${network.url}quadratur.html#rule=simpson&f=g&n=10`, { waitUntil: 'commit' });
      await page.waitForFunction(() => window.numdemo?.page?.()?.n === 10, null, { timeout: 5000 });
      assert.equal(await page.textContent('.page-help .offline-state'), ' · offline bereit');
      // What reached the hanging server is the browser's look for a new sw.js, and nothing the
      // pages waited for.
      const asked = network.seen.slice(before).map(({ path: asked }) => asked);
      assert.ok(asked.every((asked) => asked === '/sw.js'), asked.join(' '));
    } finally {
      await context.close();
      await network.stop();
    }
  });

  test('an update: an open page keeps its version, offers the new one; a page opened later is the new one whole', async () => {
    const first = await makeFakeBuild({ edition: 1 });
    const second = await makeFakeBuild({ edition: 2 });
    const network = await startBadNetwork(path.join(first, 'site'));
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    const edition = (page) => page.evaluate(() => document.querySelector('#screen').innerText.split('\n')[0].slice(60).trim());
    try {
      const page = await visit(context, network.url);
      await page.reload(); // now wholly from the kept files
      await offlineReady(page);
      assert.match(await page.textContent('#start .version-line'), /^Version 0\.0\.1 /);
      assert.equal(await page.locator('.update-notice button').count(), 0);

      await network.serve(path.join(second, 'site'));
      // The browser looks for a new version whenever a page is opened; this page asks at once.
      await page.evaluate(() => navigator.serviceWorker.getRegistration().then((registration) => registration.update()));
      await page.waitForSelector('.update-notice button', { timeout: 20000 });
      assert.equal(await page.textContent('.update-notice button'), 'Neue Version – neu laden');
      assert.equal(await page.getAttribute('.update-notice', 'role'), 'status');

      // The open page still loads the files of its own version, even with the server hanging.
      network.hang();
      await page.click('a[href="#trapezoid_sums"]');
      await waitForText(page, 'FAKE trapezoid_sums');
      assert.equal(await edition(page), 'Ausgabe 1');
      assert.match(await page.textContent('#start .version-line'), /^Version 0\.0\.1 /);

      // A page opened now is the new version in every file.
      const other = await context.newPage();
      await other.goto(`${network.url}#simpson_sums`);
      await waitForText(other, 'FAKE simpson_sums');
      assert.equal(await edition(other), 'Ausgabe 2');
      assert.match(await other.textContent('#start .version-line'), /^Version 0\.0\.2 vom .* · offline bereit$/);
      assert.equal(await other.locator('.update-notice button').count(), 0);

      // The old page, once more: another program of its own version; then the offer loads the new.
      await page.goto(`${network.url}#rectangle_sums`);
      await waitForText(page, 'FAKE rectangle_sums');
      assert.equal(await edition(page), 'Ausgabe 1');
      await page.click('.update-notice button');
      await page.waitForFunction(() => document.querySelector('#start .version-line')?.textContent.startsWith('Version 0.0.2'));
      await waitForText(page, 'FAKE rectangle_sums');
      assert.equal(await edition(page), 'Ausgabe 2');
      await offlineReady(page);
      assert.equal(await page.locator('.update-notice button').count(), 0);
    } finally {
      await context.close();
      await network.stop();
      await rm(first, { recursive: true, force: true });
      await rm(second, { recursive: true, force: true });
    }
  });

  test('a copy of the site that is half old, half new is not kept: the worker checks every file', async () => {
    const first = await makeFakeBuild({ edition: 1 });
    const second = await makeFakeBuild({ edition: 2 });
    // The second build's worker and pages over the first build's programs: a copy to the server
    // broken off halfway.
    const mixed = await mkdtemp(path.join(tmpdir(), 'numdemo-mixed-'));
    await cp(path.join(second, 'site'), mixed, { recursive: true });
    await cp(path.join(first, 'site', 'programs'), path.join(mixed, 'programs'), { recursive: true });
    const network = await startBadNetwork(path.join(first, 'site'));
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    try {
      const page = await visit(context, network.url);
      await network.serve(mixed);
      const installed = await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        await registration.update().catch(() => {});
        const worker = registration.installing;
        if (!worker) return 'nothing installing';
        return new Promise((resolve) => {
          const settled = () => {
            if (worker.state === 'redundant' || worker.state === 'activated') resolve(worker.state);
          };
          worker.addEventListener('statechange', settled);
          settled();
        });
      });
      assert.equal(installed, 'redundant');
      // The first version stays whole and in use.
      network.hang();
      await page.goto(`${network.url}#maclaurin_sums`);
      await waitForText(page, 'FAKE maclaurin_sums');
      assert.match(await page.textContent('#start .version-line'), /^Version 0\.0\.1 .* · offline bereit$/);
      assert.equal(await page.locator('.update-notice button').count(), 0);
    } finally {
      await context.close();
      await network.stop();
      for (const dir of [first, second, mixed]) await rm(dir, { recursive: true, force: true });
    }
  });

  test('the site is installable: its manifest and service worker pass the browser', async () => {
    // Installing needs a browser profile of its own: a test's usual context is incognito.
    const profile = await mkdtemp(path.join(tmpdir(), 'numdemo-profile-'));
    const network = await startBadNetwork(site);
    const context = await chromium.launchPersistentContext(profile, { executablePath: findChromium(), headless: true, args: ['--disable-gpu'] });
    try {
      const page = context.pages()[0] ?? (await context.newPage());
      await page.goto(network.url);
      await offlineReady(page);
      const cdp = await context.newCDPSession(page);
      const manifest = await cdp.send('Page.getAppManifest');
      assert.deepEqual(manifest.errors, []);
      const parsed = JSON.parse(manifest.data);
      assert.deepEqual([parsed.lang, parsed.display, parsed.start_url], ['de', 'standalone', './']);
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, []);
      const icon = await page.evaluate(async () => (await fetch('icon.svg')).headers.get('content-type'));
      assert.equal(icon, 'image/svg+xml');
    } finally {
      await context.close();
      await network.stop();
      await rm(profile, { recursive: true, force: true });
    }
  });

  test("the worker's list names every file of the build with its digest; the single file has no worker", async () => {
    const worker = await readFile(path.join(site, 'sw.js'), 'utf8');
    assert.match(worker, /const version = "[0-9a-f]{16}";/);
    assert.doesNotMatch(worker, /'numdemo:(version|files)'/);
    for (const [file, digest] of await keptList(site)) {
      const data = await readFile(path.join(site, file === './' ? 'index.html' : file));
      assert.equal(createHash('sha256').update(data).digest('hex'), digest, file);
    }
    const single = await readFile(path.join(realBuildDir, 'numdemo.html'), 'utf8');
    assert.doesNotMatch(single, /<link rel="manifest"/, 'the single file has no manifest');
  });
});
