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
import { buildStamp } from './build-stamp.mjs';
import { renderDocument } from './guide-page.mjs';
import { offlineLinks, writeOfflineFiles } from './offline-files.mjs';
import { readPrograms } from './program-list.mjs';

const webDir = path.dirname(path.dirname(fileURLToPath(import.meta.url)));
const repoDir = path.dirname(webDir);
const source = (file) => path.join(webDir, file);

// The pages of the site, each an HTML template with its script and style (one file or a list,
// joined in order; src/shared.css, the themes and what every page shows alike, comes first).
// `programs` marks the page that runs the programs, whose template is a whole document; the
// single file holds that page. Every other page's template is its part alone, which the site
// puts into the document src/page-frame.html under the page's `title`; where the part says
// <!-- numdemo:page-head -->, the build puts the page's head: the way back to the start page,
// the `heading`, the links between the pages that have a `nav` name, the theme switch and the
// help, whose dialog says the page's `help` (HTML) and the version; where it says
// <!-- numdemo:document -->, the Markdown file `document` of the repository, rendered with its
// links led into the site or the single file (tools/guide-page.mjs). `assets` are files of the
// build copied to the same place in the site; `link` is the text of the page's link on the
// site's start page. `single` marks a page that the single file holds too: its part in a hidden
// frame that its script shows at #<single>, with its style, its script and its assets (as
// base64, each in a script element of its own with data-asset="<asset>"); what several such
// pages share is held once. Pages with the same `files` share one script and one style on the
// site, <files>.js and <files>.css (else each page's are named after it).
const sharedStyle = 'src/shared.css';
const sharedStyleFile = 'shared.css';
const themeHelp =
  '<p><em>Helles Design</em> wechselt zwischen dem dunklen und einem hellen Farbschema mit ' +
  'starkem Kontrast; die Wahl gilt für alle Seiten und bleibt für den nächsten Besuch.</p>';

