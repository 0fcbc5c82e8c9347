// Headless Chromium for the page tests: the system's browser (no download), the page's test
// surface, waits on state with a deadline, and the screen printed when a wait fails.
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { chromium } from 'playwright-core';

export function findChromium() {
  const fromSetting = process.env.CHROMIUM;
  if (fromSetting) return fromSetting;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      const found = execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
      if (found && existsSync(found)) return found;
    } catch {
      // not on PATH
    }
  }
  throw new Error('no Chromium on PATH (scripts/install-deps web-page installs it; CHROMIUM=path overrides)');
}

// Flags that keep Chromium from reaching for the network at start; playwright adds the rest.
const quietFlags = [
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--autoplay-policy=no-user-gesture-required',
];

export async function launchBrowser() {
  return chromium.launch({ executablePath: findChromium(), headless: true, args: quietFlags });
}

// A page in a context of its own (1280 × 800 unless the options say otherwise) at the address;
// page.errors collects the errors its scripts raise.
export async function openPage(browser, address, options = {}) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, ...options });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.errors = errors;
  await page.goto(address);
  return page;
}

export async function screenText(page) {
  return page.evaluate(() => document.querySelector('#screen')?.innerText ?? '(no #screen)');
}

export async function pageState(page) {
  return page.evaluate(() => window.numdemo?.state() ?? null);
}

// Waits until check({ screen, state, rows }) is true, polling; on the deadline it fails with the
// screen and the state it saw last.
export async function waitFor(page, what, check, timeout = 10000) {
  const deadline = Date.now() + timeout;
  let seen = null;
  for (;;) {
    try {
      seen = await page.evaluate(() => ({
        screen: document.querySelector('#screen')?.innerText ?? '',
        state: window.numdemo?.state() ?? null,
        end: document.querySelector('#end')?.hidden === false ? document.querySelector('#end').innerText : null,
        problem: document.querySelector('#problem')?.hidden === false ? document.querySelector('#problem').innerText : null,
      }));
      seen.rows = seen.screen.split('\n');
      if (check(seen)) return seen;
    } catch (error) {
      // A navigation destroys the context for a moment; the next poll sees the new page.
      if (!/context|navigat/i.test(String(error))) throw error;
    }
    if (Date.now() > deadline) {
      const screen = seen ? seen.rows.map((row, i) => `${String(i + 1).padStart(2)}|${row}`).join('\n') : '(none)';
      throw new Error(
        `timed out waiting for ${what}\nscreen seen:\n${screen}\nstate: ${JSON.stringify(seen?.state)}` +
          `\nend bar: ${seen?.end}\nproblem: ${seen?.problem}`,
      );
    }
    await new Promise((resolve) => setTimeout(resolve, 15));
  }
}

export const waitForText = (page, text, timeout) =>
  waitFor(page, `"${text}" on the screen`, ({ screen }) => screen.includes(text), timeout);

export const waitForEnd = (page, timeout) =>
  waitFor(page, 'the end of the program', ({ state }) => state && state.exitCode !== null && !state.running, timeout);

// A row of the screen matches a pattern.
export const waitForRow = (page, row, pattern, timeout) =>
  waitFor(page, `row ${row} to match ${pattern}`, ({ rows }) => pattern.test(rows[row - 1] ?? ''), timeout);
