// The web edition's goals, measured in one run beside the native build:
//   - gzipped size of WebAssembly and script per program (goal: at most 40 KB)
//   - the first screen after navigation (goal: within 150 ms)
//   - trapezoid_sums at n = 32767, from the Enter to the result on the screen, against the
//     native program in a pseudo-terminal (goal: within 3 times the native time)
//   - a typed character on the screen before the next animation frame
//   - the Werkstatt pages: their files together at most 60 KB gzipped, the first view of each
//     within 300 ms, and every update after an input painted within one animation frame
//     (16.7 ms), the heaviest inputs included (n = 32766, x = 80)
//   - after one visit, on a network that answers, answers each request only after 3 s, or hangs:
//     the first result of a program (#trapezoid_sums?n=100) and the first view of each Werkstatt
//     page from the navigation (goal: within 1 s on every network)
//
//   node bench/bench.mjs [BUILD_WEB_DIR [NATIVE_BIN_DIR]]   (defaults: ../build-web, ../build/bin)
// Needs the built site (scripts/web --build-only) and the native build (cmake --build build).
import { execFileSync } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { startBadNetwork } from '../test/support/bad-network.mjs';
import { launchBrowser, waitFor } from '../test/support/browser.mjs';
import { readProgramNames } from '../tools/program-list.mjs';
import { startServer } from '../tools/serve.mjs';

const webDir = path.dirname(path.dirname(fileURLToPath(import.meta.url)));
const buildDir = path.resolve(process.argv[2] ?? path.join(webDir, '..', 'build-web'));
const nativeDir = path.resolve(process.argv[3] ?? path.join(webDir, '..', 'build', 'bin'));
const site = path.join(buildDir, 'site');
const repeats = Number(process.env.REPEATS ?? 7);

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
const ms = (value) => `${value.toFixed(1)} ms`;

async function gzippedSize(file) {
  return gzipSync(await readFile(file)).length;
}

async function sizes() {
  const pageScript = await gzippedSize(path.join(site, 'index.js'));
  const rows = [];
  for (const name of readProgramNames(buildDir)) {
    const loader = await gzippedSize(path.join(site, 'programs', `${name}.js`));
    const wasm = await gzippedSize(path.join(site, 'programs', `${name}.wasm`));
    rows.push({ name, loader, wasm, pageScript, total: loader + wasm + pageScript });
  }
  return rows;
}

async function firstScreen(browser, url) {
  const times = [];
  for (let i = 0; i < repeats; i++) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(url);
    await waitFor(page, 'the first screen', ({ screen }) => screen.trim() !== '');
    times.push(await page.evaluate(() => performance.getEntriesByName('numdemo:first-screen')[0].startTime));
    await context.close();
  }
  return median(times);
}

const question = 'Wollen Sie eine weitere Berechnung durchführen ? (j/n)';

// Listeners that the benchmark installs before the page's own script, so that they see each
// key before the page hands it to the program (whose answer may come within that same event).
function watchScreen() {
  window.__bench = { keys: [], results: [] };
  let pending = null;
  window.addEventListener(
    'keydown',
    (event) => {
      const screen = document.querySelector('#screen');
      pending = { key: event.key, at: event.timeStamp, before: screen.innerText, shownAt: null, framed: false };
      window.__bench.keys.push(pending);
      const key = pending;
      // The next frame's callbacks run just before it is drawn: is the change in by then?
      requestAnimationFrame(() => {
        key.framed = true;
        key.inFrame = key.shownAt !== null;
      });
    },
    true,
  );
  document.addEventListener('DOMContentLoaded', () => {
    const screen = document.querySelector('#screen');
    new MutationObserver(() => {
      const key = pending;
      if (key && key.shownAt === null && screen.innerText !== key.before) key.shownAt = performance.now();
    }).observe(screen, { characterData: true, subtree: true, childList: true });
  });
}

async function benchPage(browser, url) {
  const context = await browser.newContext();
  await context.addInitScript(watchScreen);
  const page = await context.newPage();
  await page.goto(url);
  return page;
}

