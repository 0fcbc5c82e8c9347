// The Werkstatt pages in headless Chromium, on the real build: window.numdemo.page() against the
// native real6_eval (explain, terms, quad, and the arithmetic) and numdemo_charts (the double
// sums) for tables of inputs; the bits flipped by mouse and by keyboard and back; every refusal
// in German, leaving what was shown; the addresses; the links to the programs; the single file.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { readRules } from '../tools/rule-list.mjs';
import { answerProblems, answerShapes } from '../werkstatt/werkstatt-answers.js';
import { waitFor } from './support/browser.mjs';
import { importPageModule } from './support/bundle.mjs';
import { realBuildDir, repoDir } from './support/fake-build.mjs';
import { serveSite } from './support/served-site.mjs';

const site = path.join(realBuildDir, 'site');
const singleFile = path.join(realBuildDir, 'numdemo.html');
const nativeBin = path.resolve(process.env.NUMDEMO_NATIVE_BIN ?? path.join(repoDir, 'build', 'bin'));
const built =
  existsSync(path.join(site, 'zahl.html')) && existsSync(singleFile) && existsSync(path.join(nativeBin, 'real6_eval'));
// CI always builds both first: there a missing build is a failure, not a skip.
const skip = !built && !process.env.CI ? 'build-web/site or build/bin/real6_eval is not built' : false;

const served = serveSite(site, { skip });
const { parseCsv } = await importPageModule('charts/chart-data.js');
const { answerText, reviveDoubles } = await importPageModule('werkstatt/werkstatt-module.js');
// The rules of the build's list, by name.
const rules = built ? readRules(realBuildDir).map((rule) => rule.name) : [];

const pageErrors = [];

// The native tool's answer lines to the input lines.
function realEval(lines) {
  return execFileSync(path.join(nativeBin, 'real6_eval'), { input: `${lines.join('\n')}\n`, encoding: 'utf8' })
    .trimEnd()
    .split('\n');
}

async function open(address, viewport = { width: 1280, height: 900 }) {
  const context = await served.browser.newContext({ viewport });
  const page = await context.newPage();
  page.on('pageerror', (error) => pageErrors.push(`${address}: ${error.message}`));
  await page.goto(address.startsWith('file:') ? address : `${served.url}${address}`);
  await page.waitForFunction(() => window.numdemo?.page?.() || document.querySelector('.werkstatt-status.problem'), null, {
    timeout: 30000,
  });
  assert.equal(await page.evaluate(() => document.querySelector('.werkstatt-status.problem')?.textContent ?? null), null);
  return page;
}

const shown = (page) => page.evaluate(() => window.numdemo.page());

// Sets the address's fragment, as a link within the page does.
const goTo = (page, hash) =>
  page.evaluate((h) => {
    location.hash = h;
  }, hash);

// Sets the address and waits until the page shows what `check` wants, then returns page().
async function follow(page, hash, check) {
  await goTo(page, hash);
  const deadline = Date.now() + 10000;
  for (;;) {
    const now = await shown(page);
    if (now && check(now)) return now;
    if (Date.now() > deadline) throw new Error(`${hash}: page() is ${JSON.stringify(now)?.slice(0, 400)}`);
    await new Promise((resolve) => setTimeout(resolve, 15));
  }
}

// Each address of `refusals` ([hash, message] pairs) is refused with its message in the page's
// notice on addresses, and the page keeps showing `before`.
async function expectAddressesRefused(page, refusals, before) {
  for (const [hash, message] of refusals) {
    await goTo(page, hash);
    await page.waitForFunction(() => !document.querySelector('.werkstatt-address').hidden);
    assert.match(await page.textContent('.werkstatt-address'), message, hash);
    assert.deepEqual(await shown(page), before, hash);
  }
}

const visibleText = (page, selector) =>
  page.evaluate((s) => {
    const node = [...document.querySelectorAll(s)].find((n) => n.offsetParent !== null && !n.hidden);
    return node?.textContent ?? null;
  }, selector);

