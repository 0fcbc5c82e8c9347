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

// The address of the calculation on the screen, for a link to it: the program and the entry
// that has just been closed with Enter, as the screen shows it (the word before the cursor);
// for exp_series also its variant, from the table's title or, once that has scrolled away, from
// the previous address. `previous` is returned when the entry is none an address can carry.
export function entryAddress(name, rows, cursor, previous = name) {
  const entry = /(\S+)$/.exec((rows[cursor.y - 1] ?? '').slice(0, cursor.x - 1))?.[1] ?? '';
  if (name !== 'exp_series') return count.test(entry) ? `${name}?n=${entry}` : previous;
  const title = rows[0] ?? '';
  const variant = /unstabile Version/.test(title)
    ? 'unstable'
    : /stabile Version/.test(title)
      ? 'stable'
      : new URLSearchParams(previous.split('?')[1] ?? '').get('variant');
  if (!Object.hasOwn(variantKeys, variant ?? '') || !argument.test(entry)) return previous;
  return `${name}?variant=${variant}&x=${entry}`;
}
