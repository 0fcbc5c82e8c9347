// Builds the web edition from the WebAssembly programs in BUILD_WEB_DIR:
//   BUILD_WEB_DIR/site/          static files for any web host (programs load on demand)
//   BUILD_WEB_DIR/numdemo.html   one self-contained file (programs, script, font inlined) that
//                                works when opened from disk
//
//   node tools/build-site.mjs BUILD_WEB_DIR
//
// It reads the programs that BUILD_WEB_DIR/generated/programs.json lists, from
// BUILD_WEB_DIR/programs/<p>.js + .wasm and BUILD_WEB_DIR/programs-inline/<p>.js, and
// BUILD_WEB_DIR/generated/tables.mjs (the glyph and key tables generated from the C++ library).
import { execFileSync } from 'node:child_process';
import { copyFile, mkdir, readFile, rm, writeFile } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import * as esbuild from 'esbuild';
import { germanCountCapitalised } from '../src/number-words.js';
import { offlineLinks, writeOfflineFiles } from './offline-files.mjs';
import { readPrograms } from './program-list.mjs';

const webDir = path.dirname(path.dirname(fileURLToPath(import.meta.url)));
const source = (file) => path.join(webDir, file);

// The pages of the site, each an HTML template with its script and style (one file or a list,
// joined in order). `programs` marks the page that runs the programs, whose template is a whole
// document; the single file holds that page. Every other page's template is its part alone,
// which the site puts into the document src/page-frame.html under the page's `title`. `assets`
// are files of the build copied to the same place in the site; `link` is the text of the page's
// link on the site's start page. `single` marks a page that the single file holds too: its part
// in a hidden frame that its script shows at #<single>, with its style, its script and its
// assets (as base64, each in a script element of its own with data-asset="<asset>"); what
// several such pages share is held once. Pages with the same `files` share one script and one
// style on the site, <files>.js and <files>.css (else each page's are named after it).
export const pages = [
  {
    html: 'src/index.html',
    script: 'src/main.js',
    style: 'src/style.css',
    out: 'index.html',
    programs: true,
  },
  {
    html: 'charts/diagramme.html',
    title: 'Diagramme – numdemo',
    script: 'charts/diagramme.js',
    style: ['node_modules/uplot/dist/uPlot.min.css', 'charts/diagramme.css'],
    out: 'diagramme.html',
    assets: ['charts/chart_module.js', 'charts/chart_module.wasm'],
    link: 'Diagramme: die Fehler der Quadraturregeln und der Taylorreihe, in Real6 und in double',
    single: 'diagramme',
  },
  ...['zahl', 'reihe', 'quadratur'].map((name, i) => ({
    html: `werkstatt/${name}.html`,
    title: [
      'Eine Real6-Zahl von innen – numdemo',
      'Die Taylorreihe Schritt für Schritt – numdemo',
      'Die Quadraturregeln gezeichnet – numdemo',
    ][i],
    script: 'werkstatt/werkstatt.js',
    style: 'werkstatt/werkstatt.css',
    files: 'werkstatt',
    out: `${name}.html`,
    assets: ['werkstatt/werkstatt_module.js', 'werkstatt/werkstatt_module.wasm'],
    link: [
      'Werkstatt: eine Real6-Zahl von innen – Bytes, Bits, exakter Wert, Nachbarn und Rundung',
      'Werkstatt: die Taylorreihe von eˣ Schritt für Schritt, in Real6, double und exakt',
      'Werkstatt: die Quadraturregeln gezeichnet, ihr Fehler in Verfahren und Rundung geteilt',
    ][i],
    single: name,
  })),
];

// The screen font: DejaVu Sans Mono from Debian's fonts-dejavu-core, cut to code page 437.
const fontSource = '/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf';
const fontLicense = '/usr/share/doc/fonts-dejavu-core/copyright';
const fontFile = 'fonts/numdemo-screen.woff2';

// The module 'numdemo-program-titles': each program's title by its name, made from the build's
// list of programs. Only what the page shows while a program runs; the summaries are on the
// start page already.
const programTitles = (programs) => ({
  name: 'numdemo-program-titles',
  setup(build) {
    const namespace = 'numdemo-program-titles';
    const titles = Object.fromEntries(programs.map(({ name, title }) => [name, title]));
    build.onResolve({ filter: /^numdemo-program-titles$/ }, () => ({ path: 'titles', namespace }));
    build.onLoad({ filter: /.*/, namespace }, () => ({
      contents: `export const programs = ${JSON.stringify(titles)};`,
      loader: 'js',
    }));
  },
});

async function bundleScript(entry, buildDir, programs) {
  const result = await esbuild.build({
    entryPoints: [source(entry)],
    bundle: true,
    format: 'iife',
    minify: true,
    target: ['es2022'],
    alias: { 'numdemo-generated': path.join(buildDir, 'generated') },
    plugins: [programTitles(programs)],
    write: false,
    legalComments: 'none',
  });
  return result.outputFiles[0].text;
}

