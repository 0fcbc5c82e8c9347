// The page in headless Chromium, on stand-in programs that keep the page's contract and show
// the code of every key they get (test/fixtures/fake-program.js): start page, addresses,
// screen, keys, break, bell, end bar, restart, copy, touch input, focus, print and scaling.
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { launchBrowser, pageState, screenText, waitFor, waitForEnd, waitForRow, waitForText } from './support/browser.mjs';
import { makeFakeBuild } from './support/fake-build.mjs';
import { startServer } from '../tools/serve.mjs';

let browser;
let server;
let siteUrl;
let buildDir;

before(async () => {
  buildDir = await makeFakeBuild();
  ({ server, url: siteUrl } = await startServer(path.join(buildDir, 'site'), 0));
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.close();
});

async function open(hash, options = {}) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, ...options });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.errors = errors;
  await page.goto(siteUrl + hash);
  return page;
}

const ready = (page, name = 'trapezoid_sums') => waitForText(page, `FAKE ${name}`);
const lastKey = (page, code) => waitForRow(page, 2, new RegExp(`^code:${code} `));

describe('start page and addresses', () => {
  test('lists the five programs with a German sentence each; a click starts one', async () => {
    const page = await open('');
    const items = await page.locator('#start li').allInnerTexts();
    assert.equal(items.length, 5);
    const names = ['exp_series', 'trapezoid_sums', 'simpson_sums', 'maclaurin_sums', 'rectangle_sums'];
    for (const [i, name] of names.entries()) {
      assert.match(items[i], new RegExp(`^${name}: Berechnet .+\\.$`));
    }
    assert.equal((await pageState(page)).program, null);
    await page.click('a[href="#simpson_sums"]');
    await ready(page, 'simpson_sums');
    assert.equal(new URL(page.url()).hash, '#simpson_sums');
    assert.equal(await page.isVisible('#start'), false);
    await page.click('a.back');
    await waitFor(page, 'the start page', ({ state }) => state.program === null);
    assert.equal(await page.isVisible('#start'), true);
    await page.context().close();
  });

  test('an address starts its program; reloading starts it afresh', async () => {
    const page = await open('#maclaurin_sums');
    await ready(page, 'maclaurin_sums');
    await page.keyboard.type('xyz');
    await page.keyboard.press('b');
    await waitFor(page, 'typed text and a bell', ({ rows, state }) => rows[3].startsWith('xyz') && state.bells === 1);
    await page.reload();
    const seen = await ready(page, 'maclaurin_sums');
    assert.equal(seen.rows[3].trim(), '');
    assert.deepEqual(await pageState(page), {
      program: 'maclaurin_sums',
      running: true,
      exitCode: null,
      stdout: '',
      bells: 0,
      cursor: { x: 1, y: 4 },
    });
    await page.context().close();
  });
});

