// The Diagramme page: the charts of the demonstrators' errors, computed in the page by the
// chart module (the same C++ as the programs and numdemo_charts, as WebAssembly), drawn with
// uPlot, each with its notes and its data as a table. Rules, methods and number types switch on
// and off; a point starts its program with that input. window.numdemoCharts is the page's
// surface for tools and tests.
//
// The site has the page as diagramme.html. The single file holds it in the start page's
// document, shown at #diagramme, with the chart module's WebAssembly inlined: there the page's
// addresses stay within the file.
import { inlinedAsset } from '../src/inlined-asset.js';
import { loadScriptFunction } from '../src/load-script.js';
import { decimalText, scientificText } from '../src/number-text.js';
import { germanCount } from '../src/number-words.js';
import { ChartView } from './chart-view.js';
import {
  cancellationCurves,
  cancellationTakesOver,
  crossoverOf,
  directSumBetter,
  largestRatio,
  lastDigitLost,
  methods,
  numberTypes,
  parseCsv,
  quadratureCurves,
  quadratureStart,
  real6Value,
  ruleLaw,
  rules,
  seriesCurves,
  unitRoundoff,
  unitsAt80,
  seriesStart,
  simpsonFloor,
  splitCurves,
  termsArgument,
  termsCurves,
  termsLevels,
  typeDigits,
} from './chart-data.js';

const element = (id) => document.getElementById(id);
const status = element('status');
// The single file's frame around the page, which build-site adds.
const frame = document.querySelector('[data-numdemo-page="diagramme"]');
const embedded = frame !== null;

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
  const loader = inlinedAsset('charts/chart_module.js');
  const create = await loadScriptFunction(
    loader ? URL.createObjectURL(new Blob([loader], { type: 'text/javascript' })) : 'charts/chart_module.js',
    'create_chart_module',
    {
      missing: 'charts/chart_module.js definiert create_chart_module nicht.',
      failed: 'Das Rechenmodul charts/chart_module.js konnte nicht geladen werden.',
    },
  );
  const binary = inlinedAsset('charts/chart_module.wasm');
  return create(binary ? { wasmBinary: binary } : {});
}

// The program's address: in the single file the part after # of the same document.
const address = (href) => (embedded ? href.replace(/^index\.html/, '') : href);
const start = (href) => {
  location.href = href;
};

// A value for a table, with four digits: "2.334·10⁻¹⁰".
const tableNumber = (text) => {
  if (text === '' || text === undefined) return '–';
  return scientificText(Number(text), 4);
};

// --- the descriptions at a point, and the programs they start ---

const quadratureLines = (integrand) => (curve, i) => {
  const row = curve.rows[i];
  const rule = rules.find((r) => r.name === row.rule);
  const against = integrand === 'f' ? 'π' : 'e';
  return [
    `n = ${row.n} · ${rule.title}`,
    `Real6: ${row.real6_text}  (Abweichung von ${against} ${scientificText(Number(row.real6_error))})`,
    `double: ${row.double}  (Abweichung ${scientificText(Number(row.double_error))})`,
  ];
};

// A point of the split: the method error and both rounding errors at that n, signed.
const splitLines = (curve, i) => {
  const row = curve.rows[i];
  const rule = rules.find((r) => r.name === row.rule);
  return [
    `n = ${row.n} · ${rule.title}`,
    `Verfahrensfehler: ${scientificText(Number(row.method_error))}`,
    `Rundungsfehler in Real6: ${scientificText(Number(row.real6_rounding_error))}`,
    `Rundungsfehler in double: ${scientificText(Number(row.double_rounding_error))}`,
  ];
};

const quadratureAction = (curve, i) => {
  const row = curve.rows[i];
  return { text: `Programm mit n = ${row.n} starten`, address: address(quadratureStart(row.rule, row.n)) };
};

