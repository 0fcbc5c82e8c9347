// The site's programs come from the build's list (generated/programs.json) and from nowhere
// else: a list of stand-ins with other names, order, titles and summaries gives a site of just
// those, on the start page, in the page's titles and in the single file; a broken list stops
// the build with its fault. Every page carries the version and the date of the sources, and the
// same sources give the same bytes.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdir, mkdtemp, readFile, readdir, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { waitForText } from './support/browser.mjs';
import { makeFakeBuild, repoDir } from './support/fake-build.mjs';
import { serveFakeBuild } from './support/served-site.mjs';
import { buildStamp, versionFile } from '../tools/build-stamp.mjs';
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

test('the pages carry the version and the date of the sources, the same for the same sources', async () => {
  const dir = await mkdtemp(path.join(tmpdir(), 'numdemo-stamp-'));
  await mkdir(path.join(dir, 'generated'));
  const saved = process.env.SOURCE_DATE_EPOCH;
  try {
    await writeFile(versionFile(dir), '{"version": "1.2.3"}');
    process.env.SOURCE_DATE_EPOCH = '1577923200'; // 2020-01-02 00:00 UTC
    assert.deepEqual(buildStamp(dir, repoDir), { version: '1.2.3', date: '02.01.2020' });
    // Without the variable, the last commit's date: the same on every build of a checkout.
    delete process.env.SOURCE_DATE_EPOCH;
    const day = (seconds) => new Date(seconds * 1000).toISOString().slice(0, 10).split('-').reverse().join('.');
    const commit = spawnSync('git', ['-C', repoDir, 'log', '-1', '--format=%ct'], { encoding: 'utf8' });
    if (commit.status === 0) assert.deepEqual(buildStamp(dir, repoDir), { version: '1.2.3', date: day(Number(commit.stdout)) });
    // Sources without their history: the newest entry of debian/changelog; with none, no date.
    const copy = path.join(dir, 'sources');
    await mkdir(path.join(copy, 'debian'), { recursive: true });
    await writeFile(
      path.join(copy, 'debian', 'changelog'),
      'numdemo (1.2.3) unstable; urgency=medium\n\n  * Neu.\n\n -- A B <a@example.org>  Fri, 03 Jan 2020 12:00:00 +0000\n\n' +
        'numdemo (1.2.2) unstable; urgency=medium\n\n  * Alt.\n\n -- A B <a@example.org>  Wed, 01 Jan 2020 12:00:00 +0000\n',
    );
    assert.deepEqual(buildStamp(dir, copy), { version: '1.2.3', date: '03.01.2020' });
    assert.deepEqual(buildStamp(dir, path.join(dir, 'generated')), { version: '1.2.3', date: null });
    process.env.SOURCE_DATE_EPOCH = 'gestern';
    assert.throws(() => buildStamp(dir, repoDir), /SOURCE_DATE_EPOCH is no number/);
    process.env.SOURCE_DATE_EPOCH = '1577923200';
    for (const [text, fault] of [['{"version": 1}', /names no version/], ['{', /cannot be read/], ['{"version": "1.x"}', /names no version/]]) {
      await writeFile(versionFile(dir), text);
      assert.throws(() => buildStamp(dir, repoDir), fault, text);
    }
  } finally {
    if (saved === undefined) delete process.env.SOURCE_DATE_EPOCH;
    else process.env.SOURCE_DATE_EPOCH = saved;
    await rm(dir, { recursive: true, force: true });
  }
});

describe('a site built twice from the same sources', () => {
  const saved = process.env.SOURCE_DATE_EPOCH;
  const builds = [];
  before(async () => {
    process.env.SOURCE_DATE_EPOCH = '1577923200';
    for (let i = 0; i < 2; i++) builds.push(await makeFakeBuild());
  });
  after(async () => {
    if (saved === undefined) delete process.env.SOURCE_DATE_EPOCH;
    else process.env.SOURCE_DATE_EPOCH = saved;
    for (const dir of builds) await rm(dir, { recursive: true, force: true });
  });

  test('has the same bytes, and every page the version line with that date', async () => {
    const [first, second] = builds.map((dir) => path.join(dir, 'site'));
    const names = (await readdir(first, { recursive: true })).sort();
    assert.deepEqual((await readdir(second, { recursive: true })).sort(), names);
    for (const name of names) {
      const [a, b] = await Promise.all([first, second].map((site) => readFile(path.join(site, name)).catch(() => null)));
      assert.ok(a === null ? b === null : a.equals(b), name); // null: a folder
    }
    for (const page of ['index.html', 'diagramme.html', 'zahl.html', 'reihe.html', 'quadratur.html', 'lehrkraefte.html', 'arbeitsblatt.html']) {
      const html = await readFile(path.join(first, page), 'utf8');
      assert.match(html, /<p class="version-line">Version 0\.0\.0 vom 02\.01\.2020<span class="offline-state"><\/span><\/p>/, page);
    }
    const single = await readFile(path.join(builds[0], 'numdemo.html'), 'utf8');
    // The start page, the program's help and the help of the six other views.
    assert.equal(single.match(/Version 0\.0\.0 vom 02\.01\.2020/g).length, 8);
  });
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
