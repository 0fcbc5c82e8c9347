// reihe.html: the Taylor series of e^x as exp_series sums it, step by step. Every term and
// partial sum in Real6 as the program computes them, the same in double, and the exact partial
// sum; the largest term, where and why the loop stops, the halvings and squarings of the stable
// variant, the digits lost to cancellation, and a chart of |t_k| and |S_k|. The numbers all come
// from the WebAssembly module; this script writes them out and draws them.
import { countText, decimalText, powerOfTen, scientificText, signedScientificText } from '../src/number-text.js';
import { causeWords } from './series-cause.js';
import { announce, cell, element, keepAddress, links, make, runPage, tell, typedNumber } from './werkstatt-page.js';
import { axes, pathThrough, plotArea, svgElement } from './werkstatt-svg.js';

const view = 'reihe';
let module = null;
let shown = null;

const root = () => element('reihe-form').closest('main');
const variantInput = () => element('reihe-form').querySelector('input[name="variant"]:checked');
const variantName = (variant) => (variant === 'stable' ? 'stabil' : 'instabil');
const subscript = (n) => String(n).replace(/\d/g, (d) => '₀₁₂₃₄₅₆₇₈₉'[d]);

// A value the module gave as a double (a Real6 is one exactly) in scientific form, correctly
// rounded to `count` digits as JavaScript writes numbers: "-7.812500000000E-01".
const digits = (value, count) =>
  value === undefined
    ? ''
    : value.toExponential(count - 1).replace(/e([+-])(\d+)$/, (_, sign, power) => `E${sign}${power.padStart(2, '0')}`);

const types = [
  { name: 'real6', title: 'Real6' },
  { name: 'double', title: 'double' },
];


const formatResult = (series, type) => (type === 'real6' ? series.table.value.trim() : series.double_text);

// One sentence a format: its cause first, then the error and its parts.
function causeSentence(series, type) {
  const error = series.errors[type.name];
  const lost = error.cancellation ? ` (${decimalText(series.digits_lost, 1)} Stellen durch Auslöschung verloren)` : '';
  return (
    `${type.title} ${formatResult(series, type.name)}: Ursache ${causeWords(error)}${lost} – relativer Fehler ${signedScientificText(error.total)}, ` +
    `davon Abbruch ${signedScientificText(error.cutoff)} und Rundung ${signedScientificText(error.rounding)}.`
  );
}

function stopSentence(series) {
  if (series.variant === 'stable') {
    return (
      'Die Schleife endet, sobald ein Glied die gerundete Teilsumme nicht mehr ändert; ' +
      `danach verdoppelt jede der ${series.squarings.length} Quadrierungen den relativen Fehler.`
    );
  }
  const cutoff = series.errors.real6.without_rounding;
  return (
    'Die Schleife endet beim ersten |Glied| ≤ 1E−6, einer absoluten Schranke, gleich wie klein eˣ ist: ' +
    `nach ${countText(series.count, 'Glied', 'Gliedern')} ist die Summe ohne Rundung ${scientificText(cutoff, 4)}, ` +
    `eˣ = ${scientificText(Number(series.true_text), 4)}.`
  );
}

function headline(series) {
  return [...types.map((type) => make('span', { class: 'werkstatt-cause', text: causeSentence(series, type) })), make('span', { text: stopSentence(series) })];
}

// The error table: the key columns first (the type, the cause, the error and its parts), the
// long result last.
function errorRows(series) {
  return types.map((type) => {
    const error = series.errors[type.name];
    return make(
      'tr',
      {},
      cell('th', type.title),
      cell('td', causeWords(error)),
      cell('td', signedScientificText(error.total), 'number nowrap'),
      cell('td', signedScientificText(error.cutoff), 'number nowrap'),
      cell('td', signedScientificText(error.rounding), 'number nowrap'),
      cell('td', formatResult(series, type.name), 'mono nowrap'),
    );
  });
}