const seriesLines = (curve, i) => {
  const row = curve.rows[i];
  if (curve.band) {
    return [
      `x = ${row.x} · nur Abbruchfehler ${row.method === 'stable' ? 'des stabilen Verfahrens' : 'der direkten Summe'}`,
      `mit ${row.terms} Gliedern (Real6): ${scientificText(Number(row.real6_cutoff_rel_error_percent))} %`,
      `mit ${row.double_terms} Gliedern (double): ${scientificText(Number(row.double_cutoff_rel_error_percent))} %`,
    ];
  }
  const method = methods.find((m) => m.name === row.method);
  return [
    `x = ${row.x} · ${method.title}`,
    `Real6: ${row.real6_text}  (${row.terms} Glieder, Fehler ${scientificText(Number(row.real6_true_rel_error_percent))} %)`,
    `double: ${row.double}  (${row.double_terms} Glieder, Fehler ${scientificText(Number(row.double_true_rel_error_percent))} %)`,
    `Abbruchfehler: ${scientificText(Number(row.real6_cutoff_rel_error_percent))} %`,
  ];
};

const seriesAction = (method, x) => ({ text: `Programm mit x = ${x} starten`, address: address(seriesStart(method, x)) });

const cancellationLines = (curve, i) => {
  const row = curve.rows[i];
  return [
    `x = ${row.x} · direkte Summe`,
    `größtes Glied ${scientificText(Number(row.max_term))}, eˣ = ${scientificText(Number(row.exp_x))}`,
    `verlorene Ziffern: ${decimalText(Number(row.digits_lost), 2)}`,
  ];
};

const termsLines = (curve, i) => {
  const row = curve.rows[i];
  const real6 = row.real6_sum_hex === '' ? '–' : scientificText(real6Value(row.real6_sum_hex));
  return [
    `k = ${row.k} · x = ${row.x}`,
    `Glied tₖ = ${scientificText(Number(row.term_exact))}`,
    `Teilsumme Sₖ in Real6: ${real6}`,
    `Teilsumme Sₖ in double: ${row.double_sum === '' ? '–' : scientificText(Number(row.double_sum))}`,
    `Teilsumme Sₖ ohne Rundung: ${scientificText(Number(row.exact_sum))}`,
  ];
};

// --- the tables ---

function fillTable(id, caption, head, rows) {
  const details = element(id);
  const table = document.createElement('table');
  const title = document.createElement('caption');
  title.textContent = caption;
  const thead = document.createElement('thead');
  const headRow = document.createElement('tr');
  for (const name of head) {
    const cell = document.createElement('th');
    cell.scope = 'col';
    cell.textContent = name;
    headRow.append(cell);
  }
  thead.append(headRow);
  const tbody = document.createElement('tbody');
  for (const fields of rows) {
    const row = document.createElement('tr');
    fields.forEach((field, i) => {
      const cell = document.createElement(i === 0 ? 'th' : 'td');
      if (i === 0) cell.scope = 'row';
      cell.textContent = field;
      row.append(cell);
    });
    tbody.append(row);
  }
  table.append(title, thead, tbody);
  const scroller = document.createElement('div');
  scroller.className = 'table-scroll';
  scroller.tabIndex = 0;
  scroller.setAttribute('role', 'region');
  scroller.setAttribute('aria-label', caption);
  scroller.append(table);
  details.append(scroller);
}

function fillNotes(id, notes) {
  element(id).replaceChildren(
    ...notes.map((text) => {
      const item = document.createElement('li');
      item.textContent = text;
      return item;
    }),
  );
}

function downloadLink(id, text) {
  const link = element(id);
  link.href = URL.createObjectURL(new Blob([text], { type: 'text/csv' }));
  link.hidden = false;
}

// The switches: a checkbox for each rule or method (data-group) and each number type
// (data-type). A curve is shown while both of its switches are on; the exact curves have none.
// The rules' checkboxes are those of the programs' list.
function addRuleSwitches() {
  const fieldset = element('rule-switches');
  for (const rule of rules) {
    const box = document.createElement('input');
    box.type = 'checkbox';
    box.dataset.group = rule.name;
    box.checked = true;
    const label = document.createElement('label');
    label.append(box, ` ${rule.title}`);
    fieldset.append(label);
  }
}
addRuleSwitches();

const switchedOn = () => {
  const on = new Map();
  for (const box of document.querySelectorAll('input[data-group], input[data-type]')) {
    on.set(box.dataset.group ?? box.dataset.type, box.checked);
  }
  return on;
};
const curveShown = (on, curve) => on.get(curve.group) !== false && on.get(curve.type) !== false;

function applySwitches() {
  const on = switchedOn();
  for (const view of Object.values(surface.charts)) view.showWhere((curve) => curveShown(on, curve));
}

