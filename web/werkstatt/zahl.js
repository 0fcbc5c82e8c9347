// zahl.html: one Real6 from inside. Its bytes in storage order, its fields as bits (each a
// switch), its exact value, the texts the programs print, its neighbours and its unit in the
// last place; for a typed decimal the rounding of that input beside double's; and the four
// operations, the root and exp in Real6, exactly and in double. Everything shown comes from the
// WebAssembly module; this script only draws it.
import { scientificText } from '../src/number-text.js';
import { announce, cell, element, keepAddress, make, runPage, tell, typedNumber } from './werkstatt-page.js';

const view = 'zahl';
let module = null;
let shown = null; // the module's answer for the number on show
let arithmetic = null; // and for the last calculation

const root = () => element('zahl-bits').closest('main');

// The 48 bits of the six bytes, in the order the fields are read: the sign (bit 47 of the word
// whose byte i is storage byte i), the exponent byte from its top bit, then the fraction from
// its top bit, with the hidden bit drawn between the exponent and the fraction.
const fieldBits = [
  { field: 'sign', bits: [47] },
  { field: 'exponent', bits: [7, 6, 5, 4, 3, 2, 1, 0] },
  { field: 'fraction', bits: Array.from({ length: 39 }, (_, i) => 46 - i) },
];
const fieldNames = { sign: 'Vorzeichen', exponent: 'Exponentenbyte', fraction: 'Mantisse' };

// A bit's name begins with what it shows, 0 or 1, so that a voice command can name it by its
// text; its place and weight follow.
function bitLabel(field, wordBit, set) {
  const shown = set ? '1' : '0';
  if (field === 'sign') return `${shown}: Vorzeichenbit`;
  if (field === 'exponent') return `${shown}: Exponentenbit ${wordBit} (Wert 2^${wordBit})`;
  const weight = wordBit - 47; // fraction bit 38 is worth 2^-1 of the hidden bit
  return `${shown}: Mantissenbit ${wordBit - 8} (Wert 2^${weight})`;
}

let focusedBit = 47;

// The 48 buttons and the hidden bit, made once; a new number changes their texts and states
// in place. Made anew, the buttons would lose the focus, and giving it back makes the browser
// lay out the page within the input's handler.
let bitButtons = null;
let hiddenBit = null;

function makeBits() {
  bitButtons = new Map();
  hiddenBit = make('span', { class: 'werkstatt-hidden-bit' });
  element('zahl-bits').replaceChildren(
    ...fieldBits.map(({ field, bits }) => {
      const row = make('span', { class: 'werkstatt-bit-row' });
      if (field === 'fraction') row.append(hiddenBit);
      // The bits in groups of the bytes they are stored in, which wrap as a whole.
      let byte = null;
      for (const wordBit of bits) {
        if (!byte || wordBit % 8 === 7) row.append((byte = make('span', { class: 'werkstatt-byte' })));
        const button = make('button', { type: 'button', class: 'werkstatt-bit', 'data-bit': wordBit });
        bitButtons.set(wordBit, { field, button });
        byte.append(button);
      }
      return make(
        'span',
        { class: `werkstatt-field werkstatt-${field}` },
        make('span', { class: 'werkstatt-field-name', text: fieldNames[field], 'aria-hidden': 'true' }),
        row,
      );
    }),
  );
}

function drawBits(number) {
  if (!bitButtons) makeBits();
  const bitOf = (wordBit) => {
    if (wordBit === 47) return number.sign;
    if (wordBit < 8) return (number.exponent >> wordBit) & 1;
    return Number(number.fraction[46 - wordBit]);
  };
  hiddenBit.textContent = `${number.hidden},`;
  hiddenBit.title = number.hidden ? 'das verborgene Bit: nicht gespeichert, immer 1' : 'Null: kein verborgenes Bit';
  hiddenBit.setAttribute('aria-label', `verborgenes Bit ${number.hidden}, nicht gespeichert`);
  for (const [wordBit, { field, button }] of bitButtons) {
    button.tabIndex = wordBit === focusedBit ? 0 : -1;
    const set = bitOf(wordBit) === 1;
    const text = set ? '1' : '0';
    if (button.textContent === text) continue;
    button.textContent = text;
    button.setAttribute('aria-pressed', String(set));
    button.setAttribute('aria-label', bitLabel(field, wordBit, set));
  }
  const exponentText = number.zero
    ? 'Exponentenbyte 0: die Zahl ist null, gleich was die übrigen Bytes enthalten.'
    : `Exponentenbyte ${number.exponent}, ohne den Bias 129: ${number.unbiased}.`;
  element('zahl-fields').textContent =
    `Vorzeichen ${number.sign} (${number.sign ? 'negativ' : 'positiv'}) · ${exponentText} · ` +
    `Wert = ${number.sign ? '−' : ''}${number.hidden},${number.fraction}₂ · 2^${number.zero ? 0 : number.unbiased}`;
}