function summaryRows(series) {
  const stable = series.variant === 'stable';
  const rows = [
    ['Verfahren', stable ? `stabil: x ${series.halvings.length}-mal halbiert, summiert, ebenso oft quadriert` : 'instabil: die Reihe direkt summiert'],
    ['x in Real6', `${series.x_real6_text}  (${series.x})`],
    ['die Tabelle von exp_series zeigt', `${series.table.value.trim()}, n = ${series.count}, real_exp(x) = ${series.table.exact.trim()}`],
    ['relativer Fehler: im Programm der Betrag in %, hier der Bruch mit Vorzeichen', `${series.table.error.trim()} %; ${series.real6_rel_error_text}`],
    ['wahrer Wert eˣ (20 Stellen)', series.true_text],
    ['dieselben Schritte in double', `${series.double_text}, n = ${series.double_count}`],
    [
      `Auslöschung: log₁₀(größtes |Glied| / ${stable ? 'e^y' : 'eˣ'})`,
      `${decimalText(series.digits_lost, 1)} Stellen verloren${series.digits_lost ? '' : ' (alle Glieder positiv)'}; ` +
        `Real6 hat ${decimalText(series.digits.real6, 1)}, double ${decimalText(series.digits.double, 1)}`,
    ],
  ];
  return rows.map(([label, text]) => make('tr', {}, cell('th', label), cell('td', text, 'mono')));
}

function stopText(series) {
  const k = series.count;
  const why =
    series.variant === 'stable'
      ? `das Glied ändert die gerundete Teilsumme nicht mehr (S${subscript(k)} = S${subscript(k - 1)}).`
      : `|Glied| = ${series.last_term_text} ist höchstens 1E−6 (genauer: der Real6-Wert nächst 10⁻⁶), eine absolute Schranke.`;
  return `Die Schleife endet nach k = ${k}: ${why} In double endet sie nach k = ${series.double_count}.`;
}

// The table of the passes. Only the rows in the scrolled box and a few around them are in the
// document, between two rows that keep the place of the others: a long table (230 rows at
// x = 80) would otherwise cost more than a frame to replace. The exact partial sums and the
// correct digits of each row come from the module as the row is first shown.
const rowHeight = 30; // px, as the style fixes it
const extraRows = 4;
const table = {
  series: null,
  exact: new Map(), // k - 1 -> the module's row
  first: -1,
  last: -1,
  scrolled: 0, // the box's scrollTop at its last scroll
  inView: true, // whether any of the box is in the window
  generation: 0, // of the rows waiting for the next frame
};

function stepRow(index) {
  const series = table.series;
  const step = series.steps[index];
  if (!table.exact.has(index)) {
    const from = index - (index % 20);
    const rows = module.call('werkstatt_series_rows', String(from), '20').rows;
    rows.forEach((row, i) => table.exact.set(from + i, row));
  }
  const exact = table.exact.get(index);
  const largest = step.k === series.largest_k;
  const stop = step.k === series.count;
  const k = make('th', { class: 'number', scope: 'row', text: step.k });
  if (largest) k.append(cell('span', 'größtes', 'badge'));
  if (stop) k.append(cell('span', 'Ende', 'badge'));
  // aria-rowindex counts the two rows of the head.
  return make(
    'tr',
    { 'aria-rowindex': index + 3, class: `${largest ? 'largest' : ''} ${stop ? 'stop' : ''}` },
    k,
    cell('td', digits(step.term_value, 13), 'mono'),
    cell('td', digits(step.sum_value, 13), 'mono'),
    cell('td', String(exact.sum_good ?? ''), 'number'),
    cell('td', digits(step.dterm, 17), 'mono'),
    cell('td', digits(step.dsum, 17), 'mono'),
    cell('td', String(exact.dsum_good ?? ''), 'number'),
    cell('td', exact.exact_text, 'mono'),
  );
}

const spacer = (rows) => make('tr', { class: 'spacer', 'aria-hidden': 'true', style: `height:${rows * rowHeight}px` });