// --- the charts ---

const narrowTicks = (width, wide, narrow) => (width < 600 ? narrow : wide);

function quadratureChart(rows, crossovers, integrand) {
  const { x, curves } = quadratureCurves(rows, integrand);
  const constant = integrand === 'f' ? 'π' : 'e';
  // The laws, each a short line a factor beside its curves.
  const law = (rule, factor, from, to, label) => {
    const { at } = ruleLaw(rows, rule, integrand);
    return { from, to, at: (n) => at(n) * factor, label };
  };
  const laws =
    integrand === 'f'
      ? [law('simpson', 1 / 20, 4, 300, 'C·n⁻¹˙⁵'), law('rectangle', 3, 4, 1000, 'C·n⁻¹')]
      : [law('simpson', 1 / 10, 4, 50, 'C·n⁻⁴'), law('maclaurin', 4, 4, 500, 'C·n⁻²'), law('rectangle', 3, 4, 2000, 'C·n⁻¹')];
  // Where rounding takes over (crossover.csv), a line in the rule's colour, named by the type.
  const verticals = [];
  for (const rule of rules) {
    const crossover = crossoverOf(crossovers, rule.name, integrand);
    numberTypes.forEach((type, row) => {
      const curve = curves.find((c) => c.group === rule.name && c.type === type.name);
      const { measured } = crossover[type.name];
      if (measured !== null) {
        verticals.push({ x: measured, label: `${rule.title} in ${type.title}: Rundung übernimmt`, colour: rule.colour, row, shown: () => curveShown(switchedOn(), curve) });
      }
    });
  }
  return new ChartView(
    element(`chart-quadrature-${integrand}`),
    {
      x,
      curves,
      xName: 'n',
      xLog: true,
      xRange: [2, 40000],
      xTicks: (width) => narrowTicks(width, [2, 10, 100, 1000, 10000, 32766], [2, 10, 100, 1000, 10000]),
      xLabel: 'Anzahl der Teilintervalle n',
      yLabel: `Abweichung |Summe − ${constant}|`,
      yRange: integrand === 'f' ? [1e-17, 10] : [1e-20, 10],
      yEvery: 2,
      markEvery: 12,
      // One unit in the last place of a value between 2 and 4, as pi and e are.
      references: [
        { value: 2 ** -38, label: `1 Einheit der letzten Stelle von ${constant}, Real6` },
        { value: 2 ** -51, label: `1 Einheit der letzten Stelle von ${constant}, double` },
      ],
      laws,
      verticals,
      describe: quadratureLines(integrand),
      action: quadratureAction,
    },
    start,
  );
}

// An error for the quadrature tables, four digits with the decimal point: "2.334·10⁻¹⁰".
const errorCell = (text) => (text === '' || text === undefined ? '–' : scientificText(Number(text), 4));

function quadratureTable(rows, integrand) {
  const { x, curves } = quadratureCurves(rows, integrand);
  const against = integrand === 'f' ? 'π' : 'e';
  fillTable(
    `table-quadrature-${integrand}`,
    `Abweichung |Summe − ${against}| der ${germanCount(rules.length)} Regeln in Real6 und double, für jedes n`,
    ['n', ...curves.map((c) => c.label)],
    x.map((n, i) => [String(n), ...curves.map((c) => errorCell(c.rows[i]?.[`${c.type}_error`]))]),
  );
}

// The rules in which rounding never takes over for the integrand, by their titles.
const neverTakenOver = (crossovers, integrand) =>
  rules.filter((rule) => numberTypes.every((type) => crossoverOf(crossovers, rule.name, integrand)[type.name].measured === null)).map((rule) => rule.title);

