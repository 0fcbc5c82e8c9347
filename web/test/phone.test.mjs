// The site on a phone, in headless Chromium on the real build: held upright, a program's page
// suggests turning it; held sideways with the on-screen keyboard up, every key of the key bar
// stays in sight; the reason for a refused entry stands beside the screen either way; at
// 390 px no chart of the Diagramme or the rule's figure runs past the edge, and the Werkstatt's
// series and number show their key figures in the first screen, no cell clipping its text.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';
import { openPage, waitFor } from './support/browser.mjs';
import { realBuildDir } from './support/fake-build.mjs';
import { serveSite } from './support/served-site.mjs';

const site = path.join(realBuildDir, 'site');
const built = existsSync(path.join(site, 'index.html'));
// CI always builds the site first: there a missing build is a failure, not a skip.
const skip = !built && !process.env.CI ? 'build-web/site is not built (scripts/web --build-only)' : false;

const served = serveSite(site, { skip });

const phone = (width, height) => ({ viewport: { width, height }, hasTouch: true, isMobile: true });
const open = (address, options) => openPage(served.browser, served.url + address, options);
const firstScreen = (page) => waitFor(page, 'the first screen', ({ screen }) => screen.trim() !== '');

// The parts of the elements that lie beyond the window's width, or beyond the box they scroll in.
const outside = (page, selector) =>
  page.evaluate((chosen) => {
    const width = document.documentElement.clientWidth;
    return [...document.querySelectorAll(chosen)].flatMap((node) => {
      const box = node.getBoundingClientRect();
      const found = [];
      if (box.left < 0 || box.right > width + 0.5) found.push(`${chosen} from ${box.left} to ${box.right} of ${width}`);
      for (let up = node.parentElement; up; up = up.parentElement) {
        if (up.scrollWidth > up.clientWidth + 1 && getComputedStyle(up).overflowX !== 'visible') {
          found.push(`${chosen} scrolls in ${up.className}: ${up.scrollWidth} in ${up.clientWidth}`);
        }
      }
      return found;
    });
  }, selector);

