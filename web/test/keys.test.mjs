// Keyboard events and input-field edits to the key events of the terminal platform.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { importPageModule } from './support/bundle.mjs';
import { realBuildDir } from './support/fake-build.mjs';
import { readProgramNames } from '../tools/program-list.mjs';
import { readRules } from '../tools/rule-list.mjs';

const { keyForKeydown, keysForEdit, keysForText } = await importPageModule('src/key-map.js');
const { codePage437Byte, glyphText } = await importPageModule('src/code-page-437.js');
const { methods, quadratureStart, rules, seriesStart } = await importPageModule('charts/chart-data.js');

const down = (key, modifiers = {}) => ({ key, code: '', ctrlKey: false, altKey: false, metaKey: false, shiftKey: false, ...modifiers });
const scan = (code) => code << 8;

test('keydown events become the key events the terminal platform decodes', () => {
  const cases = [
    [down('a'), { key: 0x61 }],
    [down('Z', { shiftKey: true }), { key: 0x5a }],
    [down('ä'), { key: 0x84 }],
    [down('ö'), { key: 0x94 }],
    [down('ü'), { key: 0x81 }],
    [down('Ä', { shiftKey: true }), { key: 0x8e }],
    [down('ß'), { key: 0xe1 }],
    [down('²'), { key: 0xfd }],
    [down(' '), { key: 32 | scan(57) }],
    [down('Enter'), { key: 13 | scan(28) }],
    [down('Backspace'), { key: 8 | scan(14) }],
    [down('Escape'), { key: 27 | scan(1) }],
    [down('a', { ctrlKey: true }), { key: 1 }],
    [down('D', { ctrlKey: true, shiftKey: true }), { key: 4 }],
    [down('f', { ctrlKey: true }), { key: 6 }],
    [down('s', { ctrlKey: true }), { key: 19 }],
    [down('F1'), { key: scan(59) }],
    [down('F10'), { key: scan(68) }],
    [down('ArrowUp'), { key: scan(72) }],
    [down('ArrowDown'), { key: scan(80) }],
    [down('ArrowLeft'), { key: scan(75) }],
    [down('ArrowRight'), { key: scan(77) }],
    [down('Home'), { key: scan(71) }],
    [down('End'), { key: scan(79) }],
    [down('PageUp'), { key: scan(73) }],
    [down('PageDown'), { key: scan(81) }],
    [down('Insert'), { key: scan(82) }],
    [down('Delete'), { key: scan(83) }],
    // AltGr as Ctrl+Alt gives its character.
    [down('@', { ctrlKey: true, altKey: true }), { key: 0x40 }],
    [down('\\', { ctrlKey: true }), { break: true }],
    [down('#', { ctrlKey: true, code: 'Backslash' }), { break: true }],
    [down('Cancel', { ctrlKey: true }), { break: true }],
    // The break key on every layout: Ctrl with a key that gives "\\", whatever else is held.
    // On a German keyboard Strg+AltGr+ß arrives as Ctrl+Alt with "\\"; Ctrl-# stays a break.
    [down('\\', { ctrlKey: true, altKey: true, code: 'Minus' }), { break: true }],
    [down('\\', { ctrlKey: true, altKey: true, altGraph: true, code: 'Minus' }), { break: true }],
    [down('\\', { ctrlKey: true, shiftKey: true, code: 'IntlBackslash' }), { break: true }],
    [down('#', { ctrlKey: true }), { break: true }],
    [down('Pause', { ctrlKey: true }), { break: true }],
    // Without Ctrl a backslash is a character, typed with AltGr or not.
    [down('\\', { code: 'Backslash' }), { key: 0x5c }],
    [down('\\', { altGraph: true, code: 'Minus' }), { key: 0x5c }],
    // AltGr+# (Ctrl+Alt on some systems) gives its character and no break.
    [down('’', { ctrlKey: true, altKey: true, code: 'Backslash' }), { ignore: true }],
    // A character the code page lacks is swallowed, as the terminal drops it.
    [down('€'), { ignore: true }],
  ];
  for (const [event, expected] of cases) {
    assert.deepEqual(keyForKeydown(event), expected, JSON.stringify(event));
  }
});

test('the browser keeps its own shortcuts, modifier keys and input-method keys', () => {
  const browsers = [
    down('c', { ctrlKey: true }),
    down('v', { ctrlKey: true }),
    down('w', { ctrlKey: true }),
    down('t', { ctrlKey: true }),
    down('r', { ctrlKey: true }),
    down('p', { ctrlKey: true }),
    down('ArrowLeft', { altKey: true }),
    down('a', { metaKey: true }),
    down('F5'),
    down('F11'),
    down('F12'),
    down('Tab'),
    down('Shift', { shiftKey: true }),
    down('Control', { ctrlKey: true }),
    down('Unidentified'),
    down('Process'),
    down('Dead'),
    down('a', { isComposing: true }),
  ];
  for (const event of browsers) assert.equal(keyForKeydown(event), null, JSON.stringify(event));
});

