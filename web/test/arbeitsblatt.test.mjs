// The worksheet page and the guide in headless Chromium, on the real build: the solution's texts
// against the native real6_eval and the programs themselves; the seed's draw; every bad address
// refused in German with no sheet; printed to PDF, worksheet and solution on two A4 pages (read
// back with pdftotext); both in the single file from file://; and every link of the guide opens
// a page or program that takes its input.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { readRules } from '../tools/rule-list.mjs';
import { waitFor, waitForText } from './support/browser.mjs';
import { realBuildDir, repoDir } from './support/fake-build.mjs';
import { serveSite } from './support/served-site.mjs';

const site = path.join(realBuildDir, 'site');
const singleFile = path.join(realBuildDir, 'numdemo.html');
const nativeBin = path.resolve(process.env.NUMDEMO_NATIVE_BIN ?? path.join(repoDir, 'build', 'bin'));
const built =
  existsSync(path.join(site, 'arbeitsblatt.html')) && existsSync(singleFile) && existsSync(path.join(nativeBin, 'real6_eval'));
// CI always builds both first: there a missing build is a failure, not a skip.
const skip = !built && !process.env.CI ? 'build-web/site or build/bin/real6_eval is not built' : false;

const served = serveSite(site, { skip });
const rules = built ? readRules(realBuildDir) : [];
const pageErrors = [];

// The native tool's answer lines to the input lines.
function realEval(lines) {
  return execFileSync(path.join(nativeBin, 'real6_eval'), { input: `${lines.join('\n')}\n`, encoding: 'utf8' })
    .trimEnd()
    .split('\n');
}

// A text answer of real6_eval ('" 3.1415927E+00"') without its quotes and the field's blanks.
const textOf = (answer) => answer.slice(1, -1).trim();

// What the program prints for n: format_fixed(sum, 9) of each integrand, as real6_eval's quad
// gives the sums.
function quadratureTexts(rule, n) {
  const sums = realEval([`quad ${rule} ${n}`])[0].split(' ');
  return realEval(sums.map((sum) => `fix ${sum} 9`)).map(textOf);
}

// The four columns of exp_series' row for x: the series value and real_exp in the table's
// scientific form of width 14, |e − a| · 100 / e in width 9, each step rounded on its own, and
// the number of terms.
function seriesTexts(variant, x) {
  const [value, count] = realEval([`series ${variant} =${x}`])[0].split(' ');
  const [exact] = realEval([`exp =${x}`]);
  const [difference] = realEval([`sub ${exact} ${value}`]);
  const [magnitude] = realEval([`abs ${difference}`]);
  const [percent] = realEval([`mul ${magnitude} =100`]);
  const [error] = realEval([`div ${percent} ${exact}`]);
  return [...realEval([`sci ${value} 14`, `sci ${exact} 14`, `sci ${error} 9`]).map(textOf), count];
}

async function open(address, { viewport = { width: 1280, height: 900 } } = {}) {
  const context = await served.browser.newContext({ viewport });
  const page = await context.newPage();
  page.on('pageerror', (error) => pageErrors.push(`${address}: ${error.message}`));
  await page.goto(address.startsWith('file:') ? address : `${served.url}${address}`);
  return page;
}

const shown = (page) => page.evaluate(() => window.numdemo.page());

// The page with the sheets for its address shown.
async function openSheets(address, options) {
  const page = await open(address, options);
  await page.waitForFunction(() => window.numdemo?.page?.() || document.querySelector('.werkstatt-status.problem'), null, {
    timeout: 30000,
  });
  assert.equal(await page.evaluate(() => document.querySelector('.werkstatt-status.problem')?.textContent ?? null), null);
  return page;
}

// The sheets' visible text, and the seed line of their heads.
const sheetTexts = (page) =>
  page.evaluate(() => ['sheet-task', 'sheet-solution'].map((id) => document.getElementById(id).innerText));

