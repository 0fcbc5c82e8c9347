// What a worksheet is made for: the program, its variant and up to ten inputs, read from the
// page's address (the pairs werkstatt-page.js reads) or drawn from a seed. The numbers
// themselves are checked by the program's own rules in the Werkstatt module; here only the
// shape of the choice is.
//
//   programm=trapezoid_sums&n=10,100,1000           any program of the rule list, up to ten n
//   programm=exp_series&variante=instabil&x=-20,1   stabil or instabil, up to ten x
//   ...&zufall=17                                   the inputs drawn from the seed 17 instead
import rules from 'numdemo-generated/rules.json';

export const names = ['programm', 'variante', 'n', 'x', 'zufall'];
export const mostInputs = 10;
export const drawnInputs = 5;
export const variants = ['instabil', 'stabil'];
export const seriesProgram = 'exp_series';

// The programs a worksheet is made for: exp_series and the integration programs of the rules.
export const worksheetPrograms = [seriesProgram, ...rules.map((rule) => rule.program)];

// The name of the inputs a program reads: x for exp_series, n for the others.
export const inputName = (program) => (program === seriesProgram ? 'x' : 'n');

const germanList = (words) => `${words.slice(0, -1).join(', ')} oder ${words.at(-1)}`;

// The choice an address names, or { refused } with a German sentence. An empty address is the
// example the page opens with.
export function readChoice(values) {
  if (Object.keys(values).length === 0) return { choice: exampleChoice };
  const program = values.programm;
  if (program === undefined) return { refused: 'Die Adresse nennt kein Programm, etwa programm=trapezoid_sums.' };
  if (!worksheetPrograms.includes(program)) {
    return { refused: `Arbeitsblätter gibt es für ${germanList(worksheetPrograms)}, nicht für „${program}“.` };
  }
  const own = inputName(program);
  const other = own === 'x' ? 'n' : 'x';
  if (values[other] !== undefined) return { refused: `${program} liest ${own}, nicht ${other}.` };
  let variant = null;
  if (program === seriesProgram) {
    variant = values.variante;
    if (variant === undefined) return { refused: 'Für exp_series nennt die Adresse die Variante: variante=stabil oder variante=instabil.' };
    if (!variants.includes(variant)) return { refused: `Die Variante heißt stabil oder instabil, nicht „${variant}“.` };
  } else if (values.variante !== undefined) {
    return { refused: `${program} hat keine Variante; nur exp_series rechnet stabil oder instabil.` };
  }
  if (values.zufall !== undefined) {
    if (values[own] !== undefined) return { refused: `Mit zufall zieht die Seite die ${own} selbst; die Adresse nennt dann kein ${own}.` };
    if (!/^[1-9][0-9]{0,8}$/.test(values.zufall)) {
      return { refused: `zufall ist eine ganze Zahl von 1 bis 999999999, nicht „${values.zufall}“.` };
    }
    return { choice: { program, variant, seed: values.zufall, inputs: drawInputs(program, variant, values.zufall) } };
  }
  if (values[own] === undefined) return { refused: `Die Adresse nennt kein ${own}: ${own}=… mit bis zu zehn Werten, oder zufall=….` };
  const inputs = values[own].split(',');
  if (inputs.some((input) => input === '')) return { refused: `Die Liste der ${own} hat eine leere Stelle: „${values[own]}“.` };
  if (inputs.length > mostInputs) {
    return { refused: `Höchstens zehn ${own} passen auf ein Blatt; die Adresse nennt ${inputs.length}.` };
  }
  return { choice: { program, variant, seed: null, inputs } };
}

// The address's pairs for a choice: the seed in place of the inputs it draws.
export function choiceValues({ program, variant, seed, inputs }) {
  return {
    programm: program,
    ...(variant ? { variante: variant } : {}),
    ...(seed ? { zufall: seed } : { [inputName(program)]: inputs.join(',') }),
  };
}

export const exampleChoice = { program: 'trapezoid_sums', variant: null, seed: null, inputs: ['10', '100', '1000'] };

// A stream of numbers in [0, 1) from a seed text: the same seed gives the same stream in every
// browser (32-bit integer steps only, mulberry32 after an FNV-1a hash of the text).
function seededStream(seed) {
  let state = 0x811c9dc5;
  for (const c of seed) state = Math.imul(state ^ c.charCodeAt(0), 0x01000193) >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const whole = (next, low, high) => low + Math.floor(next() * (high - low + 1));

// One input from each band, in order, so that every sheet spans what the program shows. For the
// integration programs a decade each, from a few intervals to the largest n, where the rounding
// of Simpson's g takes over; even n for the rules that sum pairs. For exp_series x in steps of
// 0.5, from cancellation at −50 to the largest x: the unstable sum's bands where cancellation
// and where the stop rule decide, the stable one's counts of halvings.
const countBands = [
  [2, 9],
  [10, 99],
  [100, 999],
  [1000, 9999],
  [10000, 32767],
];
const argumentBands = {
  instabil: [
    [-50, -30],
    [-29, -16],
    [-15, -5],
    [-4, 4],
    [5, 80],
  ],
  stabil: [
    [-50, -17],
    [-16, -3],
    [-2, 2],
    [3, 20],
    [21, 80],
  ],
};
// The rules whose odd n has a note of its own sum pairs of intervals: they get even n.
const pairedRules = new Set(rules.filter((rule) => rule.odd_count_note).map((rule) => rule.program));

export function drawInputs(program, variant, seed) {
  const next = seededStream(seed);
  if (program === seriesProgram) {
    return argumentBands[variant].map(([low, high]) => String(whole(next, 2 * low, 2 * high) / 2));
  }
  const step = pairedRules.has(program) ? 2 : 1;
  return countBands.map(([low, high]) => String(step * whole(next, Math.ceil(low / step), Math.floor(high / step))));
}
