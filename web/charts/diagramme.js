// The Diagramme page: the three charts of the demonstrators' errors, computed in the page by the
// chart module (the same C++ as the programs and numdemo_charts, as WebAssembly), drawn with
// uPlot. Rules, methods and number types switch on and off; a click on a point starts the
// program with that input. window.numdemoCharts is the page's surface for tools and tests.
import { loadScriptFunction } from '../src/load-script.js';
import { ChartView } from './chart-view.js';
import { methods, parseCsv, quadratureCurves, quadratureStart, rules, seriesCurves, seriesStart } from './chart-data.js';

const element = (id) => document.getElementById(id);
const status = element('status');

const surface = { ready: false, failure: null, csv: null, charts: {} };
window.numdemoCharts = {
  get ready() {
    return surface.ready;
  },
  get failure() {
    return surface.failure;
  },
  csv: () => surface.csv,
  state: () => Object.fromEntries(Object.entries(surface.charts).map(([id, view]) => [id, view.state()])),
  pointPosition: (chart, label, index) => surface.charts[chart]?.pointPosition(label, index) ?? null,
};

async function loadModule() {
  const create = await loadScriptFunction('charts/chart_module.js', 'create_chart_module', {
    missing: 'charts/chart_module.js definiert create_chart_module nicht.',
    failed: 'Das Rechenmodul charts/chart_module.js konnte nicht geladen werden.',
  });
  return create();
}

const start = (address) => {
  location.href = address;
};

const quadratureLines = (integrand) => (curve, i) => {
  const row = curve.rows[i];
  const program = rules.find((rule) => rule.name === row.rule).program;
  const against = integrand === 'f' ? 'π' : 'e';
  return [
    `n = ${row.n} · ${rules.find((rule) => rule.name === row.rule).title}`,
    `Real6: ${row.real6_text}  (Fehler gegen ${against} ${Number(row.real6_error).toExponential(2)})`,
    `double: ${row.double}  (Fehler ${Number(row.double_error).toExponential(2)})`,
    `Klick: ${program} mit n = ${row.n} starten`,
  ];
};

const seriesLines = (curve, i) => {
  const row = curve.rows[i];
  const method = methods.find((m) => m.name === row.method);
  return [
    `x = ${row.x} · ${method.title}`,
    `Real6: ${row.real6_text}  (${row.real6_rel_error_percent} %, ${row.terms} Glieder)`,
    `double: ${row.double}  (${Number(row.double_rel_error_percent).toExponential(2)} %)`,
    `Klick: exp_series ${method.title} mit x = ${row.x} starten`,
  ];
};

function downloadLink(id, text) {
  const link = element(id);
  link.href = URL.createObjectURL(new Blob([text], { type: 'text/csv' }));
  link.hidden = false;
}

// The switches: a checkbox for each rule or method (data-group) and each number type
// (data-type). A curve is shown while both of its switches are on.
function applySwitches() {
  const on = new Map();
  for (const box of document.querySelectorAll('input[data-group], input[data-type]')) {
    on.set(box.dataset.group ?? box.dataset.type, box.checked);
  }
  for (const view of Object.values(surface.charts)) {
    view.showWhere((curve) => on.get(curve.group) !== false && on.get(curve.type) !== false);
  }
}

async function main() {
  const module = await loadModule();
  status.textContent = 'Berechnung der Daten in WebAssembly …';
  await new Promise((resolve) => setTimeout(resolve, 0)); // let the text show before the work
  const quadrature = module.UTF8ToString(module._numdemo_chart_quadrature_csv());
  const series = module.UTF8ToString(module._numdemo_chart_series_csv());
  surface.csv = { quadrature, series };
  const quadratureRows = parseCsv(quadrature);
  const seriesRows = parseCsv(series);

  for (const integrand of ['f', 'g']) {
    const { x, curves } = quadratureCurves(quadratureRows, integrand);
    surface.charts[`quadrature-${integrand}`] = new ChartView(
      element(`chart-quadrature-${integrand}`),
      {
        x,
        curves,
        xName: 'n',
        xLog: true,
        xTicks: [2, 10, 100, 1000, 10000, 32766],
        xLabel: 'Anzahl der Teilintervalle n',
        yLabel: integrand === 'f' ? 'Fehler |Summe − π|' : 'Fehler |Summe − e|',
        yRange: [1e-17, 10],
        yEvery: 2,
        // One unit in the last place of a value between 2 and 4, as pi and e are.
        references: [
          { value: 2 ** -38, label: '1 Einheit der letzten Stelle (Real6)' },
          { value: 2 ** -51, label: '1 Einheit der letzten Stelle (double)' },
        ],
        describe: quadratureLines(integrand),
        start: (curve, i) => quadratureStart(curve.rows[i].rule, curve.rows[i].n),
      },
      start,
    );
  }
  const { x, curves } = seriesCurves(seriesRows);
  surface.charts.series = new ChartView(
    element('chart-series'),
    {
      x,
      curves,
      xName: 'x',
      xLog: false,
      xRange: [-50, 80],
      xLabel: 'x',
      yLabel: 'relativer Fehler in %',
      yRange: [1e-16, 1e34],
      yEvery: 5,
      references: [{ value: 100, label: '100 %: keine gültige Ziffer mehr' }],
      describe: seriesLines,
      start: (curve, i) => seriesStart(curve.rows[i].method, curve.rows[i].x),
    },
    start,
  );
  for (const box of document.querySelectorAll('input[data-group], input[data-type]')) {
    box.addEventListener('change', applySwitches);
  }
  applySwitches();
  downloadLink('csv-quadrature', quadrature);
  downloadLink('csv-series', series);
  status.textContent = '';
  status.hidden = true;
  surface.ready = true;
}

main().catch((error) => {
  surface.failure = String(error?.message ?? error);
  status.textContent = `Die Diagramme konnten nicht berechnet werden: ${surface.failure}`;
  status.classList.add('problem');
});