describe('arbeitsblatt.html', { skip }, () => {
  test('the solution holds exactly what real6_eval computes for a table of inputs', async () => {
    const page = await openSheets('arbeitsblatt.html');
    const cases = [
      ['trapezoid_sums', '10,100,1000'],
      ['simpson_sums', '2,7,64,1000,32767'],
      ['maclaurin_sums', '1,2,3,500'],
      ['rectangle_sums', '-7,1,10,20000'],
    ];
    for (const [program, list] of cases) {
      const rule = rules.find((each) => each.program === program).name;
      const inputs = list.split(',');
      await page.evaluate((hash) => (location.hash = hash), `programm=${program}&n=${list}`);
      await page.waitForFunction((p) => window.numdemo.page()?.programm === p, program);
      const now = await shown(page);
      assert.deepEqual(now.eingaben, inputs, program);
      assert.deepEqual(
        now.loesungen,
        inputs.map((n) => ({ eingabe: n, texte: quadratureTexts(rule, n) })),
        program,
      );
      // The solution's table shows the same texts; the worksheet's cells are empty.
      const [task, solution] = await sheetTexts(page);
      for (const { texte } of now.loesungen) for (const text of texte) assert.ok(solution.includes(text), `${program}: ${text}`);
      assert.ok(!task.includes(now.loesungen[0].texte[0]), `${program}: the worksheet gives no answer away`);
      assert.match(task, new RegExp(`Berechnen Sie mit dem Programm ${program} .* und tragen Sie beide Ergebnisse so ein`));
    }
    for (const [variant, word, list] of [
      ['unstable', 'instabil', '-50,-20,-10,-0.5,0,1,20.5,80'],
      ['stable', 'stabil', '-50,-20,-1,0,1e-3,20,80'],
    ]) {
      await page.evaluate((hash) => (location.hash = hash), `programm=exp_series&variante=${word}&x=${list}`);
      await page.waitForFunction((w) => window.numdemo.page()?.variante === w, word);
      const now = await shown(page);
      assert.deepEqual(
        now.loesungen,
        list.split(',').map((x) => ({ eingabe: x, texte: seriesTexts(variant, x) })),
        word,
      );
      const [task] = await sheetTexts(page);
      assert.match(task, new RegExp(`Berechnen Sie mit dem Programm exp_series in der ${word}en Version .* und tragen Sie die vier Spalten ein`));
    }
    assert.deepEqual(pageErrors, []);
  });

  test('the solution says what the programs themselves show', async () => {
    const page = await openSheets('arbeitsblatt.html#programm=simpson_sums&n=100');
    const [f, g] = (await shown(page)).loesungen[0].texte;
    const program = await open('index.html#simpson_sums?n=100');
    await waitForText(program, `= ${g}`, 20000);
    assert.match(await program.evaluate(() => document.querySelector('#screen').innerText), new RegExp(`= ${f.replace('.', '\\.')}`));

    const series = await openSheets('arbeitsblatt.html#programm=exp_series&variante=instabil&x=-20');
    const texts = (await shown(series)).loesungen[0].texte;
    const table = await open('index.html#exp_series?variant=unstable&x=-20');
    await waitForText(table, texts[0], 20000);
    const row = (await table.evaluate(() => document.querySelector('#screen').innerText))
      .split('\n')
      .find((line) => line.includes(texts[0]));
    assert.deepEqual(
      row
        .split('│')
        .slice(1)
        .map((cell) => cell.trim()),
      texts,
    );
  });

  test("the series' solution names the cause of each Real6 error as reihe.html does", async () => {
    const xs = ['-20', '-5.5', '1'];
    const sheets = await openSheets(`arbeitsblatt.html#programm=exp_series&variante=instabil&x=${xs.join(',')}`);
    const [, solution] = await sheetTexts(sheets);
    const named = solution.match(/Was den Fehler in Real6 macht: (.*?)\.(?: |$)/m)?.[1];
    assert.ok(named, solution);
    const words = { cutoff: 'Abbruch der Reihe', rounding: /^(Auslöschung|Rundung)$/ };
    const causes = new Map(named.split(', ').map((part) => part.match(/^bei x = (\S+) (.*)$/).slice(1)));
    assert.deepEqual([...causes.keys()], xs);
    for (const x of xs) {
      const reihe = await open(`reihe.html#variant=unstable&x=${x}`);
      await reihe.waitForFunction(() => window.numdemo?.page?.()?.cause);
      const cause = (await shown(reihe)).cause.real6;
      if (cause === 'cutoff') assert.equal(causes.get(x), words.cutoff, x);
      else assert.match(causes.get(x), words.rounding, x);
      await reihe.context().close();
    }
    // -20 loses more digits than Real6 has; at -5.5 and 1 the stop rule's missing terms rule.
    assert.deepEqual([...causes.values()], ['Auslöschung', 'Abbruch der Reihe', 'Abbruch der Reihe']);
    assert.match(solution, /\|Glied\| ≤ 1E−6/);
  });

  test('a seed draws the same inputs again, and another seed others, printed on both sheets', async () => {
    const draws = {};
    for (const [hash, key] of [
      ['programm=trapezoid_sums&zufall=17', 't17'],
      ['programm=trapezoid_sums&zufall=17', 't17 again'],
      ['programm=trapezoid_sums&zufall=18', 't18'],
      ['programm=simpson_sums&zufall=17', 's17'],
      ['programm=exp_series&variante=instabil&zufall=17', 'e17'],
      ['programm=exp_series&variante=stabil&zufall=4711', 'e4711'],
    ]) {
      const page = await openSheets(`arbeitsblatt.html#${hash}`);
      const now = await shown(page);
      draws[key] = now.eingaben;
      assert.equal(now.zufall, hash.split('zufall=')[1]);
      assert.equal(now.eingaben.length, 5, hash);
      assert.equal(now.loesungen.length, 5, hash);
      for (const sheet of await sheetTexts(page)) assert.match(sheet, new RegExp(`Blatt ${now.zufall}\\b`), hash);
      await page.context().close();
    }
    assert.deepEqual(draws['t17 again'], draws.t17);
    assert.notDeepEqual(draws.t18, draws.t17);
    // Simpson sums pairs of intervals: its drawn n are even.
    assert.ok(draws.s17.every((n) => Number(n) % 2 === 0), draws.s17.join());
    for (const x of [...draws.e17, ...draws.e4711]) assert.ok(Number(x) >= -50 && Number(x) <= 80, x);
  });

  test('a bad address is refused with a German sentence, and no sheet is made', async () => {
    const refusals = [
      ['programm=trapezoid_sums&n=10,abc', /^Eingabe 2: .*„abc“/],
      ['programm=trapezoid_sums&n=0', /n = 0 weist das Programm mit einem Piepton ab/],
      ['programm=trapezoid_sums&n=1,2,3,4,5,6,7,8,9,10,11', /Höchstens zehn n passen auf ein Blatt; die Adresse nennt 11/],
      ['programm=trapezoid_sums&n=10,,100', /leere Stelle/],
      ['programm=trapezoid_sums', /nennt kein n/],
      ['programm=trapezoid_sums&x=1', /liest n, nicht x/],
      ['programm=trapezoid_sums&variante=stabil&n=10', /hat keine Variante/],
      ['programm=pi_sums&n=10', /Arbeitsblätter gibt es für exp_series, trapezoid_sums, .* nicht für „pi_sums“/],
      ['n=10', /nennt kein Programm/],
      ['programm=exp_series&x=1', /nennt die Adresse die Variante/],
      ['programm=exp_series&variante=schnell&x=1', /stabil oder instabil, nicht „schnell“/],
      ['programm=exp_series&variante=instabil&x=-51', /-51/],
      ['programm=exp_series&variante=stabil&x=1,81', /Eingabe 2/],
      ['programm=exp_series&variante=stabil&zufall=0', /zufall ist eine ganze Zahl von 1 bis 999999999, nicht „0“/],
      ['programm=exp_series&variante=stabil&zufall=3&x=1', /nennt dann kein x/],
      ['programm=simpson_sums&seed=3', /kennt nur/],
    ];
    for (const [hash, message] of refusals) {
      const page = await open(`arbeitsblatt.html#${hash}`);
      await page.waitForFunction(() => !document.querySelector('.werkstatt-address').hidden, null, { timeout: 30000 }).catch(() => {
        throw new Error(`${hash}: no refusal shown`);
      });
      const text = await page.textContent('.werkstatt-address');
      assert.match(text, message, hash);
      // A sentence in German: it ends with a full stop and is no programmer's message.
      assert.match(text, /^[A-ZÄÖÜa-z„].*\.$/s, hash);
      assert.doesNotMatch(text, /undefined|null|Error|NaN/, hash);
      assert.equal(await shown(page), null, hash);
      assert.deepEqual(await sheetTexts(page), ['', ''], hash);
      assert.equal(await page.locator('.worksheet-sheet').first().isVisible(), false, hash);
      await page.context().close();
    }
    assert.deepEqual(pageErrors, []);
  });

  test('printed to PDF, the worksheet and the solution take two A4 pages with their tables', async () => {
    const dir = await mkdtemp(path.join(tmpdir(), 'numdemo-sheet-'));
    try {
      for (const [hash, inputs, heads] of [
        ['programm=trapezoid_sums&n=10,100,1000', ['10', '100', '1000'], ['Summe für f(x)', 'Summe für g(x)']],
        ['programm=exp_series&variante=instabil&x=-20,-10,1', ['-20', '-10', '1'], ['relativer', 'Gliederzahl']],
      ]) {
        const page = await openSheets(`arbeitsblatt.html#${hash}`);
        const { loesungen } = await shown(page);
        const pdf = path.join(dir, 'sheet.pdf');
        await writeFile(pdf, await page.pdf({ preferCSSPageSize: true }));
        const info = execFileSync('pdfinfo', [pdf], { encoding: 'utf8' });
        assert.match(info, /^Pages:\s+2$/m, hash);
        assert.match(info, /Page size:\s+59[45]\.\d+ x 84[12]\.\d+ pts \(A4\)/, hash);
        const [task, solution, ...rest] = execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' }).split('\f');
        assert.equal(rest.join('').trim(), '', hash);
        assert.match(task, /Arbeitsblatt/);
        assert.match(task, /Berechnen Sie mit/);
        assert.match(solution, /Lösung/);
        for (const text of [task, solution]) {
          for (const head of heads) assert.ok(text.includes(head), `${hash}: ${head}`);
          // No page chrome: the form, the head of the page and the address stay off the paper.
          assert.doesNotMatch(text, /Blatt erstellen|Übersicht|Adresse dieses Blattes|Hilfe/, hash);
        }
        for (const { eingabe, texte } of loesungen) {
          assert.match(task, new RegExp(`^\\s*${eingabe}\\s*$`, 'm'), `${hash}: the worksheet's row of ${eingabe} is empty`);
          const row = solution.split('\n').find((line) => line.trim().startsWith(`${eingabe} `));
          assert.ok(row, `${hash}: the solution's row of ${eingabe}`);
          for (const value of texte) assert.ok(row.includes(value), `${hash}: ${eingabe} ${value} in «${row}»`);
        }
        await page.context().close();
      }
    } finally {
      await rm(dir, { recursive: true, force: true });
    }
  });
});

