// The web edition's goals, measured in one run beside the native build:
//   - gzipped size of WebAssembly and script per program (goal: at most 40 KB)
//   - the first screen after navigation (goal: within 150 ms)
//   - trapezoid_sums at n = 32767, from the Enter to the result on the screen, against the
//     native program in a pseudo-terminal (goal: within 3 times the native time)
//   - a typed character on the screen before the next animation frame
//
//   node bench/bench.mjs [BUILD_WEB_DIR [NATIVE_BIN_DIR]]   (defaults: ../build-web, ../build/bin)
// Needs the built site (scripts/web --build-only) and the native build (cmake --build build).
import { execFileSync } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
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
} finally {
  await browser.close();
  server.close();
}
