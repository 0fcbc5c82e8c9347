// arbeitsblatt.html: a worksheet and its solution for one program and up to ten inputs, to print
// on two A4 pages. The worksheet has the task, a table with the inputs and empty cells for what
// the program shows, and two questions; the solution has the same table filled with exactly the
// texts the program prints, which the Werkstatt module computes with the programs' own code (the
// answers werkstatt_quadrature and werkstatt_series give quadratur.html and reihe.html), and
// short answers from what the module says of each row. This script only writes them out.
import rules from 'numdemo-generated/rules.json';
import { programs as programTitles } from 'numdemo-program-titles';
import { decimalText, scientificText, superscript } from '../src/number-text.js';
import { causeWords } from '../werkstatt/series-cause.js';
import { announce, element, keepAddress, links, make, runPage, tell, writeAddress } from '../werkstatt/werkstatt-page.js';
import { choiceValues, inputName, names, readChoice, seriesProgram, worksheetPrograms } from './worksheet-choice.js';

const view = 'arbeitsblatt';
let module = null;
let shown = null; // { choice, rows }: the sheet on the page

const root = () => element('sheet-form').closest('main');

const integrands = [
  { name: 'f', formula: 'f(x) = 4·√(1−x²)', integral: 'π' },
  { name: 'g', formula: 'g(x) = eˣ + 1', integral: 'e' },
];
const seriesColumns = ['Näherung: Reihe bis zum n. Glied', '„exakter“ Wert (Rechnerwert)', 'relativer Fehler (%)', 'n (Gliederzahl)'];
const variantWords = { instabil: { adjective: 'instabile', key: 'I' }, stabil: { adjective: 'stabile', key: 'S' } };

const ruleOf = (program) => rules.find((rule) => rule.program === program);

// How the error falls with n for an order: "wie n⁻²", or "mit der Ordnung 1.5" where the power
// has no superscript form.
const falling = (order) => (Number.isInteger(order) ? `wie n${superscript(-order)} (Ordnung ${order})` : `mit der Ordnung ${order}`);

// A row of the solution for one input: what the program prints for it, the texts of the
// module's answers (format_fixed(sum, 9) behind the program's label; the four columns of the
// series' table row, without the blanks of their fields), and what the answers say of it. null
// and the German reason where the program would not take the input.
const seriesVariants = { instabil: 'unstable', stabil: 'stable' };

function sumsRow(program, input) {
  const rule = ruleOf(program).name;
  const answers = integrands.map(({ name }) => module.call('werkstatt_quadrature', rule, name, input, '0'));
  if (!answers[0].ok) return { refused: answers[0].message };
  return {
    input,
    texts: answers.map(({ program_text: text }) => text.slice(text.lastIndexOf('= ') + 2)),
    integrands: answers.map((answer) => ({
      integral: Number(answer.integral_text),
      error: answer.error,
      roundingLarger: Math.abs(answer.rounding_error) > Math.abs(answer.method_error),
    })),
  };
}

function seriesRow(variant, input) {
  const answer = module.call('werkstatt_series', seriesVariants[variant], input);
  if (!answer.ok) return { refused: answer.message };
  const { value, exact, error } = answer.table;
  return {
    input,
    texts: [value.trim(), exact.trim(), error.trim(), String(answer.count)],
    largestTerm: answer.steps[answer.largest_k - 1].term_value,
    digitsLost: answer.digits_lost,
    real6Digits: answer.digits.real6,
    halvings: answer.halvings.length,
    cause: causeWords(answer.errors.real6),
  };
}

function solve({ program, variant, inputs }) {
  const rows = [];
  for (const [i, input] of inputs.entries()) {
    const row = program === seriesProgram ? seriesRow(variant, input) : sumsRow(program, input);
    if (row.refused) return { refused: inputs.length > 1 ? `Eingabe ${i + 1}: ${row.refused}` : row.refused };
    rows.push(row);
  }
  // The module keeps the series it gave last for reihe.html's rows: in the single file that
  // page's own again.
  if (program === seriesProgram) module.restore();
  return { rows };
}

// --- the two sheets ---

function sheetHead(kind, choice) {
  return make(
    'header',
    { class: 'worksheet-head' },
    make('span', { text: `numdemo · ${kind}` }),
    make('span', { text: choice.seed ? `Blatt ${choice.seed}` : '' }),
  );
}

