// The demonstrators as the build lists them: BUILD_DIR/generated/programs.json, written by CMake
// from NUMDEMO_PROGRAMS, one object a line { name, title, summary }, in the order of the start
// page. The site, the tests and the benchmark take the programs from here and from nowhere else.
import { readFileSync } from 'node:fs';
import path from 'node:path';

export const programListFile = (buildDir) => path.join(buildDir, 'generated', 'programs.json');

// A list the build writes as a JSON array (`what` it lists, for the message), or an error that
// says why there is none.
export function readBuildList(file, what) {
  let list;
  try {
    list = JSON.parse(readFileSync(file, 'utf8'));
  } catch (error) {
    throw new Error(`${file} cannot be read (scripts/web --build-only writes it): ${error.message}`);
  }
  if (!Array.isArray(list) || list.length === 0) throw new Error(`${file} lists no ${what}`);
  return list;
}

// The list, checked for what the page relies on: a name fit for an address (#name) and a file
// name, a title and a summary.
export function readPrograms(buildDir) {
  const file = programListFile(buildDir);
  const list = readBuildList(file, 'programs');
  for (const program of list) {
    const { name, title, summary } = program ?? {};
    if (typeof name !== 'string' || !/^[a-z][a-z0-9_]*$/.test(name)) {
      throw new Error(`${file}: ${JSON.stringify(program)} has no program name`);
    }
    for (const [field, text] of Object.entries({ title, summary })) {
      if (typeof text !== 'string' || text === '') throw new Error(`${file}: ${name} has no ${field}`);
    }
  }
  const names = list.map(({ name }) => name);
  if (new Set(names).size !== names.length) throw new Error(`${file} names a program twice`);
  return list;
}

export const readProgramNames = (buildDir) => readPrograms(buildDir).map(({ name }) => name);
