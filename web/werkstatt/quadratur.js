// quadratur.html: the rules of the integration programs drawn, one choice for each rule of the
// programs' list (the build's generated/rules.json). The sum in Real6 as the program computes it
// and in double, the error against the integral split into the method's part (the same rule
// without rounding) and the rounding's, with the larger named; both parts against n on the
// charts' grid, where rounding takes over and the chosen n; and the integrand with the rule's
// pieces for n up to 64. The module computes every number and every point drawn.
import rules from 'numdemo-generated/rules.json';
import { countText, powerOfTen, scientificText } from '../src/number-text.js';
import { cell, element, keepAddress, links, make, runPage, tell } from './werkstatt-page.js';
import { axes, pathThrough, plotArea, polygonPoints, svgElement } from './werkstatt-svg.js';

const view = 'quadratur';
let module = null;
let shown = null;
let counts = []; // the n of each position of the slider

const root = () => element('quad-form').closest('main');
const checked = (name) => element('quad-form').querySelector(`input[name="${name}"]:checked`).value;
const ruleOf = (name) => rules.find((r) => r.name === name);
// A rule whose program wants an even n: for an odd n it sums something else, which its note says.
const wantsEven = (name) => ruleOf(name).odd_count_note !== '';

const functions = { f: 'f(x) = 4·√(1−x²)', g: 'g(x) = eˣ + 1' };
const integrals = { f: 'π', g: 'e' };
const types = { real6: 'Real6', double: 'double' };

// An error with its sign: "+4.13·10⁻¹³", "−2.08·10⁻⁹".
const signedText = (value) => (value > 0 ? '+' : '') + scientificText(value);
// A number in a sentence, kept on one line.
const number = (text) => make('span', { class: 'number', text });
// The larger part of an error: its cause.
const causeOf = (method, rounding) => (Math.abs(rounding) > Math.abs(method) ? 'rounding' : 'method');
const causeText = { method: 'Verfahren', rounding: 'Rundung' };

// A text of the module's in scientific form ("2.718281828459E+00") in the pages' notation.
const powerNotation = (text) =>
  text.replace('-', '−').replace(/E([+-]\d+)$/, (all, exponent) => (Number(exponent) === 0 ? '' : `·${powerOfTen(Number(exponent))}`));

// The field's text as the module reads it: a typed minus sign "−" (U+2212) is the programs' "-".
const fieldText = (text) => text.replaceAll('−', '-');
const commaHint = (text) => (text.includes(',') ? ' Bitte einen Dezimalpunkt statt des Kommas.' : '');

// A choice for each rule, the first one chosen.
function addRuleChoices() {
  element('quad-rules').append(
    ...rules.map((rule, i) => make('label', {}, make('input', { type: 'radio', name: 'rule', value: rule.name, ...(i === 0 ? { checked: '' } : {}) }), ` ${rule.title}`)),
  );
}

function piecesText(answer) {
  const { n, rule, figure } = answer;
  if (n < 1) return 'Für n < 0 summiert die Regel keinen Punkt; es bleibt die Schlussformel mit h = 1/n < 0.';
  if (!figure.drawn) return 'Für n > 64 zeigt die Zeichnung nur noch die Funktion: die Stücke wären schmaler als ein Bildpunkt.';
  let text = countText(figure.pieces.length, 'Stück', 'Stücke');
  if (wantsEven(rule) && n % 2 !== 0) text += `; ${ruleOf(rule).odd_count_note}`;
  if (figure.pieces.some((piece) => piece.kind === 'remainder')) text += ' (gestrichelt)';
  return `${text}.`;
}

const decimalTicks = [0, 0.25, 0.5, 0.75, 1].map((at) => ({ at, label: String(at) }));
const wholeTicks = [0, 1, 2, 3, 4].map((at) => ({ at, label: String(at) }));