function sheetTitle(choice) {
  const title = programTitles[choice.program];
  if (choice.program !== seriesProgram) return `${title} mit ${choice.program}`;
  return `${title} mit ${choice.program}, ${variantWords[choice.variant].adjective} Version`;
}

function taskText(choice) {
  if (choice.program === seriesProgram) {
    const words = variantWords[choice.variant];
    return (
      `Berechnen Sie mit dem Programm ${choice.program} in der ${words.adjective}n Version (Taste ${words.key}) ` +
      'eˣ für die x der Tabelle, jedes mit Enter, und tragen Sie die vier Spalten ein, die das Programm ' +
      'dazu zeigt, genau wie es sie schreibt.'
    );
  }
  return (
    `Berechnen Sie mit dem Programm ${choice.program} die Summen für die Anzahlen n der Teilintervalle ` +
    'in der Tabelle und tragen Sie beide Ergebnisse so ein, wie das Programm sie zeigt: mit allen neun ' +
    'Nachkommastellen. Nach jeder Rechnung fragt das Programm, ob Sie weiterrechnen wollen: j.'
  );
}

function columnHeads(choice) {
  if (choice.program === seriesProgram) return ['x', ...seriesColumns];
  return ['n', ...integrands.map(({ formula, integral }) => `Summe für ${formula} (Integral ${integral})`)];
}

// A table with a row for each input: its head row, and in each row the input, then its cells.
function inputTable(className, heads, rows, cellsOf) {
  return make(
    'table',
    { class: className },
    make('thead', {}, make('tr', {}, ...heads.map((text) => make('th', { scope: 'col', text })))),
    make('tbody', {}, ...rows.map((row) => make('tr', {}, make('th', { scope: 'row', text: row.input }), ...cellsOf(row)))),
  );
}

// The table of the sheet: the inputs, and the program's texts on the solution (empty cells on
// the worksheet).
function sheetTable(choice, rows, filled) {
  return inputTable(
    `worksheet-table ${choice.program === seriesProgram ? 'worksheet-series' : 'worksheet-sums'}`,
    columnHeads(choice),
    rows,
    (row) => row.texts.map((text) => make('td', filled ? { text } : { class: 'worksheet-blank', 'aria-label': 'leer' })),
  );
}

// The questions of a sheet, each with the answer the solution gives: { question, answer } with
// the answer as a list of nodes.
function questions(choice, rows) {
  if (choice.program !== seriesProgram) return sumQuestions(choice, rows);
  return choice.variant === 'instabil' ? unstableQuestions(rows) : stableQuestions(rows);
}

function sumQuestions(choice, rows) {
  const { order } = ruleOf(choice.program);
  const [f, g] = rows[0].integrands;
  const integralTexts = integrands.map(({ integral }, i) => `${integral} = ${decimalText([f, g][i].integral, 9)}`);
  const errorTable = inputTable('worksheet-table worksheet-errors', ['n', 'Fehler für f', 'Fehler für g'], rows, (row) =>
    row.integrands.map(({ error, roundingLarger }) => make('td', { text: `${scientificText(error, 3)}${roundingLarger ? ' (Rundung)' : ''}` })),
  );
  const rounding = rows.flatMap((row) => row.integrands.map((part, i) => (part.roundingLarger ? `n = ${row.input} (${integrands[i].name})` : null)).filter(Boolean));
  const law =
    `Für g fällt der Fehler ${falling(order.g)}, für f ${falling(order.f)}` +
    (order.f < order.g
      ? ': langsamer, denn f fällt bei x = 1 senkrecht ab, und dort hilft die Ordnung der Regel nicht.'
      : '.');
  const roundingText = rounding.length
    ? ` Bei ${rounding.join(', ')} ist der Rundungsfehler schon größer als der des Verfahrens: dort hilft ein größeres n nicht mehr.`
    : ' In keiner Zeile überwiegt die Rundung: bei allen diesen n bestimmt das Verfahren den Fehler.';
  const negative = rows.some((row) => row.input.startsWith('-'))
    ? ' Für n < 0 summiert die Regel keinen Punkt; es bleibt die Schlussformel mit h = 1/n < 0.'
    : '';
  return [
    {
      question: `Um wie viel weicht jede Summe vom Integral ab (${integralTexts.join(' für f, ')} für g)?`,
      answer: [make('p', { text: 'Summe minus Integral; „(Rundung)“: dort ist der Rundungsfehler größer als der des Verfahrens.' }), errorTable],
    },
    {
      question: 'Wie ändert sich der Fehler, wenn n wächst? Vergleichen Sie f und g.',
      answer: [make('p', { text: law + roundingText + negative })],
    },
  ];
}

