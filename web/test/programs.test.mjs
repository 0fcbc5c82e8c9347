// The WebAssembly programs in the page, in headless Chromium: each program's main path,
// the line editor's keys, the break key, the bell, the ends with their exit codes, a restart,
// the single file from file://, and the digits against the native build's real6_eval.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { openPage, waitFor, waitForEnd } from './support/browser.mjs';
import { realBuildDir, repoDir } from './support/fake-build.mjs';
import { serveSite } from './support/served-site.mjs';
import { readProgramNames } from '../tools/program-list.mjs';

const site = path.join(realBuildDir, 'site');
const singleFile = path.join(realBuildDir, 'numdemo.html');
const realEval = path.resolve(process.env.NUMDEMO_NATIVE_BIN ?? path.join(repoDir, 'build', 'bin'), 'real6_eval');
const built = existsSync(path.join(site, 'index.html')) && existsSync(singleFile);
// CI always builds the site first: there a missing build is a failure, not a skip.
const skip = !built && !process.env.CI ? 'build-web/site is not built (scripts/web --build-only)' : false;
const programNames = skip ? [] : readProgramNames(realBuildDir);

const served = serveSite(site, { skip });

const open = (address, options) => openPage(served.browser, address, options);

const question = 'Wollen Sie eine weitere Berechnung durchführen ? (j/n)';

// The integration programs: title, the prompt for n (the number is typed behind it), the
// labels of the two sums and the row of the closing question.
const integration = {
  trapezoid_sums: {
    rule: 'trapezoid',
    title: '                      BERECHNUNG DER TRAPEZ-SUMMEN',
    prompt: '                     Anzahl der Teilintervalle n = ',
    label: '             Trapez-summe der Funktion ',
    questionRow: 22,
  },
  simpson_sums: {
    rule: 'simpson',
    title: '                     BERECHNUNG DER SIMPSON-SUMMEN',
    prompt: '             Anzahl der Teilintervalle n (gerade Zahl) = ',
    label: '            Simpson-Summe der Funktion ',
    questionRow: 21,
  },
  maclaurin_sums: {
    rule: 'maclaurin',
    title: '                     BERECHNUNG DER MACLAURIN-SUMMEN',
    prompt: '               Anzahl der Teilintervalle n (gerade Zahl) = ',
    label: '              MacLaurin-Summe der Funktion ',
    questionRow: 22,
  },
  rectangle_sums: {
    rule: 'rectangle',
    title: '                     BERECHNUNG DER RECHTECKSUMMEN',
    prompt: '                     Anzahl der Teilintervalle n = ',
    label: '           Rechtecksumme der Funktion ',
    questionRow: 21,
  },
};

test('every program the build lists has its screens here: the integration programs and exp_series', { skip }, () => {
  const known = [...Object.keys(integration), 'exp_series'];
  const unknown = programNames.filter((name) => !known.includes(name));
  assert.deepEqual(unknown, [], `no screens in programs.test.mjs for ${unknown.join(', ')}`);
  assert.deepEqual([...programNames].sort(), [...known].sort());
});

const programOf = (page) => new URL(page.url()).hash.slice(1);

// The prompt for n, with the cursor right behind it (and behind what has been typed).
const askingForN = (page, typed = '') => {
  const { prompt } = integration[programOf(page)];
  return waitFor(page, `the question for n, with "${typed}" typed`, ({ rows, state }) =>
    rows[11] === (prompt + typed).padEnd(80) && state.cursor.x === prompt.length + typed.length + 1 && state.cursor.y === 12);
};

// Types n and Enter; returns the screen with both sums and the question.
async function calculate(page, n) {
  const { questionRow } = integration[programOf(page)];
  await askingForN(page);
  await page.keyboard.type(String(n));
  await page.keyboard.press('Enter');
  return waitFor(page, `the sums for n = ${n}`, ({ rows, state }) => rows[questionRow - 1].startsWith(question) && state.cursor.y === questionRow);
}

const sumsOf = (seen) => [seen.rows[16], seen.rows[18]].map((row) => row.match(/= (-?[0-9.]+) *$/)?.[1]);

function native(lines) {
  return execFileSync(realEval, { input: `${lines.join('\n')}\n`, encoding: 'utf8' }).trimEnd().split('\n');
}
const quoted = (answer) => answer.replace(/^"|"$/g, '');

