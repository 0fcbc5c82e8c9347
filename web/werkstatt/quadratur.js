// quadratur.html: the rules of the integration programs drawn, one choice for each rule of the
// programs' list (the build's generated/rules.json). The integrand on [0;1] with the rule's
// pieces for n up to 64 (trapezoids, Simpson's parabolas over pairs, the midpoint rectangles
// over pairs, the right-end rectangles), the sum in Real6 as the program computes it and in
// double, and the error against the integral split into the method's part (the same rule
// without rounding) and the rounding's. The module computes every number and every point drawn.
import rules from 'numdemo-generated/rules.json';
import { announce, cell, element, keepAddress, links, make, runPage, tell } from './werkstatt-page.js';
import { axes, pathThrough, plotArea, polygonPoints, svgElement } from './werkstatt-svg.js';

const view = 'quadratur';
let module = null;
let shown = null;
let counts = []; // the n of each position of the slider

const root = () => element('quad-form').closest('main');
const checked = (name) => element('quad-form').querySelector(`input[name="${name}"]:checked`).value;

const functions = { f: 'f(x) = 4·√(1−x²)', g: 'g(x) = eˣ + 1' };
const integrals = { f: 'π', g: 'e' };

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
  let text = `${figure.pieces.length} Stücke`;
  const note = rules.find((r) => r.name === rule)?.odd_count_note;
  if (note && n % 2 !== 0) text += `; ${note}`;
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
const whenIdle = window.requestIdleCallback ?? ((callback) => setTimeout(callback, 20));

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

function drawResults(answer) {
  element('quad-results-caption').textContent =
    `${answer.title}-Regel für ${functions[answer.f]} auf [0;1] mit n = ${answer.n}; ` +
    `das Integral ist ${integrals[answer.f]} = ${answer.integral_text}`;
  const names = ['Real6 (wie das Programm)', 'double'];
  element('quad-results').tBodies[0].replaceChildren(
    ...answer.rows.map((row, i) =>
      make(
        'tr',
        {},
        make('th', { scope: 'row', text: names[i] }),
        ...[row.sum_text, row.error_text, row.method_text, row.rounding_text].map((text) => cell('td', text, 'mono')),
      ),
    ),
  );
  element('quad-method-note').textContent =
    `Das Programm zeigt: ${answer.program_text}. Verfahrensfehler: dieselbe Regel ohne Rundung ` +
    `(h = 1/n und jeder Schritt exakt, mit etwa 32 Stellen gerechnet, auf 10⁻²⁶ genau) minus ${integrals[answer.f]}; ` +
    'Rundung: die Summe des Zahltyps minus diese Regel ohne Rundung.';
  const link = element('quad-program');
  link.href = links.program(`${answer.program}?n=${answer.n}`);
  link.textContent = `In ${answer.program} öffnen (n = ${answer.n} schon eingetippt)`;
}

// The n of the slider's positions: 1 to 64 one by one, then about 8 % more each step, to 32767.
function sliderCounts() {
  const list = [];
  for (let n = 1; n <= 64; n++) list.push(n);
  for (let n = 64 + 6; n < 32766; n += Math.ceil(n / 13)) list.push(n);
  list.push(32766, 32767);
  return list;
}

// The slider position nearest below n, so that the slider follows a typed n.
function sliderPosition(n) {
  let position = 0;
  while (position + 1 < counts.length && counts[position + 1] <= n) position++;
  return position;
}

// The integrand's curve by its name, as the module gave it once.
const curves = {};

function calculate(rule, f, n, { fromAddress = false } = {}) {
  const answer = module.call('werkstatt_quadrature', rule, f, n, curves[f] ? '0' : '1');
  if (!answer.ok) {
    if (!fromAddress) {
      tell(element('quad-problem'), answer.message);
      element('quad-n').setAttribute('aria-invalid', 'true');
    }
    return answer.message;
  }
  if (!curves[answer.f]) {
    curves[answer.f] = { x: answer.figure.curve_x, y: answer.figure.curve_y };
    whenIdle(() => (bareFigures[answer.f] ??= figureSvg(bare(answer.f), '', '')));
  }
  shown = answer;
  tell(element('quad-problem'), '');
  element('quad-n').removeAttribute('aria-invalid');
  element('quad-n').value = String(answer.n);
  element('quad-n-slider').value = String(sliderPosition(answer.n));
  element('quad-form').querySelector(`input[name="rule"][value="${answer.rule}"]`).checked = true;
  element('quad-form').querySelector(`input[name="f"][value="${answer.f}"]`).checked = true;
  drawFigure(answer);
  drawResults(answer);
  announce(
    root(),
    `${answer.title}, ${answer.f}, n = ${answer.n}: Real6 ${answer.program_text.split('= ').pop()}, ` +
      `Fehler ${answer.rows[0].error_text}, davon Rundung ${answer.rows[0].rounding_text}.`,
  );
  if (!fromAddress) keepAddress(view, { rule: answer.rule, f: answer.f, n: String(answer.n) });
  return null;
}

function setUp(loaded) {
  module = loaded;
  counts = sliderCounts();
  const slider = element('quad-n-slider');
  slider.max = String(counts.length - 1);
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
      },
  });
}
