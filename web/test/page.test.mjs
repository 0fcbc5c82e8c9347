// The page in headless Chromium, on stand-in programs that keep the page's contract and show
// the code of every key they get (test/fixtures/fake-program.js): start page, addresses,
// screen, keys, break, bell, end bar, restart, copy, touch input, focus, print and scaling.
import assert from 'node:assert/strict';
import path from 'node:path';
import { describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { openPage, pageState, screenText, waitFor, waitForEnd, waitForRow, waitForText } from './support/browser.mjs';
import { serveFakeBuild } from './support/served-site.mjs';
import { readPrograms } from '../tools/program-list.mjs';

const served = serveFakeBuild();

const open = (hash, options) => openPage(served.browser, served.url + hash, options);

const ready = (page, name = 'trapezoid_sums') => waitForText(page, `FAKE ${name}`);
const lastKey = (page, code) => waitForRow(page, 2, new RegExp(`^code:${code} `));

describe('start page and addresses', () => {
  test('lists every program of the build with a German title and sentence each; a click starts one', async () => {
    const page = await open('');
    const programs = readPrograms(served.buildDir);
    const items = await page.locator('#start li').allInnerTexts();
    assert.equal(items.length, programs.length);
    assert.deepEqual(items, programs.map(({ name, title, summary }) => `${title} — ${name}: ${summary}`));
    for (const [i, { name }] of programs.entries()) {
      assert.match(items[i], new RegExp(`^[A-Z][^—]+ — ${name}: Berechnet .+\\.$`));
    }
    const links = await page.locator('#start li > a').evaluateAll((all) => all.map((a) => [a.getAttribute('href'), a.innerHTML]));
    assert.deepEqual(links, programs.map(({ name, title }) => [`#${name}`, `${title} — <code>${name}</code>`]));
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
    await page.keyboard.type('xyk');
    await page.keyboard.press('b');
    await waitFor(page, 'typed text and a bell', ({ rows, state }) => rows[3].startsWith('xyk') && state.bells === 1);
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

test('an address with an input types it at the start, again at a restart', async () => {
  const page = await open('#simpson_sums?n=100');
  await waitFor(page, 'the typed 100 and Enter', ({ rows, state }) => rows[3].startsWith('100') && rows[1].startsWith(`code:${13 | (28 << 8)} `) && state.program === 'simpson_sums');
  await page.keyboard.press('q');
  await waitForEnd(page);
  await page.click('#restart');
  await waitFor(page, 'the typed 100 again', ({ rows, state }) => rows[3].startsWith('100') && state.running);
  await page.goto(`${served.url}#exp_series?variant=stable&x=-49.5`);
  await waitFor(page, 'S-49.5', ({ rows }) => rows[3].startsWith('S-49.5'));
  await page.context().close();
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

describe('keys', () => {
  test('every key the programs read arrives as character | scan code << 8', async () => {
    const page = await open('#trapezoid_sums');
    await ready(page);
    const presses = [
      ['a', 0x61],
      ['Shift+A', 0x41],
      ['Enter', 13 | (28 << 8)],
      ['Backspace', 8 | (14 << 8)],
      ['Escape', 27 | (1 << 8)],
      ['Space', 32 | (57 << 8)],
      ['Control+a', 1],
      ['Control+d', 4],
      ['Control+f', 6],
      ['Control+s', 19],
      ['F1', 59 << 8],
      ['F10', 68 << 8],
      ['ArrowUp', 72 << 8],
      ['ArrowDown', 80 << 8],
      ['ArrowLeft', 75 << 8],
      ['ArrowRight', 77 << 8],
      ['Home', 71 << 8],
      ['End', 79 << 8],
      ['PageUp', 73 << 8],
      ['PageDown', 81 << 8],
      ['Insert', 82 << 8],
      ['Delete', 83 << 8],
    ];
    for (const [press, code] of presses) {
      await page.keyboard.press(press);
      await lastKey(page, code);
    }
    // Umlauts and ß as a German keyboard sends them: keydown with the character itself.
    for (const [character, code] of [['ä', 0x84], ['ö', 0x94], ['ü', 0x81], ['Ü', 0x9a], ['ß', 0xe1]]) {
      await page.keyboard.type(character);
      await lastKey(page, code);
    }
    await page.context().close();
  });

  test("the browser's own shortcuts stay the browser's (F5 too); the page takes only its keys", async () => {
    const page = await open('#trapezoid_sums');
    await ready(page);
    await page.evaluate(() => {
      window.__seen = [];
      window.addEventListener('keydown', (event) => window.__seen.push([event.key, event.ctrlKey, event.defaultPrevented]));
    });
    for (const press of ['Control+t', 'Control+w', 'Control+c', 'Control+v', 'Control+r', 'Alt+ArrowLeft', 'F5', 'F12', 'Tab']) {
      await page.keyboard.press(press);
    }
    await page.keyboard.press('Control+a');
    await lastKey(page, 1);
    const seen = await page.evaluate(() => window.__seen.filter(([key]) => !['Control', 'Alt', 'Shift'].includes(key)));
    assert.deepEqual(seen, [
      ['t', true, false],
      ['w', true, false],
      ['c', true, false],
      ['v', true, false],
      ['r', true, false],
      ['ArrowLeft', false, false],
      ['F5', false, false],
      ['F12', false, false],
      ['Tab', false, false],
      ['a', true, true],
    ]);
    await page.context().close();
  });

  test('keys typed while the program does not read stay queued in order', async () => {
    const page = await open('#trapezoid_sums');
    await ready(page);
    await page.keyboard.press('z'); // the stand-in reads no key for 300 ms
    await page.keyboard.type('123');
    await page.keyboard.press('Enter');
    await page.keyboard.type('45');
    const seen = await waitFor(page, 'the keys typed ahead', ({ rows }) => rows[3].startsWith('45'));
    assert.equal(seen.rows[3].slice(0, 3), '453');
    assert.deepEqual(seen.state.cursor, { x: 3, y: 4 });
    await page.context().close();
  });

  test('on a touch screen a tap brings the keys to the input field; what is typed arrives', async () => {
    const page = await open('#trapezoid_sums', { hasTouch: true, isMobile: true, viewport: { width: 412, height: 915 } });
    await ready(page);
    await page.evaluate(() => document.activeElement.blur());
    await page.tap('#screen');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'keys');
    // An on-screen keyboard edits the field (no usable keydown): text, a line end, Backspace.
    await page.keyboard.insertText('Maß');
    await waitFor(page, 'Maß', ({ rows }) => rows[3].startsWith('Maß'));
    await page.keyboard.insertText('\n');
    await lastKey(page, 13 | (28 << 8));
    await page.evaluate(() => {
      const field = document.querySelector('#keys');
      field.value = field.value.slice(0, -1);
      field.dispatchEvent(new InputEvent('input', { inputType: 'deleteContentBackward', bubbles: true }));
    });
    await lastKey(page, 8 | (14 << 8));
    // An input method composes a word, then commits it.
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Input.imeSetComposition', { text: 's', selectionStart: 1, selectionEnd: 1 });
    await cdp.send('Input.imeSetComposition', { text: 'sü', selectionStart: 2, selectionEnd: 2 });
    await cdp.send('Input.insertText', { text: 'süß' });
    const seen = await waitFor(page, 'süß', ({ rows }) => rows[3].includes('süß'));
    assert.equal(seen.rows[3].trimEnd(), 'süß');
    await page.context().close();
  });

  test('typing goes on after the page loses the focus and gets it back', async () => {
    const page = await open('#trapezoid_sums');
    await ready(page);
    await page.click('#mute');
    await page.click('#mute');
    await page.keyboard.type('k');
    await lastKey(page, 0x6b);
    await page.evaluate(() => {
      document.activeElement.blur();
      window.dispatchEvent(new FocusEvent('blur'));
    });
    await page.keyboard.type('m');
    await lastKey(page, 0x6d);
    await page.evaluate(() => window.dispatchEvent(new FocusEvent('focus')));
    assert.equal(await page.evaluate(() => document.activeElement.id), 'keys');
    await page.keyboard.type('n');
    await lastKey(page, 0x6e);
    await page.context().close();
  });
});

describe('break, bell and the end', () => {
  test('Ctrl-\\ writes ^C and ends with 255; the bar says so and offers a restart', async () => {
    const page = await open('#simpson_sums');
    await ready(page, 'simpson_sums');
    await page.keyboard.type('12');
    await page.keyboard.press('Control+Backslash');
    const seen = await waitForEnd(page);
    assert.equal(seen.state.exitCode, 255);
    assert.equal(seen.rows[3].trimEnd(), '12^C');
    assert.match(seen.end, /Das Programm ist beendet\. Exit-Code: 255/);
    assert.equal(await page.isVisible('#stdout'), false);
    assert.equal(await page.isVisible('#cursor'), false);
    // Keys after the end go nowhere; the last screen stays.
    await page.keyboard.type('x');
    assert.equal((await screenText(page)).split('\n')[3].trimEnd(), '12^C');
    await page.click('#restart');
    const again = await ready(page, 'simpson_sums');
    assert.deepEqual(again.state, { program: 'simpson_sums', running: true, exitCode: null, stdout: '', bells: 0, cursor: { x: 1, y: 4 } });
    assert.equal(again.rows[3].trim(), '');
    assert.equal(await page.isVisible('#end'), false);
    await page.context().close();
  });

  test('the break button ends the program, also while it computes', async () => {
    const page = await open('#trapezoid_sums');
    await ready(page);
    await page.click('#break');
    assert.equal((await waitForEnd(page)).state.exitCode, 255);
    await page.click('#restart');
    await ready(page);
    await page.keyboard.press('z'); // busy for 300 ms, no key read
    await page.click('#break');
    const seen = await waitForEnd(page);
    assert.equal(seen.state.exitCode, 255);
    assert.match(seen.rows[3], /^\^C/);
    await page.context().close();
  });

  test('the end shows the standard output and the exit code; q ends with 0', async () => {
    const page = await open('#rectangle_sums');
    await ready(page, 'rectangle_sums');
    await page.keyboard.press('e');
    const seen = await waitForEnd(page);
    assert.equal(seen.state.exitCode, 106);
    assert.equal(seen.state.stdout, 'Runtime error 106 at 0000:0000.\r\n');
    assert.match(seen.end, /Exit-Code: 106/);
    assert.equal((await page.locator('#stdout').innerText()).trim(), 'Runtime error 106 at 0000:0000.');
    assert.match(seen.rows[0], /^FAKE rectangle_sums/);
    await page.click('#restart');
    await ready(page, 'rectangle_sums');
    await page.keyboard.press('q');
    const ended = await waitForEnd(page);
    assert.equal(ended.state.exitCode, 0);
    assert.match(ended.end, /Exit-Code: 0/);
    await page.context().close();
  });

  test('the bell counts, flashes the frame and sounds unless muted', async () => {
    const page = await open('#trapezoid_sums');
    await page.addInitScript(() => {
      window.__tones = 0;
      const start = OscillatorNode.prototype.start;
      OscillatorNode.prototype.start = function (...args) {
        window.__tones++;
        return start.apply(this, args);
      };
      window.__flashes = 0;
      const animate = Element.prototype.animate;
      Element.prototype.animate = function (...args) {
        if (this.id === 'display') window.__flashes++;
        return animate.apply(this, args);
      };
    });
    await page.reload();
    await ready(page);
    await page.keyboard.press('b');
    await page.keyboard.press('b');
    await waitFor(page, 'two bells', ({ state }) => state.bells === 2);
    await page.click('#mute');
    await page.keyboard.press('b');
    await waitFor(page, 'three bells', ({ state }) => state.bells === 3);
    const counts = await page.evaluate(() => ({ tones: window.__tones, flashes: window.__flashes }));
    assert.deepEqual(counts, { tones: 2, flashes: 3 });
    // The switch is kept for the next visit.
    await page.reload();
    await ready(page);
    assert.equal(await page.isChecked('#mute'), true);
    await page.context().close();
  });
});

describe('copy', () => {
  test('the button copies the 25 rows as text; a selection copies too', async () => {
    const page = await open('#trapezoid_sums', { permissions: ['clipboard-read', 'clipboard-write'] });
    await ready(page);
    await page.keyboard.type('Maß √');
    await waitFor(page, 'Maß √', ({ rows }) => rows[3].startsWith('Maß √'));
    await page.click('#copy');
    await page.waitForFunction(() => document.querySelector('#copy-state').textContent === 'Kopiert.');
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    const rows = (await screenText(page)).split('\n');
    assert.equal(copied, `${rows.join('\n')}\n`);
    assert.equal(copied.split('\n')[3], 'Maß √'.padEnd(80));
    // Drag over the first row with the mouse: the selection holds the screen's text.
    const box = await page.locator('#screen').boundingBox();
    await page.mouse.move(box.x + 2, box.y + 5);
    await page.mouse.down();
    await page.mouse.move(box.x + box.width * 0.3, box.y + 5);
    await page.mouse.up();
    assert.match(await page.evaluate(() => window.getSelection().toString()), /^FAKE trap/);
    // Ctrl-V stays the browser's: what it pastes arrives as typed keys.
    await page.evaluate(() => navigator.clipboard.writeText('7\n8'));
    await page.click('#screen');
    await page.keyboard.press('Control+v');
    await waitFor(page, 'the pasted 7, Enter, 8', ({ rows }) => rows[3].startsWith('8aß √'));
    await page.context().close();
  });
});

describe('bad situations and the single file', () => {
  test('without WebAssembly the page says so in German and nothing hangs', async () => {
    const context = await served.browser.newContext();
    await context.addInitScript(() => {
      delete window.WebAssembly;
    });
    const page = await context.newPage();
    await page.goto(`${served.url}#exp_series`);
    const seen = await waitFor(page, 'the notice', ({ problem }) => problem !== null);
    assert.match(seen.problem, /kann kein WebAssembly ausführen/);
    assert.equal(seen.state.running, false);
    await context.close();
  });

  test("a program's script that does not load, or lacks the program, is named in German", async () => {
    const context = await served.browser.newContext();
    await context.route('**/programs/rectangle_sums.js', (route) => route.abort());
    await context.route('**/programs/simpson_sums.js', (route) =>
      route.fulfill({ contentType: 'text/javascript', body: 'var create_other = () => {};' }));
    const page = await context.newPage();
    for (const [name, message] of [
      ['rectangle_sums', 'Das Programm rectangle_sums konnte nicht geladen werden (programs/rectangle_sums.js).'],
      ['simpson_sums', 'Das Programm simpson_sums ist in dieser Seite nicht enthalten.'],
    ]) {
      await page.goto(`${served.url}#${name}`);
      const seen = await waitFor(page, `the notice for ${name}`, ({ problem }) => problem !== null);
      assert.equal(seen.problem, message);
      assert.deepEqual([seen.state.program, seen.state.running], [name, false]);
    }
    // Another program still loads.
    await page.goto(`${served.url}#maclaurin_sums`);
    await ready(page, 'maclaurin_sums');
    await context.close();
  });

  test('without JavaScript the page says so in German', async () => {
    const context = await served.browser.newContext({ javaScriptEnabled: false });
    const page = await context.newPage();
    await page.goto(`${served.url}#exp_series`);
    assert.match(await page.locator('body').innerText(), /Diese Seite braucht JavaScript/);
    await context.close();
  });

  test('the single file runs from file:// with nothing fetched from elsewhere', async () => {
    const context = await served.browser.newContext();
    const page = await context.newPage();
    const fetched = [];
    page.on('request', (request) => {
      if (!request.url().startsWith('data:')) fetched.push(request.url());
    });
    const file = pathToFileURL(path.join(served.buildDir, 'numdemo.html')).href;
    await page.goto(`${file}#exp_series`);
    await ready(page, 'exp_series');
    await page.keyboard.type('ä');
    await lastKey(page, 0x84);
    assert.deepEqual(fetched, [`${file}#exp_series`].map((url) => url.replace(/#.*/, '')));
    // Leaving the program it was typed into asks first; here the answer is yes.
    page.on('dialog', (dialog) => dialog.accept());
    assert.equal(await page.evaluate(() => document.fonts.check('16px NumdemoScreen')), true);
    await page.goto(`${file}#`);
    await page.click('a[href="#simpson_sums"]');
    await ready(page, 'simpson_sums');
    await context.close();
  });
});