describe('the screen', () => {
  test('#screen holds 25 rows of 80 characters with blanks kept; the cursor follows', async () => {
    const page = await open('#trapezoid_sums');
    await ready(page);
    await page.keyboard.type('x y');
    const seen = await waitFor(page, 'x y', ({ rows }) => rows[3].startsWith('x y'));
    assert.equal(seen.rows.length, 25);
    for (const row of seen.rows) assert.equal(row.length, 80);
    assert.equal(seen.rows[0], 'FAKE trapezoid_sums'.padEnd(80));
    assert.deepEqual(seen.state.cursor, { x: 4, y: 4 });
    // The underline cursor sits in the cell of column 4, row 4 and blinks.
    const cursor = await page.evaluate(() => {
      const screen = document.querySelector('#screen').getBoundingClientRect();
      const box = document.querySelector('#cursor').getBoundingClientRect();
      const style = getComputedStyle(document.querySelector('#cursor'));
      return { left: (box.left - screen.left) / (screen.width / 80), top: (box.top - screen.top) / (screen.height / 25), animation: style.animationName };
    });
    assert.ok(Math.abs(cursor.left - 3) < 0.05, `cursor column ${cursor.left}`);
    assert.ok(cursor.top > 3.5 && cursor.top < 4, `cursor row ${cursor.top}`);
    assert.equal(cursor.animation, 'blink');
    await page.context().close();
  });

  test('the shipped font draws every byte of the code page at one cell width', async () => {
    const page = await open('#trapezoid_sums');
    await ready(page);
    await page.keyboard.press('g'); // the stand-in writes the bytes 0 to 255 from row 10 on
    await waitFor(page, 'all 256 bytes', ({ rows }) => rows[12].trim() !== '');
    const font = await page.evaluate(async () => {
      await document.fonts.ready;
      const rows = document.querySelector('#screen').innerText.split('\n');
      const glyphs = [...rows.slice(9, 13).join('')].slice(0, 256);
      const context = document.createElement('canvas').getContext('2d');
      // A glyph missing from the font would come from the serif fallback, at another width.
      context.font = '40px NumdemoScreen, serif';
      const widths = glyphs.map((glyph) => Math.round(context.measureText(glyph).width * 100) / 100);
      return { count: glyphs.length, widths: [...new Set(widths)], loaded: document.fonts.check('40px NumdemoScreen') };
    });
    assert.equal(font.count, 256);
    assert.equal(font.loaded, true);
    assert.deepEqual(font.widths, [Math.round(((40 * 1233) / 2048) * 100) / 100]);
    await page.context().close();
  });

  test('keeps 80 : 25 on one grid of cells and fits the window, from a phone to a projector', async () => {
    for (const [width, height] of [[1920, 1080], [1024, 768], [800, 1280], [390, 844]]) {
      const page = await open('#trapezoid_sums', { viewport: { width, height } });
      await ready(page);
      const box = await page.locator('#screen').boundingBox();
      const ratio = box.width / box.height;
      const expected = (80 * 1233) / (25 * 2384);
      assert.ok(Math.abs(ratio / expected - 1) < 0.005, `${width}×${height}: ratio ${ratio}`);
      assert.ok(box.x >= 0 && box.x + box.width <= width, `${width}×${height}: ${JSON.stringify(box)}`);
      assert.ok(box.y + box.height <= height, `${width}×${height}: ${JSON.stringify(box)}`);
      // The text runs on the grid of the screen's cells (and so of the cursor): 80 glyphs are
      // as wide as the screen, to less than a pixel, whatever the browser rounds.
      const text = await page.evaluate(() => {
        const range = document.createRange();
        range.selectNodeContents(document.querySelector('#screen').firstChild);
        return range.getBoundingClientRect().width;
      });
      assert.ok(Math.abs(text - box.width) < 1, `${width}×${height}: text ${text}, screen ${box.width}`);
      await page.context().close();
    }
  });

  test('printing shows the screen alone, black on white, within a portrait page', async () => {
    const page = await open('#trapezoid_sums');
    await ready(page);
    await page.emulateMedia({ media: 'print' });
    assert.equal(await page.isVisible('.toolbar'), false);
    assert.equal(await page.isVisible('#cursor'), false);
    assert.equal(await page.isVisible('#screen'), true);
    const look = await page.evaluate(() => {
      const style = getComputedStyle(document.querySelector('#display'));
      return { color: style.color, background: style.backgroundColor, width: document.querySelector('#display').getBoundingClientRect().width };
    });
    assert.equal(look.color, 'rgb(0, 0, 0)');
    assert.equal(look.background, 'rgb(255, 255, 255)');
    // A4 portrait less 2 cm margins: 17 cm at 96 px to the inch.
    assert.ok(look.width <= (17 / 2.54) * 96, `printed width ${look.width}px`);
    const pdf = await page.pdf({ format: 'A4' });
    const pages = (pdf.toString('latin1').match(/\/Type\s*\/Page[^s]/g) ?? []).length;
    assert.equal(pages, 1);
    await page.context().close();
  });
});