test('edits of the input field become Backspaces and characters', () => {
  const bs = 8 | scan(14);
  const cases = [
    ['    ', '    a', [0x61]],
    ['    ', '    Maß', [0x4d, 0x61, 0xe1]],
    ['    ', '   ', [bs]],
    ['    ', '    \n', [13 | scan(28)]],
    ['    ', '    1 2', [0x31, 32 | scan(57), 0x32]],
    // An input method replaces what it composed: Backspaces for the old tail, then the new.
    ['    ha', '    Hal', [bs, bs, 0x48, 0x61, 0x6c]],
    ['    ', '    €x', [0x78]],
    ['    ', '    a\r\nb', [0x61, 13 | scan(28), 0x62]],
  ];
  for (const [before, after, keys] of cases) {
    assert.deepEqual(keysForEdit(before, after), keys, `${JSON.stringify(before)} -> ${JSON.stringify(after)}`);
  }
  assert.deepEqual(keysForText(''), []);
});

test('every byte shows as one character and every glyph types as its own byte', () => {
  assert.equal(glyphText.length, 256);
  for (const [byte, text] of glyphText.entries()) {
    assert.equal([...text].length, 1, `byte ${byte}`);
    // Byte 0 and the space share the blank; control codes 1 to 31 have pictures that type as
    // those codes, as in the terminal's decoder.
    if (byte === 0) continue;
    assert.equal(codePage437Byte(text.codePointAt(0)), byte, `byte ${byte} ${text}`);
  }
  assert.equal(glyphText[0], ' ');
  assert.equal(glyphText[0xb3], '│');
  assert.equal(glyphText[0xfb], '√');
  // Look-alikes that keyboards send, and what the code page lacks.
  assert.equal(codePage437Byte(0x03b2), 0xe1);
  assert.equal(codePage437Byte(0x03bc), 0xe6);
  assert.equal(codePage437Byte(0x20ac), undefined);
  assert.equal(codePage437Byte(0x09), undefined);
  assert.equal(codePage437Byte(0x7f), undefined);
});

test('an address may type the first input of a program, in a few strict forms only', async () => {
  const { startOfAddress } = await importPageModule('src/start-keys.js');
  const enter = 13 | scan(28);
  const text = (s) => [...s].map((c) => (c === '\n' ? enter : c.charCodeAt(0)));
  const cases = [
    ['trapezoid_sums', 'trapezoid_sums', []],
    ['trapezoid_sums?n=100', 'trapezoid_sums', text('100\n')],
    ['simpson_sums?n=-32768', 'simpson_sums', text('-32768\n')],
    ['exp_series?variant=stable&x=-49.5', 'exp_series', text('S-49.5\n')],
    ['exp_series?variant=unstable&x=80', 'exp_series', text('I80\n')],
    ['exp_series?variant=unstable', 'exp_series', text('I')],
    // Anything else types nothing (or only the variant): no letters, no line ends, no excess.
    ['trapezoid_sums?n=123456', 'trapezoid_sums', []],
    ['trapezoid_sums?n=1e3', 'trapezoid_sums', []],
    ['trapezoid_sums?n=10%0Aj', 'trapezoid_sums', []],
    ['trapezoid_sums?n=', 'trapezoid_sums', []],
    ['exp_series?x=1', 'exp_series', []],
    ['exp_series?variant=Stable&x=1', 'exp_series', []],
    ['exp_series?variant=stable&x=123456789', 'exp_series', text('S')],
    ['exp_series?variant=stable&x=1.', 'exp_series', text('S')],
    ['exp_series?variant=stable&x=1%0D', 'exp_series', text('S')],
    ['nothing?n=5', 'nothing', text('5\n')],
  ];
  for (const [address, name, keys] of cases) {
    assert.deepEqual(startOfAddress(decodeURIComponent(address)), { name, keys }, address);
  }
});

test("a click on a chart's point leads to an address that starts its program with that input", async () => {
  const { startOfAddress } = await importPageModule('src/start-keys.js');
  const enter = 13 | scan(28);
  const text = (s) => [...s].map((c) => (c === '\n' ? enter : c.charCodeAt(0)));
  const programs = readProgramNames(realBuildDir);
  const opened = (address) => {
    const [page, hash] = address.split('#');
    assert.equal(page, 'index.html', address);
    return startOfAddress(hash);
  };
  assert.deepEqual(rules.map((rule) => rule.name), readRules(realBuildDir).map((rule) => rule.name));
  for (const { name, program } of rules) {
    assert.ok(programs.includes(program), `${name}: ${program} is a program of the build`);
    assert.deepEqual(opened(quadratureStart(name, '32766')), { name: program, keys: text('32766\n') }, name);
  }
  // The menu of exp_series picks a variant with its key: S for the stable, I for the unstable.
  assert.ok(programs.includes('exp_series'));
  const menuKeys = { stable: 'S', unstable: 'I' };
  assert.deepEqual(methods.map((method) => method.name), Object.keys(menuKeys));
  for (const { name } of methods) {
    assert.deepEqual(opened(seriesStart(name, '-49.5')), { name: 'exp_series', keys: text(`${menuKeys[name]}-49.5\n`) }, name);
  }
});
