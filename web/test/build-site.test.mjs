// The site's programs come from the build's list (generated/programs.json) and from nowhere
// else: a list of stand-ins with other names, order, titles and summaries gives a site of just
// those, on the start page, in the page's titles and in the single file; a broken list stops
// the build with its fault.
import assert from 'node:assert/strict';
import { mkdir, mkdtemp, readFile, readdir, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';
import { waitForText } from './support/browser.mjs';
import { serveFakeBuild } from './support/served-site.mjs';
import { programListFile, readPrograms } from '../tools/program-list.mjs';

test('a broken list of programs is refused with its fault', async () => {
  const dir = await mkdtemp(path.join(tmpdir(), 'numdemo-list-'));
  await mkdir(path.join(dir, 'generated'));
  const program = (name, title = 'Titel', summary = 'Berechnet etwas.') => ({ name, title, summary });
  const cases = [
    ['[{"name": "a",', /cannot be read/],
    ['[]', /lists no programs/],
    ['{"name": "exp_series"}', /lists no programs/],
    [[program('Exp_series')], /has no program name/],
    [[program('../exp_series')], /has no program name/],
    [[program('exp-series')], /has no program name/],
    [[{ title: 'Titel', summary: 'Berechnet etwas.' }], /has no program name/],
    [[program('exp_series', '')], /exp_series has no title/],
    [[{ name: 'exp_series', title: 'Titel' }], /exp_series has no summary/],
    [[program('exp_series'), program('simpson_sums'), program('exp_series')], /names a program twice/],
  ];
  try {
    for (const [list, fault] of cases) {
      await writeFile(programListFile(dir), typeof list === 'string' ? list : JSON.stringify(list));
      assert.throws(() => readPrograms(dir), fault, JSON.stringify(list));
    }
    await writeFile(programListFile(dir), JSON.stringify([program('exp_series'), program('simpson_sums')]));
    assert.deepEqual(readPrograms(dir).map(({ name }) => name), ['exp_series', 'simpson_sums']);
  } finally {
    await rm(dir, { recursive: true, force: true });
  }
});

describe('a site built from another list of programs', () => {
  // Not the real order, and a summary with the characters HTML reserves.
  const programs = [
    { name: 'rectangle_sums', title: 'Rechteck-Titel', summary: 'Berechnet <Rechtecke> & "Ränder".' },
    { name: 'stand_in', title: 'Stellvertreter über alles', summary: 'Berechnet nichts, steht nur da.' },
  ];
  const served = serveFakeBuild({ programs });

  const items = [
    '<li><a href="#rectangle_sums">Rechteck-Titel — <code>rectangle_sums</code></a>: Berechnet &lt;Rechtecke&gt; &amp; &quot;Ränder&quot;.</li>',
    '<li><a href="#stand_in">Stellvertreter über alles — <code>stand_in</code></a>: Berechnet nichts, steht nur da.</li>',
  ];
  const listOf = (html) => /<ul class="programs">\n([^]*?)\n {2}<\/ul>/.exec(html)?.[1].split('\n').map((line) => line.trim());

  test('the start page of the site and of the single file lists them, in order', async () => {
    assert.deepEqual(listOf(await readFile(path.join(served.buildDir, 'site', 'index.html'), 'utf8')), items);
    assert.deepEqual(listOf(await readFile(path.join(served.buildDir, 'numdemo.html'), 'utf8')), items);
  });

  test('the site ships those programs alone, and the single file inlines them alone', async () => {
    assert.deepEqual((await readdir(path.join(served.buildDir, 'site', 'programs'))).sort(), [
      'rectangle_sums.js',
      'rectangle_sums.wasm',
      'stand_in.js',
      'stand_in.wasm',
    ]);
    const single = await readFile(path.join(served.buildDir, 'numdemo.html'), 'utf8');
    assert.deepEqual([...single.matchAll(/var create_(\w+) =/g)].map((match) => match[1]), ['rectangle_sums', 'stand_in']);
  });

  test("the page's script carries the titles but not the summaries", async () => {
    const script = await readFile(path.join(served.buildDir, 'site', 'index.js'), 'utf8');
    assert.ok(script.includes('{rectangle_sums:"Rechteck-Titel",stand_in:"Stellvertreter \\xFCber alles"}'), 'the titles by name');
    assert.ok(!script.includes('Berechnet'), 'no summary in the script');
  });

  test('a listed program runs under its title; a program not listed is no address', async () => {
    const context = await served.browser.newContext();
    const page = await context.newPage();
    await page.goto(`${served.url}#stand_in`);
    await waitForText(page, 'FAKE stand_in');
    assert.equal(await page.textContent('#title'), 'Stellvertreter über alles — stand_in');
    assert.equal(await page.title(), 'Stellvertreter über alles — stand_in · numdemo');
    await page.goto(`${served.url}#trapezoid_sums`);
    await page.waitForFunction(() => window.numdemo.state().program === null && !document.querySelector('#start').hidden);
    assert.equal(await page.isVisible('#run'), false);
    await context.close();
  });
});