const roles = ['Exponentenbyte', 'Mantisse 0–7', 'Mantisse 8–15', 'Mantisse 16–23', 'Mantisse 24–31', 'Vorzeichen, Mantisse 32–38'];

function drawBytes(number) {
  element('zahl-byte-names').replaceChildren(...number.bytes.map((_, i) => cell('th', `Byte ${i}`)));
  element('zahl-byte-values').replaceChildren(
    ...number.bytes.map((byte, i) => make('td', { class: 'mono', title: roles[i] }, byte, make('small', { text: roles[i] }))),
  );
}

const factRow = (label, ...contents) => make('tr', {}, cell('th', label), make('td', {}, ...contents));
const mono = (text) => make('span', { class: 'mono exact', text });

function neighbourRow(label, hex, exact) {
  if (hex === null) return factRow(label, 'keiner: es gibt keinen Real6-Wert darüber hinaus');
  const show = make('button', { type: 'button', text: 'zeigen', 'aria-label': `${label} ${hex} zeigen` });
  show.addEventListener('click', () => showInput('hex', hex));
  return factRow(label, mono(hex), ' = ', mono(exact), ' ', show);
}

function drawFacts(number) {
  const units = (text, format) => `${text} Einheiten der letzten Stelle von ${format}`;
  const rows = [
    factRow('exakter Wert', mono(number.exact)),
    factRow('wie die Programme ihn drucken (format_scientific, Breite 14)', mono(`"${number.scientific}"`)),
    factRow('mit 9 Dezimalen (format_fixed)', mono(`"${number.fixed}"`)),
    neighbourRow('Nachbar darunter', number.prev, number.prev_exact),
    neighbourRow('Nachbar darüber', number.next, number.next_exact),
    factRow('Einheit der letzten Stelle (ulp)', mono(`2^${number.ulp_power} = ${number.ulp}`)),
    factRow('relativer Abstand (ulp / |Wert|)', number.relative_spacing ?? '– (null hat keinen)'),
  ];
  const input = number.input;
  if (input) {
    rows.push(factRow('eingegeben', mono(input.text)));
    if (input.underflow) {
      // Below the smallest Real6 there is no last place to count in: the error as it is.
      rows.push(
        factRow(
          'Unterlauf',
          `unter der kleinsten Real6-Zahl 2^−128 ≈ 2.94·10⁻³⁹: parse_real liest sie als 0, ` +
            `Rundungsfehler absolut: ${scientificText(input.absolute_error)}.`,
        ),
      );
    } else {
      rows.push(factRow('Rundungsfehler der Eingabe in Real6', units(input.real6_ulps_text, 'Real6')));
    }
    if (!input.is_nearest) {
      const show = make('button', { type: 'button', text: 'zeigen', 'aria-label': `nächsten Wert ${input.nearest_hex} zeigen` });
      show.addEventListener('click', () => showInput('hex', input.nearest_hex));
      rows.push(
        factRow(
          'nicht der nächste Wert',
          'parse_real liest mehr Ziffern, als sein Zwischenwert hält; der nächste Real6-Wert ist ',
          mono(input.nearest_hex),
          ' = ',
          mono(input.nearest_exact),
          ' ',
          show,
        ),
      );
    }
    rows.push(
      factRow('dieselbe Eingabe in double (nächster Wert)', mono(input.double_exact)),
      factRow('Rundungsfehler der Eingabe in double', units(input.double_ulps_text, 'double')),
    );
  }
  element('zahl-facts').tBodies[0].replaceChildren(...rows);
}

function show(number, input) {
  shown = number;
  drawBytes(number);
  drawBits(number);
  drawFacts(number);
  element('zahl-hex').value = number.hex;
  if (input.kind === 'v') element('zahl-decimal').value = input.text;
  const inputError = (i) =>
    i.underflow
      ? `; Unterlauf: gelesen als 0, Fehler absolut ${scientificText(i.absolute_error)}`
      : `; Rundungsfehler der Eingabe ${i.real6_ulps_text} Einheiten der letzten Stelle${i.is_nearest ? '' : `, nicht der nächste Wert (der ist ${i.nearest_hex})`}`;
  const error = number.input ? inputError(number.input) : '';
  announce(root(), `Real6 ${number.hex}, exakt ${number.exact}${error}.`);
}

// Reads an input of either kind; a refusal leaves everything shown as it was.
function showInput(kind, typed, { fromAddress = false } = {}) {
  const problem = element(kind === 'v' ? 'zahl-decimal-problem' : 'zahl-hex-problem');
  const { text, refused } = kind === 'v' ? typedNumber(typed) : { text: typed };
  const answer = refused ? { ok: false, message: refused } : module.call('werkstatt_number', kind, text);
  if (!answer.ok) {
    if (!fromAddress) {
      tell(problem, answer.message);
      element(kind === 'v' ? 'zahl-decimal' : 'zahl-hex').setAttribute('aria-invalid', 'true');
    }
    return answer.message;
  }
  for (const id of ['zahl-decimal', 'zahl-hex']) element(id).removeAttribute('aria-invalid');
  tell(element('zahl-decimal-problem'), '');
  tell(element('zahl-hex-problem'), '');
  show(answer, { kind, text });
  if (!fromAddress) keepAddress(view, { [kind]: text });
  return null;
}

