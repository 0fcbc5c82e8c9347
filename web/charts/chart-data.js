// The chart data as the page uses it: the four CSV texts of the chart module (the same as
// numdemo_charts writes) read into rows, the curves of the five charts, and the figures of
// their notes, each read from the rows as charts/draw_charts.gnuplot reads them.
import ruleList from 'numdemo-generated/rules.json';

// Okabe-Ito colours, distinct for colour-blind readers too, and the marker shapes, given to the
// rules in turn as the drawing script gives them.
const ruleColours = ['#0072B2', '#D55E00', '#009E73', '#CC79A7', '#E69F00', '#56B4E9'];
const ruleMarkers = ['circle', 'square', 'triangle', 'diamond'];
if (ruleList.length > ruleColours.length) {
  throw new Error(`${ruleList.length} rules, but colours for ${ruleColours.length}`);
}

// Each rule of the programs' list (the build's generated/rules.json) with its program, its
// title in the legends, its colour and marker shape, and the order of its error in n for f (the
// root's steep fall at x = 1 slows every rule down) and for g.
export const rules = ruleList.map(({ name, program, chart_title: title, order }, i) => ({
  name,
  title,
  program,
  colour: ruleColours[i],
  marker: ruleMarkers[i % ruleMarkers.length],
  order,
}));

// The variants of exp_series, by the names an address gives them (src/start-keys.js turns a
// name into the menu key that picks the variant).
export const methods = [
  { name: 'stable', title: 'stabil (halbieren und quadrieren)', short: 'stabil', colour: '#0072B2', marker: 'circle' },
  { name: 'unstable', title: 'unstabil (direkte Summe)', short: 'unstabil', colour: '#D55E00', marker: 'square' },
];

export const numberTypes = [
  { name: 'real6', title: 'Real6' },
  { name: 'double', title: 'double' },
];

// The decimal digits of each type: its significant bits times log10(2).
export const typeDigits = { real6: 40 * Math.log10(2), double: 53 * Math.log10(2) };

// Comma-separated text with one header row: an array of objects keyed by the header's names.
export function parseCsv(text) {
  const lines = text.split('\n').filter((line) => line !== '');
  const names = lines[0].split(',');
  return lines.slice(1).map((line) => {
    const fields = line.split(',');
    if (fields.length !== names.length) throw new Error(`not ${names.length} fields: ${line}`);
    return Object.fromEntries(names.map((name, i) => [name, fields[i]]));
  });
}

// A Real6 from its twelve hex digits (the exponent byte, then the mantissa's five bytes from
// the lowest, the sign in the top bit of the last): its value, exact as a double.
export function real6Value(hex) {
  const byte = (i) => parseInt(hex.slice(2 * i, 2 * i + 2), 16);
  if (byte(0) === 0) return 0;
  let mantissa = byte(5) | 128;
  for (let i = 4; i >= 1; i--) mantissa = mantissa * 256 + byte(i);
  const magnitude = mantissa * 2 ** (byte(0) - 168);
  return byte(5) & 128 ? -magnitude : magnitude;
}

// --- the quadrature charts ---

// The rule's law C·n^-p for an integrand: C from the double error at n = 64, far from both ends.
export function ruleLaw(rows, rule, integrand) {
  const order = rules.find((r) => r.name === rule).order[integrand];
  const at64 = rows.find((row) => row.rule === rule && row.integrand === integrand && row.n === '64');
  const constant = Number(at64.double_error) * 64 ** order;
  return { order, constant, at: (n) => constant * n ** -order };
}

// Where rounding takes over in a rule for an integrand (crossover.csv), for each type: the n of
// the grid from which its rounding error stays above the method error (null where it never
// does) and the n where the method error's law meets the median rounding error.
export function crossoverOf(crossoverRows, rule, integrand) {
  const result = {};
  for (const type of numberTypes) {
    const row = crossoverRows.find((r) => r.rule === rule && r.integrand === integrand && r.type === type.name);
    result[type.name] = { measured: row.measured_n === '' ? null : Number(row.measured_n), predicted: Number(row.predicted_n) };
  }
  return result;
}

