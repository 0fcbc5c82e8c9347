// The chart data as the page uses it: the two CSV texts of the chart module (the same as
// numdemo_charts writes) read into rows, and the curves of the three charts.

export const rules = [
  { name: 'trapezoid', title: 'Trapez', program: 'trapezoid_sums', colour: '#0072B2' },
  { name: 'simpson', title: 'Simpson', program: 'simpson_sums', colour: '#D55E00' },
  { name: 'maclaurin', title: 'MacLaurin', program: 'maclaurin_sums', colour: '#009E73' },
  { name: 'rectangle', title: 'Rechteck', program: 'rectangle_sums', colour: '#CC79A7' },
];

// The variants of exp_series, by the names an address gives them (src/start-keys.js turns a
// name into the menu key that picks the variant).
export const methods = [
  { name: 'stable', title: 'stabil', colour: '#0072B2' },
  { name: 'unstable', title: 'unstabil', colour: '#D55E00' },
];

export const numberTypes = [
  { name: 'real6', title: 'Real6' },
  { name: 'double', title: 'double' },
];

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

// A value for a logarithmic axis: a positive number, or null where there is none to draw.
const onLogAxis = (text) => {
  const value = Number(text);
  return Number.isFinite(value) && value > 0 ? value : null;
};

// For each group (a rule or a method) a Real6 and a double curve: the group's rows lined up on
// the x keys, with the error column of each number type on the logarithmic axis. rows[i] of a
// curve is the CSV row behind point i.
function curvesByGroup(rows, xKeys, xKeyOf, groups, groupField, errorColumns) {
  const curves = [];
  for (const group of groups) {
    const mine = rows.filter((row) => row[groupField] === group.name);
    const byX = new Map(mine.map((row) => [xKeyOf(row), row]));
    const groupRows = xKeys.map((x) => byX.get(x));
    for (const type of numberTypes) {
      const column = errorColumns[type.name];
      curves.push({
        label: `${group.title} (${type.title})`,
        group: group.name,
        type: type.name,
        colour: group.colour,
        values: groupRows.map((row) => (row ? onLogAxis(row[column]) : null)),
        rows: groupRows,
      });
    }
  }
  return curves;
}

// One quadrature chart (integrand f or g): x is n, and for each rule a Real6 curve and a double
// curve of the error.
export function quadratureCurves(rows, integrand) {
  const mine = rows.filter((row) => row.integrand === integrand);
  const counts = [...new Set(mine.map((row) => Number(row.n)))];
  const curves = curvesByGroup(mine, counts, (row) => Number(row.n), rules, 'rule', {
    real6: 'real6_error',
    double: 'double_error',
  });
  return { x: counts, curves };
}

// The series chart: x is the argument, and for each method a Real6 and a double curve of the
// relative error in per cent. An error of 0 has no place on the logarithmic axis.
export function seriesCurves(rows) {
  const xs = [...new Set(rows.map((row) => row.x))];
  const curves = curvesByGroup(rows, xs, (row) => row.x, methods, 'method', {
    real6: 'real6_rel_error_percent',
    double: 'double_rel_error_percent',
  });
  return { x: xs.map(Number), texts: xs, curves };
}

// Where a click on a point leads: the program's page with the input typed in.
export function quadratureStart(rule, n) {
  const program = rules.find((r) => r.name === rule).program;
  return `index.html#${program}?n=${encodeURIComponent(n)}`;
}

export function seriesStart(method, x) {
  return `index.html#exp_series?variant=${method}&x=${encodeURIComponent(x)}`;
}
