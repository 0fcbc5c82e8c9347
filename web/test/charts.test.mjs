// The Diagramme page in headless Chromium, on the real build: its data (computed in the page
// by the chart module) against the native numdemo_charts for all five files, every curve drawn
// with its legend, the notes' figures, the tables, the switches, the values at the pointer, a
// click on a point (and only on a point) that starts the program with that n or x, the two
// steps on touch, and the page inside the single file.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { before, describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { readRules } from '../tools/rule-list.mjs';
import { importPageModule } from './support/bundle.mjs';
import { waitFor } from './support/browser.mjs';
import { realBuildDir, repoDir } from './support/fake-build.mjs';
import { serveSite } from './support/served-site.mjs';

const site = path.join(realBuildDir, 'site');
const singleFile = path.join(realBuildDir, 'numdemo.html');
const nativeTool = path.resolve(process.env.NUMDEMO_NATIVE_BIN ?? path.join(repoDir, 'build', 'bin'), 'numdemo_charts');
const built = existsSync(path.join(site, 'diagramme.html')) && existsSync(nativeTool);
// CI always builds both first: there a missing build is a failure, not a skip.
const skip = !built && !process.env.CI ? 'build-web/site or build/bin/numdemo_charts is not built' : false;

const files = ['quadrature', 'crossover', 'series', 'cancellation', 'series_terms'];
const ruleNames = built ? readRules(realBuildDir).map((rule) => rule.name) : [];
// The split of g's errors has a chart for each rule.
const splitIds = ruleNames.map((name) => `quadrature-v-${name}`);
const chartIds = ['quadrature-f', 'quadrature-g', ...splitIds, 'series', 'cancellation', 'series-terms'];

const { parseCsv } = await importPageModule('charts/chart-data.js');
const { scientificText } = await importPageModule('src/number-text.js');
const served = serveSite(site, { skip });
const nativeCsv = {};

before(async () => {
  if (skip) return;
  const folder = await mkdtemp(path.join(tmpdir(), 'numdemo-charts-'));
  execFileSync(nativeTool, [folder]);
  for (const name of files) nativeCsv[name] = await readFile(path.join(folder, `${name}.csv`), 'utf8');
  await rm(folder, { recursive: true, force: true });
});

const ready = (page) =>
  page.waitForFunction(() => window.numdemoCharts?.ready || window.numdemoCharts?.failure, null, { timeout: 60000 });

async function openCharts(options = { viewport: { width: 1400, height: 900 } }) {
  const context = await served.browser.newContext(options);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.errors = errors;
  await page.goto(`${served.url}diagramme.html`);
  await ready(page);
  assert.equal(await page.evaluate(() => window.numdemoCharts.failure), null);
  return page;
}

const chartState = (page) => page.evaluate(() => window.numdemoCharts.state());

// Where point `index` of the curve lies on the screen, scrolled into view.
async function pointOf(page, chart, label, index) {
  await page.locator(`#chart-${chart}`).scrollIntoViewIfNeeded();
  const point = await page.evaluate(([c, l, i]) => window.numdemoCharts.pointPosition(c, l, i), [chart, label, index]);
  assert.ok(point, `no point ${index} on ${label}`);
  return point;
}