async function webTrapezoid(browser, url, n) {
  const page = await benchPage(browser, `${url}#trapezoid_sums`);
  const times = [];
  for (let i = 0; i < repeats; i++) {
    await waitFor(page, 'the question for n', ({ rows, state }) => rows[11].trimEnd().endsWith('n =') && state.cursor.y === 12);
    await page.keyboard.type(String(n));
    await page.keyboard.press('Enter');
    await waitFor(page, 'the result', ({ rows }) => rows[21].startsWith(question));
    // From the Enter key's event to the screen's first change after it, which shows both sums
    // and the question at once.
    const enter = await page.evaluate(() => window.__bench.keys.filter((key) => key.key === 'Enter').at(-1));
    times.push(enter.shownAt - enter.at);
    await page.keyboard.press('j');
  }
  await page.context().close();
  return median(times);
}

function nativeTrapezoid(n) {
  const script = path.join(webDir, 'bench', 'native-trapezoid.py');
  const python = ['/usr/bin/python3', 'python3'].find((p) => {
    try {
      execFileSync(p, ['-c', 'import pty'], { stdio: 'ignore' });
      return true;
    } catch {
      return false;
    }
  });
  const output = execFileSync(python, [script, path.join(nativeDir, 'trapezoid_sums'), String(n), String(repeats)], {
    encoding: 'utf8',
  });
  return median(output.trim().split('\n').map(Number));
}

// Each typed character: is it in the screen's text before the next animation frame runs?
async function typingLatency(browser, url) {
  const page = await benchPage(browser, `${url}#exp_series`);
  await waitFor(page, 'the menu', ({ rows }) => rows[6].includes('D E M O'));
  await page.keyboard.press('i');
  await waitFor(page, 'the table', ({ state }) => state.cursor.x === 3 && state.cursor.y === 8);
  const keys = '1234567890'.repeat(2);
  const first = await page.evaluate(() => window.__bench.keys.length);
  for (const [i, key] of [...keys].entries()) {
    await page.keyboard.press(key);
    await waitFor(page, `key ${i + 1}`, ({ state }) => state.cursor.x === 4 + i);
  }
  await page.waitForFunction(() => window.__bench.keys.every((key) => key.framed));
  const typed = (await page.evaluate(() => window.__bench.keys)).slice(first);
  await page.context().close();
  const latencies = typed.map((key) => (key.shownAt === null ? Infinity : key.shownAt - key.at));
  return {
    count: typed.length,
    beforeFrame: typed.filter((key) => key.inFrame).length,
    worst: Math.max(...latencies),
    median: median(latencies),
  };
}

// The files the Werkstatt pages add to the site.
const werkstattFiles = [
  'zahl.html',
  'reihe.html',
  'quadratur.html',
  'werkstatt.js',
  'werkstatt.css',
  'werkstatt/werkstatt_module.js',
  'werkstatt/werkstatt_module.wasm',
];

async function werkstattSizes() {
  const rows = [];
  for (const file of werkstattFiles) rows.push({ file, size: await gzippedSize(path.join(site, file)) });
  return rows;
}

// From navigation to the page's first result on show (its mark numdemo:first-view).
async function firstView(browser, address) {
  const times = [];
  for (let i = 0; i < repeats; i++) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(address);
    await page.waitForFunction(() => performance.getEntriesByName('numdemo:first-view').length > 0, null, { timeout: 30000 });
    times.push(await page.evaluate(() => performance.getEntriesByName('numdemo:first-view')[0].startTime));
    await context.close();
  }
  return median(times);
}

// Installed before the page's script: for each key pressed, when the page's content changed
// after it (the observer runs once the page's handler is done), when the first frame after that
// change began (its animation callback) and when that frame was rendered (a message posted from
// the callback arrives once the frame's style, layout and paint are done). The work of the
// update is the handler's time and the rendering of the frame that shows it; the wait for that
// frame's turn is not counted. The frame is asked for at the key, so that its callback comes
// before the page's own; where a frame comes before the change (Space on a button acts on the
// key's release), the next one is asked for once the content has changed.
function watchUpdates() {
  window.__updates = [];
  let pending = null;
  const watchFrame = (update) =>
    requestAnimationFrame(() => {
      if (update.shown === null) {
        update.frameBeforeChange = true;
        return;
      }
      update.frame = performance.now();
      const channel = new MessageChannel();
      channel.port1.onmessage = () => {
        update.painted = performance.now();
      };
      channel.port2.postMessage(0);
    });
  window.addEventListener(
    'keydown',
    (event) => {
      pending = { key: event.key, at: event.timeStamp, shown: null, frame: null, painted: null, frameBeforeChange: false };
      window.__updates.push(pending);
      watchFrame(pending);
    },
    true,
  );
  document.addEventListener('DOMContentLoaded', () => {
    new MutationObserver(() => {
      const update = pending;
      if (!update || update.shown !== null) return;
      update.shown = performance.now();
      if (update.frameBeforeChange) watchFrame(update);
    }).observe(document.querySelector('main'), { subtree: true, childList: true, characterData: true, attributes: true });
  });
}