// The rows to show follow the box's scrolling, noted as it scrolls: reading it while the page
// is being changed would make the browser lay the page out at once. The box is at most 60 % of
// the window high.
function drawRows(force = false) {
  const series = table.series;
  if (!series) return;
  const count = series.steps.length;
  const first = Math.max(0, Math.floor(table.scrolled / rowHeight) - extraRows);
  const last = Math.min(count, Math.ceil((table.scrolled + 0.6 * window.innerHeight) / rowHeight) + extraRows);
  if (!force && first === table.first && last === table.last) return;
  table.first = first;
  table.last = last;
  const rows = [];
  for (let i = first; i < last; i++) rows.push(stepRow(i));
  element('reihe-steps').tBodies[0].replaceChildren(spacer(first), ...rows, spacer(count - last));
}

// The rows follow within the input's frame where the box is in view, else in the frame after
// it (an observer notes which, without asking the layout for it).
function showSteps(series) {
  table.series = series;
  table.exact.clear();
  element('reihe-steps').setAttribute('aria-rowcount', String(series.steps.length + 2));
  if (table.inView) {
    drawRows(true);
  } else {
    const generation = ++table.generation;
    requestAnimationFrame(() => setTimeout(() => generation === table.generation && drawRows(true)));
  }
}

// Scrolls the table to a pass and puts the focus on the box.
function scrollToStep(k) {
  const box = element('reihe-steps-box');
  box.scrollTop = Math.max(0, (k - 3) * rowHeight);
  table.scrolled = box.scrollTop;
  drawRows();
  box.focus();
}

const curveStyles = [
  { key: 'term_value', source: 'real6', label: '|Glied| Real6', className: 'curve-term' },
  { key: 'sum_value', source: 'real6', label: '|Teilsumme| Real6', className: 'curve-sum' },
  { key: 'dterm', source: 'double', label: '|Glied| double', className: 'curve-term dashed' },
  { key: 'dsum', source: 'double', label: '|Teilsumme| double', className: 'curve-sum dashed' },
];

// Ticks at every `step` between the ends, labelled by `label`.
function ticks(low, high, step, label) {
  const list = [];
  for (let at = Math.ceil(low / step) * step; at <= high; at += step) list.push({ at, label: label(at) });
  return list;
}

const powerLabel = powerOfTen;

// On a phone the chart is drawn for its width, with fewer ticks and its labels larger; read
// from the media query, which asks nothing of the layout.
const narrowChart = window.matchMedia('(max-width: 700px)');

// The chart plots log10 of each magnitude (a logarithmic axis); a zero has no place on it.
const logOf = (value) => (value === undefined || value === 0 ? null : Math.log10(Math.abs(value)));

