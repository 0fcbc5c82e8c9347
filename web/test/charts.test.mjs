// The Diagramme page in headless Chromium, on the real build: its data (computed in the page
// by the chart module) against the native numdemo_charts, every curve drawn, the switches, the
// values at the cursor, and a click that starts the program with that n or x.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { parseCsv } from '../charts/chart-data.js';
import { launchBrowser, waitFor } from './support/browser.mjs';
import { realBuildDir, repoDir } from './support/fake-build.mjs';
import { startServer } from '../tools/serve.mjs';

const site = path.join(realBuildDir, 'site');
const nativeTool = path.resolve(process.env.NUMDEMO_NATIVE_BIN ?? path.join(repoDir, 'build', 'bin'), 'numdemo_charts');
const built = existsSync(path.join(site, 'diagramme.html')) && existsSync(nativeTool);
// CI always builds both first: there a missing build is a failure, not a skip.
const skip = !built && !process.env.CI ? 'build-web/site or build/bin/numdemo_charts is not built' : false;

let browser;
let server;
let siteUrl;
const nativeCsv = {};

before(async () => {
  if (skip) return;
  const folder = await mkdtemp(path.join(tmpdir(), 'numdemo-charts-'));
  execFileSync(nativeTool, [folder]);
  for (const name of ['quadrature', 'series']) nativeCsv[name] = await readFile(path.join(folder, `${name}.csv`), 'utf8');
  await rm(folder, { recursive: true, force: true });
  ({ server, url: siteUrl } = await startServer(site, 0));
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.close();
});

async function openCharts() {
  const context = await browser.newContext({ viewport: { width: 1400, height: 900 } });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.errors = errors;
  await page.goto(`${siteUrl}diagramme.html`);
  await page.waitForFunction(() => window.numdemoCharts?.ready || window.numdemoCharts?.failure, null, { timeout: 30000 });
  assert.equal(await page.evaluate(() => window.numdemoCharts.failure), null);
  return page;
}

const chartState = (page) => page.evaluate(() => window.numdemoCharts.state());

