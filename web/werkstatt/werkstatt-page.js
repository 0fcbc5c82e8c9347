// What the three Werkstatt pages share: where they stand (a page of the site, or a view of the
// single file numdemo.html), their address as input, links to each other and to the programs,
// the live region that announces the main result, and the test surface window.numdemo.page().
//
// Addresses: on the site zahl.html#v=0.1, in the single file numdemo.html#zahl?v=0.1. The part
// after # (after "zahl?" in the single file) is name=value pairs joined by &, each value
// percent-encoded (a + stays a +); a name the page does not know, a name given twice or a broken
// escape refuses the whole address.
import { loadWerkstattModule } from './werkstatt-module.js';

// The single file holds each page in a frame of its own (build-site's data-numdemo-page) beside
// the start page; the site has none.
export const inSingleFile = document.querySelector('[data-numdemo-page]') !== null;

// In the single file, the view the address names: "zahl" for #zahl and #zahl?v=0.1.
const viewOfAddress = () => location.hash.slice(1).split('?')[0];

// Where a link to a program or a Werkstatt page leads from here.
export const links = {
  page: (view, address = '') => (inSingleFile ? `#${view}${address ? `?${address}` : ''}` : `${view}.html${address ? `#${address}` : ''}`),
  program: (address) => (inSingleFile ? `#${address}` : `index.html#${address}`),
};

export const element = (id) => document.getElementById(id);

// The pairs of an address; { refused } with a German reason when it is not one.
export function readAddress(text, names) {
  const values = {};
  if (text === '') return { values };
  for (const pair of text.split('&')) {
    const equals = pair.indexOf('=');
    const name = equals < 0 ? pair : pair.slice(0, equals);
    if (!names.includes(name)) {
      return { refused: `Die Adresse nennt „${name}“; diese Seite kennt nur ${names.join(', ')}.` };
    }
    if (Object.hasOwn(values, name)) return { refused: `Die Adresse nennt „${name}“ zweimal.` };
    let value;
    try {
      value = decodeURIComponent(equals < 0 ? '' : pair.slice(equals + 1));
    } catch {
      return { refused: `Der Wert von „${name}“ in der Adresse ist falsch kodiert.` };
    }
    values[name] = value;
  }
  return { values };
}

// The pairs as an address. A comma stays a comma, as an address may carry it, so that a list
// reads as typed: n=10,100,1000.
export function writeAddress(values) {
  return Object.entries(values)
    .map(([name, value]) => `${name}=${encodeURIComponent(value).replace(/%2C/g, ',')}`)
    .join('&');
}

// A number typed as Germans type it, for every field of the Werkstatt: the minus sign "−"
// (U+2212, as texts copied from a page or a word processor give it) reads as the "-" the
// programs read; a decimal comma, which no program reads, is refused with the hint to type a
// point, quoting the text as typed. { text } to read on, or { refused } with the hint.
export function typedNumber(text) {
  const minus = text.replace(/\u2212/g, '-');
  if (minus.includes(',')) {
    return {
      refused: `„${text}“: Bitte einen Dezimalpunkt statt des Kommas, also „${minus.replace(/,/g, '.')}“.`,
    };
  }
  return { text: minus };
}

// Replaces the text of an element; an empty text hides it.
export function tell(target, text) {
  target.textContent = text;
  target.hidden = !text;
}

// An element with attributes (`text` its text, `class` its class, any other an attribute) and
// children.
export function make(tag, attributes = {}, ...children) {
  const node = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) {
    if (name === 'text') node.textContent = value;
    else if (name === 'class') node.className = value;
    else node.setAttribute(name, value);
  }
  node.append(...children);
  return node;
}

// A <td> or <th> with a text; `className` for alignment and marks.
export const cell = (tag, text, className) => make(tag, className ? { text, class: className } : { text });

// Runs one page:
//   view       its name ('zahl'), the file zahl.html and the single file's #zahl
//   names      the names its address may carry
//   title      the document's title while it shows
//   setUp(module)           once the module is loaded: wires the controls
//   showAddress(values)     shows what the address asks for; answers a German refusal or null
//   surface()               what window.numdemo.page() answers, or null before the first result
//   restore()               shows again what the module last gave the page, where that matters
//   showsExample            false for a page that shows nothing, not its example, after a
//                           refused first address
export function runPage({ view, names, title, setUp, showAddress, surface, restore = () => {}, showsExample = true }) {
  const root = document.querySelector(`[data-werkstatt="${view}"]`);
  const frame = root.closest('[data-numdemo-page]');
  const status = root.querySelector('.werkstatt-status');
  const addressProblem = root.querySelector('.werkstatt-address');
  let ready = false;
  let firstViewMarked = false;

  (window.numdemoPages ??= {})[view] = surface;
  window.numdemo = Object.assign(window.numdemo ?? {}, {
    page() {
      return window.numdemoPages[inSingleFile ? viewOfAddress() : view]?.() ?? null;
    },
  });

  const active = () => !inSingleFile || viewOfAddress() === view;

  // In the single file the page shows at its address, where the start page's script has put the
  // start page, the program and its notices away (its listener comes before this one).
  function showFrame() {
    if (frame) frame.hidden = !active();
  }
  const ownAddress = () => {
    const hash = location.hash.slice(1);
    if (!inSingleFile) return hash;
    const question = hash.indexOf('?');
    return question < 0 ? '' : hash.slice(question + 1);
  };

  function followAddress() {
    showFrame();
    if (!active()) return;
    document.title = title;
    if (!ready) return;
    const { values, refused } = readAddress(ownAddress(), names);
    const problem = refused ?? showAddress(values);
    // A refused address on the first view: the page's own example beside the reason, rather
    // than empty tables; a page without an example (the worksheet, which must not print a sheet
    // that was not asked for) shows nothing.
    const first = problem && surface() === null;
    if (first && showsExample) showAddress({});
    const after = !first ? ' Die Seite zeigt weiter, was sie vorher zeigte.' : showsExample ? ' Die Seite zeigt stattdessen ihr Beispiel.' : '';
    tell(addressProblem, problem ? `${problem}${after}` : '');
    if (!firstViewMarked && surface() !== null) {
      firstViewMarked = true;
      performance.mark('numdemo:first-view');
    }
  }

  // The module is loaded when the page is first shown: at once on the site, in the single file
  // only once its address is opened.
  let loading = false;
  function load() {
    if (loading || !active()) return;
    loading = true;
    loadWerkstattModule()
      .then((module) => {
        setUp(module);
        ready = true;
        tell(status, '');
        followAddress();
        module.warmUp(restore);
      })
      .catch((error) => {
        tell(status, `Die Werkstatt kann nicht rechnen: ${error?.message ?? error}`);
        status.classList.add('problem');
      });
  }

  window.addEventListener('hashchange', () => (followAddress(), load()));
  followAddress();
  load();
}

// After an input on the page: the address that gives the same view, without a new history
// entry and without a hashchange. It is written once the update's frame is painted: replacing
// the history entry makes the browser lay out the page at once, to note where it is scrolled.
export function keepAddress(view, values) {
  const address = writeAddress(values);
  requestAnimationFrame(() =>
    setTimeout(() => history.replaceState(null, '', links.page(view, address).replace(/^[^#]*/, '') || '#')),
  );
}

// The live region: one sentence with the main result.
export function announce(root, text) {
  const live = root.querySelector('.werkstatt-live');
  if (live) live.textContent = text;
}