function unstableQuestions(rows) {
  const digits = decimalText(rows[0].real6Digits, 1);
  const errors = (sign) =>
    rows
      .filter((row) => row.input.startsWith('-') === (sign < 0))
      .map((row) => `${row.input}: ${row.texts[2]} %`)
      .join('; ');
  const lines = rows.map((row) => {
    const lost = row.digitsLost > 0 ? `, die Auslöschung kostet ${decimalText(row.digitsLost, 1)} Stellen` : ', keine Auslöschung';
    return make('li', { text: `x = ${row.input}: betragsgrößtes Glied ${scientificText(row.largestTerm, 3)}${lost}.` });
  });
  const negative = errors(-1);
  const positive = errors(1);
  return [
    {
      question: 'Wie groß ist der relative Fehler bei den negativen x, wie groß bei den anderen?',
      answer: [
        make('p', {
          text:
            [negative && `Negative x: ${negative}.`, positive && `Die anderen: ${positive}.`].filter(Boolean).join(' ') +
            ' Für x < 0 wechseln die Glieder der Reihe ihr Vorzeichen und heben sich fast auf.' +
            ` Was den Fehler in Real6 macht: ${rows.map((row) => `bei x = ${row.input} ${row.cause}`).join(', ')}.` +
            (rows.some((row) => row.cause === 'Abbruch der Reihe')
              ? ' Abbruch der Reihe heißt: Die Schleife endet beim ersten Glied mit |Glied| ≤ 1E−6, und die fehlenden Glieder sind der Fehler, nicht die Rundung.'
              : ''),
        }),
      ],
    },
    {
      question: 'Warum rechnet die Reihe für negative x so ungenau? Vergleichen Sie das größte Glied der Reihe mit dem Ergebnis.',
      answer: [
        make('p', {
          text:
            'Die Glieder werden viel größer als eˣ, und die Summe muss ihre führenden Stellen wieder ' +
            `auslöschen: log₁₀(größtes Glied / eˣ) Stellen gehen verloren. Real6 hat ${digits} Stellen; ` +
            'wer mehr verliert, behält keine richtige.',
        }),
        make('ul', {}, ...lines),
      ],
    },
  ];
}

function stableQuestions(rows) {
  const lines = rows.map((row) =>
    make('li', {
      text: `x = ${row.input}: ${row.halvings}-mal halbiert und ${row.halvings}-mal quadriert${row.halvings ? `, der Fehler der Summe etwa 2${superscript(row.halvings)}-fach` : ''}.`,
    }),
  );
  return [
    {
      question: 'Wie oft halbiert das Verfahren x, bis |x| ≤ 1 ist, und wie oft quadriert es danach?',
      answer: [make('p', { text: 'Es quadriert so oft, wie es halbiert hat: e^x = (e^(x/2))².' }), make('ul', {}, ...lines)],
    },
    {
      question: 'Warum ist der relative Fehler bei großem |x| größer als bei kleinem?',
      answer: [
        make('p', {
          text:
            'Jedes Quadrieren verdoppelt den relativen Fehler ungefähr, denn (1 + ε)² ≈ 1 + 2ε. Nach m ' +
            'Quadrierungen ist der kleine Fehler der Summe 2ᵐ-mal so groß, und großes |x| braucht mehr ' +
            'Halbierungen.',
        }),
      ],
    },
  ];
}

