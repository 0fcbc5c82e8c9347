// serve.mjs: static files from one folder on 127.0.0.1, the right types, nothing from outside.
import assert from 'node:assert/strict';
import { mkdir, mkdtemp, rm, symlink, writeFile } from 'node:fs/promises';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { startServer } from '../tools/serve.mjs';

let outside;
let root;
let server;
let url;

before(async () => {
  outside = await mkdtemp(path.join(tmpdir(), 'numdemo-serve-'));
  root = path.join(outside, 'site');
  await mkdir(path.join(root, 'programs'), { recursive: true });
  await mkdir(path.join(root, 'charts'));
  await writeFile(path.join(root, 'index.html'), '<!doctype html><title>start</title>');
  await writeFile(path.join(root, 'charts', 'index.html'), 'charts');
  await writeFile(path.join(root, 'programs', 'p.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d]));
  await writeFile(path.join(root, 'programs', 'p.js'), 'var x;');
  await writeFile(path.join(root, 'index.css'), 'body{}');
  await writeFile(path.join(root, 'manifest.webmanifest'), '{}');
  await writeFile(path.join(root, 'icon.svg'), '<svg/>');
  await writeFile(path.join(outside, 'secret.txt'), 'outside the site');
  await symlink(path.join(outside, 'secret.txt'), path.join(root, 'link.txt'));
  ({ server, url } = await startServer(root, 0));
});

after(async () => {
  server?.close();
  await rm(outside, { recursive: true, force: true });
});

// A raw request, so that the path reaches the server exactly as written.
function get(rawPath, method = 'GET') {
  const { port } = new URL(url);
  return new Promise((resolve, reject) => {
    const req = request({ host: '127.0.0.1', port, path: rawPath, method }, (response) => {
      let body = '';
      response.setEncoding('latin1');
      response.on('data', (chunk) => (body += chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body }));
    });
    req.on('error', reject);
    req.end();
  });
}

test('listens on 127.0.0.1 only', () => {
  assert.equal(server.address().address, '127.0.0.1');
  assert.match(url, /^http:\/\/127\.0\.0\.1:\d+\/$/);
});

test('serves files with their types; a folder gives its index.html', async () => {
  const cases = [
    ['/', 'text/html; charset=utf-8', '<!doctype html><title>start</title>'],
    ['/index.html', 'text/html; charset=utf-8'],
    ['/programs/p.wasm', 'application/wasm', '\0asm'],
    ['/programs/p.js', 'text/javascript; charset=utf-8', 'var x;'],
    ['/index.css', 'text/css; charset=utf-8'],
    ['/manifest.webmanifest', 'application/manifest+json; charset=utf-8', '{}'],
    ['/icon.svg', 'image/svg+xml', '<svg/>'],
    ['/charts/', 'text/html; charset=utf-8', 'charts'],
    ['/index.html?v=2#x', 'text/html; charset=utf-8'],
  ];
  for (const [requested, type, body] of cases) {
    const response = await get(requested);
    assert.equal(response.status, 200, requested);
    assert.equal(response.headers['content-type'], type, requested);
    if (body !== undefined) assert.equal(response.body, body, requested);
  }
  const head = await get('/programs/p.wasm', 'HEAD');
  assert.equal(head.status, 200);
  assert.equal(head.headers['content-length'], '4');
  assert.equal(head.body, '');
});

test('a folder without its slash is redirected to it, never to another host', async () => {
  assert.deepEqual(
    [(await get('/charts')).status, (await get('/charts')).headers.location],
    [301, '/charts/'],
  );
  for (const requested of ['//charts', '/charts//', '///charts', '//evil.example/charts']) {
    const { location } = (await get(requested)).headers;
    if (location !== undefined) assert.match(location, /^\/[^/]/, requested);
  }
});

test('nothing outside the folder, and no other methods', async () => {
  for (const requested of [
    '/../secret.txt',
    '/%2e%2e/secret.txt',
    '/programs/..%2f..%2fsecret.txt',
    '/..%5csecret.txt',
    '/link.txt',
    '/missing.html',
    '/programs/',
    '/index.html%00.js',
    '/%E0%A4%A',
  ]) {
    const response = await get(requested);
    assert.equal(response.status, 404, requested);
    assert.doesNotMatch(response.body, /outside the site/, requested);
  }
  assert.equal((await get('/index.html', 'POST')).status, 405);
  assert.equal((await get('/index.html', 'DELETE')).status, 405);
});