async function minifyStyle(files) {
  const texts = await Promise.all([files].flat().map((file) => readFile(source(file), 'utf8')));
  const result = await esbuild.transform(texts.join('\n'), {
    loader: 'css',
    minify: true,
  });
  return result.code;
}

function fontPython() {
  for (const python of ['/usr/bin/python3', 'python3']) {
    try {
      execFileSync(python, ['-c', 'import fontTools.subset, brotli'], { stdio: 'ignore' });
      return python;
    } catch {
      // try the next one
    }
  }
  throw new Error('fontTools with brotli is missing: scripts/install-deps web-page installs it');
}

// The generated tables, read as a module whatever package (if any) encloses the build folder.
export async function loadTables(buildDir) {
  const text = await readFile(path.join(buildDir, 'generated', 'tables.mjs'), 'utf8');
  return import(`data:text/javascript;base64,${Buffer.from(text).toString('base64')}`);
}

async function subsetFont(buildDir, output) {
  const { glyphs } = await loadTables(buildDir);
  if (!existsSync(fontSource)) {
    throw new Error(`${fontSource} is missing: scripts/install-deps web-page installs it`);
  }
  const codePoints = [...new Set(glyphs)].map((c) => c.toString(16));
  execFileSync(
    fontPython(),
    [source('tools/subset-font.py'), fontSource, output, ...codePoints],
    { stdio: 'inherit' },
  );
}

// Keeps inlined code from closing its <script> element early.
const inlineScript = (code) => `<script>${code.replace(/<\/script/gi, '<\\/script')}</script>`;

// Text as HTML: the characters that markup reserves, as references.
const htmlText = (text) =>
  text.replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' })[c]);

// The start page's list: each program's address with its German title and its name, and its
// summary.
const programItems = (programs) =>
  programs
    .map(
      ({ name, title, summary }) =>
        `<li><a href="#${name}">${htmlText(title)} — <code>${name}</code></a>: ${htmlText(summary)}</li>`,
    )
    .join('\n    ');

// The document around every page but the program page: the head, the notice without
// JavaScript, the page's part and its scripts.
const frameFile = 'src/page-frame.html';

// A page's part: its template without the line end that closes the file and without the
// indentation of its lines (a line break between elements still stands for the space between
// them, and the pages hold no preformatted text).
async function pagePart(page) {
  return (await readFile(source(page.html), 'utf8')).trimEnd().replace(/\n[ \t]+/g, '\n');
}

// A page's template on the site: the program page's own, every other page's part in the frame.
async function siteTemplate(page) {
  if (page.programs) return readFile(source(page.html), 'utf8');
  const frame = await readFile(source(frameFile), 'utf8');
  return fillTemplate(frame, { title: htmlText(page.title), part: await pagePart(page) });
}

// A page's asset as the site and the single file carry it. A module's loader, as emscripten
// writes it, still has its long local names; minified it is a quarter smaller gzipped.
async function assetData(buildDir, asset) {
  const data = await readFile(path.join(buildDir, asset));
  if (!asset.endsWith('.js')) return data;
  const result = await esbuild.transform(data.toString('utf8'), { minify: true, target: 'es2020', legalComments: 'none' });
  return Buffer.from(result.code);
}

// A page's part of the single file: its frame, and its style and scripts.
async function singleFilePart(page, buildDir, programs) {
  const part = await pagePart(page);
  const assets = [];
  for (const asset of page.assets ?? []) {
    const data = (await assetData(buildDir, asset)).toString('base64');
    assets.push(`<script type="application/octet-stream" data-asset="${asset}">${data}</script>`);
  }
  return {
    html: `<div data-numdemo-page="${page.single}" hidden>\n${part}\n</div>`,
    style: await minifyStyle(page.style),
    scripts: [...assets, inlineScript(await bundleScript(page.script, buildDir, programs))],
    link: `<p class="start-link"><a href="#${page.single}">${page.link}</a></p>`,
  };
}

function fillTemplate(template, parts) {
  let html = template;
  for (const [name, text] of Object.entries(parts)) {
    html = html.replace(`<!-- numdemo:${name} -->`, () => text);
  }
  return html;
}

