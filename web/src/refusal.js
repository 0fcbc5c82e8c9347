// Why a program refused an entry, in one short German line for beside the screen and for the
// live region. The programs answer a refused entry only as the terminal does, with the bell
// (exp_series after wiping the entry, the integration programs for an n of 0), and their
// screens stay exactly as they draw them; so the page tells the refusal from what it sees: the
// bell after an Enter, before the program waits for the next key. The verdict is the program's;
// the page only chooses the words, from the program and the text of the entry.

import rules from 'numdemo-generated/rules.json';

// The shape of a decimal number as exp_series reads it (blanks before it, a sign, digits with a
// point, an exponent): only to tell "a number, but out of range" from "not read".
const numberShape = /^ *[+-]?(\d+\.?\d*|\.\d*)([eE][+-]?(\d+|\$[0-9a-fA-F]+))?$/;

// exp_series takes −50 ≤ x ≤ 80, as the head of its table says; the integration programs, the
// programs of the rules, take any whole n of 16 bits but 0 (an n of 0 has no step 1/n).
const argumentRefusal = (entry) => {
  if (entry.includes(',')) return 'Dezimalpunkt statt Komma verwenden';
  if (numberShape.test(entry)) return 'x muss zwischen −50 und 80 liegen (−50 ≤ x ≤ 80)';
  return 'Die Eingabe wurde nicht gelesen: sie ist keine Zahl';
};
const countRefusal = () => 'n darf nicht 0 sein: erlaubt ist jedes ganze n von −32768 bis 32767 außer 0';

const integrationPrograms = new Set(rules.map(({ program }) => program));

const refusalOf = (program) => {
  if (integrationPrograms.has(program)) return countRefusal;
  if (program === 'exp_series') return argumentRefusal;
  return null;
};

export function refusalReason(program, entry) {
  return refusalOf(program)?.(entry) ?? 'Die Eingabe wurde nicht angenommen';
}

// The text of the entry on the screen: from where the program began to read the line to the
// cursor at the Enter (both 1-based), over as many rows as it took; '' when the screen has
// scrolled meanwhile.
export function entryText(rows, start, end) {
  if (end.y < start.y || (end.y === start.y && end.x < start.x)) return '';
  if (end.y === start.y) return rows[start.y - 1].slice(start.x - 1, end.x - 1);
  const between = rows.slice(start.y, end.y - 1);
  return [rows[start.y - 1].slice(start.x - 1), ...between, rows[end.y - 1].slice(0, end.x - 1)].join('');
}