describe('on a phone', { skip }, () => {
  test('held upright, a program suggests turning the phone; held sideways, it does not', async () => {
    const page = await open('#trapezoid_sums', phone(390, 844));
    await firstScreen(page);
    assert.equal(await page.isVisible('#turn-hint'), true);
    assert.match(await page.textContent('#turn-hint'), /quer halten/);
    const hint = await page.locator('#turn-hint').boundingBox();
    const screen = await page.locator('#display').boundingBox();
    assert.ok(hint.y + hint.height <= screen.y, 'the hint stands outside the screen');
    await page.setViewportSize({ width: 844, height: 390 });
    assert.equal(await page.isVisible('#turn-hint'), false);
    await page.context().close();
    const desk = await open('#trapezoid_sums');
    await firstScreen(desk);
    assert.equal(await desk.isVisible('#turn-hint'), false);
    await desk.context().close();
  });

  test('sideways with the on-screen keyboard up, every key of the key bar stays in sight', async () => {
    const page = await open('#exp_series', phone(844, 390));
    await firstScreen(page);
    // The keyboard takes the lower half: the page's viewport shrinks to what is left.
    for (const height of [390, 200, 170]) {
      await page.setViewportSize({ width: 844, height });
      const keys = await page.evaluate(() =>
        [...document.querySelectorAll('#keybar button')].map((button) => {
          const box = button.getBoundingClientRect();
          return { key: button.textContent, top: box.top, bottom: box.bottom, shown: box.height > 0 };
        }),
      );
      assert.equal(keys.length, 8);
      for (const key of keys) {
        assert.ok(key.shown && key.top >= 0 && key.bottom <= height, `${key.key} at ${key.top}–${key.bottom} of ${height}`);
      }
    }
    await page.context().close();
  });

  test('upright and sideways, the reason for a refused entry stands beside the screen, not on it', async () => {
    for (const [width, height] of [[390, 844], [844, 390]]) {
      const page = await open('#exp_series?variant=stable&x=81', phone(width, height));
      await page.waitForSelector('#refusal:not([hidden])');
      const [line, screen] = await Promise.all(['#refusal', '#display'].map((selector) => page.locator(selector).boundingBox()));
      const apart =
        line.x >= screen.x + screen.width || line.x + line.width <= screen.x || line.y >= screen.y + screen.height || line.y + line.height <= screen.y;
      assert.ok(apart, `${width} × ${height}: the line at ${JSON.stringify(line)}, the screen at ${JSON.stringify(screen)}`);
      assert.ok(line.x >= 0 && line.x + line.width <= width && line.y + line.height <= height, `${width} × ${height}: in sight`);
      await page.context().close();
    }
  });

  test('at 390 × 844 the series and the number show their key figures in view; no cell clips its text, at 390 or 1920 px', async () => {
    // Every shown cell of the page's tables whose text is wider than the cell.
    const clipped = (page) =>
      page.evaluate(() =>
        [...document.querySelectorAll('main td, main th')]
          .filter((cell) => cell.offsetParent !== null && cell.scrollWidth > cell.clientWidth)
          .map((cell) => `${cell.textContent.slice(0, 40)}: ${cell.scrollWidth} in ${cell.clientWidth}`),
      );
    // What lies beyond the window: right of it, or below its first screen.
    const beyond = (page, selector) =>
      page.evaluate((chosen) => {
        const { clientWidth, clientHeight } = document.documentElement;
        return [...document.querySelectorAll(chosen)]
          .map((node) => node.getBoundingClientRect())
          .filter((box) => box.left < 0 || box.right > clientWidth + 0.5 || box.bottom > clientHeight)
          .map((box) => `${chosen} at ${box.left}–${box.right}, ${box.top}–${box.bottom}`);
      }, selector);
    const pageWidth = (page) => page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
    for (const [variant, x] of [['unstable', '-20'], ['unstable', '80'], ['stable', '-50']]) {
      const page = await open(`reihe.html#variant=${variant}&x=${x}`, phone(390, 844));
      await page.waitForFunction(() => window.numdemo.page() !== null, null, { timeout: 30000 });
      // The result, its error split and the cause of each format, in the first screen.
      assert.deepEqual(await beyond(page, '#reihe-headline .werkstatt-cause'), [], `${variant} ${x}`);
      assert.equal(await pageWidth(page), 0, `${variant} ${x}: the page scrolls sideways`);
      assert.deepEqual(await outside(page, '#reihe-chart svg'), [], `${variant} ${x}`);
      assert.deepEqual(await clipped(page), [], `${variant} ${x}`);
      await page.context().close();
      const wide = await open(`reihe.html#variant=${variant}&x=${x}`, { viewport: { width: 1920, height: 1080 } });
      await wide.waitForFunction(() => window.numdemo.page() !== null, null, { timeout: 30000 });
      assert.deepEqual(await clipped(wide), [], `${variant} ${x} at 1920 px`);
      await wide.context().close();
    }
    for (const v of ['2.9e-39', '1023.9999999999', '-0.1']) {
      const page = await open(`zahl.html#v=${v}`, phone(390, 844));
      await page.waitForFunction(() => window.numdemo.page() !== null, null, { timeout: 30000 });
      // The value and the error of the input, as the live region says them.
      assert.deepEqual(await beyond(page, '.werkstatt-live'), [], v);
      assert.equal(await pageWidth(page), 0, `${v}: the page scrolls sideways`);
      assert.deepEqual(await clipped(page), [], v);
      await page.context().close();
    }
  });

  test('at 390 px the charts and the figure of the rules fit the width', async () => {
    const charts = await open('diagramme.html', phone(390, 844));
    await charts.waitForFunction(() => window.numdemoCharts?.ready, null, { timeout: 30000 });
    assert.deepEqual(await outside(charts, '.chart canvas'), []);
    await charts.context().close();
    const rules = await open('quadratur.html#rule=simpson&f=g&n=10', phone(390, 844));
    await rules.waitForFunction(() => window.numdemo.page()?.n === 10, null, { timeout: 30000 });
    assert.deepEqual(await outside(rules, '#quad-figure svg'), []);
    await rules.context().close();
  });
});
