// Numbers as the pages' own texts write them, on every page alike: the decimal point (as the
// programs print their numbers and as their fields read them), the minus sign "−", and powers of
// ten as "·10⁻⁹". The programs' own texts (format_scientific, format_fixed) are shown as they
// print and never go through here.

const superscripts = { '-': '⁻', 0: '⁰', 1: '¹', 2: '²', 3: '³', 4: '⁴', 5: '⁵', 6: '⁶', 7: '⁷', 8: '⁸', 9: '⁹' };

// k as superscript digits, "⁻¹²" for -12.
export const superscript = (k) => [...String(k)].map((c) => superscripts[c]).join('');

const signed = (value, text) => (value < 0 || Object.is(value, -0) ? `−${text}` : text);

// 10^k as "10⁻¹²"; 10^0 as "1" and 10^1 as "10".
export function powerOfTen(exponent) {
  if (exponent === 0) return '1';
  if (exponent === 1) return '10';
  return `10${superscript(exponent)}`;
}

// v with a fixed number of decimals: "−0.34".
export function decimalText(value, decimals) {
  return signed(value, Math.abs(value).toFixed(decimals));
}

// v with `significant` digits as "m.mm·10ᵏ", or without the power where k is 0, 1 or 2:
// "2.06·10⁻⁹", "−4.20·10⁻⁵", "3.14", "−50.6". The exponent is the one of the rounded mantissa,
// so 9.996e-6 with three digits is "1.00·10⁻⁵", never "10.0·10⁻⁶".
export function scientificText(value, significant = 3) {
  if (value === 0) return '0';
  if (!Number.isFinite(value)) return Number.isNaN(value) ? '–' : signed(value, '∞');
  const [mantissa, exponentText] = Math.abs(value).toExponential(significant - 1).split('e');
  const exponent = Number(exponentText);
  if (exponent === 1 || exponent === 2) {
    return signed(value, Number(`${mantissa}e${exponent}`).toFixed(Math.max(0, significant - 1 - exponent)));
  }
  return signed(value, exponent === 0 ? mantissa : `${mantissa}·${powerOfTen(exponent)}`);
}

// A signed value with its sign always written: "+1.73", "−50.6", "0".
export function signedScientificText(value, significant = 3) {
  const text = scientificText(value, significant);
  return value > 0 ? `+${text}` : text;
}

// A count with its noun in the right number: "1 Glied", "24 Glieder".
export function countText(count, singular, plural) {
  return `${count} ${count === 1 ? singular : plural}`;
}