function drawChart(series) {
  const chart = series.chart;
  const rows = series.steps.length;
  const curves = curveStyles.map((style) => series.steps.map((step) => logOf(step[style.key])));
  const levels = [
    { at: chart.sum_level, kind: 'truth', label: `${series.variant === 'stable' ? 'e^y' : 'eˣ'} = ${scientificText(Number(chart.sum_level_text))}` },
    { at: chart.real6_level, kind: 'real6', label: 'Rundung Real6' },
    { at: chart.double_level, kind: 'double', label: 'Rundung double' },
  ];
  // The partial sum without rounding, where it lies visibly off the sum: the cut-off's own share.
  if (chart.cutoff_level !== null) {
    levels.push({ at: chart.cutoff_level, kind: 'cutoff', label: `S${subscript(series.count)} ohne Rundung` });
  }
  const values = [...curves.flat(), ...levels.map((level) => level.at)].filter((value) => value !== null);
  const low = Math.max(Math.floor(Math.min(0, ...values)) - 1, -60);
  const high = Math.ceil(Math.max(0, ...values)) + 1;
  const narrow = narrowChart.matches;
  const area = plotArea({
    width: narrow ? 480 : 960,
    height: narrow ? 440 : 440,
    margin: narrow ? { left: 76, right: 150, top: 110, bottom: 60 } : { left: 90, right: 170, top: 62, bottom: 66 },
    x: [0, rows + 1],
    y: [low, high],
    title: 'Beträge der Glieder und Teilsummen gegen k, logarithmisch',
    description:
      'Für jedes k der Betrag des Glieds und der Teilsumme in Real6 (durchgezogen) und in double ' +
      '(gestrichelt); waagrecht die wahre Summe und die Rundung des größten Glieds in jedem Format.',
  });
  const xStep = rows > (narrow ? 50 : 100) ? 50 : rows > (narrow ? 20 : 40) ? 20 : rows > 15 ? 5 : 1;
  area.svg.classList.toggle('narrow', narrow);
  area.svg.append(
    axes(area, {
      xTicks: ticks(0, rows, xStep, String),
      yTicks: ticks(low, high, high - low > (narrow ? 20 : 40) ? 10 : 5, powerLabel),
      xLabel: 'k',
      yLabel: 'Betrag (logarithmisch)',
    }),
  );
  // The labels of the levels, kept 20 px apart where the levels lie close.
  const placed = levels.map((level) => ({ ...level, y: area.py(level.at) })).sort((a, b) => a.y - b.y);
  placed.forEach((level, i) => {
    level.labelY = i > 0 ? Math.max(level.y, placed[i - 1].labelY + 20) : level.y;
  });
  for (const level of placed) {
    area.svg.append(
      svgElement('line', { x1: area.left, x2: area.right, y1: level.y, y2: level.y, class: `level ${level.kind}` }),
      svgElement('text', { x: area.right + 8, y: level.labelY + 5, class: `level-label ${level.kind}` }, level.label),
    );
  }
  const k = series.steps.map((step) => step.k);
  curveStyles.forEach((style, i) => {
    area.svg.append(svgElement('path', { d: pathThrough(area, k, curves[i]), class: `curve ${style.className}` }));
  });
  const legend = svgElement('g', { class: 'legend' });
  curveStyles.forEach((style, i) => {
    // Two columns, or on a phone one.
    const x = narrow ? area.left : area.left + (i % 2) * 300;
    const y = 16 + (narrow ? i : Math.floor(i / 2)) * 24;
    legend.append(
      svgElement('line', { x1: x, x2: x + 36, y1: y, y2: y, class: `curve ${style.className}` }),
      svgElement('text', { x: x + 42, y: y + 6 }, style.label),
    );
  });
  area.svg.append(legend);
  element('reihe-chart').replaceChildren(area.svg);
  element('reihe-chart-caption').textContent = chartCaption(series);
}

// What the levels say here, from the causes the module gave: a format whose rounding rules has
// its result off by about its line, one whose cut-off rules ends at the sum without rounding.
function chartCaption(series) {
  const parts = types.map((type) => {
    const error = series.errors[type.name];
    return error.cause === 'cutoff'
      ? `${type.title} endet bei der Summe ohne Rundung: sein Fehler ist der Abbruch der Reihe`
      : `${type.title} liegt um seine Rundung daneben: ${causeWords(error)}`;
  });
  return `Waagrecht: die wahre Summe, die Summe ohne Rundung und die Rundung des größten Glieds. ${parts.join('; ')}.`;
}

function simpleRows(items, fields) {
  return items.map((item) =>
    make(
      'tr',
      {},
      make('th', { class: 'number', scope: 'row', text: item[fields[0]] }),
      ...fields.slice(1).map((field) => cell('td', item[field] ?? '', 'mono nowrap')),
    ),
  );
}

// The link to the program with the variant chosen and x typed, as far as the program's address
// can carry an x (a short decimal like -49.5; src/start-keys.js decides when the page opens).
function programLink(series) {
  const link = element('reihe-program');
  link.href = links.program(`exp_series?variant=${series.variant}&x=${encodeURIComponent(series.x_input)}`);
  link.textContent = `In exp_series öffnen (${variantName(series.variant)}, x = ${series.x_input})`;
}

