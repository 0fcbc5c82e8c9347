// Code page 437 bytes to screen text and typed characters back to bytes, both from the glyph
// table that the build generates from the library's own C++ table.
import { glyphs, lookAlikes } from 'numdemo-generated/tables.mjs';

// One string per byte. Byte 0 is a blank on the screen, as the terminal shows it.
export const glyphText = glyphs.map((codePoint, byte) =>
  byte === 0 ? ' ' : String.fromCodePoint(codePoint),
);

const byteForCodePoint = new Map();
for (let byte = 255; byte >= 1; byte--) {
  // Printable ASCII is itself; the control pictures and the upper half map back to their byte.
  // Code 0 shares the blank with the space and is never typed as a character.
  byteForCodePoint.set(glyphs[byte], byte);
}
for (const [codePoint, byte] of Object.entries(lookAlikes ?? {})) {
  if (!byteForCodePoint.has(Number(codePoint))) byteForCodePoint.set(Number(codePoint), byte);
}

// The code page 437 byte of a typed character, or undefined when the code page has none.
// ASCII control codes and DEL are no characters here, as in the terminal's decoder.
export function codePage437Byte(codePoint) {
  if (codePoint < 0x20 || codePoint === 0x7f) return undefined;
  if (codePoint < 0x7f) return codePoint;
  return byteForCodePoint.get(codePoint);
}