// The figure of an answer: the integrand, the rule's pieces and the points summed.
function figureSvg(answer, title, description) {
  const figure = answer.figure;
  const area = plotArea({
    width: 960,
    height: 480,
    margin: { left: 70, right: 20, top: 16, bottom: 66 },
    x: [0, 1],
    y: [0, 4.2],
    title,
    description,
  });
  area.svg.append(axes(area, { xTicks: decimalTicks, yTicks: wholeTicks, xLabel: 'x', yLabel: answer.f === 'f' ? 'f(x)' : 'g(x)' }));
  const group = svgElement('g', { class: 'pieces' });
  for (const piece of figure.pieces) {
    group.append(svgElement('polygon', { points: polygonPoints(area, piece.points), class: `piece ${piece.kind}` }));
  }
  area.svg.append(group);
  const curve = curves[answer.f];
  area.svg.append(svgElement('path', { d: pathThrough(area, curve.x, curve.y), class: 'curve curve-integrand' }));
  const points = svgElement('g', { class: 'points' });
  for (let i = 0; i < figure.point_x.length; i++) {
    points.append(svgElement('circle', { cx: area.px(figure.point_x[i]), cy: area.py(figure.point_y[i]), r: 4, class: 'point' }));
  }
  area.svg.append(points);
  return area.svg;
}

// For n > 64 and n < 1 the figure is the integrand's curve alone, the same for every such n. It
// is made once for each integrand, while the page is idle after the integrand's first answer,
// and then only its texts change.
const bareFigures = {};
const bare = (f) => ({ f, figure: { pieces: [], point_x: [], point_y: [] } });
const whenIdle = window.requestIdleCallback ?? ((callback) => setTimeout(() => callback({ timeRemaining: () => 5 }), 20));

function drawFigure(answer) {
  const pieces = piecesText(answer);
  const title = `${answer.title}-Regel, ${functions[answer.f]}`;
  const description = `${functions[answer.f]} auf [0;1] und die Stücke der ${answer.title}-Regel mit n = ${answer.n}. ${pieces}`;
  let svg;
  if (answer.figure.pieces.length === 0 && answer.figure.point_x.length === 0) {
    svg = bareFigures[answer.f] ??= figureSvg(answer, title, description);
    svg.querySelector('title').textContent = title;
    svg.querySelector('desc').textContent = description;
  } else {
    svg = figureSvg(answer, title, description);
  }
  if (element('quad-figure').firstElementChild !== svg) element('quad-figure').replaceChildren(svg);
  element('quad-figure-caption').textContent = `${pieces} Die Höhen sind die Real6-Werte, die das Programm summiert; die Kurve ist die Funktion in double.`;
}

// The parts of each type's error: [name, error, method, rounding, sum text].
const parts = (answer) => [
  ['real6', answer.error, answer.method_error, answer.rounding_error, powerNotation(answer.real6_text)],
  ['double', answer.double_error, answer.method_error, answer.double_rounding_error, scientificText(answer.double, 17)],
];

function drawResults(answer) {
  element('quad-results-caption').textContent =
    `${answer.title}-Regel für ${functions[answer.f]} auf [0;1] mit n = ${answer.n}; das Integral ist ` +
    `${integrals[answer.f]} = ${powerNotation(answer.integral_text)}`;
  // Each cell with its column's name, which a phone shows beside it (the rows one under the other).
  const heads = [...element('quad-results').tHead.rows[0].cells].map((head) => head.textContent);
  const labelled = (node, i) => (node.setAttribute('data-label', heads[i]), node);
  element('quad-results').tBodies[0].replaceChildren(
    ...parts(answer).map(([type, error, method, rounding, sum]) =>
      make(
        'tr',
        { role: 'row' },
        make('th', { scope: 'row', role: 'rowheader', text: types[type] }),
        ...[signedText(error), signedText(method), signedText(rounding), causeText[causeOf(method, rounding)], sum].map((text, i) =>
          labelled(make('td', { role: 'cell', class: i === 3 ? '' : 'mono', text }), i + 1),
        ),
      ),
    ),
  );
  element('quad-method-note').textContent =
    `Das Programm zeigt: ${answer.program_text}; die Summen auf 13 und 17 Stellen. ` +
    `Verfahrensfehler: dieselbe Regel ohne Rundung (h = 1/n und jeder Schritt exakt, mit etwa 32 Stellen gerechnet, ` +
    `auf 10⁻²⁶ genau) minus ${integrals[answer.f]}; Rundungsfehler: die Summe des Zahltyps minus diese Regel ohne Rundung. ` +
    'Der größere Teil bestimmt den Fehler.';
  const link = element('quad-program');
  link.href = links.program(`${answer.program}?n=${answer.n}`);
  link.textContent = `In ${answer.program} öffnen (n = ${answer.n} schon eingetippt)`;
  const odd = wantsEven(answer.rule) && answer.n % 2 !== 0;
  tell(
    element('quad-odd-note'),
    odd ? `n = ${answer.n} ist ungerade: was das Programm dann summiert, ist keine ${answer.title}-Summe – ${ruleOf(answer.rule).odd_count_note}.` : '',
  );
}