// The inputs of each page, each ending in the key that starts the update.
const werkstattInputs = {
  'zahl.html#v=1': [
    { field: '#zahl-decimal', text: '0.1' },
    { field: '#zahl-decimal', text: '1e-38' },
    { field: '#zahl-hex', text: 'FFFFFFFFFF7F' },
    { focus: '[data-bit="47"]', key: 'Space' },
    { focus: '[data-bit="20"]', key: 'Space' },
    { field: '#zahl-a', text: '80', op: 'exp' },
    { field: '#zahl-a', text: '1e-30', op: 'div' },
  ],
  'reihe.html#variant=unstable&x=1': [
    { field: '#reihe-x', text: '80' },
    { field: '#reihe-x', text: '-50' },
    { field: '#reihe-x', text: '-20' },
    { focus: 'input[name="variant"]:checked', key: 'ArrowRight' }, // the other variant
    { field: '#reihe-x', text: '80' },
    { focus: 'input[name="variant"]:checked', key: 'ArrowRight' },
  ],
  'quadratur.html#rule=trapezoid&f=f&n=10': [
    ...['trapezoid', 'simpson', 'maclaurin', 'rectangle'].flatMap((rule) =>
      ['f', 'g'].map((f) => ({ rule, f, field: '#quad-n', text: '32766' })),
    ),
    { focus: '#quad-n-slider', key: 'End' },
    { focus: '#quad-n-slider', key: 'Home' },
    { focus: '#quad-n-slider', key: 'ArrowRight' },
  ],
};

// One input as the benchmark gives it: its field filled or its control focused, then its key;
// answers the update's times after the key.
async function giveInput(page, input) {
  if (input.op) await page.selectOption('#zahl-op', input.op);
  if (input.rule) await page.check(`input[name="rule"][value="${input.rule}"]`);
  if (input.f) await page.check(`input[name="f"][value="${input.f}"]`);
  await page.waitForTimeout(50);
  if (input.field) {
    await page.fill(input.field, input.text);
    await page.focus(input.field);
  } else {
    await page.focus(input.focus);
  }
  const before = await page.evaluate(() => window.__updates.length);
  await page.keyboard.press(input.key ?? 'Enter');
  await page.waitForFunction((n) => window.__updates.length > n && window.__updates.at(-1).painted !== null, before);
  const update = await page.evaluate(() => window.__updates.at(-1));
  const shown = update.shown === null ? Infinity : update.shown - update.at;
  return { shown, painted: update.painted - update.at, work: shown + (update.painted - update.frame) };
}

// Each page's inputs, the first time: in `repeats` fresh loads of the page, each input once as
// it comes after the page has gone idle (a teacher takes a second or so for the first input),
// its median over the loads and its worst. Then, in the last load, five passes more over all of
// them, after the page's own rehearsal of the module and the browser's compiling of its hot
// code: the median of each input's five.
async function werkstattUpdates(browser, url) {
  const results = [];
  for (const [address, inputs] of Object.entries(werkstattInputs)) {
    const first = inputs.map(() => []);
    const again = inputs.map(() => []);
    for (let load = 0; load < repeats; load++) {
      const context = await browser.newContext({ viewport: { width: 1920, height: 1080 } });
      await context.addInitScript(watchUpdates);
      const page = await context.newPage();
      await page.goto(`${url}${address}`);
      await page.waitForFunction(() => window.numdemo?.page?.(), null, { timeout: 30000 });
      await page.evaluate(async () => {
        for (let i = 0; i < 30; i++) await new Promise((resolve) => requestIdleCallback(resolve));
      });
      for (const [i, input] of inputs.entries()) first[i].push(await giveInput(page, input));
      if (load === repeats - 1) {
        for (let pass = 0; pass < 5; pass++) {
          for (const [i, input] of inputs.entries()) again[i].push(await giveInput(page, input));
        }
      }
      await context.close();
    }
    for (const [round, measured] of [['first', first], ['again', again]]) {
      for (const [i, input] of inputs.entries()) {
        const sorted = measured[i].sort((a, b) => a.work - b.work);
        results.push({
          page: address.split('#')[0],
          round,
          input: input.text ?? input.key,
          ...sorted[Math.floor(sorted.length / 2)],
          worst: sorted.at(-1).work,
        });
      }
    }
  }
  return results;
}