// The largest |rounding error| / |method error| of a rule, integrand and type over the grid;
// of every rule where rule is null.
export function largestRatio(rows, rule, integrand, type) {
  let largest = 0;
  for (const row of rows) {
    if ((rule === null || row.rule === rule) && row.integrand === integrand) {
      largest = Math.max(largest, Math.abs(Number(row[`${type}_rounding_error`]) / Number(row.method_error)));
    }
  }
  return largest;
}

// A rule's error for an integrand split by its causes: x is n, the method error (the rule
// without rounding minus the integral) and each type's rounding error (its sum minus the rule
// without rounding), as magnitudes.
export function splitCurves(rows, rule, integrand) {
  const mine = rows.filter((row) => row.rule === rule && row.integrand === integrand);
  const { colour, marker } = rules.find((r) => r.name === rule);
  const magnitude = (column) => mine.map((row) => positive(String(Math.abs(Number(row[column])))));
  return {
    x: mine.map((row) => Number(row.n)),
    curves: [
      { label: 'Verfahrensfehler', group: rule, type: 'exact', colour: '#000000', marker: 'circle', values: magnitude('method_error'), rows: mine },
      ...numberTypes.map((type) => ({
        label: `Rundungsfehler in ${type.title}`,
        group: rule,
        type: type.name,
        colour,
        marker,
        values: magnitude(`${type.name}_rounding_error`),
        rows: mine,
      })),
    ],
  };
}

// The flat bottom of Simpson's Real6 curve for g: the distance of e to the nearest Real6 value,
// and how often a sum hits it.
export function simpsonFloor(rows) {
  const errors = rows.filter((row) => row.rule === 'simpson' && row.integrand === 'g').map((row) => Number(row.real6_error));
  const floor = Math.min(...errors);
  return { floor, hits: errors.filter((e) => e === floor).length };
}

// One quadrature chart (integrand f or g): x is n, and for each rule a Real6 and a double curve
// of the error. rows[i] of a curve is the CSV row behind point i.
export function quadratureCurves(rows, integrand) {
  const mine = rows.filter((row) => row.integrand === integrand);
  const counts = [...new Set(mine.map((row) => Number(row.n)))];
  const curves = [];
  for (const rule of rules) {
    const byN = new Map(mine.filter((row) => row.rule === rule.name).map((row) => [Number(row.n), row]));
    const ruleRows = counts.map((n) => byN.get(n));
    for (const type of numberTypes) {
      curves.push({
        label: `${rule.title} in ${type.title}`,
        group: rule.name,
        type: type.name,
        colour: rule.colour,
        marker: rule.marker,
        values: ruleRows.map((row) => positive(row?.[`${type.name}_error`])),
        rows: ruleRows,
      });
    }
  }
  return { x: counts, curves };
}

// A value for a logarithmic axis: a positive number, or null where there is none to draw.
function positive(text) {
  const value = Number(text);
  return text !== undefined && text !== '' && Number.isFinite(value) && value > 0 ? value : null;
}

// --- the series chart ---

// Each type's unit roundoff, half a unit in the last place of 1, in per cent: 2^-40 and 2^-53.
export const unitRoundoff = { real6: 100 * 2 ** -40, double: 100 * 2 ** -53 };

// The rows of each method, by the x of the grid in rising order.
function seriesByMethod(rows) {
  const xs = [...new Set(rows.map((row) => row.x))];
  const byMethod = (name) => {
    const byX = new Map(rows.filter((row) => row.method === name).map((row) => [row.x, row]));
    return xs.map((x) => byX.get(x));
  };
  return { xs, stable: byMethod('stable'), unstable: byMethod('unstable') };
}

// Whether the stable method's cut-off error differs visibly from the direct sum's: by more than
// a factor of 2 at some x.
export function stableCutoffApart(rows) {
  const { stable, unstable } = seriesByMethod(rows);
  return stable.some((row, i) => {
    const a = Number(row.real6_cutoff_rel_error_percent);
    const b = Number(unstable[i].real6_cutoff_rel_error_percent);
    return a > 0 && b > 0 && Math.abs(Math.log(a / b)) > Math.log(2);
  });
}

