// The page: the start page, one address per program (#name), the screen with its keys, bell and
// buttons, the bar at the end, and window.numdemo.state() for tools and tests.
import { Bell } from './bell.js';
import { endReason } from './end-reasons.js';
import { fileNotice, openedFromDisk } from './file-notice.js';
import { wireKeyBar } from './key-bar.js';
import { keyCodes, keyForKeydown, keysForEdit } from './key-map.js';
import { loadScriptFunction } from './load-script.js';
import { registerOffline } from './offline.js';
import { wirePageHelp } from './page-help.js';
import { wirePresentation } from './presentation.js';
// Each program's title by its name (build-site makes the module from the build's list).
import { programs } from 'numdemo-program-titles';
import { entryText, refusalReason } from './refusal.js';
import { ScreenView } from './screen-view.js';
import { rowsToSpeak } from './screen-speech.js';
import { Session } from './session.js';
import { entryAddress, startOfAddress } from './start-keys.js';

const element = (id) => document.getElementById(id);

const startPage = element('start');
const runPage = element('run');
const display = element('display');
const keyField = element('keys');
const endBar = element('end');
const problem = element('problem');
const refusal = element('refusal');
const breakButtons = [element('break'), runPage.querySelector('#keybar [data-break]')];

const view = new ScreenView(display);
const bell = new Bell();
let session = null;

const hasWebAssembly = typeof WebAssembly === 'object' && typeof WebAssembly.instantiate === 'function';
const noWebAssembly =
  'Dieser Browser kann kein WebAssembly ausführen. Die Demonstratoren laufen in jedem ' +
  'aktuellen Browser; bitte öffnen Sie die Seite dort.';
// The single file carries its programs; the site loads them, which a page from disk cannot.
const programsInline = Object.keys(programs).every((name) => typeof window[`create_${name}`] === 'function');
const cannotLoad = openedFromDisk() && !programsInline;

// Marked once, at the first screen a program shows after the page loaded (the benchmark reads it).
let firstScreenMarked = false;

function tell(text) {
  problem.textContent = text;
  problem.hidden = !text;
}

const programHeading = (name) => `${programs[name]} — ${name}`;

// The address the page shows now, to go back to when leaving is called off.
let shownAddress = location.hash;

function route() {
  shownAddress = location.hash;
  let address = '';
  try {
    address = decodeURIComponent(location.hash.slice(1));
  } catch {
    // a malformed address shows the start page
  }
  const { name, keys } = startOfAddress(address);
  if (heldViews.has(name)) {
    showView();
  } else if (Object.hasOwn(programs, name) && !cannotLoad) {
    run(name, keys, address);
  } else {
    showStart(name && !Object.hasOwn(programs, name) ? unknownProgram(name) : '');
  }
}

// The pages the single file holds beside the programs (#diagramme, #zahl, ...): each shows
// itself at its address, in place of the start page and the program.
const heldViews = new Set([...document.querySelectorAll('[data-numdemo-page]')].map((frame) => frame.dataset.numdemoPage));

function showView() {
  session = null;
  runPage.hidden = true;
  startPage.hidden = true;
  tell('');
  updateFocusHint();
}

const unknownProgram = (name) =>
  `Ein Programm „${name}“ gibt es hier nicht. Die Programme dieser Seite stehen in der Liste.`;

function showStart(notice = '') {
  session = null;
  runPage.hidden = true;
  startPage.hidden = false;
  document.title = 'numdemo – Numerik-Demonstratoren';
  tell(!hasWebAssembly ? noWebAssembly : cannotLoad ? fileNotice : notice);
  updateFocusHint();
}