describe('the integration programs', { skip }, () => {
  for (const [name, { title, label, questionRow }] of Object.entries(integration)) {
    test(`${name}: n = 10, the question, another calculation, n ends with 0`, async () => {
      const page = await open(`${served.url}#${name}`);
      const first = await askingForN(page);
      assert.equal(first.rows[3].trimEnd(), '        Dieses Programm gibt die numerisch berechneten Werte für die');
      assert.equal(first.rows[5].trimEnd(), '      Funktionen f(x)=4√(1-x²) und g(x)=exp(x)+1 im Intervall [0;1] an');
      assert.equal(first.rows[9].trimEnd(), title);
      const seen = await calculate(page, 10);
      assert.match(seen.rows[16], new RegExp(`^${label}f\\(x\\) = \\d\\.\\d{9} *$`));
      assert.match(seen.rows[18], new RegExp(`^${label}g\\(x\\) = \\d\\.\\d{9} *$`));
      assert.deepEqual(seen.state.cursor, { x: question.length + 1, y: questionRow });
      // Any key but n starts a new calculation on a fresh screen.
      await page.keyboard.press('j');
      const again = await askingForN(page);
      assert.equal(again.rows[16].trim(), '');
      await calculate(page, 3);
      await page.keyboard.press('n');
      const ended = await waitForEnd(page);
      assert.equal(ended.state.exitCode, 0);
      assert.match(ended.end, /Exit-Code: 0/);
      assert.ok(ended.rows[questionRow - 1].startsWith(question), 'the last screen stays');
      await page.context().close();
    });
  }

  test('trapezoid_sums shows the digits of doc/programs.md for n = 10', async () => {
    const page = await open(`${served.url}#trapezoid_sums`);
    const seen = await calculate(page, 10);
    assert.equal(seen.rows[16].trimEnd(), '             Trapez-summe der Funktion f(x) = 3.104518326');
    assert.equal(seen.rows[18].trimEnd(), '             Trapez-summe der Funktion g(x) = 2.719713491');
    await page.context().close();
  });

  test('the line editor: Backspace, Ctrl-S, Escape, Ctrl-A, and Ctrl-D / Ctrl-F recall', async () => {
    const page = await open(`${served.url}#trapezoid_sums`);
    await askingForN(page);
    const steps = [
      [['123'], '123'],
      [['Backspace'], '12'],
      [['Control+s'], '1'],
      [['Escape'], ''],
      [['45'], '45'],
      [['Control+a'], ''],
      [['64', 'Enter', 'j'], ''],
      [['Control+d'], '6'],
      [['Control+f'], '64'],
      [['Escape', '2', 'Control+f'], '24'],
      // New characters overwrite the previous line from its start: it now reads 24.
      [['Control+a', 'Control+f'], '24'],
    ];
    for (const [keys, entry] of steps) {
      for (const key of keys) {
        if (/^[A-Z]/.test(key)) await page.keyboard.press(key);
        else await page.keyboard.type(key);
      }
      await askingForN(page, entry);
    }
    await page.context().close();
  });

  test('keys typed during a long calculation wait for the next question', async () => {
    const page = await open(`${served.url}#trapezoid_sums`);
    await askingForN(page);
    // All at once: the calculation for 32767 runs while j, 10 and Enter are already typed.
    await page.keyboard.type('32767');
    await page.keyboard.press('Enter');
    await page.keyboard.type('j10');
    await page.keyboard.press('Enter');
    const seen = await waitFor(page, 'the second calculation', ({ rows }) => rows[11].includes('n = 10') && rows[21].startsWith(question));
    assert.deepEqual(sumsOf(seen), ['3.104518326', '2.719713491']);
    await page.context().close();
  });

  test('0 is refused with the bell and its reason beside the screen; the entry goes on', async () => {
    const page = await open(`${served.url}#simpson_sums`);
    const asked = await askingForN(page);
    await page.keyboard.type('0');
    await page.keyboard.press('Enter');
    await waitFor(page, 'the bell', ({ state }) => state.bells === 1);
    const reason = 'n darf nicht 0 sein: erlaubt ist jedes ganze n von −32768 bis 32767 außer 0';
    assert.deepEqual(await refusalSaid(page), { line: reason, spoken: reason, screen: asked.screen });
    await page.keyboard.type('4');
    assert.equal(await page.isVisible('#refusal'), false, 'gone with the next key');
    await page.keyboard.press('Backspace');
    const seen = await calculate(page, 4);
    assert.equal(seen.state.bells, 1);
    assert.equal(seen.state.running, true);
    await page.context().close();
  });

  test('a typed text that is no whole number ends with 106 and its message; restart', async () => {
    const page = await open(`${served.url}#maclaurin_sums`);
    await askingForN(page);
    await page.keyboard.type('12x');
    await page.keyboard.press('Enter');
    const seen = await waitForEnd(page);
    assert.equal(seen.state.exitCode, 106);
    assert.match(seen.state.stdout, /^Runtime error 106 at [0-9A-F]{4}:[0-9A-F]{4}\.\r\n$/);
    assert.match(seen.end, /Exit-Code: 106/);
    assert.match(seen.end, /Runtime error 106 at [0-9A-F]{4}:[0-9A-F]{4}\./);
    assert.match(seen.rows[11], /n \(gerade Zahl\) = 12x/);
    // In German beside the code and the program's own message.
    assert.match(seen.end, /Laufzeitfehler 106: Die Eingabe war keine ganze Zahl\./);
    await page.click('#restart');
    const again = await askingForN(page);
    assert.deepEqual([again.state.running, again.state.exitCode, again.state.stdout], [true, null, '']);
    await calculate(page, 2);
    await page.context().close();
  });

  test('the break key during an entry writes ^C and ends with 255; the button does the same', async () => {
    const page = await open(`${served.url}#rectangle_sums`);
    await askingForN(page);
    await page.keyboard.type('12');
    await page.keyboard.press('Control+Backslash');
    const seen = await waitForEnd(page);
    assert.equal(seen.state.exitCode, 255);
    assert.equal(seen.state.stdout, '');
    assert.match(seen.rows[11], /n = 12\^C *$/);
    await page.click('#restart');
    await calculate(page, 5);
    await page.click('#break');
    const ended = await waitForEnd(page);
    assert.equal(ended.state.exitCode, 255);
    assert.match(ended.rows[20], /\(j\/n\)\^C *$/); // rectangle_sums asks on row 21
    assert.match(ended.end, /Abgebrochen mit der Abbruchtaste \(Strg\+# oder Strg\+\\\)/);
    await page.context().close();
  });

  test('Ctrl+Alt with "\\" (Strg+AltGr+ß on a German keyboard) breaks an entry with 255', async () => {
    const page = await open(`${served.url}#simpson_sums`);
    await askingForN(page);
    await page.keyboard.type('4');
    await page.keyboard.down('Control');
    await page.keyboard.down('Alt');
    await page.keyboard.press('\\');
    await page.keyboard.up('Alt');
    await page.keyboard.up('Control');
    const seen = await waitForEnd(page);
    assert.equal(seen.state.exitCode, 255);
    assert.match(seen.rows[11], /= 4\^C *$/);
    await page.context().close();
  });
});

test("a program's module that does not arrive, or does not compile, is named in German", { skip }, async () => {
  const context = await served.browser.newContext();
  await context.route('**/programs/simpson_sums.wasm', (route) => route.abort());
  await context.route('**/programs/rectangle_sums.wasm', (route) =>
    route.fulfill({ status: 200, contentType: 'application/wasm', body: 'kein WebAssembly' }));
  const page = await context.newPage();
  for (const [name, text] of [
    ['simpson_sums', 'Das Programm konnte nicht gestartet werden: Seine Datei programs/simpson_sums.wasm kam nicht an. Besteht die Verbindung zum Server?'],
    ['rectangle_sums', 'Das Programm konnte nicht gestartet werden: Der Browser konnte programs/rectangle_sums.wasm nicht übersetzen; die Datei ist beschädigt oder unvollständig.'],
  ]) {
    await page.goto(`${served.url}#${name}`);
    const seen = await waitFor(page, `the end of ${name}`, ({ end }) => end !== null);
    assert.equal(await page.textContent('#end-text'), text);
    assert.deepEqual([seen.state.running, seen.state.exitCode], [false, null]);
  }
  await context.close();
});

// The reason for a refused entry: the line beside the screen, what the live region says, and the
// screen, once the line is there.
async function refusalSaid(page) {
  await page.waitForSelector('#refusal:not([hidden])');
  return page.evaluate(() => {
    const line = document.querySelector('#refusal');
    const screen = document.querySelector('#display').getBoundingClientRect();
    const box = line.getBoundingClientRect();
    if (document.querySelector('#display').contains(line) || (box.top < screen.bottom && box.bottom > screen.top)) {
      return 'the line is inside the screen';
    }
    return {
      line: line.textContent,
      spoken: document.querySelector('#spoken').textContent.trim(),
      screen: document.querySelector('#screen').innerText,
    };
  });
}

describe('exp_series', { skip }, () => {
  const menu = (page) => waitFor(page, 'the menu', ({ rows, state }) => rows[6].includes('D E M O P R O G R A M M') && state.cursor.x === 39 && state.cursor.y === 18);
  const entryRow = (page, row) =>
    waitFor(page, `the entry on row ${row}`, ({ state }) => state.cursor.x === 3 && state.cursor.y === row);

  test('the unstable table: the rows of doc/programs.md, a rejected entry, the way back, Esc', async () => {
    const page = await open(`${served.url}#exp_series`);
    await menu(page);
    await page.keyboard.press('i');
    await entryRow(page, 8);
    for (const [i, x] of ['1', '-10', '-20', '-50'].entries()) {
      await page.keyboard.type(x);
      await page.keyboard.press('Enter');
      await entryRow(page, 9 + i);
    }
    const seen = await entryRow(page, 12);
    assert.deepEqual(seen.rows.slice(0, 12).map((row) => row.trimEnd()), [
      'Berechnung von e^x  über die Taylorreihe- unstabile Version',
      '***********************************************************',
      '            Eingabe : -50 <= x <= 80 ; Ausstieg mit "ENTER"',
      '',
      '        │Näherung: Reihe  │ "exakter" Wert  │   relativer      │     n',
      '  x-Wert│bis zum n.Glied  │  (Rechnerwert)  │   Fehler (%)     │(Gliederzahl)',
      '────────┼─────────────────┼─────────────────┼──────────────────┼──────────────',
      '  1     │   2.7182818E+00 │   2.7182818E+00 │     1.00E-06     │    10',
      '  -10   │   4.5245942E-05 │   4.5399930E-05 │     3.39E-01     │    37',
      '  -20   │  -2.1478870E-05 │   2.0611536E-09 │     1.04E+06     │    65',
      '  -50   │  -1.5480801E+08 │   1.9287498E-22 │     8.03E+31     │   146',
      '        │                 │                 │                  │',
    ]);
    // Out of range: wiped and answered with the bell; the cursor waits in the same place.
    await page.keyboard.type('81');
    await waitFor(page, '81 typed', ({ rows }) => rows[11].startsWith('  81'));
    await page.keyboard.press('Enter');
    const rejected = await waitFor(page, 'the rejection', ({ state, rows }) => state.bells === 1 && rows[11].startsWith('        │'));
    assert.deepEqual(rejected.state.cursor, { x: 3, y: 12 });
    await page.keyboard.press('Enter');
    await menu(page);
    await page.keyboard.press('Escape');
    const ended = await waitForEnd(page);
    assert.equal(ended.state.exitCode, 0);
    assert.equal(ended.screen.trim(), '', 'exp_series clears the screen before it ends');
    await page.context().close();
  });

  test('a refused entry: why, beside the screen and in the live region, until the next key', async () => {
    const page = await open(`${served.url}#exp_series`);
    await menu(page);
    await page.keyboard.press('s');
    const empty = await entryRow(page, 8);
    const range = 'x muss zwischen −50 und 80 liegen (−50 ≤ x ≤ 80)';
    // The range the line names is the one the program's own table head shows.
    const [, low, high] = /Eingabe : (-?\d+) <= x <= (-?\d+)/.exec(empty.screen);
    assert.equal(range, `x muss zwischen ${low.replace('-', '−')} und ${high} liegen (${low.replace('-', '−')} ≤ x ≤ ${high})`);
    const cases = [
      ['2,5', 'Dezimalpunkt statt Komma verwenden'],
      ['81', range],
      ['-50.001', range],
      ['1e3', range],
      ['abc', 'Die Eingabe wurde nicht gelesen: sie ist keine Zahl'],
      ['1 ', 'Die Eingabe wurde nicht gelesen: sie ist keine Zahl'],
      ['   ', 'Die Eingabe wurde nicht gelesen: sie ist keine Zahl'],
    ];
    for (const [bells, [entry, reason]] of cases.entries()) {
      await page.keyboard.type(entry);
      await page.keyboard.press('Enter');
      await waitFor(page, `${entry} refused`, ({ state }) => state.bells === bells + 1 && state.cursor.x === 3);
      // The screen stays as the program draws it: the entry wiped, the row as before.
      assert.deepEqual(await refusalSaid(page), { line: reason, spoken: reason, screen: empty.screen }, entry);
    }
    // The next key takes the line away; an accepted entry brings none.
    await page.keyboard.type('2');
    assert.equal(await page.isVisible('#refusal'), false);
    await page.keyboard.press('.');
    await page.keyboard.type('5');
    await page.keyboard.press('Enter');
    const row = await entryRow(page, 9);
    assert.match(row.rows[7], /^ {2}2\.5 +│ +1\.2182494E\+01 │/);
    assert.equal(await page.isVisible('#refusal'), false);
    await page.context().close();
  });

  test('on a tablet the key bar erases an entry, recalls it, goes back to the menu and ends with Esc', async () => {
    const page = await open(`${served.url}#exp_series`, { viewport: { width: 1024, height: 768 }, hasTouch: true, isMobile: true });
    await menu(page);
    assert.equal(await page.isVisible('#keybar'), true);
    await page.keyboard.insertText('s'); // the on-screen keyboard picks the stable table
    await entryRow(page, 8);
    await page.keyboard.insertText('-12');
    await waitFor(page, '-12 typed', ({ rows, state }) => rows[7].startsWith('  -12') && state.cursor.x === 6);
    const tap = (key) => page.tap(`#keybar [data-key="${key}"]`);
    await tap('escape');
    let seen = await waitFor(page, 'the entry erased', ({ rows, state }) => state.cursor.x === 3 && rows[7].startsWith('        │'));
    assert.equal(seen.state.running, true);
    await page.keyboard.insertText('5');
    await tap('backspace');
    await waitFor(page, 'the 5 erased', ({ state }) => state.cursor.x === 3);
    await page.keyboard.insertText('2');
    await tap('enter');
    await entryRow(page, 9);
    await tap('ctrl-f'); // the whole previous entry back
    await waitFor(page, '2 recalled', ({ rows, state }) => rows[8].startsWith('  2') && state.cursor.x === 4);
    await tap('escape');
    await entryRow(page, 9);
    await tap('enter'); // an empty entry leaves the table
    await menu(page);
    await tap('escape');
    const ended = await waitForEnd(page);
    assert.equal(ended.state.exitCode, 0);
    assert.match(ended.end, /Das Programm hat normal geendet\./);
    await page.context().close();
  });

  test('the stable table at -50, and a table that scrolls', async () => {
    const page = await open(`${served.url}#exp_series`);
    await menu(page);
    await page.keyboard.press('s');
    await entryRow(page, 8);
    await page.keyboard.type('-50');
    await page.keyboard.press('Enter');
    const seen = await entryRow(page, 9);
    assert.equal(seen.rows[0].trimEnd(), 'Berechnung von e^x  über die Taylorreihe- stabile Version');
    assert.match(seen.rows[7], /^ {2}-50 +│ +1\.9287498E-22 │ +1\.9287498E-22 │ +7\.79E-09 +│/);
    // Entries go to rows 9 to 24; a result on row 24 scrolls the table up by one row.
    for (let i = 1; i <= 20; i++) {
      await page.keyboard.type(String(i));
      await page.keyboard.press('Enter');
      await entryRow(page, Math.min(9 + i, 24));
    }
    const scrolled = await waitFor(page, 'the scrolled table', () => true);
    const results = scrolled.rows.filter((row) => /^ {2}-?\d+ +│ +-?\d\.\d{7}E[+-]\d\d │/.test(row));
    assert.equal(results.length, 21, scrolled.screen);
    // Five rows have scrolled away: the head's last two rows are at the top.
    assert.match(scrolled.rows[0], /^ {2}x-Wert│/);
    assert.match(scrolled.rows[1], /^────────┼/);
    assert.match(scrolled.rows[2], /^ {2}-50 /);
    assert.match(scrolled.rows[22], /^ {2}20 +│/);
    assert.equal(scrolled.rows[23].trimEnd(), '        │                 │                 │                  │');
    assert.equal(scrolled.rows[24].trim(), '');
    await page.context().close();
  });
});

describe('the single file', { skip }, () => {
  test('opened from file:// it runs every program', async () => {
    const file = pathToFileURL(singleFile).href;
    const page = await open(`${file}#trapezoid_sums`);
    const seen = await calculate(page, 10);
    assert.deepEqual(sumsOf(seen), ['3.104518326', '2.719713491']);
    // Leaving the program it was typed into asks first; here the answer is yes.
    page.once('dialog', (dialog) => dialog.accept());
    await page.goto(`${file}#`);
    await waitFor(page, 'the start page', ({ state }) => state.program === null);
    for (const name of programNames.filter((other) => other !== 'trapezoid_sums')) {
      await page.goto(`${file}#${name}`);
      await waitFor(page, `${name} to wait for a key`, ({ state, screen }) => state.program === name && screen.trim() !== '');
    }
    await page.context().close();
  });
});

describe('digits: the web build against the native build', { skip }, () => {
  test('every rule, for a table of n', async () => {
    const counts = [1, 2, 3, 7, 10, 64, 255, 1000, 4097, 32767];
    for (const [name, { rule }] of Object.entries(integration)) {
      const page = await open(`${served.url}#${name}`);
      for (const n of counts) {
        const web = sumsOf(await calculate(page, n));
        const [f, g] = native([`quad ${rule} ${n}`])[0].split(' ');
        const expected = native([`fix ${f} 9`, `fix ${g} 9`]).map(quoted);
        assert.deepEqual(web, expected, `${name}, n = ${n}`);
        await page.keyboard.press('j');
      }
      await page.context().close();
    }
  });

  test('both series, for a table of x', async () => {
    const xs = ['1', '-10', '-20', '-50', '80', '0.5', '-0.1', '3.75', '-33.3', '79.99', '0', '1E1'];
    for (const [key, variant] of [['i', 'unstable'], ['s', 'stable']]) {
      const page = await open(`${served.url}#exp_series`);
      await waitFor(page, 'the menu', ({ rows }) => rows[6].includes('D E M O'));
      await page.keyboard.press(key);
      for (const [i, x] of xs.entries()) {
        const row = Math.min(8 + i, 24);
        await waitFor(page, `the entry for ${x}`, ({ state }) => state.cursor.x === 3 && state.cursor.y === row);
        await page.keyboard.type(x);
        await page.keyboard.press('Enter');
        const seen = await waitFor(page, `the row for ${x}`, ({ state, rows }) =>
          state.cursor.y === Math.min(row + 1, 24) && state.cursor.x === 3 && rows[row === 24 ? 22 : row - 1].includes(`  ${x} `));
        // A result on row 24 has scrolled up to row 23.
        const web = seen.rows[row === 24 ? 22 : row - 1].split('│').map((field) => field.trim());
        const hex = Buffer.from(x, 'latin1').toString('hex').toUpperCase();
        const [value] = native([`parse ${hex}`])[0].split(' ');
        const [series, count] = native([`series ${variant} ${value}`])[0].split(' ');
        const [exact] = native([`exp ${value}`]);
        const [difference] = native([`sub ${exact} ${series}`]);
        const [magnitude, hundred] = native([`abs ${difference}`, 'int 100']);
        const [percent] = native([`mul ${magnitude} ${hundred}`]);
        const [error] = native([`div ${percent} ${exact}`]);
        const expected = native([`sci ${series} 14`, `sci ${exact} 14`, `sci ${error} 9`]).map((text) => quoted(text).trim());
        assert.deepEqual(web, [x, ...expected, count], `${variant}, x = ${x}`);
      }
      await page.context().close();
    }
  });
});