function quadratureNotes(rows, crossovers) {
  const ratio = (type) => scientificText(largestRatio(rows, null, 'f', type));
  fillNotes('notes-quadrature-f', [
    `Bis n = 32766 bleibt der Verfahrensfehler weit über der Rundung: der Rundungsfehler ist höchstens das ` +
      `${ratio('real6')}-Fache des Verfahrensfehlers in Real6, das ${ratio('double')}-Fache in double.`,
  ]);
  const notes = [];
  for (const rule of rules) {
    const crossover = crossoverOf(crossovers, rule.name, 'g');
    for (const type of numberTypes) {
      const { measured, predicted } = crossover[type.name];
      if (measured !== null) {
        notes.push(`${rule.title} in ${type.title}: Rundung übernimmt ab n = ${measured} (vorhergesagt: n ≈ ${Math.round(predicted)}).`);
      }
    }
  }
  const never = neverTakenOver(crossovers, 'g');
  if (never.length > 0) notes.push(`Bis n = 32766 übernimmt die Rundung nicht: ${never.join(', ')}.`);
  const { floor, hits } = simpsonFloor(rows);
  notes.push(
    `Der Boden ${scientificText(floor)} der Simpsonregel in Real6 (${hits}-mal getroffen) ist der Abstand von e ` +
      'zur nächsten Real6-Zahl: kein exaktes Ergebnis, e ist in Real6 nicht darstellbar.',
  );
  fillNotes('notes-quadrature-g', notes);
}

// --- the split: method and rounding errors for g, one chart a rule ---

// A whole number as the notes write it, a power of ten from a million on.
const wholeText = (value) => (value < 1e6 ? String(Math.round(value)) : scientificText(value));

// What a rule's panel says: from which n rounding stays the larger in each type, or how close it
// comes, and the n that the method's law and the median rounding error predict.
function splitNotes(rows, crossovers, rule) {
  const crossover = crossoverOf(crossovers, rule.name, 'g');
  const notes = numberTypes.map((type) => {
    const { measured } = crossover[type.name];
    if (measured !== null) return `${type.title}: Rundung übernimmt ab n = ${measured}.`;
    const ratio = largestRatio(rows, rule.name, 'g', type.name);
    return `${type.title}: Rundung übernimmt bis n = 32766 nicht, der Rundungsfehler ist höchstens das ${ratio >= 0.01 ? ratio.toPrecision(3) : scientificText(ratio)}-Fache des Verfahrensfehlers.`;
  });
  notes.push(`Vorhergesagt: n ≈ ${wholeText(crossover.real6.predicted)} (Real6), n ≈ ${wholeText(crossover.double.predicted)} (double).`);
  return notes;
}

function splitPanels(rows, crossovers) {
  const panels = element('panels-quadrature-v');
  for (const rule of rules) {
    const id = `quadrature-v-${rule.name}`;
    const title = document.createElement('h3');
    title.id = `title-${id}`;
    title.textContent = rule.title;
    const chart = document.createElement('div');
    chart.className = 'chart';
    chart.id = `chart-${id}`;
    const notes = document.createElement('ul');
    notes.className = 'notes';
    notes.id = `notes-${id}`;
    const panel = document.createElement('section');
    panel.className = 'chart-panel';
    panel.setAttribute('aria-labelledby', title.id);
    panel.append(title, chart, notes);
    panels.append(panel);
    fillNotes(notes.id, splitNotes(rows, crossovers, rule));
    surface.charts[id] = splitChart(rows, crossovers, rule, chart);
  }
}

function splitChart(rows, crossovers, rule, container) {
  const { x, curves } = splitCurves(rows, rule.name, 'g');
  const crossover = crossoverOf(crossovers, rule.name, 'g');
  const verticals = [];
  numberTypes.forEach((type, row) => {
    const { measured, predicted } = crossover[type.name];
    const curve = curves.find((c) => c.type === type.name);
    const shown = () => curveShown(switchedOn(), curve);
    if (measured !== null) verticals.push({ x: measured, label: type.title, colour: '#000000', row, shown });
    if (predicted >= 2 && predicted <= 32766) {
      verticals.push({ x: predicted, label: 'vorhergesagt', colour: '#777777', width: 1.5, row: row + 2, side: 'left', shown });
    }
  });
  return new ChartView(
    container,
    {
      x,
      curves,
      xName: 'n',
      xLog: true,
      xRange: [2, 40000],
      xTicks: (width) => narrowTicks(width, [2, 10, 100, 1000, 10000, 32766], [2, 10, 100, 1000, 10000]),
      xLabel: 'Anzahl der Teilintervalle n',
      yLabel: 'Betrag des Fehlers',
      yRange: [1e-24, 1],
      yEvery: 4,
      markEvery: 12,
      verticals,
      describe: splitLines,
      action: quadratureAction,
    },
    start,
  );
}