describe('the guide and the worksheet in the single file', { skip }, () => {
  test('from file://, the same solution as the site, and the guide with its links into the file', async () => {
    const hash = 'programm=maclaurin_sums&n=10,100';
    const onSite = await shown(await openSheets(`arbeitsblatt.html#${hash}`));
    const file = pathToFileURL(singleFile).href;
    const page = await openSheets(`${file}#arbeitsblatt?${hash}`);
    assert.deepEqual(await shown(page), onSite);
    assert.match((await sheetTexts(page))[1], /Lösung: .* maclaurin_sums/);
    // Printed from the file, too, the two sheets alone on two pages.
    const dir = await mkdtemp(path.join(tmpdir(), 'numdemo-single-'));
    try {
      const pdf = path.join(dir, 'sheet.pdf');
      await writeFile(pdf, await page.pdf({ preferCSSPageSize: true }));
      assert.match(execFileSync('pdfinfo', [pdf], { encoding: 'utf8' }), /^Pages:\s+2$/m);
      const [task, solution] = execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' }).split('\f');
      assert.match(task, /Arbeitsblatt/);
      for (const text of onSite.loesungen[1].texte) assert.ok(solution.includes(text), text);
    } finally {
      await rm(dir, { recursive: true, force: true });
    }

    await page.goto(`${file}#lehrkraefte`);
    await page.waitForSelector('[data-numdemo-page="lehrkraefte"]:not([hidden]) main h2');
    assert.match(await page.title(), /Handreichung/);
    const guide = page.locator('[data-numdemo-page="lehrkraefte"]');
    assert.match(await guide.innerText(), /Einheit 1: 0\.1 ist nicht 0\.1/);
    // Its links stay in the file: a program, a page with its input, a heading of the guide.
    const hrefs = await guide.locator('main a').evaluateAll((links) => links.map((link) => link.getAttribute('href')));
    assert.ok(hrefs.includes('#trapezoid_sums?n=100'), hrefs.join(' '));
    assert.ok(hrefs.includes('#zahl?v=0.1'), hrefs.join(' '));
    assert.ok(hrefs.some((href) => href.startsWith('#arbeitsblatt?programm=')), hrefs.join(' '));
    assert.ok(hrefs.every((href) => href.startsWith('#') || href.startsWith('https://')), hrefs.join(' '));
    await guide.locator('a[href="#lehrkraefte?einheit-6-wann-hilft-ein-gr%C3%B6%C3%9Feres-n-nicht-mehr"]').click();
    await page.waitForFunction(() => document.getElementById('einheit-6-wann-hilft-ein-größeres-n-nicht-mehr')?.getBoundingClientRect().top < 50);
    assert.equal(await guide.isVisible(), true);
    // And the start page links both.
    await page.goto(`${file}#`);
    await page.waitForSelector('#start li');
    const start = await page.evaluate(() => [...document.querySelectorAll('#start a')].map((a) => a.getAttribute('href')));
    assert.ok(start.includes('#lehrkraefte') && start.includes('#arbeitsblatt'), start.join(' '));
  });
});