// Installed before the page's script: when the screen first shows the question after a
// calculation, from the navigation's start.
function watchFirstResult() {
  document.addEventListener('DOMContentLoaded', () => {
    const screen = document.querySelector('#screen');
    if (!screen) return;
    const observer = new MutationObserver(() => {
      if (!screen.innerText.includes('Wollen Sie')) return;
      performance.mark('numdemo:first-result');
      observer.disconnect();
    });
    observer.observe(screen, { characterData: true, subtree: true, childList: true });
  });
}

// The addresses measured on a bad network, each with the mark of its first result.
const keptTargets = [
  { address: '#trapezoid_sums?n=100', mark: 'numdemo:first-result' },
  ...['zahl', 'reihe', 'quadratur'].map((name) => ({ address: `${name}.html`, mark: 'numdemo:first-view' })),
];
const networks = [
  { name: 'answering', set: (network) => network.answer() },
  { name: 'each answer after 3 s', set: (network) => network.slow(3000) },
  { name: 'hanging', set: (network) => network.hang() },
];

// After one visit (the site kept, the page that kept it closed), the network made bad, then a
// page opened in a new tab: from its navigation to its first result. Besides, the same
// on the first visit, with nothing kept, on a network that answers.
async function keptSiteTimes(browser) {
  const results = [];
  for (const target of keptTargets) {
    const times = { 'first visit, nothing kept': [] };
    for (const { name } of networks) times[name] = [];
    for (let i = 0; i < repeats; i++) {
      for (const network of [null, ...networks]) {
        const served = await startBadNetwork(site);
        const context = await browser.newContext();
        await context.addInitScript(watchFirstResult);
        if (network) {
          const visit = await context.newPage();
          await visit.goto(served.url);
          await visit.waitForFunction(() => document.querySelector('.offline-state')?.textContent === ' · offline bereit', null, { timeout: 30000 });
          await visit.close();
          network.set(served);
        }
        const page = await context.newPage();
        await page.goto(`${served.url}${target.address}`, { waitUntil: 'commit', timeout: 60000 });
        await page.waitForFunction((mark) => performance.getEntriesByName(mark).length > 0, target.mark, { timeout: 60000 });
        const time = await page.evaluate((mark) => performance.getEntriesByName(mark)[0].startTime, target.mark);
        times[network?.name ?? 'first visit, nothing kept'].push(time);
        await context.close();
        await served.stop();
      }
    }
    results.push({ target: target.address, ...Object.fromEntries(Object.entries(times).map(([name, list]) => [name, median(list)])) });
  }
  return results;
}