// Moves the mouse onto point `index` of the curve and returns what the page shows for it. Where
// curves share the pixels, `accepts` says which of them may be the one the page takes.
async function hover(page, chart, label, index, accepts = (seen) => seen.label === label) {
  await page.locator(`#chart-${chart}`).scrollIntoViewIfNeeded();
  const point = await page.evaluate(([c, l, i]) => window.numdemoCharts.pointPosition(c, l, i), [chart, label, index]);
  assert.ok(point, `no point ${index} on ${label}`);
  await page.mouse.move(point.x, point.y);
  const deadline = Date.now() + 5000;
  for (;;) {
    const { hovered } = (await chartState(page))[chart];
    if (hovered && accepts(hovered) && hovered.index === index) return { point, hovered };
    if (Date.now() > deadline) throw new Error(`hovering ${label} ${index}: saw ${JSON.stringify(hovered)}`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

describe('the Diagramme page', { skip }, () => {
  test('computes in the page exactly the data of the native numdemo_charts', async () => {
    const page = await openCharts();
    const csv = await page.evaluate(() => window.numdemoCharts.csv());
    assert.equal(csv.quadrature, nativeCsv.quadrature);
    assert.equal(csv.series, nativeCsv.series);
    // The download links hand out the same texts.
    for (const name of ['quadrature', 'series']) {
      const text = await page.evaluate(async (id) => (await fetch(document.getElementById(id).href)).text(), `csv-${name}`);
      assert.equal(text, nativeCsv[name]);
    }
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test('draws every curve through all its points, with its legend entry', async () => {
    const page = await openCharts();
    const state = await chartState(page);
    const quadratureRows = parseCsv(nativeCsv.quadrature);
    const counts = new Set(quadratureRows.map((row) => row.n)).size;
    const rules = ['Trapez', 'Simpson', 'MacLaurin', 'Rechteck'];
    for (const chart of ['quadrature-f', 'quadrature-g']) {
      const labels = rules.flatMap((rule) => [`${rule} (Real6)`, `${rule} (double)`]);
      assert.deepEqual(state[chart].curves.map((curve) => curve.label), labels);
      for (const curve of state[chart].curves) {
        assert.equal(curve.shown, true, curve.label);
        assert.equal(curve.points, counts, `${chart} ${curve.label}`);
      }
    }
    // A relative error of 0 has no place on the logarithmic axis; all others are drawn.
    const seriesRows = parseCsv(nativeCsv.series);
    const expected = (method, column) => seriesRows.filter((row) => row.method === method && Number(row[column]) > 0).length;
    assert.deepEqual(
      state.series.curves.map(({ label, points }) => [label, points]),
      [
        ['stabil (Real6)', expected('stable', 'real6_rel_error_percent')],
        ['stabil (double)', expected('stable', 'double_rel_error_percent')],
        ['unstabil (Real6)', expected('unstable', 'real6_rel_error_percent')],
        ['unstabil (double)', expected('unstable', 'double_rel_error_percent')],
      ],
    );
    for (const { points } of state.series.curves) assert.ok(points > 240);
    // Every curve has its entry in the chart's legend, and every chart has its axis titles.
    for (const chart of ['quadrature-f', 'quadrature-g', 'series']) {
      const legend = await page.locator(`#chart-${chart} .u-legend`).innerText();
      for (const curve of state[chart].curves) assert.ok(legend.includes(curve.label), `${chart}: ${curve.label}`);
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
      assert.ok(coloured > 5000, `${chart}: ${coloured} coloured pixels`);
    }
    await page.context().close();
  });

  test('the switches hide and show rules, methods and number types', async () => {
    const page = await openCharts();
    const shown = async (chart) => Object.fromEntries((await chartState(page))[chart].curves.map((c) => [c.label, c.shown]));

    await page.uncheck('input[data-group="simpson"]');
    for (const chart of ['quadrature-f', 'quadrature-g']) {
      const curves = await shown(chart);
      assert.equal(curves['Simpson (Real6)'], false);
      assert.equal(curves['Simpson (double)'], false);
      assert.equal(curves['Trapez (Real6)'], true);
    }
    await page.uncheck('input[data-type="double"]');
    let curves = await shown('quadrature-g');
    assert.equal(curves['Trapez (double)'], false);
    assert.equal(curves['Trapez (Real6)'], true);
    assert.equal((await shown('series'))['stabil (double)'], false);
    // Simpson's Real6 curve stays hidden while its rule is switched off.
    await page.check('input[data-type="double"]');
    curves = await shown('quadrature-g');
    assert.equal(curves['Trapez (double)'], true);
    assert.equal(curves['Simpson (Real6)'], false);
    await page.check('input[data-group="simpson"]');
    assert.equal((await shown('quadrature-g'))['Simpson (Real6)'], true);

    await page.uncheck('input[data-group="unstable"]');
    const series = await shown('series');
    assert.deepEqual(series, { 'stabil (Real6)': true, 'stabil (double)': true, 'unstabil (Real6)': false, 'unstabil (double)': false });
    await page.context().close();
  });

  test('the cursor on a point shows n or x and both values', async () => {
    const page = await openCharts();
    const quadratureRows = parseCsv(nativeCsv.quadrature);
    const simpsonG = quadratureRows.filter((row) => row.rule === 'simpson' && row.integrand === 'g');
    const index = 60;
    const row = simpsonG[index];
    const { hovered } = await hover(page, 'quadrature-g', 'Simpson (Real6)', index);
    assert.match(hovered.text, new RegExp(`^n = ${row.n} · Simpson`));
    assert.ok(hovered.text.includes(`Real6: ${row.real6_text}`), hovered.text);
    assert.ok(hovered.text.includes(`double: ${row.double}`), hovered.text);
    assert.equal(await page.isVisible('#chart-quadrature-g .chart-tooltip'), true);
    // The legend under the chart shows the same n and the errors of the curves there.
    const legend = await page.locator('#chart-quadrature-g .u-legend').innerText();
    assert.match(legend, new RegExp(`^n\\s*:?\\s*${row.n}(?!\\d)`));
    assert.ok(legend.includes(Number(row.real6_error).toExponential(2)), legend);

    const seriesRows = parseCsv(nativeCsv.series).filter((r) => r.method === 'unstable');
    const at = seriesRows.findIndex((r) => r.x === '-20');
    const { hovered: seen } = await hover(page, 'series', 'unstabil (Real6)', at);
    assert.match(seen.text, /^x = -20 · unstabil/);
    assert.ok(seen.text.includes(`Real6: ${seriesRows[at].real6_text}`), seen.text);
    assert.ok(seen.text.includes(`${seriesRows[at].terms} Glieder`), seen.text);
    assert.ok(seen.text.includes(`double: ${seriesRows[at].double}`), seen.text);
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
    const { point } = await hover(page, 'quadrature-f', 'Simpson (Real6)', index, (seen) => seen.label.startsWith('Simpson'));
    await page.mouse.click(point.x, point.y);
    await page.waitForURL(`${siteUrl}index.html#simpson_sums?n=${n}`);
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
    const { point } = await hover(page, 'series', 'stabil (Real6)', index);
    await page.mouse.click(point.x, point.y);
    await page.waitForURL(`${siteUrl}index.html#exp_series?variant=stable&x=-10.5`);
    // The table of the stable variant, with the row of that x as the file has it.
    const row = rows[index];
    const seen = await waitFor(page, 'the row of x = -10.5', ({ rows: screen }) => /│ *\d+ *$/.test(screen[7] ?? ''));
    assert.match(seen.rows[0], /stabile Version/);
    assert.doesNotMatch(seen.rows[0], /unstabile/);
    const fields = seen.rows[7].split('│').map((field) => field.trim());
    assert.deepEqual([fields[0], fields[1], fields[3], fields[4]], [row.x, row.real6_text, row.real6_rel_error_percent, row.terms]);
    await page.context().close();
  });

  test('a chart module that does not load, or lacks its loader, is named in German', async () => {
    for (const [answer, failure] of [
      [(route) => route.abort(), 'Das Rechenmodul charts/chart_module.js konnte nicht geladen werden.'],
      [(route) => route.fulfill({ contentType: 'text/javascript', body: '// nothing' }), 'charts/chart_module.js definiert create_chart_module nicht.'],
    ]) {
      const context = await browser.newContext();
      await context.route('**/charts/chart_module.js', answer);
      const page = await context.newPage();
      await page.goto(`${siteUrl}diagramme.html`);
      await page.waitForFunction(() => window.numdemoCharts.failure !== null);
      assert.equal(await page.evaluate(() => window.numdemoCharts.failure), failure);
      assert.equal(await page.textContent('#status'), `Die Diagramme konnten nicht berechnet werden: ${failure}`);
      await context.close();
    }
  });

  test('the start page of the site links to the page', async () => {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(siteUrl);
    await page.click('a[href="diagramme.html"]');
    await page.waitForFunction(() => window.numdemoCharts?.ready, null, { timeout: 30000 });
    await context.close();
  });
});
