// A build folder with stand-in programs (test/fixtures/fake-program.js) under the names of the
// real build's list of programs, with its generated tables and list of rules, turned into a site
// by build-site: fast tests of the page alone.
import { existsSync } from 'node:fs';
import { copyFile, mkdir, mkdtemp, readFile, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { buildSite, pages } from '../../tools/build-site.mjs';
import { versionFile } from '../../tools/build-stamp.mjs';
import { programListFile, readProgramNames } from '../../tools/program-list.mjs';
import { ruleListFile } from '../../tools/rule-list.mjs';

export const webDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const repoDir = path.dirname(webDir);
export const realBuildDir = path.resolve(process.env.NUMDEMO_WEB_BUILD ?? path.join(repoDir, 'build-web'));

export function tablesFile() {
  return process.env.NUMDEMO_TABLES ?? path.join(realBuildDir, 'generated', 'tables.mjs');
}

// `programs` replaces the real build's list of programs, for tests of the list itself; a build
// of another `edition` (a whole number) has the version 0.0.<edition> and stand-ins that show
// it on their first row, for tests of a new version.
export async function makeFakeBuild({ programs, edition = 0 } = {}) {
  const dir = await mkdtemp(path.join(tmpdir(), 'numdemo-page-'));
  await mkdir(path.join(dir, 'generated'));
  await mkdir(path.join(dir, 'programs'));
  await mkdir(path.join(dir, 'programs-inline'));
  await copyFile(tablesFile(), path.join(dir, 'generated', 'tables.mjs'));
  await copyFile(ruleListFile(realBuildDir), ruleListFile(dir));
  await writeFile(versionFile(dir), JSON.stringify({ version: edition ? `0.0.${edition}` : '0.0.0' }));
  if (programs) await writeFile(programListFile(dir), `[\n${programs.map((p) => JSON.stringify(p)).join(',\n')}\n]\n`);
  else await copyFile(programListFile(realBuildDir), programListFile(dir));
  const fake = await readFile(path.join(webDir, 'test', 'fixtures', 'fake-program.js'), 'utf8');
  for (const name of readProgramNames(dir)) {
    const program = fake.replaceAll('NAME', name).replace('EDITION', edition ? `Ausgabe ${edition}` : '');
    await writeFile(path.join(dir, 'programs', `${name}.js`), program);
    await writeFile(path.join(dir, 'programs', `${name}.wasm`), '');
    await writeFile(path.join(dir, 'programs-inline', `${name}.js`), program);
  }
  // Files that other pages of the site take from the build: the real ones where they are built,
  // else empty stand-ins, since these tests look at the program page alone.
  for (const asset of pages.flatMap((page) => page.assets ?? [])) {
    await mkdir(path.dirname(path.join(dir, asset)), { recursive: true });
    if (existsSync(path.join(realBuildDir, asset))) await copyFile(path.join(realBuildDir, asset), path.join(dir, asset));
    else await writeFile(path.join(dir, asset), '');
  }
  await buildSite(dir);
  return dir;
}