export const pages = [
  {
    html: 'src/index.html',
    script: 'src/main.js',
    style: [sharedStyle, 'src/style.css'],
    out: 'index.html',
    programs: true,
  },
  {
    html: 'charts/diagramme.html',
    title: 'Diagramme – numdemo',
    heading: 'Diagramme: wo die Rundung übernimmt',
    help:
      '<p>Die Kästchen schalten Regeln, Verfahren und Zahlentypen ein und aus. Zeigen Sie auf ' +
      'einen Punkt, um seine Werte zu sehen; ein Klick auf den Punkt, oder auf einem Tablet ' +
      '„Programm … starten“ im Kästchen, startet das Programm mit diesem n oder x. Unter ' +
      'jedem Diagramm öffnet „Tabelle: …“ seine Werte.</p>',
    script: 'charts/diagramme.js',
    style: [sharedStyle, 'node_modules/uplot/dist/uPlot.min.css', 'charts/diagramme.css'],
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
    heading: [
      'Werkstatt: eine Real6-Zahl von innen',
      'Werkstatt: die Taylorreihe von eˣ Schritt für Schritt',
      'Werkstatt: die Quadraturregeln gezeichnet',
    ][i],
    nav: ['Zahl', 'Taylorreihe', 'Quadratur'][i],
    help: [
      '<p>Eine Dezimalzahl, gelesen wie in den Programmen, oder zwölf Hexziffern eingeben und ' +
        'Enter drücken. Jedes Bit ist ein Schalter: die Pfeiltasten gehen von Bit zu Bit, ' +
        'Leertaste oder Enter kippt eines.</p>',
      '<p>Das Verfahren wählen, ein x von −50 bis 80 eingeben und Enter drücken: die Tabelle ' +
        'zeigt jeden Durchlauf der Summe in Real6, in double und exakt. Der Link startet ' +
        'exp_series mit diesem x.</p>',
      '<p>Regel, Funktion und n wählen, mit dem Regler oder im Feld (Enter): die Zeichnung ' +
        'zeigt die Stücke, die die Regel addiert, darunter die Summe und ihr Fehler. Der Link ' +
        'startet das Programm mit diesem n.</p>',
    ][i].concat(
      '<p>Die Adresse der Seite hält die Eingabe fest: ein Lesezeichen oder ein Link zeigt ' +
        'dieselbe Rechnung wieder.</p>',
    ),
    script: 'werkstatt/werkstatt.js',
    style: [sharedStyle, 'werkstatt/werkstatt.css'],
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
  {
    html: 'lehrkraefte/lehrkraefte.html',
    document: 'doc/lehrkraefte.md',
    title: 'Handreichung für Lehrkräfte – numdemo',
    heading: 'Für Lehrkräfte: Unterrichten mit numdemo',
    help:
      '<p>Die Handreichung zum Unterricht mit den Demonstratoren, Einheit für Einheit. Jeder Link ' +
      'öffnet das Programm oder die Seite mit der Eingabe, die die Einheit braucht.</p>',
    script: 'lehrkraefte/lehrkraefte.js',
    style: [sharedStyle, 'lehrkraefte/lehrkraefte.css'],
    out: 'lehrkraefte.html',
    link: 'Für Lehrkräfte: Unterrichtseinheiten mit Ablauf, Fragen an die Klasse und Arbeitsaufträgen',
    single: 'lehrkraefte',
  },
  {
    html: 'arbeitsblatt/arbeitsblatt.html',
    title: 'Arbeitsblatt und Lösung – numdemo',
    heading: 'Arbeitsblatt und Lösung',
    help:
      '<p>Programm und Eingaben wählen, „Blatt erstellen“, dann „Drucken“: das Arbeitsblatt und ' +
      'die Lösung kommen auf zwei A4-Seiten. Die Lösung zeigt die Werte, wie das Programm sie ' +
      'schreibt. Mit einer Blattnummer zieht die Seite die Eingaben selbst; dieselbe Nummer ' +
      'gibt dasselbe Blatt wieder.</p><p>Die Adresse der Seite hält die Wahl fest: ein ' +
      'Lesezeichen oder ein Link zeigt dasselbe Blatt wieder.</p>',
    script: 'arbeitsblatt/arbeitsblatt.js',
    style: [sharedStyle, 'werkstatt/werkstatt.css', 'arbeitsblatt/arbeitsblatt.css'],
    out: 'arbeitsblatt.html',
    assets: ['werkstatt/werkstatt_module.js', 'werkstatt/werkstatt_module.wasm'],
    link: 'Arbeitsblätter: ein Blatt mit Lösung zum Drucken, für jedes Programm und Ihre Eingaben',
    single: 'arbeitsblatt',
  },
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

// A page's style, each file minified on its own: the single file holds a file that several
// pages share once.
async function minifiedStyles(files) {
  return Promise.all(
    [files].flat().map(async (file) => (await esbuild.transform(await readFile(source(file), 'utf8'), { loader: 'css', minify: true })).code),
  );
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

// The line with the version and the date of the build; the page's script adds whether the
// site is kept for use without a network.
const versionLine = ({ version, date }) =>
  `<p class="version-line">Version ${htmlText(version)}${date ? ` vom ${date}` : ''}<span class="offline-state"></span></p>`;

// Where a page's links lead: on the site to its files, in the single file to its views.
const pageAddress = (page, inSingleFile) => (inSingleFile ? `#${page.single}` : page.out);
const startAddress = (inSingleFile) => (inSingleFile ? '#' : 'index.html');

// A page's head and its help, for the site or the single file.
function pageHead(page, inSingleFile, stamp) {
  const linked = pages.filter((other) => other.nav);
  const nav = page.nav
    ? `<nav class="page-nav" aria-label="Werkstatt">${linked
        .map((other) => `<a href="${pageAddress(other, inSingleFile)}"${other === page ? ' aria-current="page"' : ''}>${htmlText(other.nav)}</a>`)
        .join(' ')}</nav>`
    : '';
  const help = `help-${page.single}`;
  return [
    '<header class="page-head">',
    `<a class="page-back" href="${startAddress(inSingleFile)}">← Übersicht</a>`,
    `<h1>${htmlText(page.heading)}</h1>`,
    nav,
    '<span class="page-actions">',
    '<button type="button" class="theme-switch" aria-pressed="false">Helles Design</button>',
    `<button type="button" class="help-open" aria-haspopup="dialog" aria-controls="${help}">Hilfe</button>`,
    '</span>',
    '</header>',
    `<dialog class="page-help" id="${help}" aria-labelledby="${help}-title">`,
    `<h2 id="${help}-title">Hilfe: ${htmlText(page.heading)}</h2>`,
    page.help,
    themeHelp,
    versionLine(stamp),
    '<form method="dialog"><button type="submit">Schließen</button></form>',
    '</dialog>',
  ]
    .filter(Boolean)
    .join('\n');
}

// A page's part: its template with its head, without the line end that closes the file and
// without the indentation of its lines (a line break between elements still stands for the
// space between them, and the pages hold no preformatted text).
async function pagePart(page, inSingleFile, stamp, programNames) {
  const template = (await readFile(source(page.html), 'utf8')).trimEnd().replace(/\n[ \t]+/g, '\n');
  if (!template.includes('<!-- numdemo:page-head -->')) throw new Error(`${page.html} has no place for its head`);
  const parts = { 'page-head': pageHead(page, inSingleFile, stamp) };
  if (page.document) {
    if (!template.includes('<!-- numdemo:document -->')) throw new Error(`${page.html} has no place for ${page.document}`);
    parts.document = renderDocument(await readFile(path.join(repoDir, page.document), 'utf8'), {
      addressOf: (view, input) => viewAddress(view, input, inSingleFile, programNames),
      anchorAddress: (anchor) => (inSingleFile ? `#${page.single}?${anchor}` : `#${anchor}`),
      name: page.document,
    });
  }
  return fillTemplate(template, parts);
}

// Where a view of the single file (a program, a page it holds, '' the start page) with its input
// is on the site or in the single file; null for a view there is none of.
function viewAddress(view, input, inSingleFile, programNames) {
  const held = pages.find((page) => page.single && page.single === view);
  if (view === '') return input ? null : startAddress(inSingleFile);
  if (!held && !programNames.includes(view)) return null;
  if (inSingleFile) return `#${view}${input ? `?${input}` : ''}`;
  if (held) return `${held.out}${input ? `#${input}` : ''}`;
  return `index.html#${view}${input ? `?${input}` : ''}`;
}

// A page's template on the site: the program page's own, every other page's part in the frame.
async function siteTemplate(page, stamp, programNames) {
  if (page.programs) return readFile(source(page.html), 'utf8');
  const frame = await readFile(source(frameFile), 'utf8');
  return fillTemplate(frame, { title: htmlText(page.title), part: await pagePart(page, false, stamp, programNames) });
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
async function singleFilePart(page, buildDir, programs, stamp) {
  const part = await pagePart(page, true, stamp, programs.map(({ name }) => name));
  const assets = [];
  for (const asset of page.assets ?? []) {
    const data = (await assetData(buildDir, asset)).toString('base64');
    assets.push(`<script type="application/octet-stream" data-asset="${asset}">${data}</script>`);
  }
  return {
    html: `<div data-numdemo-page="${page.single}" hidden>\n${part}\n</div>`,
    styles: await minifiedStyles(page.style),
    scripts: [...assets, inlineScript(await bundleScript(page.script, buildDir, programs))],
    link: `<p class="start-link"><a href="#${page.single}">${page.link}</a></p>`,
  };
}

function fillTemplate(template, parts) {
  let html = template;
  for (const [name, text] of Object.entries(parts)) {
    html = html.replaceAll(`<!-- numdemo:${name} -->`, () => text);
  }
  return html;
}

export async function buildSite(buildDir) {
  buildDir = path.resolve(buildDir);
  const programs = readPrograms(buildDir);
  const stamp = buildStamp(buildDir, repoDir);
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
  // The part every other page of the site shares with the program page: the theme, the help,
  // offline use, and a notice when opened from a disk (src/site.js), and the style they share,
  // each a file of its own (the program page has that style in its own, for its first screen).
  await writeFile(path.join(site, 'site.js'), await bundleScript('src/site.js', buildDir, programs));
  await writeFile(path.join(site, sharedStyleFile), (await minifiedStyles(sharedStyle)).join('\n'));
  const startLinks = pages
    .filter((page) => page.link)
    .map((page) => `<p class="start-link"><a href="${page.out}">${page.link}</a></p>`)
    .join('\n');

  for (const page of pages) {
    const template = await siteTemplate(page, stamp, programNames);
    if (page.programs && !template.includes('<!-- numdemo:programs -->')) {
      throw new Error(`${page.html} has no place for the list of programs`);
    }
    if (page.programs && !template.includes('<!-- numdemo:program-count -->')) {
      throw new Error(`${page.html} has no place for the count of programs`);
    }
    const script = await bundleScript(page.script, buildDir, programs);
    const styles = await minifiedStyles(page.style);
    const style = styles.filter((_, i) => page.programs || page.style[i] !== sharedStyle).join('\n');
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
          ...(page.programs ? [] : [`<link rel="stylesheet" href="${sharedStyleFile}">`]),
          `<link rel="stylesheet" href="${styleFile}">`,
        ].join('\n'),
        script: [...(page.programs ? [] : ['<script src="site.js"></script>']), `<script src="${scriptFile}"></script>`].join('\n'),
        programs: programItems(programs),
        'program-count': germanCountCapitalised(programs.length),
        'start-links': startLinks,
        version: versionLine(stamp),
      }),
    );
    if (!page.programs) continue;

    // The single file: the font as a data address, every program with its WebAssembly inlined.
    const fontAddress = /url\((["']?)fonts\/numdemo-screen\.woff2\1\)/;
    if (!styles.some((text) => fontAddress.test(text))) throw new Error(`${page.style} does not name ${fontFile}`);
    const inlineStyles = styles.map((text) => text.replace(fontAddress, `url(data:font/woff2;base64,${fontData})`));
    const programScripts = [];
    for (const name of programNames) {
      programScripts.push(inlineScript(await readFile(path.join(buildDir, 'programs-inline', `${name}.js`), 'utf8')));
    }
    const held = [];
    for (const other of pages.filter((p) => p.single)) held.push(await singleFilePart(other, buildDir, programs, stamp));
    await writeFile(
      path.join(buildDir, 'numdemo.html'),
      fillTemplate(template, {
        style: `<style>${[...new Set([...inlineStyles, ...held.flatMap((part) => part.styles)])].join('\n')}</style>`,
        script: [
          ...held.map((part) => part.html),
          ...programScripts,
          inlineScript(script),
          ...new Set(held.flatMap((part) => part.scripts)),
        ].join('\n'),
        programs: programItems(programs),
        'program-count': germanCountCapitalised(programs.length),
        'start-links': held.map((part) => part.link).join('\n'),
        version: versionLine(stamp),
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