// The main result in the live region: the program's sum, its error split and the larger part.
function announce(answer) {
  const [, error, method, rounding] = parts(answer)[0];
  const sum = answer.program_text.split('= ').pop();
  root()
    .querySelector('.werkstatt-live')
    .replaceChildren(
      `${answer.title}, ${answer.f}, n = ${answer.n}: Real6 `,
      number(sum),
      ' (wie das Programm), Fehler ',
      number(signedText(error)),
      ' = Verfahren ',
      number(signedText(method)),
      ' + Rundung ',
      number(signedText(rounding)),
      `; größer ist ${causeOf(method, rounding) === 'method' ? 'der Verfahrensfehler' : 'die Rundung'}.`,
    );
}

// --- both parts of the error against n, on the charts' grid ---

// The grid of the rule and integrand shown, as far as the module has computed it: rows of
// [n, method error, Real6's rounding error, double's], and where rounding takes over once all
// are there.
let grid = { rule: null, f: null, rows: [], size: 0, crossover: null };
let gridRunning = false;
let split = null; // the drawing: its area and the marks of the chosen n

// The three curves: the columns of a row and the drawing's classes.
const kinds = ['method', 'real6', 'double'];
const logN = (n) => Math.log10(n);
const logAbs = (value) => (value === 0 ? null : Math.max(-24, Math.log10(Math.abs(value))));

// A few points of the grid at a time while the page is idle, for a millisecond or two at most,
// so that a key pressed meanwhile waits no longer than that.
function computeGrid() {
  if (gridRunning) return;
  gridRunning = true;
  const step = () => {
    if (grid.rule !== shown.rule || grid.f !== shown.f) grid = { rule: shown.rule, f: shown.f, rows: [], size: 0, crossover: null };
    const begun = performance.now();
    do {
      const answer = module.call('werkstatt_quadrature_grid', grid.rule, grid.f, String(grid.rows.length), '1500');
      grid.rows.push(...answer.rows);
      grid.size = answer.size;
      grid.crossover = answer.crossover;
    } while (!grid.crossover && performance.now() - begun < 1);
    if (grid.crossover) drawSplit();
    else element('quad-split-caption').textContent = splitCaption();
    gridRunning = !(grid.crossover && grid.rule === shown.rule && grid.f === shown.f);
    if (gridRunning) whenIdle(step);
  };
  whenIdle(step);
}

function splitCaption() {
  const { crossover, rows, size } = grid;
  if (!crossover) return `Die Fehler für die ${size || '…'} n des Rasters werden berechnet: ${rows.length} fertig.`;
  const taken = Object.entries(types).map(([type, name]) => (crossover[type] === null ? `in ${name} bis n = 32766 nicht` : `in ${name} ab n = ${crossover[type]}`));
  return (
    `Die Rundung übernimmt ${taken.join(', ')}: von dort an ist ihr Fehler bei jedem n des Rasters größer als der ` +
    `Verfahrensfehler. Senkrecht, grau, das gewählte n und, schwarz, wo die Rundung übernimmt. Das Raster: die ${size} n ` +
    'der Diagramme.'
  );
}

