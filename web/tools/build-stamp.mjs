// The version and the date of a build, which every page of the site shows, so that a room of
// tablets can be checked against the server. The version is the project's, which CMake writes
// to BUILD_DIR/generated/version.json. The date is that of the sources, not of the build:
// SOURCE_DATE_EPOCH where it is set (as Debian's builds set it), else the date of the last
// commit; so the same sources give the same pages, byte for byte. Sources with neither (a
// tarball without the variable) give no date.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import path from 'node:path';

export const versionFile = (buildDir) => path.join(buildDir, 'generated', 'version.json');

function sourceSeconds(repoDir) {
  const fromSetting = process.env.SOURCE_DATE_EPOCH;
  if (fromSetting !== undefined && fromSetting !== '') {
    if (!/^\d+$/.test(fromSetting)) throw new Error(`SOURCE_DATE_EPOCH is no number of seconds: ${fromSetting}`);
    return Number(fromSetting);
  }
  try {
    const text = execFileSync('git', ['-C', repoDir, 'log', '-1', '--format=%ct'], {
      encoding: 'utf8',
      stdio: ['ignore', 'pipe', 'ignore'],
    }).trim();
    return /^\d+$/.test(text) ? Number(text) : null;
  } catch {
    return null;
  }
}

// { version: '1.1.0', date: '25.12.2026' or null }; the date as a German reader writes it, in UTC.
export function buildStamp(buildDir, repoDir) {
  let version;
  try {
    ({ version } = JSON.parse(readFileSync(versionFile(buildDir), 'utf8')));
  } catch (error) {
    throw new Error(`${versionFile(buildDir)} cannot be read (the web build writes it): ${error.message}`);
  }
  if (typeof version !== 'string' || !/^\d+(\.\d+)*$/.test(version)) {
    throw new Error(`${versionFile(buildDir)} names no version`);
  }
  const seconds = sourceSeconds(repoDir);
  if (seconds === null) return { version, date: null };
  const day = new Date(seconds * 1000);
  const two = (n) => String(n).padStart(2, '0');
  return { version, date: `${two(day.getUTCDate())}.${two(day.getUTCMonth() + 1)}.${day.getUTCFullYear()}` };
}
