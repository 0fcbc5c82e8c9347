// Headless Chromium and a server of a site, for the tests of one file or one describe block:
// started before its tests and stopped after them. The object answered has the browser, the
// site's address (url) and, on a fake build, its folder (buildDir) once the tests run.
import { rm } from 'node:fs/promises';
import path from 'node:path';
import { after, before } from 'node:test';
import { startServer } from '../../tools/serve.mjs';
import { launchBrowser } from './browser.mjs';
import { makeFakeBuild } from './fake-build.mjs';

async function start(served, site) {
  ({ server: served.server, url: served.url } = await startServer(site, 0));
  served.browser = await launchBrowser();
}

async function stop(served) {
  await served.browser?.close();
  served.server?.close();
}

// The built site in the folder `site`; with `skip` set nothing starts.
export function serveSite(site, { skip = false } = {}) {
  const served = { browser: null, url: null, server: null };
  before(async () => {
    if (!skip) await start(served, site);
  });
  after(() => stop(served));
  return served;
}

// The site of a fake build of its own (support/fake-build.mjs, which takes the options), removed
// after the tests.
export function serveFakeBuild(options) {
  const served = { browser: null, url: null, server: null, buildDir: null };
  before(async () => {
    served.buildDir = await makeFakeBuild(options);
    await start(served, path.join(served.buildDir, 'site'));
  });
  after(async () => {
    await stop(served);
    if (served.buildDir) await rm(served.buildDir, { recursive: true, force: true });
  });
  return served;
}