// Starts the program; `keys` are typed ahead at once, as if the user had been quick. `address`
// is the part of the page's address after # that started it.
async function run(name, keys = [], address = name) {
  // The program's files load while the page lays out its screen.
  const loading = hasWebAssembly ? loadFactory(name) : null;
  loading?.catch(() => {});
  startPage.hidden = true;
  runPage.hidden = false;
  element('title').textContent = programHeading(name);
  document.title = `${programHeading(name)} · numdemo`;
  endBar.hidden = true;
  for (const button of breakButtons) button.disabled = false;
  fitScreen();
  view.clear();
  view.showCursor(true);
  element('loading').hidden = false;
  tell('');
  sayRefusal('');
  const current = new Session(name, keys, {
    show: (cells, x, y) => {
      if (session !== current) return;
      if (!firstScreenMarked) {
        firstScreenMarked = true;
        performance.mark('numdemo:first-screen');
      }
      element('loading').hidden = true;
      view.show(cells, x, y);
    },
    bell: () => {
      if (session !== current) return;
      view.flash();
      bell.ring();
      if (entry.text !== null) entry.refused = true;
    },
    waiting: () => {
      if (session !== current) return;
      speakChanges();
      followEntry(current);
    },
    entered: () => {
      if (session !== current) return;
      calculation = entryAddress(name, view.text(), current.cursor, calculation);
      entry.text = entryText(view.text(), entry.start ?? current.cursor, current.cursor);
    },
    ended: (ended) => {
      if (session === ended) showEnd(ended);
    },
  });
  current.startAddress = address;
  session = current;
  calculation = address;
  spoken = null;
  entry = { start: null, text: null, refused: false };
  for (const key of keys) current.type(key);
  focusKeys();
  if (!hasWebAssembly) {
    current.running = false;
    element('loading').hidden = true;
    tell(noWebAssembly);
    return;
  }
  let factory;
  try {
    factory = await loading;
  } catch (error) {
    current.running = false;
    if (session === current) {
      element('loading').hidden = true;
      tell(error.message);
      updateFocusHint();
    }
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
  sayRefusal('');
  view.showCursor(false);
  element('loading').hidden = true;
  const text = ended.failure ?? `Das Programm ist beendet. Exit-Code: ${ended.exitCode}`;
  element('end-text').textContent = text;
  element('end-reason').textContent = ended.failure ? '' : endReason(ended.exitCode);
  const stdout = element('stdout');
  stdout.textContent = ended.stdout;
  stdout.hidden = ended.stdout === '';
  endBar.hidden = false;
  fitScreen(); // only where the bar needs more than its room
  for (const button of breakButtons) button.disabled = true;
  restartButton.focus({ preventScroll: true });
  updateFocusHint();
}

// The live region: what changed on the screen when the program waits for the next key.
let spoken = null; // { rows, cursor } at the last wait
function speakChanges() {
  const rows = view.text();
  const cursor = { ...session.cursor };
  const lines = rowsToSpeak(spoken?.rows ?? null, rows, spoken?.cursor ?? cursor, cursor);
  spoken = { rows, cursor };
  if (lines.length > 0) element('spoken').textContent = lines.join('\n');
}

// The entry being typed: where the program began to read it, and at the Enter its text and
// whether the bell refused it before the program waited again.
let entry = { start: null, text: null, refused: false };

// When the program waits for a key: says why the entry just closed was refused, if it was, and
// notes where the next entry begins (after an Enter, or where the cursor has left the entry's
// row or gone before its start).
function followEntry(current) {
  if (entry.refused) sayRefusal(refusalReason(current.program, entry.text));
  const cursor = current.cursor;
  const start = entry.start;
  if (entry.text !== null || !start || cursor.y !== start.y || cursor.x < start.x) entry.start = { ...cursor };
  entry.text = null;
  entry.refused = false;
}

// The line beside the screen, and the same in the live region (a repeated line is heard again:
// it differs from the last by a blank).
function sayRefusal(text) {
  if (refusal.textContent === '' && text === '') return;
  refusal.textContent = text;
  refusal.hidden = text === '';
  if (text === '') return;
  const live = element('spoken');
  live.textContent = live.textContent === text ? `${text}\u00a0` : text;
}

// The address of the current calculation: the program with its last entered n or x.
let calculation = '';

// The field that receives the keys: focused, it also brings up an on-screen keyboard.
// After the end the keys go to Neu starten, where Enter starts the program again.
function focusKeys() {
  if (session?.running && document.activeElement !== keyField) {
    keyField.focus({ preventScroll: true });
  } else if (session && !session.running && !endBar.hidden && document.activeElement !== restartButton) {
    restartButton.focus({ preventScroll: true });
  }
  updateFocusHint();
}

// Whether keys reach the program: the frame lights up, or a hint asks for a click.
function updateFocusHint() {
  const running = Boolean(session?.running) && !runPage.hidden;
  const keysHere = running && document.hasFocus() && document.activeElement === keyField;
  display.classList.toggle('keys-here', keysHere);
  element('focus-hint').hidden = !running || keysHere;
}

// A key for the program from the user (not typed ahead by an address). After the end, Enter
// (from the key bar too) starts the program again.
function typeKey(key) {
  if (session && !session.running && !endBar.hidden && key === keyCodes.enter) {
    restart();
    return;
  }
  if (!session?.running) return;
  sayRefusal('');
  session.type(key);
  session.hasInput = true;
}

function pressBreak() {
  session?.pressBreak();
}

const activatingKeys = new Set(['Enter', ' ']);

window.addEventListener(
  'keydown',
  (event) => {
    bell.unlock();
    // After the end, Enter wherever the keys went while the program ran starts it again.
    if (session && !session.running && event.key === 'Enter' && (event.target === keyField || event.target === document.body)) {
      event.preventDefault();
      typeKey(keyCodes.enter);
      return;
    }
    if (!session?.running) return;
    // Enter and Space on one of the page's own controls work that control.
    const target = event.target;
    if (target !== keyField && target.closest?.('button, a, input, dialog') && activatingKeys.has(event.key)) {
      return;
    }
    if (target.closest?.('dialog')) return;
    const meaning = keyForKeydown(event);
    if (!meaning) return;
    event.preventDefault();
    if (meaning.break) pressBreak();
    else if (meaning.key !== undefined) typeKey(meaning.key);
    focusKeys();
  },
  true,
);

// On-screen keyboards and input methods edit the field; the edit becomes keys. The field keeps
// a few zero-width spaces, so that Backspace has something to delete and a screen reader reads
// the field's label, not blanks.
const fieldRest = '\u200b'.repeat(4);
let fieldBefore = fieldRest;
let composing = false;
keyField.value = fieldRest;

function takeFieldEdit() {
  const after = keyField.value;
  if (session?.running) for (const key of keysForEdit(fieldBefore, after)) typeKey(key);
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
keyField.addEventListener('focus', updateFocusHint);
keyField.addEventListener('blur', updateFocusHint);

window.addEventListener('pointerdown', () => bell.unlock(), true);
window.addEventListener('focus', focusKeys);
window.addEventListener('blur', updateFocusHint);
document.addEventListener('visibilitychange', updateFocusHint);

// A tap or click on the screen gives it the keys, unless it made a selection to copy.
display.addEventListener('click', () => {
  if (window.getSelection()?.isCollapsed !== false) focusKeys();
});

// The toolbar's buttons take no focus from a click or tap, and after any of them the keys go
// back to the program, so that the next Enter is the program's.
for (const control of runPage.querySelectorAll('.toolbar button, .toolbar label, #keybar button')) {
  control.addEventListener('mousedown', (event) => event.preventDefault());
}
const backToKeys = () => focusKeys();

element('break').addEventListener('click', () => {
  pressBreak();
  backToKeys();
});

wireKeyBar(element('keybar'), { type: typeKey, pressBreak, done: backToKeys });

const copyState = element('copy-state');
let copyStateTimer = 0;
function reportCopy(text) {
  copyState.textContent = text;
  clearTimeout(copyStateTimer);
  copyStateTimer = setTimeout(() => {
    copyState.textContent = '';
  }, 2500);
}

element('copy').addEventListener('click', async () => {
  const copied = await copyText(`${view.text().join('\n')}\n`);
  reportCopy(copied ? 'Kopiert.' : 'Kopieren ging nicht: bitte den Text markieren.');
  backToKeys();
});

element('copy-link').addEventListener('click', async () => {
  const link = `${location.href.replace(/#.*/, '')}#${calculation}`;
  const copied = await copyText(link);
  reportCopy(copied ? 'Link kopiert.' : `Kopieren ging nicht: ${link}`);
  backToKeys();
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
  backToKeys();
});
bell.onMutedChange((muted) => {
  mute.checked = muted;
});

const restartButton = element('restart');
function restart() {
  if (session) run(session.program, session.startKeys, session.startAddress);
}
restartButton.addEventListener('click', restart);

wirePresentation({ onLayout: fitScreen, done: backToKeys });
wirePageHelp(backToKeys);

// Leaving a program the user has typed into asks first: reloading or closing the page with the
// browser's own prompt, a change of address within the page (the link to the start page, Back)
// with a question.
const hasWork = () => Boolean(session?.running && session.hasInput);

window.addEventListener('beforeunload', (event) => {
  if (!hasWork()) return;
  event.preventDefault();
  event.returnValue = '';
});

const leaveQuestion =
  'Das laufende Programm wird beendet, was es bisher gerechnet hat, ist dann weg. Trotzdem wechseln?';

window.addEventListener('hashchange', () => {
  if (hasWork() && !window.confirm(leaveQuestion)) {
    history.pushState(null, '', shownAddress || location.pathname + location.search);
    focusKeys();
    return;
  }
  route();
});

// A link to the address already shown starts its program again once it has ended; the browser
// sees no change of address there.
document.addEventListener('click', (event) => {
  const link = event.target.closest?.('a[href]');
  if (!link || event.defaultPrevented || event.button !== 0 || event.ctrlKey || event.metaKey || event.shiftKey) return;
  if (link.href !== location.href || !session || session.running) return;
  event.preventDefault();
  route();
});

// The screen takes the room of its stage: the window's width, and its height less the toolbar,
// the key bar and the room for the bar at the end, so that a projector shows it as large as it
// can. The visual viewport is the part an on-screen keyboard leaves.
function fitScreen() {
  if (runPage.hidden) return;
  const stage = display.parentElement;
  const viewport = window.visualViewport;
  const viewportHeight = viewport ? viewport.height * viewport.scale : window.innerHeight;
  noteVisiblePart();
  const bodyBottom = parseFloat(getComputedStyle(document.body).paddingBottom) || 0;
  const stageBox = stage.getBoundingClientRect();
  const below = runPage.getBoundingClientRect().bottom - stageBox.bottom;
  const border = display.offsetWidth - display.clientWidth;
  const width = stage.clientWidth - border;
  const height = viewportHeight - (stageBox.top + window.scrollY) - below - bodyBottom - border;
  view.fit(width, height, window.devicePixelRatio || 1);
}

// The part of the window that shows (less an on-screen keyboard), for the key bar beside the
// screen on a phone held sideways (src/style.css).
function noteVisiblePart() {
  const viewport = window.visualViewport;
  const root = document.documentElement.style;
  root.setProperty('--visible-height', `${viewport ? viewport.height : window.innerHeight}px`);
  root.setProperty('--visible-top', `${viewport ? viewport.offsetTop : 0}px`);
}

window.addEventListener('resize', fitScreen);
window.visualViewport?.addEventListener('resize', fitScreen);
window.visualViewport?.addEventListener('scroll', noteVisiblePart);
document.fonts?.addEventListener?.('loadingdone', fitScreen);

window.numdemo = {
  // The test surface: stable, documented in doc/web.md.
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
registerOffline();
route();
