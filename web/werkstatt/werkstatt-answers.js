// The shape of every answer of the Werkstatt's module (werkstatt/page/page_answers.hpp), as the
// pages read it after werkstatt-module.js has turned each double back into a number: the one
// description of that contract, which the browser tests hold every answer to.
//
// A shape is one of
//   'string' 'number' 'integer' 'boolean'   a value of that kind ('number': a double)
//   'hex'                                    a Real6 as its twelve hex digits in storage order
//   { nullable: shape }                      the shape, or null
//   { oneOf: [shape, ...] }                  any one of them
//   { listOf: shape }                        an array of values of the shape
//   { field: shape, 'field?': shape, ... }   an object with exactly these fields; a name ending
//                                            in ? is a field that may be missing
const nullable = (shape) => ({ nullable: shape });
const oneOf = (...shapes) => ({ oneOf: shapes });
const listOf = (shape) => ({ listOf: shape });

// Every input may be refused, with a German sentence that says why.
export const refusal = { ok: 'boolean', message: 'string' };

// zahl.html: a Real6 taken apart (werkstatt_number, werkstatt_flip).
const number = {
  ok: 'boolean',
  hex: 'hex',
  bytes: listOf('string'), // the six bytes, two hex digits each
  sign: 'integer', // the sign bit, 0 or 1
  exponent: 'integer', // the exponent byte
  zero: 'boolean',
  unbiased: nullable('integer'), // the exponent less the bias; null for zero
  hidden: 'integer', // the hidden bit: 1, or 0 for zero
  fraction: 'string', // the 39 stored bits, the highest first
  exact: 'string', // the exact value in positional notation
  prev: nullable('hex'), // the neighbours below and above, null where there is none
  next: nullable('hex'),
  prev_exact: nullable('string'),
  next_exact: nullable('string'),
  ulp: 'string', // the exact weight of the lowest mantissa bit
  ulp_power: 'integer', // its power of two
  relative_spacing: nullable('string'), // ulp / |value|; null for zero
  scientific: 'string', // format_scientific(v, 14)
  fixed: 'string', // format_fixed(v, 9)
  // For a typed decimal: the rounding of the input in Real6 and in double; null for hex digits.
  input: nullable({
    text: 'string',
    real6_ulps: 'number',
    real6_ulps_text: 'string',
    nearest_hex: 'hex', // the Real6 nearest the typed value, by the type's rounding
    nearest_exact: 'string',
    is_nearest: 'boolean', // whether parse_real gave it
    underflow: 'boolean', // a non-zero value read as zero
    absolute_error: 'number', // Real6 - the typed value
    double: 'number',
    double_exact: 'string',
    double_ulps: 'number',
    double_ulps_text: 'string',
  }),
};

// zahl.html: one operation checked (werkstatt_arithmetic).
const arithmetic = {
  ok: 'boolean',
  op: 'string', // add sub mul div sqrt exp
  caption: 'string',
  a: 'hex',
  b: nullable('hex'), // null for the operations of one operand
  real6: nullable('hex'), // null where Real6 stops with a run-time error
  // Real6, exakt and double: the result's text and its error in units of Real6's last place.
  rows: listOf({ name: 'string', text: 'string', ulps_text: 'string', ulps: nullable('number') }),
};

const errorSplit = {
  total: 'number',
  cutoff: 'number',
  rounding: 'number',
  without_rounding: 'number',
  cause: 'string', // cutoff or rounding
  cancellation: 'boolean',
};

// reihe.html: one evaluation of exp_series step by step (werkstatt_series).
const series = {
  ok: 'boolean',
  variant: 'string', // stable, unstable
  x: 'hex',
  x_input: 'string', // as typed
  x_text: 'string', // the exact value of x
  halvings: listOf({ i: 'integer', hex: 'hex', text: 'string' }),
  // Each pass of the summing loop: the Real6 term and sum (null past the end of Real6's loop),
  // their values, and the double ones (missing past the end of double's).
  steps: listOf({
    k: 'integer',
    term: nullable('hex'),
    sum: nullable('hex'),
    'term_value?': 'number',
    'sum_value?': 'number',
    'dterm?': 'number',
    'dsum?': 'number',
  }),
  squarings: listOf({
    i: 'integer',
    hex: 'hex',
    text: 'string',
    rel_error_text: 'string',
    'double_text?': 'string',
    'double_rel_error_text?': 'string',
  }),
  result: 'hex',
  count: 'integer', // the term count the table shows
  digits_lost: 'number', // log10(max |t_k| / e^x)
  largest_k: 'integer',
  table: { value: 'string', exact: 'string', error: 'string' }, // the program's table row
  x_real6_text: 'string',
  true_text: 'string',
  real6_rel_error_text: 'string',
  double_text: 'string',
  double_count: 'integer',
  last_term_text: 'string',
  digits: { real6: 'number', double: 'number' }, // each format's decimal digits
  // Each format's error against e^x, relative and signed, split into the cut-off (the method
  // without rounding, with that format's term count: without_rounding) and the rounding, the
  // part that rules, and whether the direct sum's rounding is cancellation.
  errors: {
    real6: errorSplit,
    double: errorSplit,
  },
  chart: {
    sum_level: 'number',
    sum_level_text: 'string',
    real6_level: 'number',
    double_level: 'number',
    cutoff_level: nullable('number'), // log10 |S_n| of the direct sum without rounding, where it is off e^x
  },
};