function splitTable(rows) {
  const columns = rules.flatMap((rule) => ['method_error', 'real6_rounding_error', 'double_rounding_error'].map((column) => ({ rule, column })));
  const names = { method_error: 'Verfahrensfehler', real6_rounding_error: 'Rundung in Real6', double_rounding_error: 'Rundung in double' };
  const counts = [...new Set(rows.filter((row) => row.integrand === 'g').map((row) => row.n))];
  const byKey = new Map(rows.filter((row) => row.integrand === 'g').map((row) => [`${row.rule} ${row.n}`, row]));
  fillTable(
    'table-quadrature-v',
    `Verfahrensfehler und Rundungsfehler (mit Vorzeichen) der ${germanCount(rules.length)} Regeln für g, für jedes n`,
    ['n', ...columns.map(({ rule, column }) => `${rule.title}: ${names[column]}`)],
    counts.map((n) => [n, ...columns.map(({ rule, column }) => errorCell(byKey.get(`${rule.name} ${n}`)?.[column]))]),
  );
}

// The x axis of the series and cancellation charts: the programs' range of x, from −50 to 80.
const seriesAxis = {
  xName: 'x',
  xLog: false,
  xRange: [-50, 80],
  xTicks: (width) => {
    const ticks = [];
    for (let v = -50; v <= 80; v += width < 600 ? 25 : 10) ticks.push(v);
    return ticks;
  },
  xLabel: 'x',
};

function seriesChart(rows) {
  const { x, curves } = seriesCurves(rows);
  const takeover = cancellationTakesOver(rows);
  const marks = numberTypes.map((type) => ({
    x: takeover[type.name].x,
    y: takeover[type.name].error,
    shown: () => curveShown(switchedOn(), curves.find((c) => c.group === 'unstable' && c.type === type.name)),
  }));
  return new ChartView(
    element('chart-series'),
    {
      x,
      curves,
      ...seriesAxis,
      yLabel: 'relativer Fehler gegen das exakte eˣ in %',
      yLabelNarrow: 'relativer Fehler in %',
      yRange: [1e-20, 1e34],
      yEvery: 5,
      markEvery: 10,
      references: [
        { value: 100, label: '100 %: keine gültige Ziffer mehr' },
        { value: unitRoundoff.real6, label: `Rundungseinheit u, Real6: 2⁻⁴⁰ ≈ ${scientificText(unitRoundoff.real6)} %`, colour: '#000000', width: 2.5 },
        { value: unitRoundoff.double, label: `Rundungseinheit u, double: 2⁻⁵³ ≈ ${scientificText(unitRoundoff.double)} %`, colour: '#000000', width: 1 },
      ],
      marks,
      describe: seriesLines,
      action: (curve, i) => seriesAction(curve.rows[i].method, curve.rows[i].x),
    },
    start,
  );
}

function seriesTable(rows) {
  const { texts, curves } = seriesCurves(rows);
  fillTable(
    'table-series',
    'Relativer Fehler in % gegen das exakte eˣ, für jedes x: beide Verfahren in Real6 und double, und ihre Abbruchfehler',
    ['x', ...curves.map((c) => c.label)],
    texts.map((x, i) => [x, ...curves.map((c) => tableNumber(c.rows[i]?.[c.column]))]),
  );
}

function seriesNotes(rows) {
  const takeover = cancellationTakesOver(rows);
  const better = directSumBetter(rows);
  const units = unitsAt80(rows);
  const at80 = rows.find((row) => row.method === 'unstable' && row.x === '80');
  const from = (type) => `in ${type} ab x = ${better[type].x.replace('-', '−')} (bei ${better[type].count} von ${better[type].of} x bis 80)`;
  fillNotes('notes-series', [
    `Auslöschung übernimmt in Real6 ab x = ${decimalText(takeover.real6.x, 0)}, in double ab x = ${decimalText(takeover.double.x, 0)} ` +
      '(Kreise); bei größerem x liegen die Kurven der direkten Summe im Band ihres Abbruchfehlers.',
    `Die direkte Summe ist genauer als die stabile ${from('real6').replace('real6', 'Real6')}, ${from('double')}: ` +
      `jedes Quadrieren verdoppelt den Fehler, bei x = 80 ist er stabil ${decimalText(units.stable, 0)} u, ` +
      `direkt ${decimalText(units.direct, 0)} u (Real6).`,
    'Die blassblauen Bänder: der Abbruchfehler des stabilen Verfahrens, mit der Gliederzahl von Real6 (breit) und ' +
      'von double (schmal); er liegt unter den wahren Fehlern, die Rundung beim Quadrieren überwiegt.',
    `Der Abbruchfehler der direkten Summe fällt weiter bis ${scientificText(Number(at80.real6_cutoff_rel_error_percent))} % bei x = 80.`,
  ]);
}

