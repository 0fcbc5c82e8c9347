// The page in a second browser: Debian's firefox-esr, headless, driven by puppeteer-core over
// WebDriver BiDi. The main paths only, use without a network among them; the full suite runs
// in Chromium.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { rm } from 'node:fs/promises';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';
import { startBadNetwork } from './support/bad-network.mjs';
import { waitFor, waitForEnd, waitForText } from './support/browser.mjs';
import { makeFakeBuild, realBuildDir } from './support/fake-build.mjs';
import { startServer } from '../tools/serve.mjs';

function findFirefox() {
  if (process.env.FIREFOX) return process.env.FIREFOX;
  try {
    return execFileSync('sh', ['-c', 'command -v firefox-esr || command -v firefox'], { encoding: 'utf8' }).trim() || null;
  } catch {
    return null;
  }
}

const firefox = findFirefox();
const site = path.join(realBuildDir, 'site');
const built = existsSync(path.join(site, 'index.html'));
// The test command installs firefox-esr and builds the site: there a missing one is a failure.
const skip = process.env.CI ? false : !firefox ? 'no firefox-esr on PATH' : !built ? 'build-web/site is not built' : false;

let browser;
const servers = [];
let fakeDir;
let siteUrl;
let fakeUrl;

before(async () => {
  if (skip) return;
  fakeDir = await makeFakeBuild();
  for (const dir of [site, path.join(fakeDir, 'site')]) servers.push(await startServer(dir, 0));
  [siteUrl, fakeUrl] = servers.map(({ url }) => url);
  browser = await puppeteer.launch({ browser: 'firefox', executablePath: firefox, headless: true });
});

after(async () => {
  await browser?.close();
  for (const { server } of servers) server.close();
  if (fakeDir) await rm(fakeDir, { recursive: true, force: true });
});

async function open(address) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1280, height: 800 });
  await page.goto(address);
  return page;
}

async function withControl(page, key) {
  await page.keyboard.down('Control');
  await page.keyboard.press(key);
  await page.keyboard.up('Control');
}