// The series chart: x is the argument; the cut-off error of the direct sum as a band (and the
// stable method's, with the term counts of each type, where it differs visibly), then for each
// method a Real6 and a double curve of the true relative error in per cent.
export function seriesCurves(rows) {
  const { xs, stable, unstable } = seriesByMethod(rows);
  const curves = [
    {
      label: 'Abbruchfehler der direkten Summe (exakt)',
      group: 'unstable',
      type: 'exact',
      colour: '#a8a8a8',
      band: true,
      column: 'real6_cutoff_rel_error_percent',
      values: unstable.map((row) => positive(row?.real6_cutoff_rel_error_percent)),
      rows: unstable,
    },
  ];
  if (stableCutoffApart(rows)) {
    for (const type of numberTypes) {
      const column = `${type.name}_cutoff_rel_error_percent`;
      curves.push({
        label: `Abbruchfehler stabil, Gliederzahl von ${type.title}`,
        group: 'stable',
        type: type.name,
        colour: '#9ecae1',
        band: true,
        width: type.name === 'real6' ? 7 : 3,
        column,
        values: stable.map((row) => positive(row?.[column])),
        rows: stable,
      });
    }
  }
  for (const method of methods) {
    const methodRows = method.name === 'stable' ? stable : unstable;
    for (const type of numberTypes) {
      const column = `${type.name}_true_rel_error_percent`;
      curves.push({
        label: `${method.title} in ${type.title}`,
        group: method.name,
        type: type.name,
        colour: method.colour,
        marker: method.marker,
        column,
        values: methodRows.map((row) => positive(row?.[column])),
        rows: methodRows,
      });
    }
  }
  return { x: xs.map(Number), texts: xs, curves };
}

// Where cancellation takes over in the direct sum, for each type: below the lowest x < 0 at
// which its true error is still less than twice its cut-off error, the true error is more than
// twice it everywhere.
export function cancellationTakesOver(seriesRows) {
  const result = {};
  for (const type of numberTypes) {
    let lowest = 0;
    for (const row of seriesRows) {
      const x = Number(row.x);
      if (row.method !== 'unstable' || x >= 0) continue;
      if (Number(row[`${type.name}_true_rel_error_percent`]) < 2 * Number(row[`${type.name}_cutoff_rel_error_percent`])) {
        lowest = Math.min(lowest, x);
      }
    }
    const x = lowest - 0.5;
    const row = seriesRows.find((r) => r.method === 'unstable' && Number(r.x) === x);
    result[type.name] = { x, error: Number(row[`${type.name}_true_rel_error_percent`]) };
  }
  return result;
}

// Where the direct sum becomes the more accurate of the two methods, for each type: the first
// x >= 0 at which its true error is below the stable one's, and at how many of the x from there
// to 80 it is.
export function directSumBetter(seriesRows) {
  const { xs, stable, unstable } = seriesByMethod(seriesRows);
  const result = {};
  for (const type of numberTypes) {
    const column = `${type.name}_true_rel_error_percent`;
    const better = (i) => Number(unstable[i][column]) < Number(stable[i][column]);
    const from = xs.findIndex((x, i) => Number(x) >= 0 && better(i));
    let count = 0;
    for (let i = from; i < xs.length; i++) count += better(i) ? 1 : 0;
    result[type.name] = { x: xs[from], count, of: xs.length - from };
  }
  return result;
}

// Every squaring doubles the stable method's error: the true errors of both methods at x = 80
// in Real6, in units of Real6's unit roundoff.
export function unitsAt80(seriesRows) {
  const at = (method) => seriesRows.find((row) => row.method === method && row.x === '80');
  const units = (row) => Number(row.real6_true_rel_error_percent) / unitRoundoff.real6;
  return { stable: units(at('stable')), direct: units(at('unstable')) };
}

// --- the cancellation chart ---