function cancellationChart(rows) {
  const { x, curves } = cancellationCurves(rows);
  const crossing = lastDigitLost(rows);
  return new ChartView(
    element('chart-cancellation'),
    {
      x,
      curves,
      ...seriesAxis,
      yLabel: 'verlorene Dezimalziffern',
      yLog: false,
      yRange: [0, 45],
      yEvery: 5,
      markEvery: 4,
      references: [
        { value: typeDigits.real6, label: `Real6: ${decimalText(typeDigits.real6, 2)} Ziffern (40 Bit)`, colour: '#D55E00' },
        { value: typeDigits.double, label: `double: ${decimalText(typeDigits.double, 2)} Ziffern (53 Bit)`, colour: '#0072B2' },
      ],
      marks: numberTypes.map((type) => ({ x: crossing[type.name], y: typeDigits[type.name] })),
      describe: cancellationLines,
      action: (curve, i) => seriesAction('unstable', curve.rows[i].x),
    },
    start,
  );
}

function cancellationNotes(rows, seriesRows) {
  const crossing = lastDigitLost(rows);
  const takeover = cancellationTakesOver(seriesRows);
  fillNotes('notes-cancellation', [
    `Keine gültige Ziffer mehr: Real6 ab x ≈ ${decimalText(crossing.real6, 1)}, double ab x ≈ ${decimalText(crossing.double, 1)} (Kreise).`,
    `Gemessen an der Reihe übernimmt die Auslöschung in Real6 ab x = ${decimalText(takeover.real6.x, 0)}, in double erst ab ` +
      `x = ${decimalText(takeover.double.x, 0)}; bei größerem x ist der Abbruchfehler größer.`,
    'Für x ≥ 0 sind alle Glieder positiv: es geht nichts verloren.',
  ]);
}

function termsChart(rows, cancellationRows) {
  const { x, curves } = termsCurves(rows);
  const levels = termsLevels(rows, cancellationRows);
  return new ChartView(
    element('chart-series-terms'),
    {
      x,
      curves,
      xName: 'k',
      xLog: false,
      xRange: [0, levels.lastK + 1],
      xLabel: 'k (das k-te Glied tₖ = xᵏ / k!)',
      yLabel: 'Betrag',
      yRange: [1e-10, 1e9],
      yEvery: 2,
      markEvery: 5,
      references: [
        { value: levels.exp, label: `e⁻²⁰ = ${scientificText(levels.exp)}: der gesuchte Wert`, colour: '#000000' },
        { value: levels.real6Unit, label: '1 Einheit der letzten Stelle der größten Teilsumme, Real6', colour: '#D55E00', above: true },
        { value: levels.doubleUnit, label: '1 Einheit der letzten Stelle der größten Teilsumme, double', colour: '#0072B2', above: true },
      ],
      describe: termsLines,
      action: () => seriesAction('unstable', termsArgument),
    },
    start,
  );
}

function termsNotes(rows, cancellationRows) {
  const levels = termsLevels(rows, cancellationRows);
  const signed = (value) => (value > 0 ? `+${scientificText(value)}` : scientificText(value));
  fillNotes('notes-series-terms', [
    `Die größte Teilsumme ist ${scientificText(levels.largest)}: eine Einheit ihrer letzten Stelle ist in Real6 ` +
      `${scientificText(levels.real6Unit)}, in double ${scientificText(levels.doubleUnit)} – beide größer als ` +
      `e⁻²⁰ = ${scientificText(levels.exp)}.`,
    `Ohne Rundung endet die Summe nach ${levels.lastK} Gliedern bei ${scientificText(levels.lastExact)} (grün): ` +
      `schon der Abbruch verfehlt e⁻²⁰ um ${signed(levels.cutoff)}.`,
    `double endet bei ${scientificText(levels.lastDouble)}: sein Fehler ist der Abbruch, die Rundung trägt nur ` +
      `${signed(levels.doubleRounding)} bei. Real6 endet bei ${scientificText(levels.lastReal6)}: ` +
      `die Rundung (${signed(levels.real6Rounding)}) überwiegt, die Auslöschung.`,
  ]);
}

