// The site without a network, in headless Chromium on the real build: after one visit the
// service worker keeps every file, so that with the server gone and the browser offline a
// reload shows the site and a program runs to its end; the site can be installed; the single
// file has no service worker.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { chromium } from 'playwright-core';
import { findChromium, launchBrowser, waitFor, waitForEnd } from './support/browser.mjs';
import { realBuildDir } from './support/fake-build.mjs';
import { startServer } from '../tools/serve.mjs';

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

// A server of its own, so that the test can take it away.
async function serveSite() {
  const served = await startServer(site, 0);
  let stopped = null;
  served.stop = () => {
    served.server.closeAllConnections?.();
    stopped ??= new Promise((resolve) => served.server.close(resolve));
    return stopped;
  };
  return served;
}

const controlled = (page) =>
  page.waitForFunction(() => navigator.serviceWorker?.controller?.state === 'activated', null, { timeout: 20000 });

describe('offline', { skip }, () => {
  test('after one visit the site works without a network: reload, a program runs to its end', async () => {
    const { url, stop } = await serveSite();
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    try {
      const page = await context.newPage();
      await page.goto(url);
      await controlled(page);
      // Every file of the site is kept, the programs not yet opened among them.
      const list = JSON.parse(/const files = (\[.*?\]);/.exec(await readFile(path.join(site, 'sw.js'), 'utf8'))[1]);
      assert.ok(list.includes('programs/simpson_sums.wasm') && list.includes('diagramme.html'), list.join(' '));
      const kept = await page.evaluate(async () => {
        const names = await caches.keys();
        const cache = await caches.open(names.find((name) => name.startsWith('numdemo-')));
        return (await cache.keys()).map((request) => new URL(request.url).pathname);
      });
      for (const file of list) assert.ok(kept.includes(`/${file.replace(/^\.\//, '')}`), `${file} kept`);

      await stop();
      await context.setOffline(true);
      await page.reload();
      await page.waitForSelector('#start li');
      await page.click('a[href="#simpson_sums"]');
      await waitFor(page, 'the question for n', ({ state }) => state.cursor.y === 12 && state.cursor.x > 40);
      await page.keyboard.type('4');
      await page.keyboard.press('Enter');
      const seen = await waitFor(page, 'the sums', ({ rows }) => rows[20].startsWith('Wollen Sie'));
      assert.match(seen.rows[16], /Simpson-Summe der Funktion f\(x\) = \d\.\d{9}/);
      await page.keyboard.press('n');
      assert.equal((await waitForEnd(page)).state.exitCode, 0);
      // An address typed afresh, and the Diagramme page, come from the kept files too.
      await page.goto(`${url}#exp_series`);
      await waitFor(page, 'the menu', ({ rows }) => rows[6].includes('D E M O P R O G R A M M'));
      await page.goto(`${url}diagramme.html`);
      await page.waitForFunction(() => window.numdemoCharts?.ready || window.numdemoCharts?.failure, null, { timeout: 30000 });
      assert.equal(await page.evaluate(() => window.numdemoCharts.failure), null);
    } finally {
      await context.close();
      await stop();
    }
  });

  test('the site is installable: its manifest and service worker pass the browser', async () => {
    // Installing needs a browser profile of its own: a test's usual context is incognito.
    const profile = await mkdtemp(path.join(tmpdir(), 'numdemo-profile-'));
    const { url, stop } = await serveSite();
    const context = await chromium.launchPersistentContext(profile, { executablePath: findChromium(), headless: true, args: ['--disable-gpu'] });
    try {
      const page = context.pages()[0] ?? (await context.newPage());
      await page.goto(url);
      await controlled(page);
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
      await stop();
      await rm(profile, { recursive: true, force: true });
    }
  });

  test('a new build is a new version of the kept files', async () => {
    const worker = await readFile(path.join(site, 'sw.js'), 'utf8');
    assert.match(worker, /const version = "[0-9a-f]{16}";/);
    assert.doesNotMatch(worker, /numdemo:(version|files)/);
    const single = await readFile(path.join(realBuildDir, 'numdemo.html'), 'utf8');
    assert.doesNotMatch(single, /<link rel="manifest"/, 'the single file has no manifest');
  });
});
