// The site for screen readers and an automatic scan, in headless Chromium on the real build:
// axe-core finds no serious or critical fault on any page in either theme (the start page,
// every program's page, running, with its help, a refused entry's reason and the bar at the
// end, the Diagramme and the Werkstatt pages with their help, and every view of the single
// file, which shows no notice it should not); the screen is one block of text, the input field
// reads as its label, and the live region says the result rows and why an entry was refused.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { waitFor, waitForEnd } from './support/browser.mjs';
import { realBuildDir } from './support/fake-build.mjs';
import { serveSite } from './support/served-site.mjs';
import { readProgramNames } from '../tools/program-list.mjs';

const site = path.join(realBuildDir, 'site');
const singleFile = path.join(realBuildDir, 'numdemo.html');
const built = existsSync(path.join(site, 'index.html'));
// CI always builds the site first: there a missing build is a failure, not a skip.
const skip = !built && !process.env.CI ? 'build-web/site is not built (scripts/web --build-only)' : false;
const axeFile = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

const served = serveSite(site, { skip });

// A page in the theme, at the address on the site (null: none yet).
async function open(address, theme = 'dark') {
  const context = await served.browser.newContext({ viewport: { width: 1280, height: 800 } });
  await context.addInitScript((chosen) => localStorage.setItem('numdemo.theme', chosen), theme);
  const page = await context.newPage();
  if (address !== null) await page.goto(served.url + address);
  return page;
}

// Waits until the Diagramme or a Werkstatt page shows its first result.
async function pageShown(page, view) {
  if (view === 'diagramme') {
    await page.waitForFunction(() => window.numdemoCharts?.ready || window.numdemoCharts?.failure, null, { timeout: 30000 });
    assert.equal(await page.evaluate(() => window.numdemoCharts.failure), null);
  } else if (view === 'lehrkraefte') {
    await page.waitForSelector('[data-guide] main h2');
  } else {
    await page.waitForFunction(() => window.numdemo?.page?.() !== null, null, { timeout: 30000 });
  }
}

// The texts of the notices, alerts and problems a reader can see.
const visibleNotices = (page) =>
  page.evaluate(() =>
    [...document.querySelectorAll('.notice, .problem, [role="alert"]')]
      .filter((node) => node.checkVisibility() && node.textContent.trim() !== '')
      .map((node) => node.textContent.trim()),
  );

// The serious and critical findings of axe-core on the page as it is now, one line each.
async function seriousFindings(page) {
  await page.addScriptTag({ path: axeFile });
  const violations = await page.evaluate(async () => (await window.axe.run(document, { resultTypes: ['violations'] })).violations);
  return violations
    .filter(({ impact }) => impact === 'serious' || impact === 'critical')
    .flatMap(({ id, impact, help, nodes }) => nodes.map((node) => `${impact} ${id} (${help}): ${node.target.join(' ')}`));
}

const askingForN = (page) => waitFor(page, 'the question for n', ({ state }) => state.cursor.y === 12 && state.cursor.x > 40);