async function compute() {
  const module = await loadModule();
  status.textContent = 'Berechnung der Daten in WebAssembly …';
  await new Promise((resolve) => setTimeout(resolve, 0)); // let the text show before the work
  const csv = {};
  const count = module._numdemo_chart_file_count();
  for (let i = 0; i < count; i++) {
    const name = module.UTF8ToString(module._numdemo_chart_file_name(i)).replace(/\.csv$/, '');
    csv[name] = module.UTF8ToString(module._numdemo_chart_file_text(i));
  }
  surface.csv = csv;
  const quadratureRows = parseCsv(csv.quadrature);
  const crossoverRows = parseCsv(csv.crossover);
  const seriesRows = parseCsv(csv.series);
  const cancellationRows = parseCsv(csv.cancellation);
  const termsRows = parseCsv(csv.series_terms);

  surface.charts['quadrature-f'] = quadratureChart(quadratureRows, crossoverRows, 'f');
  surface.charts['quadrature-g'] = quadratureChart(quadratureRows, crossoverRows, 'g');
  splitPanels(quadratureRows, crossoverRows);
  surface.charts.series = seriesChart(seriesRows);
  surface.charts.cancellation = cancellationChart(cancellationRows);
  surface.charts['series-terms'] = termsChart(termsRows, cancellationRows);
  quadratureNotes(quadratureRows, crossoverRows);
  seriesNotes(seriesRows);
  cancellationNotes(cancellationRows, seriesRows);
  termsNotes(termsRows, cancellationRows);
  quadratureTable(quadratureRows, 'f');
  quadratureTable(quadratureRows, 'g');
  splitTable(quadratureRows);
  seriesTable(seriesRows);
  fillTable(
    'table-cancellation',
    'Größtes Glied, eˣ und verlorene Dezimalziffern der direkten Summe, für jedes x',
    ['x', 'größtes Glied max |tₖ|', 'eˣ', 'verlorene Ziffern'],
    cancellationRows.map((row) => [row.x, tableNumber(row.max_term), tableNumber(row.exp_x), decimalText(Number(row.digits_lost), 2)]),
  );
  fillTable(
    'table-series-terms',
    'Glieder und Teilsummen der direkten Summe bei x = −20',
    ['k', 'Glied tₖ, exakt', 'Teilsumme Sₖ ohne Rundung', 'Teilsumme Sₖ in Real6', 'Teilsumme Sₖ in double'],
    termsRows
      .filter((row) => row.x === termsArgument)
      .map((row) => [
        row.k,
        tableNumber(row.term_exact),
        tableNumber(row.exact_sum),
        row.real6_sum_hex === '' ? '–' : tableNumber(String(real6Value(row.real6_sum_hex))),
        tableNumber(row.double_sum),
      ]),
  );

  for (const box of document.querySelectorAll('input[data-group], input[data-type]')) {
    box.addEventListener('change', applySwitches);
  }
  applySwitches();
  for (const [name, text] of Object.entries(csv)) downloadLink(`csv-${name}`, text);
  status.textContent = '';
  status.hidden = true;
  surface.ready = true;
}

function run() {
  compute().catch((error) => {
    surface.failure = String(error?.message ?? error);
    status.textContent = `Die Diagramme konnten nicht berechnet werden: ${surface.failure}`;
    status.classList.add('problem');
  });
}

if (!embedded) {
  run();
} else {
  // In the single file: shown at #diagramme, where the start page's script has put the start
  // page, the program and its notices away; computed when first shown.
  let computed = false;
  const route = () => {
    const shown = location.hash === '#diagramme';
    frame.hidden = !shown;
    if (!shown) return;
    document.title = 'Diagramme – numdemo';
    if (!computed) {
      computed = true;
      run();
    }
  };
  window.addEventListener('hashchange', route);
  route();
}
