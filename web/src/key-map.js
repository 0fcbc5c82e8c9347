// Keyboard events to the key events the programs read: character | (PC scan code << 8), as the
// terminal platform's decoder produces them.
import { characterKeys, specialKeys } from 'numdemo-generated/tables.mjs';
import { codePage437Byte } from './code-page-437.js';

const withScan = (character, scanCode) => character | (scanCode << 8);

// Keys with a character of their own carry the PC keyboard's scan code, as the terminal
// platform's decoder gives them: Enter, Backspace and Escape from its table, the space as its
// decoder writes it.
const [enter, backspace, escape] = ['Enter', 'Backspace', 'Escape'].map((name) =>
  withScan(...characterKeys[name]),
);
const space = withScan(32, 57);

// F5, F11 and F12 stay the browser's (reload, full screen at the projector, the developer
// tools); no program reads them.
const browserKeys = new Set(['F5', 'F11', 'F12']);

// Control keys the line editor uses: Ctrl-A erases the entry, Ctrl-D and Ctrl-F recall, Ctrl-S
// erases one character. Every other Ctrl combination stays the browser's (copy, paste, print,
// reload, new tab, ...).
const controlLetters = new Set(['a', 'd', 'f', 's']);

// What a keydown means for the program:
//   { key: number }   a key event to queue (the page then prevents the browser's default)
//   { break: true }   the break key: Ctrl with a key that gives "\" (whatever else is held, so
//                     that Strg+AltGr+ß on a German keyboard breaks), Ctrl-# (the same key's
//                     place on German keyboards) or Ctrl-Break where the keyboard has it
//   { ignore: true }  a character the code page lacks: swallowed, as the terminal drops it
//   null              not the program's: the browser (or the input event) handles it
export function keyForKeydown(event) {
  const { key, code, ctrlKey, altKey, metaKey } = event;
  if (event.isComposing || key === 'Process' || key === 'Unidentified' || key === 'Dead') {
    return null;
  }
  if (metaKey) return null;
  if (ctrlKey && (key === '\\' || key === 'Cancel' || key === 'Pause')) return { break: true };
  // AltGr arrives as Ctrl+Alt on some systems: the character it produces is what counts.
  const altGraph = (ctrlKey && altKey) || event.altGraph === true;
  if (ctrlKey && !altGraph) {
    if (key === '#' || code === 'Backslash') return { break: true };
    const letter = key.length === 1 ? key.toLowerCase() : '';
    if (controlLetters.has(letter)) return { key: letter.charCodeAt(0) - 96 };
    return null;
  }
  if (altKey && !altGraph) return null;

  switch (key) {
    case 'Enter':
      return { key: enter };
    case 'Backspace':
      return { key: backspace };
    case 'Escape':
      return { key: escape };
  }
  if (Object.hasOwn(specialKeys, key) && !browserKeys.has(key)) {
    return { key: withScan(0, specialKeys[key]) };
  }
  return characterKey(key);
}

// A printable key: one character (one code point) as its code page 437 byte.
function characterKey(key) {
  const codePoint = key.codePointAt(0);
  if (codePoint === undefined || String.fromCodePoint(codePoint) !== key) return null;
  if (codePoint === 0x20) return { key: space };
  const byte = codePage437Byte(codePoint);
  return byte === undefined ? { ignore: true } : { key: byte };
}

// The key events for text that arrived through an input event (an on-screen keyboard, an
// input method, a paste): line ends are Enter, characters the code page lacks are dropped.
export function keysForText(text) {
  const keys = [];
  for (const character of text.replace(/\r\n?/g, '\n')) {
    if (character === '\n') {
      keys.push(enter);
    } else if (character === ' ') {
      keys.push(space);
    } else {
      const byte = codePage437Byte(character.codePointAt(0));
      if (byte !== undefined) keys.push(byte);
    }
  }
  return keys;
}

// What changed between two values of the input field, as key events: one Backspace for each
// character removed at the end, then the characters added. On-screen keyboards and input
// methods edit the field instead of sending keydown events with a usable key.
export function keysForEdit(before, after) {
  const old = [...before];
  const now = [...after];
  let common = 0;
  while (common < old.length && common < now.length && old[common] === now[common]) common++;
  const keys = [];
  for (let i = common; i < old.length; i++) keys.push(backspace);
  return keys.concat(keysForText(now.slice(common).join('')));
}

export const keyCodes = { enter, backspace, escape, space };