// reihe.html: rows of the last evaluation completed (werkstatt_series_rows); the correct digits
// of each format's partial sum are a count or "exakt", missing past the end of its loop.
const seriesRows = {
  ok: 'boolean',
  rows: listOf({
    k: 'integer',
    exact_text: 'string',
    'sum_good?': oneOf('integer', 'string'),
    'dsum_good?': oneOf('integer', 'string'),
  }),
};

// quadratur.html: one calculation of an integration program (werkstatt_quadrature).
const quadrature = {
  ok: 'boolean',
  rule: 'string', // a rule's name of the build's generated/rules.json
  f: 'string', // f or g
  program: 'string',
  title: 'string',
  n: 'integer',
  input_note: 'string', // what the program does with the typed text beyond reading a plain number
  real6: 'hex', // the program's sum
  double: 'number', // the same steps in double
  real6_text: 'string', // its value, 13 digits
  error: 'number', // real6 - the integral
  method_error: 'number', // the rule without rounding - the integral
  rounding_error: 'number', // real6 - the rule without rounding
  double_error: 'number',
  double_rounding_error: 'number',
  integral_text: 'string',
  program_text: 'string', // what the program's screen shows: its label and the sum
  figure: {
    drawn: 'boolean', // whether the pieces are drawn (1 <= n <= 64)
    pieces: listOf({ kind: 'string', points: listOf('number') }), // closed polygons x0, y0, x1, ...
    point_x: listOf('number'), // the points the rule sums
    point_y: listOf('number'),
    'curve_x?': listOf('number'), // the integrand, when asked for
    'curve_y?': listOf('number'),
  },
};

// quadratur.html: the rule's errors on the charts' grid of n, a part at a time
// (werkstatt_quadrature_grid): rows [n, method error, Real6's rounding error, double's] from the
// row asked for, and where rounding takes over in each type once the grid is whole (null where
// it does not).
const quadratureGrid = {
  ok: 'boolean',
  rule: 'string',
  f: 'string',
  size: 'integer', // the n of the grid
  rows: listOf(listOf('number')),
  crossover: nullable({ real6: nullable('integer'), double: nullable('integer') }),
};

// The module's functions and the shape of an answer that is not a refusal.
export const answerShapes = {
  werkstatt_number: number,
  werkstatt_flip: number,
  werkstatt_arithmetic: arithmetic,
  werkstatt_series: series,
  werkstatt_series_rows: seriesRows,
  werkstatt_quadrature: quadrature,
  werkstatt_quadrature_grid: quadratureGrid,
};

// Where a value departs from a shape, each as "where: what"; none for a value of the shape.
export function shapeProblems(shape, value, where = 'answer') {
  const kinds = {
    string: () => typeof value === 'string',
    number: () => typeof value === 'number',
    integer: () => Number.isInteger(value),
    boolean: () => typeof value === 'boolean',
    hex: () => typeof value === 'string' && /^[0-9A-F]{12}$/.test(value),
  };
  if (typeof shape === 'string') return kinds[shape]() ? [] : [`${where}: not ${shape}: ${JSON.stringify(value)}`];
  if ('nullable' in shape) return value === null ? [] : shapeProblems(shape.nullable, value, where);
  if ('oneOf' in shape) {
    return shape.oneOf.some((one) => shapeProblems(one, value, where).length === 0) ? [] : [`${where}: none of its shapes: ${JSON.stringify(value)}`];
  }
  if ('listOf' in shape) {
    if (!Array.isArray(value)) return [`${where}: not a list`];
    return value.flatMap((item, i) => shapeProblems(shape.listOf, item, `${where}[${i}]`));
  }
  if (value === null || typeof value !== 'object' || Array.isArray(value)) return [`${where}: not an object`];
  const problems = [];
  const fields = new Set();
  for (const [key, field] of Object.entries(shape)) {
    const name = key.replace(/\?$/, '');
    fields.add(name);
    if (!(name in value)) {
      if (!key.endsWith('?')) problems.push(`${where}.${name}: missing`);
      continue;
    }
    problems.push(...shapeProblems(field, value[name], `${where}.${name}`));
  }
  for (const name of Object.keys(value)) {
    if (!fields.has(name)) problems.push(`${where}.${name}: not described`);
  }
  return problems;
}

// The problems of one answer of the function `name`: a refusal, or the answer's own shape.
export function answerProblems(name, answer) {
  const shape = answer?.ok === false ? refusal : answerShapes[name];
  if (!shape) return [`${name}: no shape described`];
  return shapeProblems(shape, answer, name);
}