describe('zahl.html', { skip }, () => {
  test('every field against real6_eval explain, sci and fix, for decimals and bytes', async () => {
    const page = await open('zahl.html');
    const inputs = [
      ['v', '0.1'], ['v', '-1'], ['v', '0'], ['v', '1.7e38'], ['v', '2.9e-39'], ['v', '123456.789'], ['v', '.'],
      ['hex', '7D4CCCCCCCCD'], ['hex', '010000000000'], ['hex', 'FFFFFFFFFF7F'], ['hex', 'ffffffffffff'], ['hex', '00FFFFFFFFFF'],
    ];
    for (const [kind, text] of inputs) {
      const operand = kind === 'v' ? `=${text}` : text;
      const [explain] = realEval([`explain ${operand}`]);
      const [hex, exact, prev, next, ulp] = explain.split(' ');
      const [sci, fix] = realEval([`sci ${hex} 14`, `fix ${hex} 9`]);
      const now = await follow(page, `${kind}=${encodeURIComponent(text)}`, (p) => p.hex === hex);
      assert.deepEqual(
        { exact: now.exact, prev: now.prev, next: now.next, ulp: now.ulp, scientific: now.scientific, fixed: now.fixed },
        { exact, prev: prev === '-' ? null : prev, next: next === '-' ? null : next, ulp, scientific: sci.slice(1, -1), fixed: fix.slice(1, -1) },
        `${kind}=${text}`,
      );
      // The fields are those of the bytes: exponent byte 0, sign bit 47, the fraction between.
      const word = BigInt(`0x${[...hex.matchAll(/../g)].reverse().join('')}`);
      assert.equal(now.exponent, Number(word & 0xffn));
      assert.equal(now.sign, Number((word >> 47n) & 1n));
      assert.equal(now.fraction, ((word >> 8n) & ((1n << 39n) - 1n)).toString(2).padStart(39, '0'));
    }
    // The live region says what is shown.
    assert.match(await page.textContent('.werkstatt-live'), /000000000000|FFFFFFFFFF/i);
  });

  test('a bit flipped by mouse or keyboard, and flipped back, gives the value again', async () => {
    const page = await open('zahl.html#v=0.1');
    const start = await shown(page);
    // The lowest exponent bit: 7D becomes 7C, the value halves.
    await page.click('[data-bit="0"]');
    const halved = await shown(page);
    assert.equal(halved.hex, `7C${start.hex.slice(2)}`);
    assert.equal(halved.exact, realEval([`explain ${halved.hex}`])[0].split(' ')[1]);
    await page.click('[data-bit="0"]');
    const back = await shown(page);
    assert.deepEqual(back, { ...start, input: null });

    // By keyboard: one bit takes the Tab stop, the arrows move, Space and Enter flip, and the
    // focus stays on the bit.
    const stops = await page.evaluate(() => [...document.querySelectorAll('.werkstatt-bit')].filter((b) => b.tabIndex === 0).length);
    assert.equal(stops, 1);
    await page.focus('[data-bit="47"]');
    await page.keyboard.press('Space');
    const negated = await shown(page);
    assert.deepEqual([negated.sign, negated.exact], [1, `-${start.exact}`]);
    await page.keyboard.press('ArrowRight'); // the top exponent bit
    await page.keyboard.press('End'); // the lowest fraction bit, bit 8 of the word
    assert.equal(await page.evaluate(() => document.activeElement.dataset.bit), '8');
    await page.keyboard.press('Enter');
    const flipped = await shown(page);
    assert.equal(flipped.fraction.slice(0, 38), negated.fraction.slice(0, 38));
    assert.notEqual(flipped.fraction.at(-1), negated.fraction.at(-1));
    assert.equal(await page.evaluate(() => document.activeElement.dataset.bit), '8');
    await page.keyboard.press('Enter');
    await page.keyboard.press('Home');
    await page.keyboard.press('Space');
    // The same number, now shown from its bytes rather than from the typed decimal.
    assert.deepEqual(await shown(page), back);
    assert.equal(start.input.nearest_hex, start.hex);
  });

  test('an input below the smallest Real6 is an underflow; one parse_real does not round to the nearest says so', async () => {
    const page = await open('zahl.html');
    // 0.1 is the nearest Real6 to 0.1; 1023.9999999999 has more digits than parse_real's running
    // value holds, which ends two units below 1024, the nearest (1E-10 away, less than half of
    // 2^-30); 2.9e-39 lies below 2^-128 and reads as zero, as the type's rounding has it.
    const cases = [
      ['0.1', { is_nearest: true, underflow: false }, '0.1'],
      ['1023.9999999999', { is_nearest: false, underflow: false }, '1024'],
      ['2.9e-39', { is_nearest: true, underflow: true }, '0'],
      ['-1e-45', { is_nearest: true, underflow: true }, '0'],
    ];
    for (const [text, expected, nearest] of cases) {
      const [hex] = realEval([`explain =${text}`])[0].split(' ');
      const [nearestHex] = realEval([`explain =${nearest}`])[0].split(' ');
      const now = await follow(page, `v=${encodeURIComponent(text)}`, (p) => p.hex === hex && p.input !== null);
      assert.deepEqual({ is_nearest: now.input.is_nearest, underflow: now.input.underflow }, expected, text);
      const facts = await page.textContent('#zahl-facts');
      assert.equal(now.input.nearest_hex, nearestHex, text);
      if (expected.is_nearest) {
        assert.equal(nearestHex, hex, text);
        assert.doesNotMatch(facts, /nicht der nächste Wert/);
      } else {
        assert.match(facts, new RegExp(`nicht der nächste Wert.*${nearestHex}`));
      }
      if (expected.underflow) {
        assert.equal(hex, '000000000000');
        assert.match(facts, /Unterlauf.*liest sie als 0.*absolut: −?\d\.\d\d·10⁻[⁰¹²³⁴⁵⁶⁷⁸⁹]+\./);
        assert.doesNotMatch(facts, /Rundungsfehler der Eingabe in Real6/);
      } else {
        assert.match(facts, /Rundungsfehler der Eingabe in Real6/);
      }
    }
  });

  test('the arithmetic shows the Real6 result of real6_eval, and run-time errors as such', async () => {
    const page = await open('zahl.html');
    const cases = [
      ['add', '0.1', '0.2', 'add =0.1 =0.2'],
      ['div', '1', '3', 'div =1 =3'],
      ['mul', '#FF0000000000', '1e10', /^Laufzeitfehler 205: Überlauf/],
      ['div', '1', '0', /^Laufzeitfehler 200: Division durch null/],
      ['sqrt', '2', '', 'sqrt =2'],
      ['sqrt', '-1', '', /^Laufzeitfehler 207: Wurzel aus einer negativen Zahl/],
      ['exp', '-20', '', 'exp =-20'],
    ];
    for (const [op, a, b, expected] of cases) {
      await page.selectOption('#zahl-op', op);
      await page.fill('#zahl-a', a);
      if (b) await page.fill('#zahl-b', b);
      else assert.ok(await page.isDisabled('#zahl-b'), `${op} takes no b`);
      await page.click('#zahl-arith-form button[type="submit"]');
      const { arithmetic } = await shown(page);
      assert.equal(arithmetic.op, op);
      assert.deepEqual(arithmetic.rows.map((row) => row.name), ['Real6', 'exakt', 'double']);
      const real6 = arithmetic.rows[0].text;
      if (typeof expected === 'string') assert.ok(real6.endsWith(`(${realEval([expected])[0]})`), `${op} ${a} ${b}: ${real6}`);
      else assert.match(real6, expected, `${op} ${a} ${b}`);
    }
  });

  test('refused inputs say why in German and change nothing', async () => {
    const page = await open('zahl.html#v=0.1');
    const before = await shown(page);
    const refusals = [
      ['#zahl-decimal', '#zahl-decimal-form', '0,1', /^„0,1“: Bitte einen Dezimalpunkt statt des Kommas, also „0\.1“\.$/],
      ['#zahl-decimal', '#zahl-decimal-form', '2×3', /hält bei Zeichen 2 an, „×“/],
      ['#zahl-decimal', '#zahl-decimal-form', '1e39', /außerhalb des Bereichs von Real6/],
      ['#zahl-decimal', '#zahl-decimal-form', '', /Bitte eine Zahl eingeben/],
      ['#zahl-hex', '#zahl-hex-form', '7DCDCCCCCC4', /Zwölf Hexziffern.*hat 11/],
      ['#zahl-hex', '#zahl-hex-form', '0x7DCDCCCCCC', /Zeichen 2 .*ist keine/],
    ];
    for (const [field, form, text, message] of refusals) {
      await page.fill(field, text);
      await page.$eval(form, (f) => f.requestSubmit());
      assert.match(await visibleText(page, `${form} .problem`), message, text);
      assert.equal(await page.getAttribute(field, 'aria-invalid'), 'true');
      assert.deepEqual(await shown(page), before, text);
    }
    await expectAddressesRefused(page, [
      ['v=0%2C1', /Bitte einen Dezimalpunkt statt des Kommas/],
      ['v=1&hex=810000000000', /nur eines davon/],
      ['w=1', /kennt nur v, hex/],
      ['v=1&v=2', /zweimal/],
      ['v=%E0', /falsch kodiert/],
    ], before);
  });
});

