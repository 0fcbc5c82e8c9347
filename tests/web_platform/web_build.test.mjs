// Checks the web edition's build (scripts/web --build-only) without a browser: every program is
// linked in both variants, within its size budget, loads in node's WebAssembly engine and runs
// behind a scripted host object as the page runs it; the place of a run-time error resolves to
// the program's source line; the tables module loads.
//
//   node --test tests/web_platform/          (BUILD_WEB_DIR defaults to build-web)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';
import vm from 'node:vm';
import { gzipSync } from 'node:zlib';
import { readProgramNames } from '../../web/tools/program-list.mjs';
import { wasmSections as sections } from '../../web/tools/wasm-sections.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const build = path.resolve(root, process.env.BUILD_WEB_DIR ?? 'build-web');
const programs = readProgramNames(build); // the build's own list, generated/programs.json
const budget = 40 * 1024; // gzipped loader and module of one program
const enter = 13 | (28 << 8);
const timeout = 30_000; // a program that never ends fails instead of hanging the run

const gzipped = (file) => gzipSync(readFileSync(file), { level: 9 }).length;

// The shipped module of a program, running in node behind a scripted host object. Keys are
// queued like the page's: waitKey answers at once from the queue or waits for the next one.
async function start(program, programs = path.join(build, 'programs')) {
  const context = vm.createContext({ console, WebAssembly, setTimeout, Promise, TextDecoder, Error });
  const file = path.join(programs, `${program}.js`);
  vm.runInContext(readFileSync(file, 'utf8'), context, { filename: file });
  const run = { screen: '', cursor: null, shows: 0, bells: 0, stdout: '', exitCode: null };
  let keys = [];
  let waiting = null;
  let ended;
  run.ended = new Promise((resolve) => (ended = resolve));
  const host = {
    show(cells, x, y) {
      assert.equal(cells.length, 80 * 25 * 2);
      let text = '';
      for (let i = 0; i < cells.length; i += 2) text += String.fromCharCode(cells[i]);
      run.screen = text;
      run.cursor = { x, y };
      run.shows++;
    },
    ringBell() { run.bells++; },
    waitKey() {
      if (keys.length) return keys.shift();
      return new Promise((resolve) => (waiting = resolve));
    },
    discardKeys() { keys = []; },
    writeStdout(text) { run.stdout += text; },
    end(code) {
      assert.equal(run.exitCode, null, 'host.end is called once');
      run.exitCode = code;
      ended(code);
    },
  };
  run.press = (key) => {
    if (waiting) {
      const resolve = waiting;
      waiting = null;
      resolve(key);
    } else {
      keys.push(key);
    }
  };
  run.type = (text) => { for (const c of text) run.press(c.charCodeAt(0)); };
  run.row = (y) => run.screen.slice((y - 1) * 80, y * 80).trimEnd();
  run.module = await context[`create_${program}`]({
    host,
    wasmBinary: readFileSync(path.join(programs, `${program}.wasm`)),
  });
  return run;
}

test('every program is linked for the site and the single file, within the size budget', () => {
  for (const program of programs) {
    const loader = path.join(build, 'programs', `${program}.js`);
    const module = path.join(build, 'programs', `${program}.wasm`);
    const inline = path.join(build, 'programs-inline', `${program}.js`);
    for (const file of [loader, module, inline]) assert.ok(existsSync(file), `${file} is built`);
    assert.match(readFileSync(loader, 'utf8'), new RegExp(`create_${program}`));

    const size = gzipped(loader) + gzipped(module);
    console.log(`${program}: ${gzipped(loader)} B loader + ${gzipped(module)} B module gzipped` +
                ` = ${(size / 1024).toFixed(1)} KB; single-file variant ${(gzipped(inline) / 1024).toFixed(1)} KB`);
    assert.ok(size <= budget, `${program}: ${size} bytes gzipped, more than ${budget}`);

    // The single file's module is the site's, byte for byte, so one debug file serves both.
    const base64 = /data:application\/octet-stream;base64,([A-Za-z0-9+/=]+)/.exec(readFileSync(inline, 'utf8'));
    assert.ok(base64, `${inline} inlines its module`);
    assert.ok(Buffer.from(base64[1], 'base64').equals(readFileSync(module)), `${program}: same module`);

    // Names for the place of a run-time error; the DWARF apart, in debug/.
    const shipped = sections(readFileSync(module));
    assert.ok(shipped.some((s) => s.name === 'name'), `${program} keeps its function names`);
    assert.ok(!shipped.some((s) => s.name?.startsWith('.debug')), `${program} ships no DWARF`);
    const debug = sections(readFileSync(path.join(build, 'debug', `${program}.debug.wasm`)));
    assert.ok(debug.some((s) => s.name === '.debug_line'), `${program}'s debug file has lines`);
  }
});

test('every program shows its first screen and ends on the break key with ^C and 255', { timeout }, async () => {
  for (const [i, program] of programs.entries()) {
    const run = await start(program);
    assert.ok(run.shows > 0, `${program} shows its first screen`);
    const firstScreen = run.screen;
    // As the contract has it, and (every other program) with the page's -1 alone.
    if (i % 2 === 0) run.module._numdemo_press_break();
    run.press(-1);
    assert.equal(await run.ended, 255, program);
    assert.equal(run.stdout, '');
    assert.notEqual(run.screen, firstScreen);
    assert.ok(run.screen.includes('^C'), `${program} writes ^C`);
    assert.equal(run.cursor.x, 1, 'the line end after ^C');
  }
});