describe('lehrkraefte.html', { skip }, () => {
  test('every link of the guide opens a page or program that takes its input', async () => {
    const page = await open('lehrkraefte.html');
    const hrefs = [...new Set(await page.locator('main a').evaluateAll((links) => links.map((link) => link.getAttribute('href'))))];
    // Every link of the document is one of the page: none names a view the build lacks.
    const markdown = await readFile(path.join(repoDir, 'doc', 'lehrkraefte.md'), 'utf8');
    const linksInDocument = [...markdown.matchAll(/\[[^\]]*\]\(([^)\s]*)\)/g)].length;
    assert.equal(await page.locator('main a').count(), linksInDocument);
    assert.ok(hrefs.length > 20, `${hrefs.length} links`);
    const start = await open('index.html');
    await start.waitForSelector('#start li');
    assert.ok(await start.locator('a[href="lehrkraefte.html"]').count(), 'the start page links the guide');
    for (const href of hrefs) {
      if (href.startsWith('#')) {
        assert.ok(await page.locator(`[id="${decodeURIComponent(href.slice(1))}"]`).count(), href);
        continue;
      }
      const target = await open(href);
      const [file, input = ''] = href.split('#');
      if (file === 'index.html') {
        // A program, with the input of the address typed: its screen shows a result.
        const [program, query = ''] = input.split('?');
        await waitFor(
          target,
          `${href}: its result`,
          ({ screen, state }) => state?.program === program && (query === '' ? screen.trim() !== '' : /E[+-]\d\d|\d\.\d{9}/.test(screen)),
          20000,
        );
      } else if (file === 'diagramme.html') {
        await target.waitForFunction(() => window.numdemoCharts?.ready || window.numdemoCharts?.failure, null, { timeout: 30000 });
        assert.equal(await target.evaluate(() => window.numdemoCharts.failure), null, href);
      } else {
        await target.waitForFunction(() => window.numdemo?.page?.(), null, { timeout: 30000 });
        const refused = await target.evaluate(() => {
          const notice = document.querySelector('.werkstatt-address');
          return notice && !notice.hidden ? notice.textContent : null;
        });
        assert.equal(refused, null, href);
      }
      await target.context().close();
    }
    assert.deepEqual(pageErrors, []);
  });
});