describe('reihe.html', { skip }, () => {
  test('every step of both variants against real6_eval terms', async () => {
    const page = await open('reihe.html');
    for (const variant of ['unstable', 'stable']) {
      for (const x of ['-50', '-20', '-0.5', '0', '1', '10.5', '80', '-49.99']) {
        const lines = realEval([`terms ${variant} =${x}`]);
        const [hex] = realEval([`explain =${x}`])[0].split(' ');
        const now = await follow(page, `variant=${variant}&x=${x}`, (p) => p.variant === variant && p.x === hex);
        const expected = { halvings: Number(lines[0].split(' ')[1]), steps: [], squarings: [] };
        for (const line of lines.slice(1, -1)) {
          const words = line.split(' ');
          if (words[0] === 'sq') expected.squarings.push({ i: Number(words[1]), value: words[2] });
          else expected.steps.push({ k: Number(words[0]), term: words[1], sum: words[2] });
        }
        const [result, count] = lines.at(-1).split(' ');
        assert.deepEqual(
          { halvings: now.halvings, steps: now.steps, squarings: now.squarings, result: now.result, count: now.count },
          { ...expected, result, count: Number(count) },
          `${variant} ${x}`,
        );
        assert.equal(typeof now.digits_lost, 'number');
      }
    }
    // Cancellation: the unstable sum at x = -20 loses some 16 digits, the stable one none.
    assert.ok((await follow(page, 'variant=unstable&x=-20', (p) => p.variant === 'unstable' && p.count === 65)).digits_lost > 16);
    assert.ok((await follow(page, 'variant=stable&x=-20', (p) => p.variant === 'stable')).digits_lost < 0.5);
  });

  test('the table, the chart, the sections of either variant, the jump to the end and the link to exp_series', async () => {
    const page = await open('reihe.html#variant=unstable&x=80');
    const { count } = await shown(page);
    assert.equal(count, 228);
    // The chart draws four curves and three levels.
    assert.equal(await page.locator('#reihe-chart path.curve').count(), 4);
    assert.equal(await page.locator('#reihe-chart line.level').count(), 3);
    // The box holds the rows in view, not all 228; the jump to the end shows the last one.
    const rows = await page.locator('#reihe-steps tbody tr:not(.spacer)').count();
    assert.ok(rows > 10 && rows < count, `${rows} rows in the document`);
    await page.click('#reihe-to-end');
    await page.waitForFunction(() => document.querySelector('#reihe-steps tr.stop'));
    assert.match(await page.textContent('#reihe-steps tr.stop'), /^228/);
    // The unstable variant neither halves nor squares: its sections say so instead of a table.
    const parts = () =>
      page.evaluate(() =>
        ['halvings', 'squarings'].map((part) => ({
          rows: document.querySelector(`#reihe-${part}-box`).hidden ? null : document.querySelectorAll(`#reihe-${part} tbody tr`).length,
          note: !document.querySelector(`#reihe-${part}-none`).hidden,
        })),
      );
    assert.deepEqual(await parts(), [{ rows: null, note: true }, { rows: null, note: true }]);
    const stable = await follow(page, 'variant=stable&x=80', (p) => p.variant === 'stable');
    assert.ok(stable.halvings > 0);
    assert.deepEqual(await parts(), [
      { rows: stable.halvings, note: false },
      { rows: stable.squarings.length, note: false },
    ]);
    await follow(page, 'variant=unstable&x=80', (p) => p.variant === 'unstable');
    const link = await page.getAttribute('#reihe-program', 'href');
    assert.equal(link, 'index.html#exp_series?variant=unstable&x=80');
    await page.click('#reihe-program');
    await waitFor(page, 'the row of x = 80 in exp_series', ({ screen }) => /\n {2}80 .*5\.5406224E\+34/.test(screen));
  });

  test('each error split into cut-off and rounding as series.csv gives them, the cause the larger', async () => {
    const folder = await mkdtemp(path.join(tmpdir(), 'numdemo-werkstatt-'));
    execFileSync(path.join(nativeBin, 'numdemo_charts'), [folder]);
    const series = parseCsv(await readFile(path.join(folder, 'series.csv'), 'utf8'));
    const cancellation = parseCsv(await readFile(path.join(folder, 'cancellation.csv'), 'utf8'));
    await rm(folder, { recursive: true, force: true });
    // The page's fractions against the file's per cents, each an exact value rounded once.
    const near = (fraction, percent, what) =>
      assert.ok(Math.abs(Math.abs(fraction) * 100 - Number(percent)) <= 1e-13 * Number(percent), `${what}: ${fraction} against ${percent} %`);
    const page = await open('reihe.html');
    const causes = {};
    for (const variant of ['unstable', 'stable']) {
      for (const x of ['-50', '-20', '-5.5', '0', '1', '10', '20', '80']) {
        const [hex] = realEval([`explain =${x}`])[0].split(' ');
        const now = await follow(page, `variant=${variant}&x=${x}`, (p) => p.variant === variant && p.x === hex);
        const row = series.find((r) => r.method === variant && r.x === x);
        for (const type of ['real6', 'double']) {
          const error = now.errors[type];
          const what = `${variant} ${x} ${type}`;
          near(error.total, row[`${type}_true_rel_error_percent`], `${what} total`);
          near(error.cutoff, row[`${type}_cutoff_rel_error_percent`], `${what} cut-off`);
          assert.ok(Math.abs(error.total - error.cutoff - error.rounding) <= 1e-12 * Math.abs(error.total), `${what}: the parts add up`);
          assert.equal(now.cause[type], Math.abs(error.cutoff) >= Math.abs(error.rounding) ? 'cutoff' : 'rounding', what);
          causes[`${variant} ${x} ${type}`] = now.cause[type];
        }
        // Digits lost: cancellation.csv's for the direct sum, never below 0.
        assert.ok(now.digits_lost >= 0, `${variant} ${x}`);
        if (variant === 'unstable') {
          const lost = Number(cancellation.find((r) => r.x === x).digits_lost);
          assert.ok(Math.abs(now.digits_lost - lost) < 1e-9, `${x}: ${now.digits_lost} against ${lost}`);
        }
      }
    }
    // At -5.5 and 1 the stop rule decides both formats; at -20 double's error is still the
    // cut-off, Real6's the rounding; at 80 the rounding alone.
    assert.deepEqual(
      [causes['unstable -5.5 real6'], causes['unstable -5.5 double'], causes['unstable 1 real6'], causes['unstable 1 double']],
      ['cutoff', 'cutoff', 'cutoff', 'cutoff'],
    );
    assert.deepEqual([causes['unstable -20 real6'], causes['unstable -20 double']], ['rounding', 'cutoff']);
    assert.deepEqual([causes['unstable 80 real6'], causes['stable 80 real6']], ['rounding', 'rounding']);
    // The headline names them and the absolute stop rule.
    await follow(page, 'variant=unstable&x=-20', (p) => p.variant === 'unstable' && p.count === 65);
    const headline = await page.textContent('#reihe-headline');
    assert.match(headline, /Real6 -2\.1478870E-05: Ursache Auslöschung/);
    assert.match(headline, /double -9\.8686598512545076E-08: Ursache Abbruch der Reihe/);
    assert.match(headline, /beim ersten \|Glied\| ≤ 1E−6, einer absoluten Schranke.*nach 65 Gliedern ist die Summe ohne Rundung −1\.022·10⁻⁷/);
    await follow(page, 'variant=unstable&x=-5.5', (p) => p.variant === 'unstable' && p.count === 24);
    assert.doesNotMatch(await page.textContent('#reihe-headline'), /Auslöschung/);
    // The chart's line of the sum without rounding, where it lies off e^x.
    assert.equal(await page.locator('#reihe-chart line.level.cutoff').count(), 0);
    await follow(page, 'variant=unstable&x=-20', (p) => p.variant === 'unstable' && p.count === 65);
    assert.equal(await page.locator('#reihe-chart line.level.cutoff').count(), 1);
    assert.match(await page.textContent('#reihe-chart-caption'), /Real6 liegt um seine Rundung daneben: Auslöschung; double endet bei der Summe ohne Rundung: sein Fehler ist der Abbruch der Reihe/);
  });

  test('a minus sign "−" reads as "-", a decimal comma gets its hint, a bad first address shows the example', async () => {
    const page = await open('reihe.html#variant=unstable&x=%E2%88%925.5');
    const [hex] = realEval(['explain =-5.5'])[0].split(' ');
    assert.equal((await shown(page)).x, hex);
    await page.fill('#reihe-x', '−20');
    await page.$eval('#reihe-form', (f) => f.requestSubmit());
    await page.waitForFunction(() => window.numdemo.page().count === 65);
    const before = await shown(page);
    await page.fill('#reihe-x', '-5,5');
    await page.$eval('#reihe-form', (f) => f.requestSubmit());
    assert.equal(await visibleText(page, '#reihe-problem'), '„-5,5“: Bitte einen Dezimalpunkt statt des Kommas, also „-5.5“.');
    assert.deepEqual(await shown(page), before);
    for (const [address, view, message] of [
      ['reihe.html#variant=unstable&x=-5,5', 'reihe', /Dezimalpunkt statt des Kommas/],
      ['reihe.html#x=100', 'reihe', /nur −50 ≤ x ≤ 80/],
      ['zahl.html#v=0,1', 'zahl', /Dezimalpunkt statt des Kommas/],
      ['zahl.html#q=1', 'zahl', /kennt nur v, hex/],
    ]) {
      const first = await open(address);
      // The page's example beside the reason, not empty tables.
      assert.match(await first.textContent('.werkstatt-address'), message, address);
      assert.match(await first.textContent('.werkstatt-address'), /zeigt stattdessen ihr Beispiel/, address);
      const example = await shown(first);
      assert.ok(example !== null, address);
      assert.equal(view === 'reihe' ? example.count : example.hex, view === 'reihe' ? 65 : '7DCDCCCCCC4C', address);
      assert.ok((await first.locator('tbody tr').count()) > 3, address);
      await first.context().close();
    }
    await page.context().close();
  });

  test('refused inputs say why in German and change nothing', async () => {
    const page = await open('reihe.html#variant=stable&x=2');
    const before = await shown(page);
    for (const [text, message] of [['81', /nur −50 ≤ x ≤ 80/], ['-50.5', /nur −50 ≤ x ≤ 80/], ['abc', /hält bei Zeichen 1 an/], ['', /Bitte eine Zahl/]]) {
      await page.fill('#reihe-x', text);
      await page.$eval('#reihe-form', (f) => f.requestSubmit());
      assert.match(await visibleText(page, '#reihe-problem'), message, text);
      assert.deepEqual(await shown(page), before, text);
    }
    await expectAddressesRefused(page, [
      ['variant=fast&x=1', /stable und unstable/],
      ['variant=stable&x=100', /nur −50 ≤ x ≤ 80/],
      ['n=1', /kennt nur variant, x/],
    ], before);
  });
});

