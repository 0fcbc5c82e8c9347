// The sections of a WebAssembly module, read from its bytes: for the checks of the web build and
// for scripts/web-place, which needs where the code section's contents start (DWARF counts code
// addresses from there, the place of a run-time error from the start of the file).
//
//   node web/tools/wasm-sections.mjs code-start FILE.wasm    prints that offset in decimal
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const codeSectionId = 10;

// [{ id, name, start, size }]: start is the offset of the section's contents in the file; name
// is a custom section's (id 0) name, else null.
export function wasmSections(bytes) {
  const leb = (at) => {
    let value = 0;
    for (let shift = 0; ; shift += 7) {
      if (at >= bytes.length) throw new Error('a WebAssembly module cut short');
      const byte = bytes[at++];
      value += (byte & 0x7f) * 2 ** shift;
      if (byte < 0x80) return [value, at];
    }
  };
  if (bytes.length < 8 || bytes[0] !== 0 || bytes[1] !== 0x61 || bytes[2] !== 0x73 || bytes[3] !== 0x6d) {
    throw new Error('not a WebAssembly module');
  }
  const found = [];
  for (let at = 8; at < bytes.length; ) {
    const id = bytes[at];
    const [size, start] = leb(at + 1);
    if (start + size > bytes.length) throw new Error('a WebAssembly module cut short');
    let name = null;
    if (id === 0) {
      const [length, nameStart] = leb(start);
      name = Buffer.from(bytes.subarray(nameStart, nameStart + length)).toString();
    }
    found.push({ id, name, start, size });
    at = start + size;
  }
  return found;
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [what, file] = process.argv.slice(2);
  if (what !== 'code-start' || !file) {
    console.error('usage: node web/tools/wasm-sections.mjs code-start FILE.wasm');
    process.exit(2);
  }
  try {
    const code = wasmSections(readFileSync(file)).find(({ id }) => id === codeSectionId);
    if (!code) throw new Error('no code section');
    console.log(code.start);
  } catch (error) {
    console.error(`wasm-sections: ${file}: ${error.message}`);
    process.exit(1);
  }
}
