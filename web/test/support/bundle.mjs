// Page modules for node's own tests: bundled with the generated tables and the list of rules,
// then imported.
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import * as esbuild from 'esbuild';
import { realBuildDir, tablesFile, webDir } from './fake-build.mjs';
import { ruleListFile } from '../../tools/rule-list.mjs';

export async function importPageModule(file) {
  const result = await esbuild.build({
    entryPoints: [path.join(webDir, file)],
    bundle: true,
    format: 'esm',
    platform: 'neutral',
    write: false,
    alias: {
      'numdemo-generated/tables.mjs': tablesFile(),
      'numdemo-generated/rules.json': ruleListFile(realBuildDir),
    },
  });
  const dir = await mkdtemp(path.join(tmpdir(), 'numdemo-module-'));
  const out = path.join(dir, 'module.mjs');
  await writeFile(out, result.outputFiles[0].text);
  try {
    return await import(pathToFileURL(out));
  } finally {
    await rm(dir, { recursive: true, force: true });
  }
}
