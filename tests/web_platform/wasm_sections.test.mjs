// The section reader of web/tools/wasm-sections.mjs, which the build's checks and
// scripts/web-place use: a small module written out by hand, and modules it must refuse.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { wasmSections } from '../../web/tools/wasm-sections.mjs';

const tool = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../web/tools/wasm-sections.mjs');

// (module (func)) with a custom section "test" between the function and the code section, and
// a code section whose size takes two bytes of LEB128 (129 bytes: the body padded with nops).
const header = [0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00];
const types = [0x01, 0x04, 0x01, 0x60, 0x00, 0x00];
const functions = [0x03, 0x02, 0x01, 0x00];
const custom = [0x00, 0x07, 0x04, ...Buffer.from('test'), 0xaa, 0xbb];
const body = [0x00, ...Array(125).fill(0x01), 0x0b]; // no locals, 125 nops, end: 127 bytes
const code = [0x0a, 0x81, 0x01, 0x01, body.length, ...body];
const module = Uint8Array.from([...header, ...types, ...functions, ...custom, ...code]);

test('the sections of a module: ids, custom names, where the contents start and their sizes', () => {
  assert.ok(WebAssembly.validate(module), 'the hand-written module is valid');
  assert.deepEqual(wasmSections(module), [
    { id: 1, name: null, start: 10, size: 4 },
    { id: 3, name: null, start: 16, size: 2 },
    { id: 0, name: 'test', start: 20, size: 7 },
    { id: 10, name: null, start: 30, size: 129 },
  ]);
});

test('a file that is no module, or is cut short, is refused', () => {
  const cases = [
    [Uint8Array.from([0x7f, 0x45, 0x4c, 0x46, 2, 1, 1, 0]), /not a WebAssembly module/],
    [Uint8Array.from(header.slice(0, 6)), /not a WebAssembly module/],
    [module.subarray(0, module.length - 1), /cut short/],
    [module.subarray(0, 29), /cut short/], // inside the code section's size
  ];
  for (const [bytes, fault] of cases) assert.throws(() => wasmSections(bytes), fault);
});

test('on the command line it prints where the code section starts, or fails', () => {
  const dir = mkdtempSync(path.join(tmpdir(), 'numdemo-wasm-'));
  try {
    const file = path.join(dir, 'module.wasm');
    writeFileSync(file, module);
    assert.equal(execFileSync(process.execPath, [tool, 'code-start', file], { encoding: 'utf8' }), '30\n');
    const noCode = path.join(dir, 'no-code.wasm');
    writeFileSync(noCode, Uint8Array.from([...header, ...types]));
    assert.throws(() => execFileSync(process.execPath, [tool, 'code-start', noCode], { stdio: 'pipe' }), /no code section/);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