const { server, url } = await startServer(site, 0);
const browser = await launchBrowser();
try {
  const n = 32767;
  const sizeRows = await sizes();
  const first = await firstScreen(browser, `${url}#trapezoid_sums`);
  const firstFile = await firstScreen(browser, `file://${path.join(buildDir, 'numdemo.html')}#trapezoid_sums`);
  const nativeMs = nativeTrapezoid(n);
  const webMs = await webTrapezoid(browser, url, n);
  const typing = await typingLatency(browser, url);
  const werkstattSize = await werkstattSizes();
  const werkstattFirst = [];
  for (const name of ['zahl', 'reihe', 'quadratur']) {
    werkstattFirst.push({ name, site: await firstView(browser, `${url}${name}.html`) });
    werkstattFirst.at(-1).single = await firstView(browser, `file://${path.join(buildDir, 'numdemo.html')}#${name}`);
  }
  const updates = await werkstattUpdates(browser, url);
  const kept = await keptSiteTimes(browser);
  const version = browser.version();

  console.log(`Chromium ${version}, headless; medians of ${repeats}.\n`);
  console.log('| Program | loader (gz) | WebAssembly (gz) | page script (gz) | total | goal ≤ 40 KB |');
  console.log('|---|---|---|---|---|---|');
  for (const row of sizeRows) {
    console.log(`| ${row.name} | ${kb(row.loader)} | ${kb(row.wasm)} | ${kb(row.pageScript)} | ${kb(row.total)} | ${row.total <= 40 * 1024 ? 'met' : 'missed'} |`);
  }
  console.log('\n| Measure | web | native | goal | |');
  console.log('|---|---|---|---|---|');
  console.log(`| first screen after navigation (site) | ${ms(first)} | – | ≤ 150 ms | ${first <= 150 ? 'met' : 'missed'} |`);
  console.log(`| first screen after navigation (single file) | ${ms(firstFile)} | – | ≤ 150 ms | ${firstFile <= 150 ? 'met' : 'missed'} |`);
  const ratio = webMs / nativeMs;
  console.log(`| trapezoid_sums n = ${n}, Enter to result | ${ms(webMs)} | ${ms(nativeMs)} | ≤ 3× | ${ratio.toFixed(2)}×, ${ratio <= 3 ? 'met' : 'missed'} |`);
  console.log(
    `| typed character on screen before the next frame | ${typing.beforeFrame} of ${typing.count} (median ${ms(typing.median)}, worst ${ms(typing.worst)} after the keydown) | – | all | ${typing.beforeFrame === typing.count ? 'met' : 'missed'} |`,
  );

  const total = werkstattSize.reduce((sum, row) => sum + row.size, 0);
  console.log('\nWerkstatt pages\n');
  console.log(`| Files (gzipped) | ${werkstattSize.map((row) => `${row.file} ${kb(row.size)}`).join(', ')} | total ${kb(total)} | goal ≤ 60 KB | ${total <= 60 * 1024 ? 'met' : 'missed'} |`);
  console.log('|---|---|---|---|---|');
  for (const { name, site: onSite, single } of werkstattFirst) {
    const met = onSite <= 300 && single <= 300;
    console.log(`| first view of ${name}.html | ${ms(onSite)} (site), ${ms(single)} (single file) | – | ≤ 300 ms | ${met ? 'met' : 'missed'} |`);
  }
  const frame = 1000 / 60;
  for (const name of ['zahl.html', 'reihe.html', 'quadratur.html']) {
    for (const round of ['first', 'again']) {
      const mine = updates.filter((u) => u.page === name && u.round === round);
      const worst = mine.reduce((a, b) => (b.work > a.work ? b : a));
      const within = mine.filter((u) => u.work <= frame).length;
      const what =
        round === 'first'
          ? `first input of each kind, median of ${repeats} loads of the page`
          : 'median of 5 of each, in one load';
      const single = mine.reduce((a, b) => (b.worst > a.worst ? b : a));
      const singles = round === 'first' ? `; the slowest single first input ${ms(single.worst)} (${single.input})` : '';
      console.log(
        `| ${name}: work of an update, key to its frame rendered (${what}) | ${within} of ${mine.length} inputs within a frame; median ${ms(median(mine.map((u) => u.work)))}, worst ${ms(worst.work)} (${worst.input}: handler ${ms(worst.shown)}, painted ${ms(worst.painted)} after the key)${singles} | – | ≤ 16.7 ms | ${within === mine.length ? 'met' : 'missed'} |`,
      );
    }
  }

  console.log('\nAfter one visit, from the navigation to the first result (first view of a Werkstatt page)\n');
  const columns = ['first visit, nothing kept', ...networks.map(({ name }) => name)];
  console.log(`| Page | ${columns.join(' | ')} | goal ≤ 1 s on every network after one visit |`);
  console.log(`|---|${columns.map(() => '---|').join('')}---|`);
  for (const row of kept) {
    const met = networks.every(({ name }) => row[name] <= 1000);
    console.log(`| ${row.target} | ${columns.map((name) => ms(row[name])).join(' | ')} | ${met ? 'met' : 'missed'} |`);
  }
} finally {
  await browser.close();
  server.close();
}
