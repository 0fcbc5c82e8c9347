// The quadrature rules as the build lists them: BUILD_DIR/generated/rules.json, written from the
// C++ list itself (integration/quadrature_rules.hpp), one object a line, in the list's order:
//   { name, program, title, chart_title, order: { f, g }, odd_count_note }
// The pages import the file through their bundle ('numdemo-generated/rules.json'); the tests
// and tools read it here.
import path from 'node:path';
import { readBuildList } from './program-list.mjs';

export const ruleListFile = (buildDir) => path.join(buildDir, 'generated', 'rules.json');

// The list, checked for what the pages rely on.
export function readRules(buildDir) {
  const file = ruleListFile(buildDir);
  const list = readBuildList(file, 'rules');
  for (const rule of list) {
    const { name, program, title, chart_title: chartTitle, order, odd_count_note: note } = rule ?? {};
    if (typeof name !== 'string' || !/^[a-z][a-z0-9_]*$/.test(name)) throw new Error(`${file}: ${JSON.stringify(rule)} has no rule name`);
    for (const [field, text] of Object.entries({ program, title, chart_title: chartTitle })) {
      if (typeof text !== 'string' || text === '') throw new Error(`${file}: ${name} has no ${field}`);
    }
    if (typeof note !== 'string') throw new Error(`${file}: ${name} has no odd_count_note`);
    if (!(order?.f > 0 && order?.g > 0)) throw new Error(`${file}: ${name} has no orders for f and g`);
  }
  return list;
}
