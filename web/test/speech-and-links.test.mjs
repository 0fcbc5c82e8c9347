// What the page derives from the screen, without a browser: the rows a screen reader hears
// after a calculation, the address of the calculation for a link (read back by the address
// parser), and the German words for each end.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { importPageModule } from './support/bundle.mjs';

const { rowsToSpeak, spokenRow } = await importPageModule('src/screen-speech.js');
const { entryAddress, startOfAddress } = await importPageModule('src/start-keys.js');
const { endReason } = await importPageModule('src/end-reasons.js');

const screen = (rows) => Array.from({ length: 25 }, (_, i) => (rows[i + 1] ?? '').padEnd(80));

test("a table's rows read as their values; its lines and the blanks say nothing", () => {
  const cases = [
    ['  1     │   2.7182818E+00 │   2.7182818E+00 │     1.00E-06     │    10', '1, 2.7182818E+00, 2.7182818E+00, 1.00E-06, 10'],
    ['────────┼─────────────────┼─────────────────┼──────────────────┼──────────────', ''],
    ['        │                 │                 │                  │', ''],
    ['             Trapez-summe der Funktion f(x) = 3.104518326      ', 'Trapez-summe der Funktion f(x) = 3.104518326'],
    ['  x-Wert│bis zum n.Glied  │  (Rechnerwert)  │', 'x-Wert, bis zum n.Glied, (Rechnerwert)'],
    ['  a │ │ b', 'a, b'],
    [' '.repeat(80), ''],
  ];
  for (const [row, spoken] of cases) assert.equal(spokenRow(row), spoken, row);
});

test('the rows that changed are spoken, the echo of typing into the entry is not', () => {
  const asking = screen({ 12: '   Anzahl der Teilintervalle n = ' });
  const typed = screen({ 12: '   Anzahl der Teilintervalle n = 64' });
  const results = screen({
    12: '   Anzahl der Teilintervalle n = 64',
    17: '   Trapez-summe der Funktion f(x) = 3.1',
    19: '   Trapez-summe der Funktion g(x) = 2.7',
    22: 'Wollen Sie eine weitere Berechnung durchführen ? (j/n)',
  });
  const at = (x, y) => ({ x, y });
  assert.deepEqual(rowsToSpeak(null, asking, at(34, 12), at(34, 12)), ['Anzahl der Teilintervalle n =']);
  assert.deepEqual(rowsToSpeak(asking, typed, at(34, 12), at(36, 12)), []);
  assert.deepEqual(rowsToSpeak(typed, results, at(36, 12), at(56, 22)), [
    'Trapez-summe der Funktion f(x) = 3.1',
    'Trapez-summe der Funktion g(x) = 2.7',
    'Wollen Sie eine weitere Berechnung durchführen ? (j/n)',
  ]);
  // A new row in the same place as the entry (a table's result) is spoken once the cursor moves.
  const entry = screen({ 8: '  -50' });
  const row = screen({ 8: '  -50   │  -1.5E+08 │', 9: '        │           │' });
  assert.deepEqual(rowsToSpeak(entry, row, at(6, 8), at(3, 9)), ['-50, -1.5E+08']);
  assert.deepEqual(rowsToSpeak(results, results, at(56, 22), at(56, 22)), []);
});

test('the link to a calculation carries its last entry, and the address types it again', () => {
  const integral = screen({ 12: '                     Anzahl der Teilintervalle n = 64' });
  const at = (x, y) => ({ x, y });
  const cases = [
    ['trapezoid_sums', integral, at(54, 12), 'trapezoid_sums', 'trapezoid_sums?n=64'],
    ['simpson_sums', screen({ 12: '   n (gerade Zahl) = -32768' }), at(28, 12), 'simpson_sums', 'simpson_sums?n=-32768'],
    // What no address carries keeps the previous address.
    ['trapezoid_sums', screen({ 12: '   n = 12x' }), at(11, 12), 'trapezoid_sums?n=64', 'trapezoid_sums?n=64'],
    ['trapezoid_sums', screen({ 12: '   n = 123456' }), at(14, 12), 'trapezoid_sums', 'trapezoid_sums'],
    ['trapezoid_sums', screen({ 12: '   n = ' }), at(8, 12), 'trapezoid_sums?n=5', 'trapezoid_sums?n=5'],
    ['exp_series', screen({ 1: 'Berechnung von e^x  über die Taylorreihe- stabile Version', 8: '  -49.5' }), at(8, 8), 'exp_series', 'exp_series?variant=stable&x=-49.5'],
    ['exp_series', screen({ 1: 'Berechnung von e^x  über die Taylorreihe- unstabile Version', 9: '  80' }), at(5, 9), 'exp_series', 'exp_series?variant=unstable&x=80'],
    // The table has scrolled its title away: the variant of the previous address stays.
    ['exp_series', screen({ 1: '  x-Wert│', 24: '  3.75' }), at(7, 24), 'exp_series?variant=unstable&x=80', 'exp_series?variant=unstable&x=3.75'],
    ['exp_series', screen({ 1: '  x-Wert│', 24: '  3.75' }), at(7, 24), 'exp_series', 'exp_series'],
    ['exp_series', screen({ 1: 'Berechnung ... stabile Version', 8: '  1E1' }), at(6, 8), 'exp_series', 'exp_series'],
  ];
  for (const [name, rows, cursor, previous, expected] of cases) {
    const address = entryAddress(name, rows, cursor, previous);
    assert.equal(address, expected, `${name} ${rows[cursor.y - 1].trim()}`);
    const entry = /[?&](?:n|x)=([^&]+)$/.exec(address)?.[1];
    if (entry) {
      const typed = startOfAddress(address).keys.map((key) => String.fromCharCode(key & 0xff)).join('');
      assert.ok(typed.endsWith(`${entry}\r`), `${address} types ${JSON.stringify(typed)}`);
    }
  }
});

test('every end has its German words', () => {
  const cases = [
    [0, 'Das Programm hat normal geendet.'],
    [106, 'Laufzeitfehler 106: Die Eingabe war keine ganze Zahl.'],
    [200, 'Laufzeitfehler 200: Division durch null.'],
    [205, 'Laufzeitfehler 205: Überlauf, ein Ergebnis war zu groß für den Zahltyp Real6.'],
    [207, 'Laufzeitfehler 207: Wurzel aus einer negativen Zahl.'],
    [255, 'Abgebrochen mit der Abbruchtaste (Strg+# oder Strg+\\) oder dem Knopf „Abbrechen“.'],
    [2, 'Laufzeitfehler 2.'],
    [null, ''],
  ];
  for (const [code, text] of cases) assert.equal(endReason(code), text, String(code));
});