function drawSplit() {
  const area = plotArea({
    width: 960,
    height: 440,
    margin: { left: 120, right: 24, top: 16, bottom: 70 },
    x: [logN(2), logN(40000)],
    y: [-24, 0],
    title: `Verfahrens- und Rundungsfehler der ${shown.title}-Regel für ${shown.f} gegen n`,
    description: splitCaption(),
  });
  const xTicks = [2, 10, 100, 1000, 10000, 32766].map((n) => ({ at: logN(n), label: n === 10000 ? powerOfTen(4) : String(n) }));
  const yTicks = [-24, -20, -16, -12, -8, -4, 0].map((k) => ({ at: k, label: powerOfTen(k) }));
  area.svg.append(axes(area, { xTicks, yTicks, xLabel: 'n', yLabel: 'Betrag des Fehlers' }));
  const xs = grid.rows.map((row) => logN(row[0]));
  kinds.forEach((kind, i) => {
    area.svg.append(svgElement('path', { d: pathThrough(area, xs, grid.rows.map((row) => logAbs(row[i + 1]))), class: `curve split-${kind}` }));
  });
  Object.entries(types).forEach(([type, name], row) => {
    const n = grid.crossover?.[type];
    if (!n) return;
    const x = area.px(logN(n));
    area.svg.append(
      svgElement('line', { x1: x, x2: x, y1: area.top, y2: area.bottom, class: 'crossover' }),
      svgElement('text', { x: x + 8, y: area.top + 26 + 26 * row, class: 'tick-label' }, `${name} ab ${n}`),
    );
  });
  // The legend, in the empty corner under the curves.
  ['Verfahrensfehler', 'Rundungsfehler in Real6', 'Rundungsfehler in double'].forEach((label, i) => {
    const y = area.bottom - 84 + 28 * i;
    const kind = kinds[i];
    area.svg.append(
      svgElement('line', { x1: area.left + 16, x2: area.left + 56, y1: y, y2: y, class: `curve split-${kind}` }),
      svgElement('text', { x: area.left + 66, y: y + 6, class: `split-${kind}` }, label),
    );
  });
  const marks = svgElement('g', { class: 'chosen' });
  const line = svgElement('line', { y1: area.top, y2: area.bottom, class: 'chosen-n' });
  const dots = kinds.map((kind) => svgElement('circle', { r: 6, class: `split-${kind}` }));
  marks.append(line, ...dots);
  area.svg.append(marks);
  split = { area, line, dots };
  markChosen();
  element('quad-split').replaceChildren(area.svg);
  element('quad-split-caption').textContent = splitCaption();
}

// The chosen n on the drawing, with its three errors (for n from 2 to 32767 of this rule).
function markChosen() {
  if (!split || !shown) return;
  const { area, line, dots } = split;
  const inside = shown.n >= 2 && grid.rule === shown.rule && grid.f === shown.f;
  line.setAttribute('visibility', inside ? 'visible' : 'hidden');
  const x = area.px(logN(Math.max(shown.n, 2)));
  line.setAttribute('x1', x);
  line.setAttribute('x2', x);
  [shown.method_error, shown.rounding_error, shown.double_rounding_error].forEach((value, i) => {
    const y = logAbs(value);
    dots[i].setAttribute('visibility', inside && y !== null ? 'visible' : 'hidden');
    dots[i].setAttribute('cx', x);
    dots[i].setAttribute('cy', area.py(y ?? 0));
  });
}

// --- the inputs ---

// The n of the slider's positions for a rule: 1 to 64 one by one, then about 8 % more each step,
// to 32767; only the even ones for a rule that wants an even n.
function sliderCounts(rule) {
  const list = [];
  for (let n = 1; n <= 64; n++) list.push(n);
  for (let n = 64 + 6; n < 32766; n += Math.ceil(n / 13)) list.push(n);
  list.push(32766, 32767);
  if (!wantsEven(rule)) return list;
  return [...new Set(list.map((n) => n + (n % 2)))].filter((n) => n <= 32766);
}

