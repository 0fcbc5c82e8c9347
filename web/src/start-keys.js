// An address may carry the first input of a program, so that another page (the charts) can link
// to a calculation: #trapezoid_sums?n=100 types 100 and Enter, #exp_series?variant=stable&x=-49.5
// types S, -49.5 and Enter. Only these forms count; anything else types nothing.
import { keysForText } from './key-map.js';

const count = /^-?\d{1,5}$/;
const argument = /^(?=.{1,8}$)-?\d+(\.\d+)?$/;
// The variants of exp_series by their name in an address, and the menu key that picks each.
const variantKeys = { stable: 'S', unstable: 'I' };

// The program's name and the keys to type at its start, from the part of the address after #.
export function startOfAddress(hash) {
  const [name, query = ''] = hash.split('?', 2);
  const parameters = new URLSearchParams(query);
  let text = '';
  if (name === 'exp_series') {
    const variant = parameters.get('variant');
    if (Object.hasOwn(variantKeys, variant ?? '')) {
      text = variantKeys[variant];
      const x = parameters.get('x');
      if (x !== null && argument.test(x)) text += `${x}\n`;
    }
  } else {
    const n = parameters.get('n');
    if (n !== null && count.test(n)) text = `${n}\n`;
  }
  return { name, keys: keysForText(text) };
}