function flip(wordBit) {
  const answer = module.call('werkstatt_flip', shown.hex, String(wordBit));
  if (!answer.ok) return;
  focusedBit = wordBit;
  show(answer, { kind: 'hex', text: answer.hex });
  keepAddress(view, { hex: answer.hex });
}

function drawArithmetic(answer) {
  arithmetic = answer;
  const table = element('zahl-arith-table');
  element('zahl-arith-caption').textContent = answer.caption;
  table.tBodies[0].replaceChildren(
    ...answer.rows.map((row) => make('tr', {}, cell('th', row.name), cell('td', row.text, 'mono exact'), cell('td', row.ulps_text, 'number'))),
  );
  table.hidden = false;
  announce(root(), `${answer.caption}: ${answer.rows.map((row) => `${row.name} ${row.text}`).join('; ')}.`);
}

function calculate() {
  const op = element('zahl-op').value;
  // An operand of bytes (#...) is read as it is, a decimal as Germans type it.
  const operand = (name, id) => {
    const typed = element(id).value;
    const read = typed.startsWith('#') ? { text: typed } : typedNumber(typed);
    return read.refused ? { refused: `${name}: ${read.refused}` } : read;
  };
  const a = operand('a', 'zahl-a');
  const b = op === 'sqrt' || op === 'exp' ? { text: element('zahl-b').value } : operand('b', 'zahl-b');
  const refused = a.refused ?? b.refused;
  const answer = refused ? { ok: false, message: refused } : module.call('werkstatt_arithmetic', op, a.text, b.text);
  const problem = element('zahl-arith-problem');
  if (!answer.ok) {
    tell(problem, answer.message);
    return;
  }
  tell(problem, '');
  drawArithmetic(answer);
}

function setUp(loaded) {
  module = loaded;
  element('zahl-decimal-form').addEventListener('submit', (event) => {
    event.preventDefault();
    showInput('v', element('zahl-decimal').value);
  });
  element('zahl-hex-form').addEventListener('submit', (event) => {
    event.preventDefault();
    showInput('hex', element('zahl-hex').value);
  });
  const bits = element('zahl-bits');
  bits.addEventListener('click', (event) => {
    const button = event.target.closest('.werkstatt-bit');
    if (button) flip(Number(button.dataset.bit));
  });
  // Arrow keys move between the bits, Home and End to the first and last; Tab leaves them.
  bits.addEventListener('keydown', (event) => {
    const buttons = [...bits.querySelectorAll('.werkstatt-bit')];
    const at = buttons.indexOf(document.activeElement);
    if (at < 0) return;
    const to = { ArrowLeft: at - 1, ArrowRight: at + 1, Home: 0, End: buttons.length - 1 }[event.key];
    if (to === undefined) return;
    event.preventDefault();
    const next = buttons[Math.max(0, Math.min(buttons.length - 1, to))];
    buttons[at].tabIndex = -1;
    next.tabIndex = 0;
    focusedBit = Number(next.dataset.bit);
    next.focus();
  });
  element('zahl-arith-form').addEventListener('submit', (event) => {
    event.preventDefault();
    calculate();
  });
  const op = element('zahl-op');
  const unary = () => {
    element('zahl-b').disabled = op.value === 'sqrt' || op.value === 'exp';
  };
  op.addEventListener('change', () => {
    unary();
    calculate();
  });
  unary();
  element('zahl-take').addEventListener('click', () => {
    if (shown) element('zahl-a').value = `#${shown.hex}`;
    element('zahl-a').focus();
  });
  calculate();
}

function showAddress(values) {
  if (values.v !== undefined && values.hex !== undefined) {
    return 'Die Adresse nennt v und hex; eine Zahl braucht nur eines davon.';
  }
  if (values.hex !== undefined) return showInput('hex', values.hex, { fromAddress: true });
  return showInput('v', values.v ?? (shown ? element('zahl-decimal').value : '0.1'), { fromAddress: true });
}

export function start() {
  runPage({
    view,
    names: ['v', 'hex'],
    title: 'Eine Real6-Zahl von innen – numdemo',
    setUp,
    showAddress,
    surface: () =>
      shown && {
        hex: shown.hex,
        sign: shown.sign,
        exponent: shown.exponent,
        fraction: shown.fraction,
        exact: shown.exact,
        prev: shown.prev,
        next: shown.next,
        ulp: shown.ulp,
        scientific: shown.scientific,
        fixed: shown.fixed,
        input: shown.input && { nearest_hex: shown.input.nearest_hex, is_nearest: shown.input.is_nearest, underflow: shown.input.underflow },
        arithmetic: arithmetic && { op: arithmetic.op, a: arithmetic.a, b: arithmetic.b, rows: arithmetic.rows },
      },
  });
}