// numdemo_charts' files, written once for the tests of quadratur.html.
let chartFiles = null;
async function nativeCharts() {
  if (chartFiles) return chartFiles;
  const folder = await mkdtemp(path.join(tmpdir(), 'numdemo-werkstatt-'));
  execFileSync(path.join(nativeBin, 'numdemo_charts'), [folder]);
  chartFiles = {
    quadrature: parseCsv(await readFile(path.join(folder, 'quadrature.csv'), 'utf8')),
    crossover: parseCsv(await readFile(path.join(folder, 'crossover.csv'), 'utf8')),
  };
  await rm(folder, { recursive: true, force: true });
  return chartFiles;
}

// page() once the page has computed the grid of errors for its rule and integrand.
async function withGrid(page) {
  await page.waitForFunction(() => window.numdemo.page()?.crossover, null, { timeout: 30000 });
  return shown(page);
}

// Within a relative 1e-9, or 1e-26 absolutely: the page's rule without rounding (double-double,
// within 2·10⁻²⁸) beside numdemo_charts' (MPFR at 256 bits).
const near = (a, b) => Math.abs(a - b) <= 1e-26 + 1e-9 * Math.abs(b);

describe('quadratur.html', { skip }, () => {
  test('the Real6 sum against real6_eval quad, the double sum and the split of the errors against numdemo_charts', async () => {
    const { quadrature: charts } = await nativeCharts();
    const page = await open('quadratur.html');
    for (const rule of rules) {
      for (const n of [1, 2, 7, 10, 64, 1000, 32766, 32767, -1, -32768]) {
        const [sums] = realEval([`quad ${rule} ${n}`]);
        for (const [i, f] of ['f', 'g'].entries()) {
          const now = await follow(page, `rule=${rule}&f=${f}&n=${n}`, (p) => p.rule === rule && p.f === f && p.n === n);
          const what = `${rule} ${f} ${n}`;
          assert.equal(now.real6, sums.split(' ')[i], what);
          // Each error is the method's part and the rounding's: each a double of the exact split.
          assert.ok(Math.abs(now.error - (now.method_error + now.rounding_error)) <= 1e-15 * Math.max(1, Math.abs(now.error)), what);
          assert.ok(Math.abs(now.double_error - (now.method_error + now.double_rounding_error)) <= 1e-15 * Math.max(1, Math.abs(now.double_error)), what);
          // The larger part is the cause.
          const cause = (rounding) => (Math.abs(rounding) > Math.abs(now.method_error) ? 'rounding' : 'method');
          assert.deepEqual(now.cause, { real6: cause(now.rounding_error), double: cause(now.double_rounding_error) }, what);
          const row = charts.find((r) => r.rule === rule && r.integrand === f && Number(r.n) === n);
          if (!row) continue;
          assert.equal(now.double, Number(row.double), `${what} double`);
          assert.ok(near(Math.abs(now.double_error), Number(row.double_error)), `${what} double_error`);
          assert.ok(near(now.method_error, Number(row.method_error)), `${what} method_error`);
          assert.ok(near(now.rounding_error, Number(row.real6_rounding_error)), `${what} rounding_error`);
          assert.ok(near(now.double_rounding_error, Number(row.double_rounding_error)), `${what} double_rounding_error`);
        }
      }
    }
    // g with Simpson at n = 10: the method's error is some 1e-6, the rounding's some 1e-12.
    const simpson = await follow(page, 'rule=simpson&f=g&n=10', (p) => p.rule === 'simpson' && p.n === 10 && p.f === 'g');
    assert.ok(simpson.method_error > 9e-7 && simpson.method_error < 1e-6);
    assert.ok(Math.abs(simpson.rounding_error) < 1e-10);
    assert.deepEqual(simpson.cause, { real6: 'method', double: 'method' });
  });

  test('where rounding takes over is the n of crossover.csv, for every rule and integrand, and the drawing names it', async () => {
    const { crossover } = await nativeCharts();
    const page = await open('quadratur.html');
    for (const rule of rules) {
      for (const f of ['f', 'g']) {
        await follow(page, `rule=${rule}&f=${f}&n=100`, (p) => p.rule === rule && p.f === f);
        const now = await withGrid(page);
        const expected = Object.fromEntries(
          ['real6', 'double'].map((type) => {
            const row = crossover.find((r) => r.rule === rule && r.integrand === f && r.type === type);
            return [type, row.measured_n === '' ? null : Number(row.measured_n)];
          }),
        );
        assert.deepEqual(now.crossover, expected, `${rule} ${f}`);
        // The drawing: three curves through every n of the grid, a line at each n where rounding
        // takes over, and the caption naming them.
        assert.equal(await page.locator('#quad-split path.curve').count(), 3);
        assert.equal(await page.locator('#quad-split line.crossover').count(), Object.values(expected).filter((n) => n !== null).length);
        const caption = await page.textContent('#quad-split-caption');
        for (const [type, name] of [['real6', 'Real6'], ['double', 'double']]) {
          assert.ok(caption.includes(expected[type] === null ? `in ${name} bis n = 32766 nicht` : `in ${name} ab n = ${expected[type]}`), caption);
        }
      }
    }
    // A new n of the same rule and integrand keeps the grid and moves the mark of the chosen n.
    const before = await page.getAttribute('#quad-split line.chosen-n', 'x1');
    await page.fill('#quad-n', '5000');
    await page.press('#quad-n', 'Enter');
    assert.notEqual(await page.getAttribute('#quad-split line.chosen-n', 'x1'), before);
    assert.notEqual((await shown(page)).crossover, null);
  });

  test('the drawing, the slider by keyboard in even steps for Simpson and MacLaurin, and the link to the program', async () => {
    const page = await open('quadratur.html#rule=trapezoid&f=f&n=10');
    assert.equal(await page.locator('#quad-figure polygon.piece').count(), 10);
    await page.focus('#quad-n-slider');
    await page.keyboard.press('ArrowRight');
    assert.equal((await shown(page)).n, 11);
    assert.equal(await page.getAttribute('#quad-n-slider', 'aria-valuetext'), '11');
    await page.keyboard.press('End');
    assert.equal((await shown(page)).n, 32767);
    assert.equal(await page.locator('#quad-figure polygon.piece').count(), 0);
    // Past 64 only the curve is drawn, and kept from one n to the next: its title and text still
    // name the rule, the function and n on show.
    await page.keyboard.press('ArrowLeft');
    await page.check('input[name="rule"][value="rectangle"]');
    assert.deepEqual(
      await page.evaluate(() => [...document.querySelectorAll('#quad-figure title, #quad-figure desc')].map((node) => node.textContent)),
      ['Rechteck-Regel, f(x) = 4·√(1−x²)', `f(x) = 4·√(1−x²) auf [0;1] und die Stücke der Rechteck-Regel mit n = 32766. ${await page.textContent('#quad-figure-caption').then((text) => text.split(' Die Höhen')[0])}`],
    );
    const curveOfF = await page.getAttribute('#quad-figure path.curve', 'd');
    await page.check('input[name="f"][value="g"]');
    assert.equal(await page.textContent('#quad-figure title'), 'Rechteck-Regel, g(x) = eˣ + 1');
    assert.notEqual(await page.getAttribute('#quad-figure path.curve', 'd'), curveOfF);

    // Simpson and MacLaurin: the slider's every position is an even n, from 2 to 32766, and its
    // value's text is that n; the other rules step through every n up to 64.
    for (const [rule, first, last, even] of [['simpson', 2, 32766, true], ['maclaurin', 2, 32766, true], ['trapezoid', 1, 32767, false]]) {
      await page.check(`input[name="rule"][value="${rule}"]`);
      await page.focus('#quad-n-slider');
      await page.keyboard.press('Home');
      assert.equal((await shown(page)).n, first, rule);
      await page.keyboard.press('ArrowRight');
      assert.equal((await shown(page)).n, first + (even ? 2 : 1), rule);
      const positions = await page.evaluate(() => {
        const slider = document.getElementById('quad-n-slider');
        const seen = [];
        for (let i = 0; i <= Number(slider.max); i++) {
          slider.value = String(i);
          slider.dispatchEvent(new Event('input'));
          seen.push([window.numdemo.page().n, slider.getAttribute('aria-valuetext')]);
        }
        return seen;
      });
      assert.deepEqual([positions[0][0], positions.at(-1)[0]], [first, last], rule);
      for (const [n, text] of positions) {
        assert.equal(text, String(n), rule);
        if (even) assert.equal(n % 2, 0, `${rule}: ${n}`);
      }
      assert.ok(positions.every(([n], i) => i === 0 || n > positions[i - 1][0]), rule);
      if (!even) assert.deepEqual(positions.slice(0, 64).map(([n]) => n), Array.from({ length: 64 }, (_, i) => i + 1));
    }

    // An odd n for Simpson or MacLaurin, which only the field takes: the page says what the
    // program then sums, drawn or not.
    await page.check('input[name="f"][value="f"]');
    for (const [rule, n] of [['simpson', 7], ['maclaurin', 7], ['simpson', 101], ['maclaurin', 32767]]) {
      await page.check(`input[name="rule"][value="${rule}"]`);
      await page.fill('#quad-n', String(n));
      await page.press('#quad-n', 'Enter');
      const note = await visibleText(page, '#quad-odd-note');
      const title = rule === 'simpson' ? 'Simpson' : 'MacLaurin';
      assert.match(note ?? '', new RegExp(`^n = ${n} ist ungerade: was das Programm dann summiert, ist keine ${title}-Summe – für ungerades n`), `${rule} ${n}`);
    }
    await page.fill('#quad-n', '8');
    await page.press('#quad-n', 'Enter');
    assert.equal(await visibleText(page, '#quad-odd-note'), null);

    await page.check('input[name="rule"][value="trapezoid"]');
    await page.fill('#quad-n', '7');
    await page.press('#quad-n', 'Enter');
    await page.check('input[name="rule"][value="simpson"]');
    const now = await shown(page);
    assert.deepEqual([now.rule, now.n], ['simpson', 7]);
    // Three parabolas and the odd remainder.
    assert.equal(await page.locator('#quad-figure polygon.parabola').count(), 3);
    assert.equal(await page.locator('#quad-figure polygon.remainder').count(), 1);
    assert.match(await page.textContent('.werkstatt-live'), /Simpson, f, n = 7/);
    assert.equal(await page.getAttribute('#quad-program', 'href'), 'index.html#simpson_sums?n=7');
    await page.click('#quad-program');
    const [sums] = realEval(['quad simpson 7']);
    const [fixed] = realEval([`fix ${sums.split(' ')[0]} 9`]);
    await waitFor(page, 'the sums of simpson_sums with n = 7', ({ screen }) => screen.includes(fixed.slice(1, -1)));
  });

  test('the field takes n as the programs read it, and says so; refused inputs say why in German and change nothing', async () => {
    const page = await open('quadratur.html#rule=maclaurin&f=g&n=12');
    for (const [text, n, note] of [
      ['  7  ', 7, null],
      ['−5', -5, null],
      ['40000', -25536, 'Von „40000“ behält das Programm die unteren 16 Bit: n = −25536.'],
      ['65535', -1, 'Von „65535“ behält das Programm die unteren 16 Bit: n = −1.'],
      ['$10', 16, '„$10“ ist hexadezimal: n = 16.'],
      ['12 20', 12, 'Den Rest der Zeile („20“) überliest das Programm.'],
    ]) {
      await page.fill('#quad-n', text);
      await page.press('#quad-n', 'Enter');
      const now = await shown(page);
      assert.equal(now.n, n, text);
      assert.equal(await visibleText(page, '#quad-n-note'), note, text);
      assert.equal(await page.inputValue('#quad-n'), String(n), text);
    }
    const [sums] = realEval(['quad maclaurin -25536']);
    assert.equal((await follow(page, 'rule=maclaurin&f=f&n=40000', (p) => p.n === -25536 && p.f === 'f')).real6, sums.split(' ')[0]);

    await page.fill('#quad-n', '12');
    await page.press('#quad-n', 'Enter');
    const before = await withGrid(page);
    for (const [text, message] of [
      ['0', /^n = 0 weist das Programm mit einem Piepton ab/],
      ['65536', /^Von „65536“ behält das Programm die unteren 16 Bit: n = 0\. n = 0 weist das Programm mit einem Piepton ab/],
      ['1.5', /^„1\.5“ liest das Programm nicht als ganze Zahl: es bricht mit Laufzeitfehler 106 ab\.$/],
      ['10,5', /Laufzeitfehler 106 ab\. Bitte einen Dezimalpunkt statt des Kommas\.$/],
      ['2147483648', /Laufzeitfehler 106/],
      ['', /^n fehlt/],
    ]) {
      await page.fill('#quad-n', text);
      await page.press('#quad-n', 'Enter');
      assert.match(await visibleText(page, '#quad-problem'), message, text);
      assert.equal(await page.getAttribute('#quad-n', 'aria-invalid'), 'true', text);
      assert.deepEqual(await shown(page), before, text);
    }
    await expectAddressesRefused(page, [
      ['rule=mid-point&f=f&n=2', new RegExp(`heißt ${rules.slice(0, -1).join(', ')} oder ${rules.at(-1)}, nicht „mid-point“`)],
      ['rule=simpson&f=h&n=2', /f oder g/],
      ['rule=simpson&f=f&n=0', /Piepton/],
      ['rule=simpson&f=f&n=x', /Laufzeitfehler 106/],
    ], before);
  });

  test('on a phone the result, its error split and the larger part are in view; no cell clips its text at any width', async () => {
    for (const viewport of [{ width: 390, height: 844 }, { width: 768, height: 1024 }, { width: 1000, height: 800 }, { width: 1280, height: 800 }, { width: 1920, height: 1080 }]) {
      const page = await open('quadratur.html#rule=simpson&f=g&n=32766', viewport);
      await withGrid(page);
      const seen = await page.evaluate(() => {
        const box = (node) => node.getBoundingClientRect();
        const headline = box(document.querySelector('.werkstatt-live'));
        // Of the cells on show (a phone's cards name each column beside its cell, the head is
        // for screen readers alone).
        const clipped = [...document.querySelectorAll('#quad-results th, #quad-results td, #quad-results caption')]
          .filter((cell) => box(cell.closest('thead') ?? cell).width > 1 && cell.scrollWidth > cell.clientWidth + 1)
          .map((cell) => cell.textContent);
        // The table's cells lie within the page's width, the key figures first.
        const outside = [...document.querySelectorAll('#quad-results tbody td')]
          .filter((cell) => box(cell).right > innerWidth + 1)
          .map((cell) => cell.dataset.label);
        // A number is one line: its box is no taller than the line.
        const broken = [...document.querySelectorAll('.werkstatt-live .number, #quad-results td.mono')]
          .filter((node) => node.getClientRects().length > 1)
          .map((node) => node.textContent);
        return {
          headline: headline.top >= 0 && headline.bottom <= innerHeight && headline.right <= innerWidth,
          text: document.querySelector('.werkstatt-live').textContent,
          sideways: document.documentElement.scrollWidth - innerWidth,
          clipped,
          outside,
          broken,
        };
      });
      const name = `${viewport.width} × ${viewport.height}`;
      assert.equal(seen.headline, true, `${name}: the headline in view`);
      assert.match(seen.text, /Real6 2\.718281828 \(wie das Programm\), Fehler [+−]\S+ = Verfahren [+−]\S+ \+ Rundung [+−]\S+; größer ist die Rundung\./, name);
      assert.equal(seen.sideways, 0, `${name}: no sideways scrolling`);
      assert.deepEqual(seen.clipped, [], `${name}: clipped cells`);
      assert.deepEqual(seen.outside, [], `${name}: cells beyond the page's width`);
      assert.deepEqual(seen.broken, [], `${name}: numbers broken`);
      await page.context().close();
    }
  });
});

