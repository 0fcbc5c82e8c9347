// The page as a class uses it, in headless Chromium on the stand-in programs
// (test/fixtures/fake-program.js): the key bar on touch screens, the break key of German
// keyboards, the end explained in German, the focus and its hint, leaving a session, addresses
// and links, settings that follow across tabs, themes, loading, and pages opened from disk.
import assert from 'node:assert/strict';
import path from 'node:path';
import { describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { openPage, pageState, waitFor, waitForEnd, waitForRow, waitForText } from './support/browser.mjs';
import { serveFakeBuild } from './support/served-site.mjs';

const served = serveFakeBuild();

const tablet = { viewport: { width: 1024, height: 768 }, hasTouch: true, isMobile: true };

const open = (hash, options) => openPage(served.browser, served.url + hash, options);

const ready = (page, name = 'trapezoid_sums') => waitForText(page, `FAKE ${name}`);
const lastKey = (page, code) => waitForRow(page, 2, new RegExp(`^code:${code} `));
const restarted = (page) =>
  waitFor(page, 'the program started again', ({ state }) => state.running && state.exitCode === null && state.cursor.y === 4);
const activeId = (page) => page.evaluate(() => document.activeElement?.id ?? null);
const scan = (code) => code << 8;

describe('the key bar', () => {
  test('shows itself on a touch screen; each button sends its key and leaves the focus in place', async () => {
    const page = await open('#trapezoid_sums', tablet);
    await ready(page);
    assert.equal(await page.isVisible('#keybar'), true);
    assert.equal(await page.getAttribute('#keybar-switch', 'aria-pressed'), 'true');
    const buttons = [
      ['escape', 27 | scan(1)],
      ['enter', 13 | scan(28)],
      ['backspace', 8 | scan(14)],
      ['ctrl-d', 4],
      ['ctrl-f', 6],
      ['j', 0x6a],
      ['n', 0x6e],
    ];
    for (const [name, code] of buttons) {
      await page.tap(`#keybar [data-key="${name}"]`);
      await lastKey(page, code);
      assert.equal(await activeId(page), 'keys', `after ${name}`);
    }
    // The screen's own keyboard field keeps working beside it.
    await page.keyboard.insertText('7');
    await lastKey(page, 0x37);
    await page.tap('#keybar [data-break]');
    const seen = await waitForEnd(page);
    assert.equal(seen.state.exitCode, 255);
    assert.equal(await page.isDisabled('#keybar [data-break]'), true);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test("after the end the key bar's Enter starts the program again, as a keyboard's Enter does", async () => {
    const page = await open('#trapezoid_sums', tablet);
    await ready(page);
    await page.tap('#keybar [data-key="j"]');
    await lastKey(page, 0x6a);
    await page.keyboard.insertText('q');
    await waitForEnd(page);
    await page.tap('#keybar [data-key="enter"]');
    const again = await restarted(page);
    assert.equal(again.rows[1].trim(), '', 'a new run, with no key yet');
    assert.equal(await activeId(page), 'keys');
    // The help open while the program ends: once it closes, the keys go to Neu starten.
    await page.keyboard.press('z'); // the stand-in pauses, and then reads the q typed ahead
    await page.keyboard.press('q');
    await page.click('#help-open');
    await waitForEnd(page);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => document.activeElement?.id === 'restart'); // once the dialog has closed
    await page.keyboard.press('Enter');
    await restarted(page);
    // Wherever the keys went while it ran, Enter after the end starts it again.
    await page.keyboard.press('q');
    await waitForEnd(page);
    await page.focus('#keys');
    await page.keyboard.press('Enter');
    await restarted(page);
    await page.tap('#display');
    await page.keyboard.press('q');
    await waitForEnd(page);
    await page.tap('#display');
    assert.equal(await activeId(page), 'restart', 'a tap on the ended screen');
    await page.context().close();
  });

  test('stays hidden for a mouse until switched on; the choice is kept for the next visit', async () => {
    const page = await open('#trapezoid_sums');
    await ready(page);
    assert.equal(await page.isVisible('#keybar'), false);
    const before = (await page.locator('#screen').boundingBox()).height;
    await page.click('#keybar-switch');
    assert.equal(await page.isVisible('#keybar'), true);
    assert.equal(await page.getAttribute('#keybar-switch', 'aria-pressed'), 'true');
    // The screen makes room for it and still fits the window.
    const box = await page.locator('#screen').boundingBox();
    const bar = await page.locator('#keybar').boundingBox();
    assert.ok(box.height < before, `${box.height} < ${before}`);
    assert.ok(bar.y + bar.height <= 800, JSON.stringify(bar));
    await page.click('#keybar [data-key="escape"]');
    await lastKey(page, 27 | scan(1));
    assert.equal(await activeId(page), 'keys');
    await page.reload();
    await ready(page);
    assert.equal(await page.isVisible('#keybar'), true);
    // And switched off on a touch screen, it stays off there.
    const touch = await open('#trapezoid_sums', tablet);
    await ready(touch);
    await touch.tap('#keybar-switch');
    assert.equal(await touch.isVisible('#keybar'), false);
    await touch.reload();
    await ready(touch);
    assert.equal(await touch.isVisible('#keybar'), false);
    await touch.context().close();
    await page.context().close();
  });
});

describe('the break key and the end', () => {
  test('Strg+AltGr+ß, as Ctrl+Alt with "\\\\", breaks with 255; Ctrl-# too; AltGr alone types', async () => {
    const page = await open('#simpson_sums');
    await ready(page, 'simpson_sums');
    // The key left of Backspace on a German keyboard, as the browser reports it: AltGr+ß types
    // "\\" where AltGr is its own modifier (Linux); Strg+AltGr+ß comes as Ctrl+Alt with "\\".
    const cdp = await page.context().newCDPSession(page);
    const press = async (modifiers, key, code, text) => {
      const common = { key, code, modifiers, windowsVirtualKeyCode: 219 };
      await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', text, ...common });
      await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...common });
    };
    const alt = 1;
    const ctrl = 2;
    await press(0, '\\', 'Minus', '\\');
    await lastKey(page, 0x5c);
    await press(ctrl | alt, '\\', 'Minus', '\\');
    assert.equal((await waitForEnd(page)).state.exitCode, 255);
    await page.click('#restart');
    await ready(page, 'simpson_sums');
    const again = await page.context().newCDPSession(page);
    await again.send('Input.dispatchKeyEvent', { type: 'keyDown', key: '#', code: 'Backslash', modifiers: 2, windowsVirtualKeyCode: 191 });
    assert.equal((await waitForEnd(page)).state.exitCode, 255);
    await page.context().close();
  });

  test('the bar explains the end in German beside the exit code and the message, Neu starten focused', async () => {
    const page = await open('#rectangle_sums');
    await ready(page, 'rectangle_sums');
    await page.keyboard.press('e'); // the stand-in's run-time error 106
    const seen = await waitForEnd(page);
    assert.match(seen.end, /Das Programm ist beendet\. Exit-Code: 106/);
    assert.equal(await page.textContent('#end-reason'), 'Laufzeitfehler 106: Die Eingabe war keine ganze Zahl.');
    assert.equal((await page.textContent('#stdout')).trim(), 'Runtime error 106 at 0000:0000.');
    assert.equal(await activeId(page), 'restart');
    assert.equal(await page.isDisabled('#break'), true);
    // Enter on the focused button starts again, and the break button works again.
    await page.keyboard.press('Enter');
    await ready(page, 'rectangle_sums');
    assert.equal(await page.isDisabled('#break'), false);
    assert.equal(await page.isVisible('#end'), false);
    await page.click('#break');
    await waitForEnd(page);
    assert.equal(
      await page.textContent('#end-reason'),
      'Abgebrochen mit der Abbruchtaste (Strg+# oder Strg+\\) oder dem Knopf „Abbrechen“.',
    );
    await page.click('#restart');
    await ready(page, 'rectangle_sums');
    await page.keyboard.press('q');
    await waitForEnd(page);
    assert.equal(await page.textContent('#end-reason'), 'Das Programm hat normal geendet.');
    assert.equal(await page.isVisible('#stdout'), false);
    await page.context().close();
  });

  test('the button and the help name both break keys', async () => {
    const page = await open('#trapezoid_sums');
    await ready(page);
    assert.match(await page.innerText('#break'), /Strg\+# oder Strg\+\\/);
    await page.click('#help-open');
    assert.equal(await page.isVisible('#help'), true);
    assert.match(await page.innerText('#help'), /Strg\+# oder Strg\+\\/);
    // Keys do not reach the program while the help is open; after closing they do.
    await page.keyboard.press('x');
    await page.keyboard.press('Escape');
    assert.equal(await page.isVisible('#help'), false);
    assert.equal(await activeId(page), 'keys');
    await page.keyboard.press('y');
    const seen = await lastKey(page, 0x79);
    assert.equal(seen.rows[3].trimEnd(), 'y');
    await page.context().close();
  });
});

describe('focus', () => {
  test('after any toolbar control, by mouse or keyboard, Enter goes to the program', async () => {
    const page = await open('#trapezoid_sums', { permissions: ['clipboard-read', 'clipboard-write'] });
    await ready(page);
    const enter = 13 | scan(28);
    for (const control of ['text=Ton aus', '#mute', '#copy', '#copy-link', '.toolbar .theme-switch', '#keybar-switch']) {
      await page.keyboard.press('a');
      await lastKey(page, 0x61);
      await page.click(control);
      await page.keyboard.press('Enter');
      await lastKey(page, enter);
      assert.equal(await activeId(page), 'keys', control);
    }
    // With the keyboard: Shift+Tab onto the mute switch, Space toggles it, then Enter is the
    // program's again.
    const muted = await page.isChecked('#mute');
    await page.focus('#mute');
    await page.keyboard.press('Space');
    assert.equal(await page.isChecked('#mute'), !muted);
    await page.keyboard.press('a');
    await lastKey(page, 0x61);
    await page.keyboard.press('Enter');
    await lastKey(page, enter);
    await page.context().close();
  });

  test('the frame shows where the keys go; without them a hint asks for a click', async () => {
    const page = await open('#trapezoid_sums');
    await ready(page);
    const look = () =>
      page.evaluate(() => ({
        keysHere: document.querySelector('#display').classList.contains('keys-here'),
        hint: !document.querySelector('#focus-hint').hidden,
        blinking: getComputedStyle(document.querySelector('#cursor')).animationName,
      }));
    assert.deepEqual(await look(), { keysHere: true, hint: false, blinking: 'blink' });
    await page.focus('#copy');
    assert.deepEqual(await look(), { keysHere: false, hint: true, blinking: 'none' });
    assert.equal(await page.innerText('#focus-hint'), 'Zum Tippen hier klicken');
    // A click on the hint reaches the screen beneath it.
    await page.click('#focus-hint', { force: true });
    assert.deepEqual(await look(), { keysHere: true, hint: false, blinking: 'blink' });
    await page.keyboard.press('q');
    await waitForEnd(page);
    assert.equal((await look()).hint, false, 'no hint once the program has ended');
    await page.context().close();
  });
});

describe('leaving a running session', () => {
  test('a reload asks first once something was typed; without input it does not', async () => {
    const page = await open('#trapezoid_sums');
    await ready(page);
    const dialogs = [];
    page.on('dialog', (dialog) => {
      dialogs.push(dialog.type());
      dialog.accept();
    });
    await page.reload();
    await ready(page);
    assert.deepEqual(dialogs, []);
    await page.keyboard.type('12');
    await waitFor(page, '12', ({ rows }) => rows[3].startsWith('12'));
    await page.reload();
    const seen = await ready(page);
    assert.deepEqual(dialogs, ['beforeunload']);
    assert.equal(seen.rows[3].trim(), '');
    await page.context().close();
  });

  test('the link to the start page and Back ask; "no" keeps the session, "yes" leaves', async () => {
    const page = await open('');
    await page.click('a[href="#maclaurin_sums"]');
    await ready(page, 'maclaurin_sums');
    await page.keyboard.type('64');
    const questions = [];
    let answer = false;
    page.on('dialog', (dialog) => {
      questions.push([dialog.type(), dialog.message()]);
      if (answer) dialog.accept();
      else dialog.dismiss();
    });
    await page.click('a.back');
    await waitFor(page, 'the question', () => questions.length === 1);
    assert.equal(questions[0][0], 'confirm');
    assert.match(questions[0][1], /Programm wird beendet/);
    let seen = await waitFor(page, 'the session kept', ({ state, rows }) => state.running && rows[3].startsWith('64'));
    assert.equal(new URL(page.url()).hash, '#maclaurin_sums');
    assert.equal(await page.isVisible('#start'), false);
    // The keys still reach it.
    await page.keyboard.type('5');
    seen = await waitFor(page, '645', ({ rows }) => rows[3].startsWith('645'));
    await page.goBack();
    await waitFor(page, 'the second question', () => questions.length === 2);
    seen = await waitFor(page, 'the session kept', ({ state }) => state.running && state.program === 'maclaurin_sums');
    assert.equal(seen.rows[3].slice(0, 3), '645');
    answer = true;
    await page.click('a.back');
    await waitFor(page, 'the start page', ({ state }) => state.program === null);
    assert.equal(questions.length, 3);
    assert.equal(await page.isVisible('#start'), true);
    await page.context().close();
  });
});

describe('addresses and links', () => {
  test('an unknown address gets a German notice beside the list', async () => {
    const page = await open('#unknown');
    const seen = await waitFor(page, 'the notice', ({ problem }) => problem !== null);
    assert.equal(seen.problem, 'Ein Programm „unknown“ gibt es hier nicht. Die Programme dieser Seite stehen in der Liste.');
    assert.equal(await page.isVisible('#start li >> nth=4'), true);
    await page.click('a[href="#simpson_sums"]');
    await ready(page, 'simpson_sums');
    assert.equal(await page.isVisible('#problem'), false);
    await page.goto(`${served.url}#`);
    await waitFor(page, 'the start page', ({ state }) => state.program === null);
    assert.equal(await page.isVisible('#problem'), false, 'the empty address is no unknown program');
    await page.context().close();
  });

  test("following the running program's link after its end starts it again", async () => {
    const page = await open('#simpson_sums?n=100');
    await waitFor(page, 'the typed 100', ({ rows }) => rows[3].startsWith('100'));
    await page.keyboard.press('q');
    await waitForEnd(page);
    await page.evaluate(() => {
      const link = document.createElement('a');
      link.href = '#simpson_sums?n=100';
      link.textContent = 'again';
      link.id = 'again';
      document.body.append(link);
    });
    await page.click('#again');
    const seen = await waitFor(page, 'the program again', ({ rows, state }) => state.running && rows[3].startsWith('100'));
    assert.equal(seen.state.exitCode, null);
    await page.context().close();
  });

  test('"Link zu dieser Rechnung kopieren" gives the program with its last entered n', async () => {
    const page = await open('#trapezoid_sums', { permissions: ['clipboard-read', 'clipboard-write'] });
    await ready(page);
    const copiedLink = async () => {
      await page.click('#copy-link');
      await page.waitForFunction(() => document.querySelector('#copy-state').textContent === 'Link kopiert.');
      return page.evaluate(() => navigator.clipboard.readText());
    };
    assert.equal(await copiedLink(), `${served.url}#trapezoid_sums`);
    // The stand-in writes typed keys from row 4 on, so "n = 64" reads as an entry of 64.
    await page.keyboard.type('n = 64');
    await page.keyboard.press('Enter');
    await lastKey(page, 13 | scan(28));
    assert.equal(await copiedLink(), `${served.url}#trapezoid_sums?n=64`);
    // Text that no address can carry leaves the last good one.
    await page.keyboard.type('x');
    await page.keyboard.press('Enter');
    await lastKey(page, 13 | scan(28));
    assert.equal(await copiedLink(), `${served.url}#trapezoid_sums?n=64`);
    const opened = await open('#trapezoid_sums?n=64');
    await waitFor(opened, 'the link typing 64', ({ rows }) => rows[3].startsWith('64'));
    await opened.context().close();
    await page.context().close();
  });
});

describe('settings across tabs', () => {
  test('muting, the theme and the key bar follow into the other open tab', async () => {
    const context = await served.browser.newContext({ viewport: { width: 1280, height: 800 } });
    const first = await context.newPage();
    const second = await context.newPage();
    await first.goto(`${served.url}#trapezoid_sums`);
    await second.goto(`${served.url}#simpson_sums`);
    await ready(first);
    await ready(second, 'simpson_sums');
    assert.equal(await second.isChecked('#mute'), false);
    await first.click('#mute');
    await second.waitForFunction(() => document.querySelector('#mute').checked);
    await first.click('.toolbar .theme-switch');
    await second.waitForFunction(() => document.documentElement.dataset.theme === 'light');
    const colors = await second.evaluate(() => {
      const style = getComputedStyle(document.querySelector('#display'));
      return [style.backgroundColor, style.color, getComputedStyle(document.body).backgroundColor];
    });
    assert.deepEqual(colors, ['rgb(255, 255, 255)', 'rgb(0, 0, 0)', 'rgb(255, 255, 255)']);
    await first.click('#keybar-switch');
    await second.waitForFunction(() => !document.querySelector('#keybar').hidden && getComputedStyle(document.querySelector('#keybar')).display !== 'none');
    // Both are kept for the next visit; the start page has the theme switch too.
    const third = await context.newPage();
    await third.goto(served.url);
    assert.equal(await third.evaluate(() => document.documentElement.dataset.theme), 'light');
    assert.equal(await third.getAttribute('#start .theme-switch', 'aria-pressed'), 'true');
    await third.click('#start .theme-switch');
    await first.waitForFunction(() => document.documentElement.dataset.theme === 'dark');
    await context.close();
  });
});

describe('loading and pages from disk', () => {
  test('a slow program shows "wird geladen" until its first screen', async () => {
    const context = await served.browser.newContext();
    let release;
    const held = new Promise((resolve) => {
      release = resolve;
    });
    await context.route('**/programs/exp_series.js', async (route) => {
      await held;
      await route.continue();
    });
    const page = await context.newPage();
    // The page's load event waits for the held script: do not wait for it.
    await page.goto(`${served.url}#exp_series`, { waitUntil: 'commit' });
    await page.waitForSelector('#loading', { state: 'visible' });
    assert.equal(await page.evaluate(() => window.numdemo.state().running), true);
    assert.equal(await page.innerText('#loading'), 'Das Programm wird geladen …');
    release();
    await ready(page, 'exp_series');
    assert.equal(await page.isVisible('#loading'), false);
    await context.close();
  });

  test('the site opened from disk says in German that numdemo.html or a web server is the way', async () => {
    const context = await served.browser.newContext();
    const page = await context.newPage();
    const site = path.join(served.buildDir, 'site');
    for (const hash of ['', '#trapezoid_sums']) {
      await page.goto(`${pathToFileURL(path.join(site, 'index.html')).href}${hash}`);
      const seen = await waitFor(page, 'the notice', ({ problem }) => problem !== null);
      assert.match(seen.problem, /von der Festplatte geöffnet/);
      assert.match(seen.problem, /Einzeldatei numdemo\.html/);
      assert.match(seen.problem, /Webserver/);
      assert.doesNotMatch(seen.problem, /fetch/i);
      assert.equal(seen.state.running, false);
    }
    await page.goto(pathToFileURL(path.join(site, 'diagramme.html')).href);
    const notice = await page.waitForSelector('.site-notice');
    assert.match(await notice.innerText(), /Einzeldatei numdemo\.html/);
    // The single file itself runs from disk without any notice.
    await page.goto(`${pathToFileURL(path.join(served.buildDir, 'numdemo.html')).href}#trapezoid_sums`);
    await ready(page);
    assert.equal(await page.isVisible('#problem'), false);
    await context.close();
  });
});

test('the state surface keeps its documented shape', async () => {
  const page = await open('#exp_series');
  await ready(page, 'exp_series');
  assert.deepEqual(Object.keys(await pageState(page)), ['program', 'running', 'exitCode', 'stdout', 'bells', 'cursor']);
  await page.context().close();
});