// Moves the mouse onto point `index` of the curve and returns what the page shows for it. Where
// curves share the pixels, `accepts` says which of them may be the one the page takes.
async function hover(page, chart, label, index, accepts = (seen) => seen.label === label) {
  const point = await pointOf(page, chart, label, index);
  await page.mouse.move(point.x, point.y);
  const deadline = Date.now() + 5000;
  for (;;) {
    const { hovered } = (await chartState(page))[chart];
    if (hovered && accepts(hovered) && hovered.index === index) return { point, hovered };
    if (Date.now() > deadline) throw new Error(`hovering ${label} ${index}: saw ${JSON.stringify(hovered)}`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

// Each rule of the build's list in both types, as the legends name them.
const rules = built ? readRules(realBuildDir).map((rule) => rule.chart_title) : [];
const ruleLabels = rules.flatMap((rule) => [`${rule} in Real6`, `${rule} in double`]);
const methodLabels = ['stabil (halbieren und quadrieren)', 'unstabil (direkte Summe)'].flatMap((m) => [`${m} in Real6`, `${m} in double`]);

describe('the Diagramme page', { skip }, () => {
  test('computes in the page exactly the data of the native numdemo_charts', async () => {
    const page = await openCharts();
    const csv = await page.evaluate(() => window.numdemoCharts.csv());
    // The exact columns come from the reference library in the page and from MPFR natively: the
    // same bytes in all five files are the check of the one against the other over the grid.
    assert.deepEqual(Object.keys(csv).sort(), [...files].sort());
    for (const name of files) assert.equal(csv[name], nativeCsv[name], name);
    // The download links hand out the same texts.
    for (const name of files) {
      const text = await page.evaluate(async (id) => (await fetch(document.getElementById(id).href)).text(), `csv-${name}`);
      assert.equal(text, nativeCsv[name], name);
    }
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test('draws every curve through all its points, with its legend entry and sample', async () => {
    const page = await openCharts();
    const state = await chartState(page);
    const quadratureRows = parseCsv(nativeCsv.quadrature);
    const counts = new Set(quadratureRows.map((row) => row.n)).size;
    for (const chart of ['quadrature-f', 'quadrature-g']) {
      assert.deepEqual(state[chart].curves.map((curve) => curve.label), ruleLabels);
      for (const curve of state[chart].curves) {
        assert.equal(curve.shown, true, curve.label);
        assert.equal(curve.points, counts, `${chart} ${curve.label}`);
      }
    }
    // For g each rule's method error and both rounding errors, at every n.
    for (const id of splitIds) {
      assert.deepEqual(
        state[id].curves.map(({ label, points }) => [label, points]),
        ['Verfahrensfehler', 'Rundungsfehler in Real6', 'Rundungsfehler in double'].map((label) => [label, counts]),
        id,
      );
    }
    // The true errors against the exact e^x: 0 only at x = 0, which a logarithmic axis leaves out.
    const seriesRows = parseCsv(nativeCsv.series);
    const positive = (method, column) => seriesRows.filter((row) => row.method === method && Number(row[column]) > 0).length;
    assert.deepEqual(
      state.series.curves.map(({ label, points }) => [label, points]),
      [
        ['Abbruchfehler der direkten Summe (exakt)', positive('unstable', 'real6_cutoff_rel_error_percent')],
        ['Abbruchfehler stabil, Gliederzahl von Real6', positive('stable', 'real6_cutoff_rel_error_percent')],
        ['Abbruchfehler stabil, Gliederzahl von double', positive('stable', 'double_cutoff_rel_error_percent')],
        [methodLabels[0], positive('stable', 'real6_true_rel_error_percent')],
        [methodLabels[1], positive('stable', 'double_true_rel_error_percent')],
        [methodLabels[2], positive('unstable', 'real6_true_rel_error_percent')],
        [methodLabels[3], positive('unstable', 'double_true_rel_error_percent')],
      ],
    );
    for (const { points } of state.series.curves) assert.ok(points >= 260);
    assert.deepEqual(state.cancellation.curves.map(({ label, points }) => [label, points]), [['verlorene Ziffern (exakt gerechnet)', 261]]);
    const terms = parseCsv(nativeCsv.series_terms).filter((row) => row.x === '-20').length;
    assert.deepEqual(
      state['series-terms'].curves.map(({ label, points }) => [label, points]),
      [
        ['|tₖ|, exakt', terms],
        ['|Sₖ| ohne Rundung (exakt)', terms],
        ['|Sₖ| (Teilsumme) in Real6', terms],
        ['|Sₖ| (Teilsumme) in double', terms],
      ],
    );
    for (const chart of chartIds) {
      // Every curve has its entry in the chart's legend, with a sample of its line and marker.
      const entries = await page.locator(`#chart-${chart} .u-legend .u-series`).evaluateAll((rows) =>
        rows.slice(1).map((row) => ({ text: row.querySelector('th').innerText.trim(), sample: row.querySelector('svg.legend-sample line') !== null })),
      );
      assert.deepEqual(
        entries.map((entry) => entry.text),
        state[chart].curves.map((curve) => curve.label),
        chart,
      );
      for (const entry of entries) assert.ok(entry.sample, `${chart}: no sample in ${entry.text}`);
      // The canvas is not blank: the curves have coloured pixels.
      const coloured = await page.evaluate((id) => {
        const canvas = document.querySelector(`#chart-${id} canvas`);
        const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        let count = 0;
        for (let i = 0; i < pixels.length; i += 4) {
          const [r, g, b, a] = [pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]];
          if (a > 0 && Math.max(r, g, b) - Math.min(r, g, b) > 60) count++;
        }
        return count;
      }, chart);
      if (chart !== 'cancellation') assert.ok(coloured > 3000, `${chart}: ${coloured} coloured pixels`);
    }
    await page.context().close();
  });

  test("the notes give the figures that the files give", async () => {
    const page = await openCharts();
    const notes = async (id) => page.locator(`#notes-${id}`).innerText();
    // Where rounding takes over for g: the n of crossover.csv for each rule and type that has
    // one, beside its prediction, in the notes under the chart and under the rule's own panel;
    // the rules where it never does, with the largest share of rounding in their error.
    const quadrature = parseCsv(nativeCsv.quadrature);
    const crossovers = parseCsv(nativeCsv.crossover).filter((row) => row.integrand === 'g');
    const titles = Object.fromEntries(readRules(realBuildDir).map((rule) => [rule.name, rule.chart_title]));
    const typeTitle = { real6: 'Real6', double: 'double' };
    assert.ok(crossovers.some((row) => row.measured_n !== ''), 'a rule where rounding takes over');
    const gNotes = await notes('quadrature-g');
    for (const row of crossovers) {
      const panel = await notes(`quadrature-v-${row.rule}`);
      if (row.measured_n !== '') {
        const predicted = Math.round(Number(row.predicted_n));
        assert.ok(gNotes.includes(`${titles[row.rule]} in ${typeTitle[row.type]}: Rundung übernimmt ab n = ${row.measured_n} (vorhergesagt: n ≈ ${predicted}).`), gNotes);
        assert.ok(panel.includes(`${typeTitle[row.type]}: Rundung übernimmt ab n = ${row.measured_n}.`), panel);
      } else {
        const mine = quadrature.filter((r) => r.rule === row.rule && r.integrand === 'g');
        const largest = Math.max(...mine.map((r) => Math.abs(Number(r[`${row.type}_rounding_error`]) / Number(r.method_error))));
        const share = largest >= 0.01 ? largest.toPrecision(3) : scientificText(largest);
        assert.ok(panel.includes(`${typeTitle[row.type]}: Rundung übernimmt bis n = 32766 nicht, der Rundungsfehler ist höchstens das ${share}-Fache`), panel);
      }
    }
    const never = ruleNames.filter((name) => crossovers.every((row) => row.rule !== name || row.measured_n === '')).map((name) => titles[name]);
    assert.ok(gNotes.includes(`Bis n = 32766 übernimmt die Rundung nicht: ${never.join(', ')}.`), gNotes);
    const largestF = Math.max(...quadrature.filter((r) => r.integrand === 'f').map((r) => Math.abs(Number(r.real6_rounding_error) / Number(r.method_error))));
    assert.ok((await notes('quadrature-f')).includes(`höchstens das ${scientificText(largestF)}-Fache des Verfahrensfehlers in Real6`));
    // Cancellation takes over below the lowest x < 0 where the true error is under twice the
    // cut-off error.
    const unstable = parseCsv(nativeCsv.series).filter((row) => row.method === 'unstable' && Number(row.x) < 0);
    const takeover = (type) =>
      Math.min(...unstable.filter((row) => Number(row[`${type}_true_rel_error_percent`]) < 2 * Number(row[`${type}_cutoff_rel_error_percent`])).map((row) => Number(row.x))) - 0.5;
    const minus = (x) => String(x).replace('-', '−');
    assert.ok((await notes('series')).includes(`in Real6 ab x = ${minus(takeover('real6'))}, in double ab x = ${minus(takeover('double'))}`));
    assert.ok((await notes('cancellation')).includes(`in double erst ab x = ${minus(takeover('double'))}`));
    // Where the direct sum becomes the more accurate: the first x >= 0 at which its true error is
    // below the stable one's, and at how many x from there to 80.
    const rows = parseCsv(nativeCsv.series);
    for (const [type, name] of [['real6', 'Real6'], ['double', 'double']]) {
      const column = `${type}_true_rel_error_percent`;
      const stable = rows.filter((row) => row.method === 'stable');
      const direct = rows.filter((row) => row.method === 'unstable');
      const better = (i) => Number(direct[i][column]) < Number(stable[i][column]);
      const from = stable.findIndex((row, i) => Number(row.x) >= 0 && better(i));
      const count = stable.slice(from).filter((row, i) => better(from + i)).length;
      assert.ok(
        (await notes('series')).includes(`in ${name} ab x = ${stable[from].x} (bei ${count} von ${stable.length - from} x bis 80)`),
        `${name} from ${stable[from].x}, ${count} of ${stable.length - from}`,
      );
    }
    // At x = -20 each type's deviation is the cut-off plus its rounding, from the exact sum.
    const last = parseCsv(nativeCsv.series_terms).filter((row) => row.x === '-20').at(-1);
    const exact = Number(last.exact_sum);
    const terms = await notes('series-terms');
    assert.ok(terms.includes(`Ohne Rundung endet die Summe nach ${last.k} Gliedern bei ${scientificText(exact)}`), terms);
    assert.ok(terms.includes(`die Rundung trägt nur +${scientificText(Number(last.double_sum) - exact)} bei`), terms);
    await page.context().close();
  });

  test("each chart's data is a table below it, for screen readers", async () => {
    const page = await openCharts();
    // Each table: the x of the chart (n, x or k) and a column for each curve; the cancellation
    // table gives the largest term and e^x beside the digits lost.
    // n, then each rule in Real6 and in double.
    const quadratureColumns = 1 + 2 * rules.length;
    const counts = new Set(parseCsv(nativeCsv.quadrature).map((row) => row.n)).size;
    // The split of g's errors: one table for all rules, n and three columns a rule.
    const tables = ['quadrature-f', 'quadrature-g', 'quadrature-v', 'series', 'cancellation', 'series-terms'];
    const expectedColumns = { 'quadrature-f': quadratureColumns, 'quadrature-g': quadratureColumns, 'quadrature-v': 1 + 3 * rules.length, series: 8, cancellation: 4, 'series-terms': 5 };
    const expectedRows = {
      'quadrature-f': counts,
      'quadrature-g': counts,
      'quadrature-v': counts,
      series: 261,
      cancellation: 261,
      'series-terms': parseCsv(nativeCsv.series_terms).filter((row) => row.x === '-20').length,
    };
    const names = [];
    for (const chart of tables) {
      const details = page.locator(`#table-${chart}`);
      const name = await details.locator('summary').innerText();
      assert.match(name, /^Tabelle: \S/, chart);
      names.push(name);
      await details.locator('summary').click();
      const table = details.locator('table');
      assert.ok((await table.locator('caption').innerText()).length > 10, chart);
      assert.equal(await table.locator('tbody tr').count(), expectedRows[chart], chart);
      assert.equal(await table.locator('thead th[scope="col"]').count(), expectedColumns[chart], chart);
      assert.equal(await table.locator('tbody th[scope="row"]').count(), expectedRows[chart], chart);
    }
    assert.equal(new Set(names).size, tables.length, `each table has a name of its own: ${names.join(' | ')}`);
    // A row of the split holds the signed errors of that n, with the decimal point.
    const split = parseCsv(nativeCsv.quadrature).find((r) => r.rule === ruleNames[1] && r.integrand === 'g' && r.n === '390');
    const splitCells = await page.locator('#table-quadrature-v tbody tr').filter({ has: page.locator('th', { hasText: /^390$/ }) }).locator('td').allInnerTexts();
    assert.deepEqual(splitCells.slice(3, 6), [split.method_error, split.real6_rounding_error, split.double_rounding_error].map((v) => scientificText(Number(v), 4)));
    // A row of the series table holds the true errors of that x, as the file has them.
    const row = parseCsv(nativeCsv.series).find((r) => r.method === 'stable' && r.x === '-10.5');
    const cells = await page.locator('#table-series tbody tr').nth(79).locator('th, td').allInnerTexts();
    assert.equal(cells[0], '-10.5');
    assert.equal(cells[4], scientificText(Number(row.real6_true_rel_error_percent), 4));
    await page.context().close();
  });

  test('the switches hide and show rules, methods and number types', async () => {
    const page = await openCharts();
    const shown = async (chart) => Object.fromEntries((await chartState(page))[chart].curves.map((c) => [c.label, c.shown]));

    await page.uncheck('input[data-group="simpson"]');
    for (const chart of ['quadrature-f', 'quadrature-g']) {
      const curves = await shown(chart);
      assert.equal(curves['Simpsonregel in Real6'], false);
      assert.equal(curves['Simpsonregel in double'], false);
      assert.equal(curves['Trapezregel in Real6'], true);
    }
    assert.deepEqual(Object.values(await shown('quadrature-v-simpson')), [false, false, false]);
    assert.deepEqual(Object.values(await shown('quadrature-v-trapezoid')), [true, true, true]);
    await page.uncheck('input[data-type="double"]');
    let curves = await shown('quadrature-g');
    assert.equal(curves['Trapezregel in double'], false);
    assert.equal(curves['Trapezregel in Real6'], true);
    // The method error is no number type's: it stays.
    assert.deepEqual(await shown('quadrature-v-trapezoid'), { Verfahrensfehler: true, 'Rundungsfehler in Real6': true, 'Rundungsfehler in double': false });
    assert.equal((await shown('series'))[methodLabels[1]], false);
    // Simpson's Real6 curve stays hidden while its rule is switched off.
    await page.check('input[data-type="double"]');
    curves = await shown('quadrature-g');
    assert.equal(curves['Trapezregel in double'], true);
    assert.equal(curves['Simpsonregel in Real6'], false);
    await page.check('input[data-group="simpson"]');
    assert.equal((await shown('quadrature-g'))['Simpsonregel in Real6'], true);

    await page.uncheck('input[data-group="stable"]');
    const series = await shown('series');
    assert.deepEqual(series, {
      'Abbruchfehler der direkten Summe (exakt)': true,
      'Abbruchfehler stabil, Gliederzahl von Real6': false,
      'Abbruchfehler stabil, Gliederzahl von double': false,
      [methodLabels[0]]: false,
      [methodLabels[1]]: false,
      [methodLabels[2]]: true,
      [methodLabels[3]]: true,
    });
    await page.context().close();
  });

  test('the pointer on a point shows n or x, both values and the start as an action of its own', async () => {
    const page = await openCharts();
    const quadratureRows = parseCsv(nativeCsv.quadrature);
    const simpsonG = quadratureRows.filter((row) => row.rule === 'simpson' && row.integrand === 'g');
    const index = 60;
    const row = simpsonG[index];
    const { hovered } = await hover(page, 'quadrature-g', 'Simpsonregel in Real6', index);
    assert.match(hovered.text, new RegExp(`^n = ${row.n} · Simpson`));
    assert.ok(hovered.text.includes(`Real6: ${row.real6_text}`), hovered.text);
    assert.ok(hovered.text.includes(`double: ${row.double}`), hovered.text);
    assert.equal(await page.isVisible('#chart-quadrature-g .chart-tooltip'), true);
    assert.equal(await page.locator('#chart-quadrature-g .chart-tooltip a.chart-start').innerText(), `Programm mit n = ${row.n} starten`);
    // The legend under the chart shows the same n and the errors of the curves there.
    const legend = await page.locator('#chart-quadrature-g .u-legend').innerText();
    assert.match(legend, new RegExp(`^n\\s*:?\\s*${row.n}(?!\\d)`));
    assert.ok(legend.includes(Number(row.real6_error).toExponential(2)), legend);
    // A point of the split gives the three signed errors at that n, and starts that program.
    const split = await hover(page, 'quadrature-v-simpson', 'Rundungsfehler in Real6', index);
    assert.deepEqual(split.hovered.text.split('\n').slice(0, 4), [
      `n = ${row.n} · Simpsonregel`,
      `Verfahrensfehler: ${scientificText(Number(row.method_error))}`,
      `Rundungsfehler in Real6: ${scientificText(Number(row.real6_rounding_error))}`,
      `Rundungsfehler in double: ${scientificText(Number(row.double_rounding_error))}`,
    ]);
    assert.equal(await page.locator('#chart-quadrature-v-simpson .chart-tooltip a.chart-start').innerText(), `Programm mit n = ${row.n} starten`);

    const seriesRows = parseCsv(nativeCsv.series).filter((r) => r.method === 'unstable');
    const at = seriesRows.findIndex((r) => r.x === '-20');
    const { hovered: seen } = await hover(page, 'series', methodLabels[2], at);
    assert.match(seen.text, /^x = -20 · unstabil/);
    assert.ok(seen.text.includes(`Real6: ${seriesRows[at].real6_text}`), seen.text);
    assert.ok(seen.text.includes(`${seriesRows[at].terms} Glieder`), seen.text);
    assert.ok(seen.text.includes(`double: ${seriesRows[at].double}`), seen.text);
    assert.ok(seen.text.includes('Programm mit x = -20 starten'), seen.text);
    await page.context().close();
  });

  test('a click on a quadrature point starts that program with that n typed in', async () => {
    const page = await openCharts();
    const rows = parseCsv(nativeCsv.quadrature).filter((row) => row.rule === 'simpson');
    const f = rows.filter((row) => row.integrand === 'f');
    const index = 40;
    const n = f[index].n;
    const g = rows.find((row) => row.integrand === 'g' && row.n === n);
    // For f the two number types lie on the same pixels: either is Simpson's point for that n.
    const { point } = await hover(page, 'quadrature-f', 'Simpsonregel in Real6', index, (seen) => seen.label.startsWith('Simpson'));
    await page.mouse.click(point.x, point.y);
    await page.waitForURL(`${served.url}index.html#simpson_sums?n=${n}`);
    // The program shows both sums of the file's row for that n.
    const seen = await waitFor(page, `the sums for n = ${n}`, ({ rows: screen }) => screen[20]?.startsWith('Wollen Sie'));
    assert.equal(seen.rows[11].trimEnd(), `             Anzahl der Teilintervalle n (gerade Zahl) = ${n}`);
    assert.equal(seen.rows[16].trimEnd(), `            Simpson-Summe der Funktion f(x) = ${f[index].real6_text}`);
    assert.equal(seen.rows[18].trimEnd(), `            Simpson-Summe der Funktion g(x) = ${g.real6_text}`);
    await page.context().close();
  });

  test('a click on a series point starts exp_series in that variant with that x', async () => {
    const page = await openCharts();
    const rows = parseCsv(nativeCsv.series).filter((row) => row.method === 'stable');
    const index = rows.findIndex((row) => row.x === '-10.5');
    const { point } = await hover(page, 'series', methodLabels[0], index);
    await page.mouse.click(point.x, point.y);
    await page.waitForURL(`${served.url}index.html#exp_series?variant=stable&x=-10.5`);
    // The table of the stable variant, with the row of that x as the file has it.
    const row = rows[index];
    const seen = await waitFor(page, 'the row of x = -10.5', ({ rows: screen }) => /│ *\d+ *$/.test(screen[7] ?? ''));
    assert.match(seen.rows[0], /stabile Version/);
    assert.doesNotMatch(seen.rows[0], /unstabile/);
    const fields = seen.rows[7].split('│').map((field) => field.trim());
    assert.deepEqual([fields[0], fields[1], fields[3], fields[4]], [row.x, row.real6_text, row.real6_rel_error_percent, row.terms]);
    await page.context().close();
  });

  test('a click beside a point starts nothing, and the box offers no start there', async () => {
    const page = await openCharts();
    // The rectangle rule's curve for f lies above the others: 30 pixels above one of its points
    // and 13 below it there is no point of any curve.
    const { point } = await hover(page, 'quadrature-f', 'Rechteckregel (rechte Endpunkte) in Real6', 90, (seen) => seen.label.startsWith('Rechteck'));
    const before = page.url();
    await page.mouse.move(point.x, point.y - 30);
    await page.waitForFunction(() => window.numdemoCharts.state()['quadrature-f'].hovered === null, null, { timeout: 5000 });
    await page.mouse.click(point.x, point.y - 30);
    // 13 pixels off the point is beyond the reach of a click, too.
    await page.mouse.click(point.x, point.y + 13);
    await new Promise((resolve) => setTimeout(resolve, 300));
    assert.equal(page.url(), before);
    assert.equal(await page.evaluate(() => window.numdemoCharts.ready), true);
    await page.context().close();
  });

  test('on touch the first tap shows the values, the second action starts the program', async () => {
    const page = await openCharts({ viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
    const rows = parseCsv(nativeCsv.quadrature).filter((row) => row.rule === 'rectangle' && row.integrand === 'g');
    const index = 100;
    const point = await pointOf(page, 'quadrature-g', 'Rechteckregel (rechte Endpunkte) in Real6', index);
    await page.touchscreen.tap(point.x, point.y);
    await page.waitForFunction(() => window.numdemoCharts.state()['quadrature-g'].hovered?.pinned === true, null, { timeout: 5000 });
    const { hovered } = (await chartState(page))['quadrature-g'];
    assert.ok(hovered.label.startsWith('Rechteckregel'), hovered.label);
    assert.equal(page.url(), `${served.url}diagramme.html`);
    const n = rows[hovered.index].n;
    assert.match(hovered.text, new RegExp(`^n = ${n} · Rechteckregel`));
    // The values stay; the box's own action starts the program.
    const action = page.locator('#chart-quadrature-g .chart-tooltip a.chart-start');
    assert.equal(await action.innerText(), `Programm mit n = ${n} starten`);
    await action.tap();
    await page.waitForURL(`${served.url}index.html#rectangle_sums?n=${n}`);
    await page.context().close();
  });

  test('on a phone the ticks and axis labels stay inside the chart', async () => {
    const page = await openCharts({ viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
    for (const chart of chartIds) {
      const overflow = await page.evaluate((id) => {
        const root = document.querySelector(`#chart-${id}`);
        const box = root.getBoundingClientRect();
        const wide = [...root.querySelectorAll('.u-legend, .uplot, canvas')].filter((e) => e.getBoundingClientRect().right > box.right + 1);
        return { wide: wide.length, page: document.documentElement.scrollWidth - window.innerWidth };
      }, chart);
      assert.deepEqual(overflow, { wide: 0, page: 0 }, chart);
    }
    await page.context().close();
  });

  test('a chart module that does not load, or lacks its loader, is named in German', async () => {
    for (const [answer, failure] of [
      [(route) => route.abort(), 'Das Rechenmodul charts/chart_module.js konnte nicht geladen werden.'],
      [(route) => route.fulfill({ contentType: 'text/javascript', body: '// nothing' }), 'charts/chart_module.js definiert create_chart_module nicht.'],
    ]) {
      const context = await served.browser.newContext();
      await context.route('**/charts/chart_module.js', answer);
      const page = await context.newPage();
      await page.goto(`${served.url}diagramme.html`);
      await page.waitForFunction(() => window.numdemoCharts.failure !== null);
      assert.equal(await page.evaluate(() => window.numdemoCharts.failure), failure);
      assert.equal(await page.textContent('#status'), `Die Diagramme konnten nicht berechnet werden: ${failure}`);
      await context.close();
    }
  });

  test('the start page of the site links to the page', async () => {
    const context = await served.browser.newContext();
    const page = await context.newPage();
    await page.goto(served.url);
    await page.click('a[href="diagramme.html"]');
    await page.waitForFunction(() => window.numdemoCharts?.ready, null, { timeout: 60000 });
    await context.close();
  });

  test('the single file holds the page, from its start page, with the same data offline', async () => {
    const context = await served.browser.newContext({ viewport: { width: 1400, height: 900 } });
    const page = await context.newPage();
    const fetched = [];
    page.on('request', (request) => {
      if (!/^(data|blob):/.test(request.url())) fetched.push(request.url().replace(/#.*/, ''));
    });
    const file = pathToFileURL(singleFile).href;
    await page.goto(file);
    await page.click('a[href="#diagramme"]');
    await ready(page);
    assert.equal(await page.evaluate(() => window.numdemoCharts.failure), null);
    assert.equal(await page.isVisible('#start'), false);
    assert.equal(await page.title(), 'Diagramme – numdemo');
    const csv = await page.evaluate(() => window.numdemoCharts.csv());
    for (const name of files) assert.equal(csv[name], nativeCsv[name], name);
    assert.deepEqual([...new Set(fetched)], [file]);
    // A point starts its program within the file.
    const rows = parseCsv(nativeCsv.quadrature).filter((row) => row.rule === 'simpson' && row.integrand === 'g');
    const { point } = await hover(page, 'quadrature-g', 'Simpsonregel in Real6', 60);
    await page.mouse.click(point.x, point.y);
    await page.waitForURL(`${file}#simpson_sums?n=${rows[60].n}`);
    const seen = await waitFor(page, 'the sums', ({ rows: screen }) => screen[20]?.startsWith('Wollen Sie'));
    assert.equal(seen.rows[18].trimEnd(), `            Simpson-Summe der Funktion g(x) = ${rows[60].real6_text}`);
    assert.equal(await page.isVisible('[data-numdemo-page="diagramme"]'), false);
    await context.close();
  });
});
