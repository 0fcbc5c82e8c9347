// The Werkstatt's WebAssembly module: the programs' own C++ (Real6, the series, the rules) and
// the exact references, compiled for the page. Every number the Werkstatt pages show comes from
// here; the pages only draw it.
//
// Each exported function takes texts and answers one JSON text, whose shape werkstatt-answers.js
// describes. A double crosses as the string "#" and its 64 bits in 16 hex digits, which
// `reviveDoubles` turns back into the same number.
import rules from 'numdemo-generated/rules.json';
import { inlinedAsset } from '../src/inlined-asset.js';
import { loadScriptFunction } from '../src/load-script.js';

const bits = new DataView(new ArrayBuffer(8));
const doubleText = /^#[0-9A-F]{16}$/;

// Calls the exported C function `name` of a loaded module with text arguments (in UTF-8, in
// memory taken for the call) and reads its JSON answer, which the module keeps until the next
// call. Whole in itself, so that the browser tests can run it in a page as it stands.
export function answerText(module, name, texts) {
  const encoder = new TextEncoder();
  const places = texts.map((text) => {
    const bytes = encoder.encode(`${text}\0`);
    const place = module._malloc(bytes.length);
    module.HEAPU8.set(bytes, place);
    return place;
  });
  const at = module[`_${name}`](...places);
  places.forEach(module._free);
  const memory = module.HEAPU8;
  return new TextDecoder().decode(memory.subarray(at, memory.indexOf(0, at)));
}

// Every "#" and 16 hex digits in a parsed answer becomes the double with those bits, in place.
// A walk after the parse, not a reviver: JSON.parse with a reviver takes ten times as long, a
// few milliseconds of the frame for the longest series.
export function reviveDoubles(value) {
  if (typeof value === 'string') {
    if (value.length !== 17 || !doubleText.test(value)) return value;
    bits.setUint32(0, parseInt(value.slice(1, 9), 16));
    bits.setUint32(4, parseInt(value.slice(9, 17), 16));
    return bits.getFloat64(0);
  }
  if (Array.isArray(value)) {
    for (let i = 0; i < value.length; i++) value[i] = reviveDoubles(value[i]);
  } else if (value !== null && typeof value === 'object') {
    for (const key of Object.keys(value)) value[key] = reviveDoubles(value[key]);
  }
  return value;
}

// The module, loaded once per document: werkstatt/werkstatt_module.js and its WebAssembly, on
// the site fetched, in the single file taken from where it holds them.
let loading = null;
export function loadWerkstattModule() {
  const loader = inlinedAsset('werkstatt/werkstatt_module.js');
  loading ??= loadScriptFunction(
    loader ? URL.createObjectURL(new Blob([loader], { type: 'text/javascript' })) : 'werkstatt/werkstatt_module.js',
    'werkstatt_module',
    {
      missing: 'werkstatt/werkstatt_module.js definiert werkstatt_module nicht.',
      failed: 'Das Rechenmodul werkstatt/werkstatt_module.js konnte nicht geladen werden.',
    },
  )
    .then((create) => {
      const binary = inlinedAsset('werkstatt/werkstatt_module.wasm');
      return create(binary ? { wasmBinary: binary } : {});
    })
    .then((module) => ({
      // The answer of the exported C function `name` to the texts, its doubles revived.
      call(name, ...texts) {
        return reviveDoubles(JSON.parse(answerText(module, name, texts)));
      },
      // After another page's calls of werkstatt_series: each page's own series again (below).
      restore() {
        for (const again of restorers) again();
      },
      // Rehearses the module's answers a step at a time while the page is idle, once: the
      // browser compiles hot code fully only after it has run a while. The module keeps the
      // series it gave last, for its rows: each page's `restore` (in the single file all three
      // share the module) asks again for its own afterwards.
      warmUp(restore) {
        restorers.push(restore);
        if (warming) return;
        warming = true;
        const steps = [
          () => [this.call('werkstatt_number', 'v', '0.1'), this.call('werkstatt_arithmetic', 'exp', '1.5', '')],
          () => {
            for (const [variant, x] of [['unstable', '80'], ['stable', '-50'], ['unstable', '-50'], ['unstable', '79']]) {
              this.call('werkstatt_series', variant, x);
              this.call('werkstatt_series_rows', '0', '40');
            }
            for (const again of restorers) again();
          },
          ...rules.flatMap(({ name }) => ['f', 'g'].map((f) => () => this.call('werkstatt_quadrature', name, f, '3000', '1'))),
        ];
        const idle = window.requestIdleCallback ?? ((callback) => setTimeout(callback, 20));
        const next = (i) => i < steps.length && idle(() => (steps[i](), next(i + 1)));
        next(0);
      },
    }));
  return loading;
}

let warming = false;
const restorers = [];