describe('accessibility', { skip }, () => {
  for (const theme of ['dark', 'light']) {
    test(`the start page and a program's page, in the ${theme} theme, have no serious finding`, async () => {
      const page = await open('', theme);
      await page.waitForSelector('#start li');
      assert.deepEqual(await seriousFindings(page), [], 'the start page');
      await page.click('a[href="#trapezoid_sums"]');
      await askingForN(page);
      assert.deepEqual(await seriousFindings(page), [], 'a running program');
      await page.click('#help-open');
      assert.deepEqual(await seriousFindings(page), [], 'the help');
      await page.keyboard.press('Escape');
      await page.keyboard.type('0');
      await page.keyboard.press('Enter');
      await page.waitForSelector('#refusal:not([hidden])');
      assert.deepEqual(await seriousFindings(page), [], 'the reason for a refused entry');
      await page.keyboard.type('1x');
      await page.keyboard.press('Enter');
      await waitForEnd(page);
      assert.deepEqual(await seriousFindings(page), [], 'the bar at the end');
      await page.context().close();
    });

    test(`every program, the Diagramme and the Werkstatt pages, in the ${theme} theme, have no serious finding`, async () => {
      for (const name of readProgramNames(realBuildDir)) {
        const page = await open(`#${name}`, theme);
        await waitFor(page, `${name}'s first screen`, ({ screen }) => screen.trim() !== '');
        assert.deepEqual(await seriousFindings(page), [], name);
        await page.context().close();
      }
      for (const address of ['diagramme.html', 'zahl.html', 'reihe.html', 'quadratur.html', 'arbeitsblatt.html', 'lehrkraefte.html']) {
        const page = await open(address, theme);
        await pageShown(page, address.replace('.html', ''));
        assert.deepEqual(await seriousFindings(page), [], address);
        await page.click('.help-open');
        assert.deepEqual(await seriousFindings(page), [], `${address} with its help open`);
        await page.context().close();
      }
    });

    test(`every view of the single file, in the ${theme} theme, has no serious finding and no false notice`, async () => {
      const page = await open(null, theme);
      const views = ['', ...readProgramNames(realBuildDir), 'diagramme', 'zahl', 'reihe', 'quadratur', 'arbeitsblatt', 'lehrkraefte'];
      for (const view of views) {
        await page.goto(`${pathToFileURL(singleFile)}#${view}`);
        if (readProgramNames(realBuildDir).includes(view)) {
          await waitFor(page, `${view}'s first screen`, ({ state }) => state.program === view && state.cursor.x > 1);
        } else if (view === '') {
          await page.waitForSelector('#start li');
        } else {
          await pageShown(page, view);
        }
        assert.deepEqual(await visibleNotices(page), [], `#${view}`);
        assert.deepEqual(await seriousFindings(page), [], `#${view}`);
      }
      // An address that names nothing the file holds does get its notice.
      await page.goto(`${pathToFileURL(singleFile)}#diagramm`);
      assert.deepEqual(await visibleNotices(page), ['Ein Programm „diagramm“ gibt es hier nicht. Die Programme dieser Seite stehen in der Liste.']);
      await page.context().close();
    });
  }

  test('the screen is one block of text, and the input field reads as its label, not blanks', async () => {
    const page = await open('#trapezoid_sums');
    await askingForN(page);
    const screen = await page.evaluate(() => {
      const nodes = [...document.querySelector('#screen').childNodes];
      return { count: nodes.length, type: nodes[0].nodeType, rows: nodes[0].data.split('\n').length };
    });
    assert.deepEqual(screen, { count: 1, type: 3, rows: 25 });
    const cdp = await page.context().newCDPSession(page);
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    const field = nodes.find((node) => node.name?.value === 'Tastatureingabe für das Programm');
    assert.ok(field, 'the input field by its label');
    assert.equal(field.role.value, 'textbox');
    assert.equal((field.value?.value ?? '').trim().replace(/\u200b/g, ''), '', 'no readable value');
    assert.doesNotMatch(field.value?.value ?? '', / /, 'no blanks to read');
    const region = nodes.find((node) => node.role?.value === 'region' && /Bildschirm des Programms/.test(node.name?.value ?? ''));
    assert.ok(region, 'the screen as a named region');
    await page.context().close();
  });

  test('the live region says the result rows and the question after a calculation, not the typing', async () => {
    const page = await open('#trapezoid_sums');
    await askingForN(page);
    const spoken = () => page.evaluate(() => document.querySelector('#spoken').textContent);
    assert.equal(await page.getAttribute('#spoken', 'aria-live'), 'polite');
    const first = await spoken();
    assert.match(first, /BERECHNUNG DER TRAPEZ-SUMMEN/);
    await page.keyboard.type('10');
    await waitFor(page, '10 typed', ({ state }) => state.cursor.x === 54);
    assert.equal(await spoken(), first, 'the echo of the typed keys is not repeated');
    await page.keyboard.press('Enter');
    await waitFor(page, 'the sums', ({ rows }) => rows[21].startsWith('Wollen Sie'));
    await page.waitForFunction(() => document.querySelector('#spoken').textContent.includes('Wollen Sie'));
    assert.deepEqual((await spoken()).split('\n'), [
      'Trapez-summe der Funktion f(x) = 3.104518326',
      'Trapez-summe der Funktion g(x) = 2.719713491',
      'Wollen Sie eine weitere Berechnung durchführen ? (j/n)',
    ]);
    await page.context().close();
  });

  test("the live region reads a table's row as its values", async () => {
    const page = await open('#exp_series');
    await waitFor(page, 'the menu', ({ state }) => state.cursor.y === 18);
    await page.keyboard.press('i');
    await waitFor(page, 'the table', ({ state }) => state.cursor.y === 8 && state.cursor.x === 3);
    await page.keyboard.type('-50');
    await page.keyboard.press('Enter');
    await waitFor(page, 'the row', ({ state }) => state.cursor.y === 9);
    await page.waitForFunction(() => document.querySelector('#spoken').textContent.startsWith('-50'));
    assert.equal(await page.textContent('#spoken'), '-50, -1.5480801E+08, 1.9287498E-22, 8.03E+31, 146');
    await page.context().close();
  });
});