test('trapezoid_sums computes n = 10 to the digit and ends on n', { timeout }, async () => {
  const run = await start('trapezoid_sums');
  run.type('10');
  run.press(enter);
  run.press('n'.charCodeAt(0));
  assert.equal(await run.ended, 0);
  assert.equal(run.row(17), '             Trapez-summe der Funktion f(x) = 3.104518326');
  assert.equal(run.row(19), '             Trapez-summe der Funktion g(x) = 2.719713491');
  assert.equal(run.bells, 0);
});

test('keys typed ahead wait in the queue, and a 0 is refused with the bell', { timeout }, async () => {
  const run = await start('simpson_sums');
  run.type('0');
  run.press(enter);
  run.type('2');
  run.press(enter);
  run.press('n'.charCodeAt(0));
  assert.equal(await run.ended, 0);
  assert.equal(run.bells, 1);
  assert.equal(run.row(17), '            Simpson-Summe der Funktion f(x) = 2.976067743');
});

test('the place of error 106 resolves to the program call that read the number', { timeout }, async () => {
  const run = await start('trapezoid_sums');
  run.type('12x');
  run.press(enter);
  assert.equal(await run.ended, 106);
  const message = /^Runtime error 106 at ([0-9A-F]{4}:[0-9A-F]{4})\.\r\n$/.exec(run.stdout);
  assert.ok(message, `the message, not ${JSON.stringify(run.stdout)}`);
  assert.notEqual(message[1], '0000:0000');

  // The same build and input give the same place.
  const again = await start('trapezoid_sums');
  again.type('x');
  again.press(enter);
  await again.ended;
  assert.equal(again.stdout, run.stdout);

  const resolved = execFileSync(path.join(root, 'scripts/web-place'), ['trapezoid_sums', message[1], build],
    { encoding: 'utf8' });
  assert.match(resolved, /^run_integration_dialogue$/m);
  // The very line of the call, found in the source rather than written down here.
  const source = readFileSync(path.join(root, 'integration/integration_dialogue.cpp'), 'utf8').split('\n');
  const callLines = source.flatMap((text, i) => (text.includes('read_integer()') ? [i + 1] : []));
  assert.equal(callLines.length, 1, 'one call of read_integer in the dialogue');
  assert.match(resolved, new RegExp(`integration/integration_dialogue\\.cpp:${callLines[0]}:`));
});

// The probe stops with the error of the key pressed; each is raised on a line of its own, marked
// "place: NNN". A failing step inside real_exp or real_sqrt is placed at their call, an inlined
// operator's failure at the line that uses it (its own line comes first in the inline chain).
test('the place of every kind of run-time error resolves to the line of its call', { timeout }, async () => {
  const probe = path.join(build, 'tests');
  const source = readFileSync(path.join(root, 'tests/web_platform/probe/place_probe.cpp'), 'utf8').split('\n');
  const cases = [
    { key: 'e', error: 205, marker: 'place: 205 in real_exp' },
    { key: 's', error: 207, marker: 'place: 207 in real_sqrt' },
    { key: 'd', error: 200, marker: 'place: 200 in the division' },
    { key: 'm', error: 205, marker: 'place: 205 in the multiplication' },
    { key: 'i', error: 106, marker: 'place: 106 in read_integer', typed: 'x' },
  ];
  const places = new Set();
  for (const { key, error, marker, typed } of cases) {
    const run = await start('place_probe', path.join(probe, 'programs'));
    run.type(key);
    if (typed) {
      run.type(typed);
      run.press(enter);
    }
    assert.equal(await run.ended, error, key);
    const message = /^Runtime error (\d{3}) at ([0-9A-F]{4}:[0-9A-F]{4})\.\r\n$/.exec(run.stdout);
    assert.ok(message, `${key}: the message, not ${JSON.stringify(run.stdout)}`);
    places.add(message[2]);
    const line = source.findIndex((text) => text.includes(marker)) + 1;
    assert.ok(line > 0, marker);
    const resolved = execFileSync(path.join(root, 'scripts/web-place'), ['place_probe', message[2], probe],
      { encoding: 'utf8' });
    assert.match(resolved, new RegExp(`web_platform/probe/place_probe\\.cpp:${line}:`), `${key}: ${resolved}`);
    assert.match(resolved, /fail_on/, `${key}: ${resolved}`);
  }
  assert.equal(places.size, cases.length, 'every call has a place of its own');
});

test('the tables module gives 256 glyphs and the key codes', { timeout }, async () => {
  const tables = await import(pathToFileURL(path.join(build, 'generated', 'tables.mjs')));
  assert.equal(tables.glyphs.length, 256);
  assert.equal(tables.glyphs[0x84], 0xe4);
  assert.equal(tables.specialKeys.F1, 59);
  assert.deepEqual(tables.characterKeys.Enter, [13, 28]);
  assert.equal(tables.lookAlikes[0x03b2], 0xe1);
});
