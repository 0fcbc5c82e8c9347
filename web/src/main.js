// The page: the start page, one address per program (#name), the screen with its keys, bell and
// buttons, the bar at the end, and window.numdemo.state() for tools and tests.
import { Bell } from './bell.js';
import { keyForKeydown, keysForEdit } from './key-map.js';
import { loadScriptFunction } from './load-script.js';
// Each program's title by its name (build-site makes the module from the build's list).
import { programs } from 'numdemo-program-titles';
import { ScreenView } from './screen-view.js';
import { Session } from './session.js';
import { startOfAddress } from './start-keys.js';

const element = (id) => document.getElementById(id);

const startPage = element('start');
const runPage = element('run');
const display = element('display');
const keyField = element('keys');
const endBar = element('end');
const problem = element('problem');

const view = new ScreenView(display);
const bell = new Bell();
let session = null;

const hasWebAssembly = typeof WebAssembly === 'object' && typeof WebAssembly.instantiate === 'function';
const noWebAssembly =
  'Dieser Browser kann kein WebAssembly ausführen. Die Demonstratoren laufen in jedem ' +
  'aktuellen Browser; bitte öffnen Sie die Seite dort.';

// Marked once, at the first screen a program shows after the page loaded (the benchmark reads it).
let firstScreenMarked = false;

function tell(text) {
  problem.textContent = text;
  problem.hidden = !text;
}

function route() {
  let address = '';
  try {
    address = decodeURIComponent(location.hash.slice(1));
  } catch {
    // a malformed address shows the start page
  }
  const { name, keys } = startOfAddress(address);
  if (Object.hasOwn(programs, name)) {
    run(name, keys);
  } else {
    showStart();
  }
}

function showStart() {
  session = null;
  runPage.hidden = true;
  startPage.hidden = false;
  document.title = 'numdemo – Numerik-Demonstratoren';
  tell(hasWebAssembly ? '' : noWebAssembly);
}

// Starts the program; `keys` are typed ahead at once, as if the user had been quick.
async function run(name, keys = []) {
  // The program's files load while the page lays out its screen.
  const loading = hasWebAssembly ? loadFactory(name) : null;
  loading?.catch(() => {});
  startPage.hidden = true;
  runPage.hidden = false;
  element('title').textContent = `${name} – ${programs[name]}`;
  document.title = `${name} – numdemo`;
  endBar.hidden = true;
  fitScreen();
  view.clear();
  view.showCursor(true);
  tell('');
  const current = new Session(name, keys, {
    show: (cells, x, y) => {
      if (session !== current) return;
      if (!firstScreenMarked) {
        firstScreenMarked = true;
        performance.mark('numdemo:first-screen');
      }
      view.show(cells, x, y);
    },
    bell: () => {
      if (session !== current) return;
      view.flash();
      bell.ring();
    },
    ended: (ended) => {
      if (session === ended) showEnd(ended);
    },
  });
  session = current;
  for (const key of keys) current.type(key);
  focusKeys();
  if (!hasWebAssembly) {
    current.running = false;
    tell(noWebAssembly);
    return;
  }
  let factory;
  try {
    factory = await loading;
  } catch (error) {
    current.running = false;
    if (session === current) tell(error.message);
    return;
  }
  if (session === current) await current.start(factory);
}

// The loader of a program: already on the page in the single file, else programs/<name>.js.
function loadFactory(name) {
  return loadScriptFunction(`programs/${name}.js`, `create_${name}`, {
    missing: `Das Programm ${name} ist in dieser Seite nicht enthalten.`,
    failed: `Das Programm ${name} konnte nicht geladen werden (programs/${name}.js).`,
  });
}

function showEnd(ended) {
  view.showCursor(false);
  const text = ended.failure ?? `Das Programm ist beendet. Exit-Code: ${ended.exitCode}`;
  element('end-text').textContent = text;
  const stdout = element('stdout');
  stdout.textContent = ended.stdout;
  stdout.hidden = ended.stdout === '';
  endBar.hidden = false;
}

// The field that receives the keys: focused, it also brings up an on-screen keyboard.
function focusKeys() {
  if (session?.running && document.activeElement !== keyField) {
    keyField.focus({ preventScroll: true });
  }
}