function drawSheets(choice, rows) {
  const asked = questions(choice, rows);
  const title = sheetTitle(choice);
  element('sheet-task').replaceChildren(
    sheetHead('Arbeitsblatt', choice),
    make('h2', { id: 'sheet-task-title', text: title }),
    make('p', { class: 'worksheet-name', text: 'Name: ______________________    Datum: ____________' }),
    make('p', { text: taskText(choice) }),
    sheetTable(choice, rows, false),
    make('ol', { class: 'worksheet-questions' }, ...asked.map(({ question }) => make('li', {}, make('p', { text: question }), make('div', { class: 'worksheet-lines', 'aria-hidden': 'true' })))),
  );
  element('sheet-solution').replaceChildren(
    sheetHead('Lösung', choice),
    make('h2', { id: 'sheet-solution-title', text: `Lösung: ${title}` }),
    make('p', { text: `So zeigt ${choice.program} die Werte für diese Eingaben.` }),
    sheetTable(choice, rows, true),
    make('ol', { class: 'worksheet-answers' }, ...asked.map(({ question, answer }) => make('li', {}, make('p', { class: 'worksheet-question', text: question }), ...answer))),
  );
}

// --- the form and the address ---

function showChoiceInForm(choice) {
  element('sheet-program').value = choice.program;
  element('sheet-variant').value = choice.variant ?? 'instabil';
  element('sheet-inputs').value = choice.inputs.join(', ');
  element('sheet-seed').value = choice.seed ?? '';
  showInputKind();
}

function showInputKind() {
  const program = element('sheet-program').value;
  element('sheet-variant-choice').hidden = program !== seriesProgram;
  element('sheet-inputs-label').textContent = `Eingaben ${inputName(program)}`;
}

// Shows the sheets for the choice; answers the German reason where there are none.
function show(choice, { fromAddress = false } = {}) {
  const { rows, refused } = solve(choice);
  if (refused) return refused;
  shown = { choice, rows };
  drawSheets(choice, rows);
  showChoiceInForm(choice);
  const values = choiceValues(choice);
  const address = element('sheet-address');
  address.href = links.page(view, writeAddress(values));
  address.textContent = new URL(address.getAttribute('href'), location.href).href;
  announce(root(), `Arbeitsblatt und Lösung für ${choice.program}, ${rows.length} Eingaben: ${choice.inputs.join(', ')}.`);
  if (!fromAddress) keepAddress(view, values);
  return null;
}

function showAddress(values) {
  const { choice, refused } = readChoice(values);
  return refused ?? show(choice, { fromAddress: true });
}

// The form's choice as an address's pairs: a seed in place of the inputs.
function formValues() {
  const program = element('sheet-program').value;
  const seed = element('sheet-seed').value.trim();
  const values = { programm: program };
  if (program === seriesProgram) values.variante = element('sheet-variant').value;
  if (seed) values.zufall = seed;
  else values[inputName(program)] = element('sheet-inputs').value.replace(/\s+/g, '');
  return values;
}

function setUp(loaded) {
  module = loaded;
  const problem = element('sheet-problem');
  element('sheet-form').addEventListener('submit', (event) => {
    event.preventDefault();
    const { choice, refused } = readChoice(formValues());
    tell(problem, refused ?? show(choice) ?? '');
  });
  element('sheet-program').addEventListener('change', () => {
    // Inputs of the other kind would only be refused: an example of the program's own.
    const wasSeries = shown?.choice.program === seriesProgram;
    if ((element('sheet-program').value === seriesProgram) !== wasSeries) {
      element('sheet-inputs').value = element('sheet-program').value === seriesProgram ? '-20, -10, 1' : '10, 100, 1000';
    }
    showInputKind();
  });
  // Typed inputs stand for themselves, not for the seed's.
  element('sheet-inputs').addEventListener('input', () => (element('sheet-seed').value = ''));
  element('sheet-print').addEventListener('click', () => window.print());
}

export function start() {
  element('sheet-program').append(
    ...worksheetPrograms.map((program) => make('option', { value: program, text: `${programTitles[program]} — ${program}` })),
  );
  runPage({
    view,
    names,
    title: 'Arbeitsblatt und Lösung – numdemo',
    setUp,
    showAddress,
    showsExample: false,
    surface: () =>
      shown && {
        programm: shown.choice.program,
        variante: shown.choice.variant,
        zufall: shown.choice.seed,
        eingaben: shown.rows.map((row) => row.input),
        loesungen: shown.rows.map((row) => ({ eingabe: row.input, texte: row.texts })),
      },
  });
}

start();
