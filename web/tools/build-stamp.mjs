// The version and the date of a build, which every page of the site shows, so that a room of
// tablets can be checked against the server. The version is the project's, which CMake writes
// to BUILD_DIR/generated/version.json. The date is that of the sources, not of the build:
// SOURCE_DATE_EPOCH where it is set (as Debian's builds set it), else the date of the last
// commit, else (no git, or a copy without its history) that of the newest entry of
// debian/changelog; so the same sources give the same pages, byte for byte.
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
    if (/^\d+$/.test(text)) return Number(text);
  } catch {
    // no git, or no history: the changelog below
  }
  return changelogSeconds(repoDir);
}

// The date of the newest entry of debian/changelog: its first trailer line,
// " -- Name <address>  Thu, 24 Dec 2026 09:00:00 +0000".
function changelogSeconds(repoDir) {
  let text;
  try {
    text = readFileSync(path.join(repoDir, 'debian', 'changelog'), 'utf8');
  } catch {
    return null;
  }
  const trailer = /^ -- .*?>  (.+)$/m.exec(text);
  const milliseconds = trailer ? Date.parse(trailer[1]) : NaN;
  return Number.isNaN(milliseconds) ? null : Math.floor(milliseconds / 1000);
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