// The slider position nearest below n, so that the slider follows a typed n.
function sliderPosition(n) {
  let position = 0;
  while (position + 1 < counts.length && counts[position + 1] <= n) position++;
  return position;
}

function setSlider(rule, n) {
  const slider = element('quad-n-slider');
  counts = sliderCounts(rule);
  slider.max = String(counts.length - 1);
  slider.value = String(sliderPosition(n));
  slider.setAttribute('aria-valuetext', String(counts[Number(slider.value)]));
}

// The integrand's curve by its name, as the module gave it once.
const curves = {};

function calculate(rule, f, typed, { fromAddress = false } = {}) {
  const text = fieldText(typed);
  const answer = module.call('werkstatt_quadrature', rule, f, text, curves[f] ? '0' : '1');
  if (!answer.ok) {
    if (!fromAddress) {
      tell(element('quad-problem'), answer.message + commaHint(text));
      element('quad-n').setAttribute('aria-invalid', 'true');
    }
    return answer.message + commaHint(text);
  }
  if (!curves[answer.f]) {
    curves[answer.f] = { x: answer.figure.curve_x, y: answer.figure.curve_y };
    whenIdle(() => (bareFigures[answer.f] ??= figureSvg(bare(answer.f), '', '')));
  }
  const regrid = !shown || shown.rule !== answer.rule || shown.f !== answer.f;
  shown = answer;
  tell(element('quad-problem'), '');
  tell(element('quad-n-note'), answer.input_note);
  element('quad-n').removeAttribute('aria-invalid');
  element('quad-n').value = String(answer.n);
  setSlider(answer.rule, answer.n);
  element('quad-form').querySelector(`input[name="rule"][value="${answer.rule}"]`).checked = true;
  element('quad-form').querySelector(`input[name="f"][value="${answer.f}"]`).checked = true;
  drawFigure(answer);
  drawResults(answer);
  announce(answer);
  if (regrid) {
    drawSplit();
    computeGrid();
  } else {
    markChosen();
  }
  if (!fromAddress) keepAddress(view, { rule: answer.rule, f: answer.f, n: String(answer.n) });
  return null;
}

function setUp(loaded) {
  module = loaded;
  const slider = element('quad-n-slider');
  slider.addEventListener('input', () => {
    calculate(checked('rule'), checked('f'), String(counts[Number(slider.value)]));
  });
  element('quad-form').addEventListener('submit', (event) => {
    event.preventDefault();
    calculate(checked('rule'), checked('f'), element('quad-n').value);
  });
  for (const radio of element('quad-form').querySelectorAll('input[type="radio"]')) {
    radio.addEventListener('change', () => calculate(checked('rule'), checked('f'), String(shown?.n ?? element('quad-n').value)));
  }
}

function showAddress(values) {
  const rule = values.rule ?? shown?.rule ?? rules[0].name;
  const f = values.f ?? shown?.f ?? 'f';
  return calculate(rule, f, values.n ?? String(shown?.n ?? '10'), { fromAddress: true });
}

export function start() {
  addRuleChoices();
  runPage({
    view,
    names: ['rule', 'f', 'n'],
    title: 'Die Quadraturregeln gezeichnet – numdemo',
    setUp,
    showAddress,
    surface: () =>
      shown && {
        rule: shown.rule,
        f: shown.f,
        n: shown.n,
        real6: shown.real6,
        double: shown.double,
        error: shown.error,
        method_error: shown.method_error,
        rounding_error: shown.rounding_error,
        double_error: shown.double_error,
        double_rounding_error: shown.double_rounding_error,
        cause: { real6: causeOf(shown.method_error, shown.rounding_error), double: causeOf(shown.method_error, shown.double_rounding_error) },
        // The n of crossover.csv for this rule and integrand, once the page has computed its grid.
        crossover: grid.crossover && grid.rule === shown.rule && grid.f === shown.f ? { ...grid.crossover } : null,
      },
  });
}