export function cancellationCurves(rows) {
  return {
    x: rows.map((row) => Number(row.x)),
    texts: rows.map((row) => row.x),
    curves: [
      {
        label: 'verlorene Ziffern (exakt gerechnet)',
        group: 'cancellation',
        type: 'exact',
        colour: '#000000',
        marker: 'circle',
        values: rows.map((row) => Number(row.digits_lost)),
        rows,
      },
    ],
  };
}

// Where the digits lost reach each type's decimal digits: between the last x at or above the
// level and the next, linearly.
export function lastDigitLost(rows) {
  const result = {};
  for (const type of numberTypes) {
    const level = typeDigits[type.name];
    let i = 0;
    while (i + 1 < rows.length && Number(rows[i + 1].digits_lost) >= level) i++;
    const d1 = Number(rows[i].digits_lost);
    const d2 = Number(rows[i + 1].digits_lost);
    result[type.name] = Number(rows[i].x) + (0.5 * (d1 - level)) / (d1 - d2);
  }
  return result;
}

// --- the terms of the direct sum at x = -20 ---

export const termsArgument = '-20';

export function termsCurves(rows) {
  const mine = rows.filter((row) => row.x === termsArgument);
  const real6Sum = (row) => (row.real6_sum_hex === '' ? null : Math.abs(real6Value(row.real6_sum_hex)));
  const doubleSum = (row) => (row.double_sum === '' ? null : Math.abs(Number(row.double_sum)));
  return {
    x: mine.map((row) => Number(row.k)),
    curves: [
      { label: '|tₖ|, exakt', group: 'terms', type: 'exact', colour: '#000000', marker: 'circle', values: mine.map((row) => Math.abs(Number(row.term_exact))), rows: mine },
      { label: '|Sₖ| ohne Rundung (exakt)', group: 'terms', type: 'exact', colour: '#009E73', marker: 'diamond', values: mine.map((row) => Math.abs(Number(row.exact_sum))), rows: mine },
      { label: '|Sₖ| (Teilsumme) in Real6', group: 'terms', type: 'real6', colour: '#D55E00', marker: 'square', values: mine.map(real6Sum), rows: mine },
      { label: '|Sₖ| (Teilsumme) in double', group: 'terms', type: 'double', colour: '#0072B2', marker: 'square', values: mine.map(doubleSum), rows: mine },
    ],
  };
}

// The largest partial sum at x = -20 and one unit in its last place in each type: 2^(E - 39)
// for Real6's 40 significant bits, 2^(E - 52) for double's 53, with 2^E <= the sum < 2^(E+1);
// the sums it ends with, and the one without rounding: each type's deviation from e^-20 is the
// cut-off error (that sum - e^-20) plus its rounding error (its sum - that sum). e^-20 from
// cancellation.csv.
export function termsLevels(rows, cancellationRows) {
  const mine = rows.filter((row) => row.x === termsArgument);
  const largest = Math.max(...mine.map((row) => Math.abs(Number(row.double_sum))));
  const exponent = Math.floor(Math.log2(largest));
  const last = mine[mine.length - 1];
  const exp = Number(cancellationRows.find((row) => row.x === termsArgument).exp_x);
  const exact = Number(last.exact_sum);
  const lastReal6 = real6Value(last.real6_sum_hex);
  const lastDouble = Number(last.double_sum);
  return {
    largest,
    real6Unit: 2 ** (exponent - 39),
    doubleUnit: 2 ** (exponent - 52),
    exp,
    lastK: Number(last.k),
    lastReal6,
    lastDouble,
    lastExact: exact,
    cutoff: exact - exp,
    real6Rounding: lastReal6 - exact,
    doubleRounding: lastDouble - exact,
  };
}

// Where a click on a point leads: the program's page with the input typed in.
export function quadratureStart(rule, n) {
  const program = rules.find((r) => r.name === rule).program;
  return `index.html#${program}?n=${encodeURIComponent(n)}`;
}

export function seriesStart(method, x) {
  return `index.html#exp_series?variant=${method}&x=${encodeURIComponent(x)}`;
}