export async function buildSite(buildDir) {
  buildDir = path.resolve(buildDir);
  const programs = readPrograms(buildDir);
  const programNames = programs.map(({ name }) => name);
  for (const name of programNames) {
    for (const file of [`programs/${name}.js`, `programs/${name}.wasm`, `programs-inline/${name}.js`]) {
      if (!existsSync(path.join(buildDir, file))) {
        throw new Error(`${path.join(buildDir, file)} is missing: build the programs first (scripts/web --build-only)`);
      }
    }
  }
  const site = path.join(buildDir, 'site');
  await rm(site, { recursive: true, force: true });
  await mkdir(path.join(site, 'programs'), { recursive: true });
  await mkdir(path.join(site, 'fonts'), { recursive: true });

  await subsetFont(buildDir, path.join(site, fontFile));
  if (existsSync(fontLicense)) await copyFile(fontLicense, path.join(site, 'fonts', 'LICENSE.txt'));
  const fontData = (await readFile(path.join(site, fontFile))).toString('base64');

  for (const name of programNames) {
    for (const ext of ['js', 'wasm']) {
      await copyFile(
        path.join(buildDir, 'programs', `${name}.${ext}`),
        path.join(site, 'programs', `${name}.${ext}`),
      );
    }
  }

  for (const page of pages) {
    for (const asset of page.assets ?? []) {
      if (!existsSync(path.join(buildDir, asset))) {
        throw new Error(`${path.join(buildDir, asset)} is missing: build the web edition first (scripts/web --build-only)`);
      }
      await mkdir(path.dirname(path.join(site, asset)), { recursive: true });
      await writeFile(path.join(site, asset), await assetData(buildDir, asset));
    }
  }
  // The part every other page of the site shares with the program page: offline use, and a
  // notice when opened from a disk (src/site.js).
  await writeFile(path.join(site, 'site.js'), await bundleScript('src/site.js', buildDir, programs));
  const startLinks = pages
    .filter((page) => page.link)
    .map((page) => `<p class="start-link"><a href="${page.out}">${page.link}</a></p>`)
    .join('\n');

  for (const page of pages) {
    const template = await siteTemplate(page);
    if (page.programs && !template.includes('<!-- numdemo:programs -->')) {
      throw new Error(`${page.html} has no place for the list of programs`);
    }
    if (page.programs && !template.includes('<!-- numdemo:program-count -->')) {
      throw new Error(`${page.html} has no place for the count of programs`);
    }
    const script = await bundleScript(page.script, buildDir, programs);
    const style = await minifyStyle(page.style);
    const files = page.files ?? page.out.replace(/\.html$/, '');
    const scriptFile = `${files}.js`;
    const styleFile = `${files}.css`;
    await writeFile(path.join(site, scriptFile), script);
    await writeFile(path.join(site, styleFile), style);
    await writeFile(
      path.join(site, page.out),
      fillTemplate(template, {
        style: [
          ...(page.programs ? [`<link rel="preload" href="${fontFile}" as="font" type="font/woff2" crossorigin>`] : []),
          ...offlineLinks,
          `<link rel="stylesheet" href="${styleFile}">`,
        ].join('\n'),
        script: [...(page.programs ? [] : ['<script src="site.js"></script>']), `<script src="${scriptFile}"></script>`].join('\n'),
        programs: programItems(programs),
        'program-count': germanCountCapitalised(programs.length),
        'start-links': startLinks,
      }),
    );
    if (!page.programs) continue;

    // The single file: the font as a data address, every program with its WebAssembly inlined.
    const inlineStyle = style.replace(
      /url\((["']?)fonts\/numdemo-screen\.woff2\1\)/,
      `url(data:font/woff2;base64,${fontData})`,
    );
    if (inlineStyle === style) throw new Error(`${page.style} does not name ${fontFile}`);
    const programScripts = [];
    for (const name of programNames) {
      programScripts.push(inlineScript(await readFile(path.join(buildDir, 'programs-inline', `${name}.js`), 'utf8')));
    }
    const held = [];
    for (const other of pages.filter((p) => p.single)) held.push(await singleFilePart(other, buildDir, programs));
    await writeFile(
      path.join(buildDir, 'numdemo.html'),
      fillTemplate(template, {
        style: `<style>${[...new Set([inlineStyle, ...held.map((part) => part.style)])].join('\n')}</style>`,
        script: [
          ...held.map((part) => part.html),
          ...programScripts,
          inlineScript(script),
          ...new Set(held.flatMap((part) => part.scripts)),
        ].join('\n'),
        programs: programItems(programs),
        'program-count': germanCountCapitalised(programs.length),
        'start-links': held.map((part) => part.link).join('\n'),
      }),
    );
  }
  await writeOfflineFiles(site, { programCount: programs.length });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [buildDir] = process.argv.slice(2);
  if (!buildDir) {
    console.error('usage: node tools/build-site.mjs BUILD_WEB_DIR');
    process.exit(2);
  }
  try {
    await buildSite(buildDir);
    console.log(`${path.join(path.resolve(buildDir), 'site')}/ and ${path.join(path.resolve(buildDir), 'numdemo.html')}`);
  } catch (error) {
    console.error(`build-site: ${error.message}`);
    process.exit(1);
  }
}