const activatingKeys = new Set(['Enter', ' ']);

window.addEventListener(
  'keydown',
  (event) => {
    bell.unlock();
    if (!session?.running) return;
    // Enter and Space on one of the page's own controls work that control.
    const target = event.target;
    if (target !== keyField && target.closest?.('button, a, input') && activatingKeys.has(event.key)) {
      return;
    }
    const meaning = keyForKeydown(event);
    if (!meaning) return;
    event.preventDefault();
    if (meaning.break) session.pressBreak();
    else if (meaning.key !== undefined) session.type(meaning.key);
    focusKeys();
  },
  true,
);

// On-screen keyboards and input methods edit the field; the edit becomes keys. The field keeps
// a few blanks so that Backspace has something to delete.
const fieldRest = '    ';
let fieldBefore = fieldRest;
let composing = false;
keyField.value = fieldRest;

function takeFieldEdit() {
  const after = keyField.value;
  if (session?.running) for (const key of keysForEdit(fieldBefore, after)) session.type(key);
  fieldBefore = after;
  if (!composing && after !== fieldRest) {
    keyField.value = fieldRest;
    fieldBefore = fieldRest;
  }
}

keyField.addEventListener('input', takeFieldEdit);
keyField.addEventListener('compositionstart', () => {
  composing = true;
});
keyField.addEventListener('compositionend', () => {
  composing = false;
  takeFieldEdit();
});

window.addEventListener('pointerdown', () => bell.unlock(), true);
window.addEventListener('focus', focusKeys);

// A tap or click on the screen gives it the keys, unless it made a selection to copy.
display.addEventListener('click', () => {
  if (window.getSelection()?.isCollapsed !== false) focusKeys();
});

element('break').addEventListener('click', () => {
  session?.pressBreak();
  focusKeys();
});

element('copy').addEventListener('click', async () => {
  const text = `${view.text().join('\n')}\n`;
  const copied = await copyText(text);
  const copyState = element('copy-state');
  copyState.textContent = copied ? 'Kopiert.' : 'Kopieren ging nicht: bitte den Text markieren.';
  setTimeout(() => {
    copyState.textContent = '';
  }, 2500);
  focusKeys();
});

async function copyText(text) {
  try {
    await navigator.clipboard.writeText(text);
    return true;
  } catch {
    // Older browsers and some file:// pages: copy through a selected text field.
    const field = document.createElement('textarea');
    field.value = text;
    field.setAttribute('readonly', '');
    field.className = 'offscreen';
    document.body.append(field);
    field.select();
    const copied = document.execCommand('copy');
    field.remove();
    return copied;
  }
}

const mute = element('mute');
mute.checked = bell.muted;
mute.addEventListener('change', () => {
  bell.muted = mute.checked;
  focusKeys();
});

element('restart').addEventListener('click', () => {
  if (session) run(session.program, session.startKeys);
});

// The screen takes the window's width and its height less the toolbar and room for the bar
// at the end, so that a projector shows it as large as it can.
function fitScreen() {
  if (runPage.hidden) return;
  const rem = parseFloat(getComputedStyle(document.documentElement).fontSize) || 16;
  const toolbar = runPage.querySelector('.toolbar').getBoundingClientRect().height;
  const width = document.documentElement.clientWidth - 2 * rem - 6;
  const height = window.innerHeight - toolbar - 5.5 * rem;
  view.fit(width, height, window.devicePixelRatio || 1);
}

window.addEventListener('resize', fitScreen);
document.fonts?.addEventListener?.('loadingdone', fitScreen);
window.addEventListener('hashchange', route);

window.numdemo = {
  // The test surface: stable, documented in the README.
  state() {
    return {
      program: session?.program ?? null,
      running: session?.running ?? false,
      exitCode: session?.exitCode ?? null,
      stdout: session?.stdout ?? '',
      bells: session?.bells ?? 0,
      cursor: { ...(session?.cursor ?? { x: 1, y: 1 }) },
    };
  },
};

document.documentElement.classList.add('scripted');
route();