describe('the module\'s answers', { skip }, () => {
  // Every function of the module with inputs that reach each part of its answer, refusals
  // included, in the page as the pages call it; each answer against werkstatt-answers.js.
  test('every answer has the shape werkstatt-answers.js describes, and nothing it does not', async () => {
    const calls = [
      ...['0.1', '-1e-38', '0', '1e38', '0,1'].map((v) => ['werkstatt_number', 'v', v]),
      ...['7DCDCCCCCC4C', '000000000000', '81'].map((hex) => ['werkstatt_number', 'hex', hex]),
      ...['0', '47', '48'].map((bit) => ['werkstatt_flip', '7DCDCCCCCC4C', bit]),
      ...['add', 'sub', 'mul', 'div', 'sqrt', 'exp', 'pow'].flatMap((op) => [
        ['werkstatt_arithmetic', op, '0.1', '3'],
        ['werkstatt_arithmetic', op, '-4', '0'],
      ]),
      ['werkstatt_arithmetic', 'exp', '88', ''],
      ['werkstatt_series_rows', '0', '5'],
      ...[['stable', '-50'], ['unstable', '80'], ['unstable', '-20'], ['stable', '0.5'], ['fast', '1'], ['stable', '81']].flatMap(
        ([variant, x]) => [
          ['werkstatt_series', variant, x],
          ['werkstatt_series_rows', '0', '300'],
        ],
      ),
      ...rules.flatMap((rule) =>
        ['1', '7', '64', '65', '32767', '-3'].flatMap((n) => [
          ['werkstatt_quadrature', rule, 'f', n, '1'],
          ['werkstatt_quadrature', rule, 'g', n, '0'],
        ]),
      ),
      ['werkstatt_quadrature', 'mid-point', 'f', '2', '1'],
      ['werkstatt_quadrature', rules[0], 'h', '2', '1'],
      ['werkstatt_quadrature', rules[0], 'f', '0', '1'],
      ['werkstatt_quadrature', rules[0], 'f', ' $FF 1', '1'],
      // The grid a part at a time to its end, where the crossover comes; refused requests.
      ...Array.from({ length: 40 }, () => ['werkstatt_quadrature_grid', rules[1], 'g', '0', '32767']),
      ['werkstatt_quadrature_grid', rules[1], 'h', '0', '100'],
      ['werkstatt_quadrature_grid', rules[1], 'g', '0', '0'],
    ];
    const page = await open('quadratur.html');
    // In the page, with the pages' own way of calling the module.
    const texts = await page.evaluate(
      async ({ list, source }) => {
        const call = new Function(`return (${source})`)();
        const module = await window.werkstatt_module({});
        return list.map(([name, ...args]) => call(module, name, args));
      },
      { list: calls, source: answerText.toString() },
    );
    const seen = new Set();
    let refusals = 0;
    for (const [i, [name, ...args]] of calls.entries()) {
      const answer = reviveDoubles(JSON.parse(texts[i]));
      assert.deepEqual(answerProblems(name, answer), [], `${name}(${args.join(', ')})`);
      if (answer.ok) seen.add(name);
      else refusals++;
    }
    // Each function answered at least once with its data, and the refusals were refusals.
    assert.deepEqual([...seen].sort(), Object.keys(answerShapes).sort());
    assert.equal(refusals, 13);
    await page.context().close();
  });

  test('a shape refuses what departs from it', () => {
    const answer = { ok: true, rows: [{ k: 1, exact_text: '1', sum_good: 'exakt' }] };
    assert.deepEqual(answerProblems('werkstatt_series_rows', answer), []);
    assert.deepEqual(answerProblems('werkstatt_series_rows', { ...answer, extra: 1 }), ['werkstatt_series_rows.extra: not described']);
    assert.deepEqual(answerProblems('werkstatt_series_rows', { ok: true, rows: [{ k: 1.5, exact_text: '1' }] }), [
      'werkstatt_series_rows.rows[0].k: not integer: 1.5',
    ]);
    assert.deepEqual(answerProblems('werkstatt_series_rows', { ok: true }), ['werkstatt_series_rows.rows: missing']);
    assert.deepEqual(answerProblems('werkstatt_quadrature', { ok: false, message: 1 }), ['werkstatt_quadrature.message: not string: 1']);
  });
});