describe('Firefox', { skip }, () => {
  test('trapezoid_sums gives the digits for n = 10 and asks again', async () => {
    const page = await open(`${siteUrl}#trapezoid_sums`);
    await waitFor(page, 'the question for n', ({ state }) => state?.cursor.y === 12 && state.cursor.x === 52);
    await page.keyboard.type('10');
    await page.keyboard.press('Enter');
    const seen = await waitFor(page, 'the sums', ({ rows }) => rows[21].startsWith('Wollen Sie'));
    assert.equal(seen.rows[16].trimEnd(), '             Trapez-summe der Funktion f(x) = 3.104518326');
    assert.equal(seen.rows[18].trimEnd(), '             Trapez-summe der Funktion g(x) = 2.719713491');
    await page.keyboard.press('n');
    assert.equal((await waitForEnd(page)).state.exitCode, 0);
    await page.browserContext().close();
  });

  test('exp_series: the unstable row for -50', async () => {
    const page = await open(`${siteUrl}#exp_series`);
    await waitForText(page, 'D E M O P R O G R A M M');
    await page.keyboard.press('i');
    await waitFor(page, 'the table', ({ state }) => state.cursor.x === 3 && state.cursor.y === 8);
    await page.keyboard.type('-50');
    await page.keyboard.press('Enter');
    const seen = await waitFor(page, 'the row', ({ state }) => state.cursor.y === 9);
    assert.equal(seen.rows[7].trimEnd(), '  -50   │  -1.5480801E+08 │   1.9287498E-22 │     8.03E+31     │   146');
    await page.browserContext().close();
  });

  test('keys arrive as the terminal gives them; Ctrl-\\ ends with 255', async () => {
    const page = await open(`${fakeUrl}#trapezoid_sums`);
    await waitForText(page, 'FAKE trapezoid_sums');
    const lastKey = (code) => waitFor(page, `key code ${code}`, ({ rows }) => rows[1].startsWith(`code:${code} `));
    for (const [key, code] of [['Enter', 13 | (28 << 8)], ['Escape', 27 | (1 << 8)], ['Backspace', 8 | (14 << 8)], ['F1', 59 << 8], ['ArrowUp', 72 << 8]]) {
      await page.keyboard.press(key);
      await lastKey(code);
    }
    await withControl(page, 'a');
    await lastKey(1);
    for (const [character, code] of [['ä', 0x84], ['ß', 0xe1], ['x', 0x78]]) {
      await page.keyboard.type(character);
      await lastKey(code);
    }
    await withControl(page, 'Backslash');
    const seen = await waitForEnd(page);
    assert.equal(seen.state.exitCode, 255);
    assert.match(seen.end, /Exit-Code: 255/);
    await page.browserContext().close();
  });

  test('the classroom paths: key bar, Strg+AltGr+ß, the end in German, the theme, the focus, Enter after the end', async () => {
    const page = await open(`${fakeUrl}#trapezoid_sums`);
    await waitForText(page, 'FAKE trapezoid_sums');
    const lastKey = (code) => waitFor(page, `key code ${code}`, ({ rows }) => rows[1].startsWith(`code:${code} `));
    await page.click('#keybar-switch');
    await page.click('#keybar [data-key="escape"]');
    await lastKey(27 | (1 << 8));
    await page.click('#keybar [data-key="ctrl-f"]');
    await lastKey(6);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'keys');
    // After a toolbar control Enter is the program's.
    await page.click('#mute');
    await page.keyboard.press('Enter');
    await lastKey(13 | (28 << 8));
    await page.click('.toolbar .theme-switch');
    assert.equal(await page.evaluate(() => getComputedStyle(document.querySelector('#display')).backgroundColor), 'rgb(255, 255, 255)');
    await page.keyboard.down('Control');
    await page.keyboard.down('Alt');
    await page.keyboard.press('Backslash');
    await page.keyboard.up('Alt');
    await page.keyboard.up('Control');
    const seen = await waitForEnd(page);
    assert.equal(seen.state.exitCode, 255);
    assert.match(seen.end, /Abgebrochen mit der Abbruchtaste \(Strg\+# oder Strg\+\\\)/);
    assert.equal(await page.evaluate(() => [document.activeElement.id, document.querySelector('#break').disabled].join()), 'restart,true');
    await page.keyboard.press('Enter');
    await waitForText(page, 'FAKE trapezoid_sums');
    await page.keyboard.press('e');
    assert.match((await waitForEnd(page)).end, /Laufzeitfehler 106: Die Eingabe war keine ganze Zahl\./);
    // After the end the key bar's Enter starts it again.
    await page.click('#keybar [data-key="enter"]');
    await waitFor(page, 'the program again', ({ state }) => state.running && state.exitCode === null);
    await page.browserContext().close();
  });

  test('a Werkstatt page follows the chosen theme and has its help with the version', async () => {
    const page = await open(`${siteUrl}zahl.html#v=0.1`);
    await page.waitForFunction(() => window.numdemo?.page?.()?.hex === '7DCDCCCCCC4C', { timeout: 20000 });
    const background = () => page.evaluate(() => getComputedStyle(document.querySelector('.werkstatt-page')).backgroundColor);
    assert.equal(await background(), 'rgb(27, 27, 27)');
    await page.click('.theme-switch');
    assert.equal(await background(), 'rgb(255, 255, 255)');
    await page.click('.help-open');
    assert.equal(await page.evaluate(() => document.querySelector('.page-help').open), true);
    assert.match(await page.$eval('.page-help .version-line', (line) => line.textContent), /^Version \d+\.\d+\.\d+ vom /);
    await page.browserContext().close();
  });

  test('the live region says the results of a real calculation', async () => {
    const page = await open(`${siteUrl}#trapezoid_sums`);
    await waitFor(page, 'the question for n', ({ state }) => state?.cursor.y === 12 && state.cursor.x === 52);
    await page.keyboard.type('10');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.querySelector('#spoken').textContent.includes('Wollen Sie'));
    assert.match(await page.evaluate(() => document.querySelector('#spoken').textContent), /^Trapez-summe der Funktion f\(x\) = 3\.104518326\n/);
    await page.browserContext().close();
  });

  test('the site opened from disk says so in German', async () => {
    const page = await open(pathToFileURL(path.join(fakeDir, 'site', 'index.html')).href);
    const seen = await waitFor(page, 'the notice', ({ problem }) => problem !== null);
    assert.match(seen.problem, /Einzeldatei numdemo\.html/);
    await page.browserContext().close();
  });

  test('the shipped font draws every byte at one width', async () => {
    const page = await open(`${fakeUrl}#trapezoid_sums`);
    await waitForText(page, 'FAKE trapezoid_sums');
    await page.keyboard.press('g');
    await waitFor(page, 'all 256 bytes', ({ rows }) => rows[12].trim() !== '');
    const widths = await page.evaluate(async () => {
      await document.fonts.ready;
      const rows = document.querySelector('#screen').innerText.split('\n');
      const glyphs = [...rows.slice(9, 13).join('')].slice(0, 256);
      const context = document.createElement('canvas').getContext('2d');
      context.font = '40px NumdemoScreen, serif';
      return [...new Set(glyphs.map((glyph) => Math.round(context.measureText(glyph).width * 100) / 100))];
    });
    assert.deepEqual(widths, [Math.round(((40 * 1233) / 2048) * 100) / 100]);
    await page.browserContext().close();
  });

  test('after one visit the site works without a network: with the server hanging, then gone', async () => {
    const network = await startBadNetwork(site);
    try {
      const page = await open(network.url);
      const offlineReady = () =>
        page.waitForFunction(() => document.querySelector('.offline-state')?.textContent === ' · offline bereit', { timeout: 20000 });
      await offlineReady();
      assert.match(await page.$eval('#start .version-line', (line) => line.textContent), /^Version \d+\.\d+\.\d+ vom .* · offline bereit$/);
      for (const cut of ['hang', 'stop']) {
        await network[cut]();
        await page.goto(`${network.url}#trapezoid_sums?n=100`);
        const seen = await waitFor(page, `the sums for n = 100 (server: ${cut})`, ({ rows }) => rows[21]?.startsWith('Wollen Sie'), 5000);
        assert.match(seen.rows[16].trimEnd(), /^ +Trapez-summe der Funktion f\(x\) = 3\.14\d{7}$/);
        await page.keyboard.press('n');
        assert.equal((await waitForEnd(page)).state.exitCode, 0);
        await page.goto(`${network.url}zahl.html#v=0.1`);
        await page.waitForFunction(() => window.numdemo?.page?.()?.hex === '7DCDCCCCCC4C', { timeout: 5000 });
        await offlineReady();
      }
      await page.browserContext().close();
    } finally {
      await network.stop();
    }
  });

  test('an update: the open page keeps its version and offers the new one; a page opened later is the new one', async () => {
    const first = await makeFakeBuild({ edition: 1 });
    const second = await makeFakeBuild({ edition: 2 });
    const network = await startBadNetwork(path.join(first, 'site'));
    const edition = (page) => page.evaluate(() => document.querySelector('#screen').innerText.split('\n')[0].slice(60).trim());
    const versionLine = (page) => page.$eval('#start .version-line', (line) => line.textContent);
    try {
      const page = await open(network.url);
      await page.waitForFunction(() => document.querySelector('.offline-state')?.textContent === ' · offline bereit', { timeout: 20000 });
      await page.reload();
      await page.waitForFunction(() => document.querySelector('.offline-state')?.textContent === ' · offline bereit', { timeout: 20000 });
      await network.serve(path.join(second, 'site'));
      await page.evaluate(() => navigator.serviceWorker.getRegistration().then((registration) => registration.update()));
      await page.waitForSelector('.update-notice button', { timeout: 20000 });
      network.hang();
      await page.click('a[href="#trapezoid_sums"]');
      await waitForText(page, 'FAKE trapezoid_sums');
      assert.equal(await edition(page), 'Ausgabe 1');
      assert.match(await versionLine(page), /^Version 0\.0\.1 /);
      const other = await page.browserContext().newPage();
      await other.goto(`${network.url}#simpson_sums`);
      await waitForText(other, 'FAKE simpson_sums');
      assert.equal(await edition(other), 'Ausgabe 2');
      assert.match(await versionLine(other), /^Version 0\.0\.2 /);
      await page.click('.update-notice button');
      await page.waitForFunction(() => document.querySelector('#start .version-line')?.textContent.startsWith('Version 0.0.2'), { timeout: 10000 });
      await page.browserContext().close();
    } finally {
      await network.stop();
      for (const dir of [first, second]) await rm(dir, { recursive: true, force: true });
    }
  });

  test('exp_series says beside the screen why an entry was refused', async () => {
    const page = await open(`${siteUrl}#exp_series`);
    await waitForText(page, 'D E M O P R O G R A M M');
    await page.keyboard.press('s');
    await waitFor(page, 'the table', ({ state }) => state.cursor.x === 3 && state.cursor.y === 8);
    await page.keyboard.type('2,5');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#refusal:not([hidden])');
    const said = await page.evaluate(() => [document.querySelector('#refusal').textContent, document.querySelector('#spoken').textContent]);
    assert.deepEqual(said, ['Dezimalpunkt statt Komma verwenden', 'Dezimalpunkt statt Komma verwenden']);
    await page.keyboard.type('2');
    await page.waitForSelector('#refusal', { hidden: true });
    await page.browserContext().close();
  });

  test('the single file runs from file://', async () => {
    const page = await open(`${pathToFileURL(path.join(realBuildDir, 'numdemo.html')).href}#simpson_sums`);
    await waitFor(page, 'the question for n', ({ state }) => state?.cursor.y === 12);
    await page.keyboard.type('4');
    await page.keyboard.press('Enter');
    const seen = await waitFor(page, 'the sums', ({ rows }) => /^Wollen Sie/.test(rows[20]));
    assert.match(seen.rows[16], /Simpson-Summe der Funktion f\(x\) = \d\.\d{9}/);
    await page.browserContext().close();
  });
});