function show(series) {
  shown = series;
  element('reihe-headline').replaceChildren(...headline(series));
  element('reihe-errors').tBodies[0].replaceChildren(...errorRows(series));
  element('reihe-summary').tBodies[0].replaceChildren(...summaryRows(series));
  element('reihe-stop').textContent = stopText(series);
  showSteps(series);
  // The sections of the halvings and squarings stay in the page for both variants, and the switch
  // changes only what is in them: a section that appears costs its frame a second layout, since
  // whether it is near the view, and so drawn, is known only after the first.
  const stable = series.variant === 'stable';
  for (const part of ['halvings', 'squarings']) {
    element(`reihe-${part}-box`).hidden = !stable;
    element(`reihe-${part}-none`).hidden = stable;
  }
  if (stable) {
    element('reihe-halvings').tBodies[0].replaceChildren(...simpleRows(series.halvings, ['i', 'text', 'hex']));
    element('reihe-squarings').tBodies[0].replaceChildren(
      ...simpleRows(series.squarings, ['i', 'text', 'rel_error_text', 'double_text', 'double_rel_error_text']),
    );
  }
  drawChart(series);
  programLink(series);
  element('reihe-x').value = series.x_input;
  element('reihe-form').querySelector(`input[value="${series.variant}"]`).checked = true;
  announce(
    root(),
    `${variantName(series.variant)}, x = ${series.x_input}: exp_series zeigt ${series.table.value.trim()} nach ` +
      `${countText(series.count, 'Glied', 'Gliedern')}, wahr ist ${series.true_text}; Ursache des Fehlers in Real6: ` +
      `${causeWords(series.errors.real6)}, in double: ${causeWords(series.errors.double)}.`,
  );
}

function calculate(variant, typed, { fromAddress = false } = {}) {
  const { text: x, refused } = typedNumber(typed);
  const answer = refused ? { ok: false, message: refused } : module.call('werkstatt_series', variant, x);
  if (!answer.ok) {
    if (!fromAddress) {
      tell(element('reihe-problem'), answer.message);
      element('reihe-x').setAttribute('aria-invalid', 'true');
    }
    return answer.message;
  }
  tell(element('reihe-problem'), '');
  element('reihe-x').removeAttribute('aria-invalid');
  show(answer);
  if (!fromAddress) keepAddress(view, { variant, x });
  return null;
}

function setUp(loaded) {
  module = loaded;
  element('reihe-form').addEventListener('submit', (event) => {
    event.preventDefault();
    calculate(variantInput().value, element('reihe-x').value);
  });
  for (const radio of element('reihe-form').querySelectorAll('input[name="variant"]')) {
    radio.addEventListener('change', () => calculate(radio.value, element('reihe-x').value));
  }
  let pending = false;
  element('reihe-steps-box').addEventListener('scroll', () => {
    if (pending) return;
    pending = true;
    requestAnimationFrame(() => {
      pending = false;
      table.scrolled = element('reihe-steps-box').scrollTop;
      drawRows();
    });
  });
  new IntersectionObserver(([entry]) => {
    table.inView = entry.isIntersecting;
  }).observe(element('reihe-steps-box'));
  element('reihe-to-largest').addEventListener('click', () => shown && scrollToStep(shown.largest_k));
  element('reihe-to-end').addEventListener('click', () => shown && scrollToStep(shown.count));
}

function showAddress(values) {
  const variant = values.variant ?? shown?.variant ?? 'unstable';
  if (variant !== 'stable' && variant !== 'unstable') {
    return `Die Adresse nennt das Verfahren „${variant}“; es gibt stable und unstable.`;
  }
  return calculate(variant, values.x ?? shown?.x_input ?? '-20', { fromAddress: true });
}

export function start() {
  runPage({
    view,
    names: ['variant', 'x'],
    title: 'Die Taylorreihe Schritt für Schritt – numdemo',
    setUp,
    showAddress,
    // The rows of the table come from the series the module gave last.
    restore: () => shown && module.call('werkstatt_series', shown.variant, shown.x_input),
    surface: () =>
      shown && {
        variant: shown.variant,
        x: shown.x,
        halvings: shown.halvings.length,
        steps: shown.steps.filter((step) => step.term !== null).map(({ k, term, sum }) => ({ k, term, sum })),
        squarings: shown.squarings.map(({ i, hex }) => ({ i, value: hex })),
        result: shown.result,
        count: shown.count,
        digits_lost: shown.digits_lost,
        errors: Object.fromEntries(types.map(({ name }) => [name, (({ total, cutoff, rounding }) => ({ total, cutoff, rounding }))(shown.errors[name])])),
        cause: Object.fromEntries(types.map(({ name }) => [name, shown.errors[name].cause])),
      },
  });
}