describe('the Werkstatt in the single file', { skip }, () => {
  test('each view from file://, the same as on the site, with links that stay in the file', async () => {
    const address = `${pathToFileURL(singleFile)}#quadratur?rule=simpson&f=g&n=10`;
    const page = await open(address);
    const sitePage = await open('quadratur.html#rule=simpson&f=g&n=10');
    assert.deepEqual(await withGrid(page), await withGrid(sitePage));
    assert.equal(await page.getAttribute('#quad-program', 'href'), '#simpson_sums?n=10');
    assert.equal(await page.title(), 'Die Quadraturregeln gezeichnet – numdemo');
    // To the start page and from there to another view.
    await page.click('[data-numdemo-page="quadratur"] .page-back');
    await page.waitForFunction(() => !document.querySelector('#start').hidden);
    await page.click('a[href="#zahl"]');
    const number = await follow(page, 'zahl?v=0.1', (p) => p.hex === '7DCDCCCCCC4C');
    assert.equal(number.exact, '0.1000000000000227373675443232059478759765625');
    assert.ok(await page.isHidden('#start'));
    await follow(page, 'reihe?variant=unstable&x=80', (p) => p.variant === 'unstable' && p.count === 228);
    // Once the page has rehearsed the module while idle (other series than this one), the table
    // still shows this series' rows to its end.
    await page.evaluate(async () => {
      for (let i = 0; i < 30; i++) await new Promise((resolve) => requestIdleCallback(resolve));
    });
    await page.click('#reihe-to-end');
    await page.waitForFunction(() => document.querySelector('#reihe-steps tr.stop'));
    assert.match(await page.textContent('#reihe-steps tr.stop'), /^228/);
    await follow(page, 'reihe?variant=stable&x=-50', (p) => p.variant === 'stable' && p.count === 14);
    await page.click('#reihe-program');
    await waitFor(page, 'exp_series in the same file', ({ state }) => state?.program === 'exp_series');
  });
});

test('no page raised an error', { skip }, () => {
  assert.deepEqual(pageErrors, []);
});
