// The page's server (tools/web/serve.mjs) on a small folder of its own: what it serves, how it
// encodes, validates and caches, and what it refuses.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { acceptedEncodings, fileFor, portProblem, serve } from '../../tools/web/serve.mjs';

function get(port, urlPath, headers = {}, method = 'GET') {
  return new Promise((resolve, reject) => {
    const req = request({ host: '127.0.0.1', port, path: urlPath, method, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers,
                                    body: Buffer.concat(chunks).toString() }));
    });
    req.on('error', reject);
    req.end();
  });
}

describe('the page server', () => {
  let root;
  let base;
  let server;
  let port;
  before(async () => {
    root = mkdtempSync(path.join(tmpdir(), 'inkbrawl-serve-'));
    base = path.join(root, 'page');
    mkdirSync(path.join(base, 'assets'), { recursive: true });
    writeFileSync(path.join(root, 'CMakeCache.txt'), 'beside the page, not of it');
    writeFileSync(path.join(base, 'index.html'), 'plain page');
    writeFileSync(path.join(base, 'index.html.br'), 'brotli page');
    writeFileSync(path.join(base, 'index.html.gz'), 'gzip page');
    writeFileSync(path.join(base, 'inkbrawl.0123456789ab.wasm'), 'versioned');
    writeFileSync(path.join(base, '.hidden'), 'secret');
    writeFileSync(path.join(base, 'assets', 'a b.txt'), 'spaced');
    server = await serve(base, 0);
    port = server.address().port;
  });
  after(() => {
    server.close();
    rmSync(root, { recursive: true, force: true });
  });

  test('a request path names a file inside the folder or nothing', () => {
    const cases = [
      ['/', 'index.html'],
      ['/assets/a%20b.txt', 'assets/a b.txt'],
      ['/../CMakeCache.txt', null],
      ['/%2e%2e/CMakeCache.txt', null],
      ['/assets/..%2f..%2fCMakeCache.txt', null],
      ['/.hidden', null],
      ['/index.html.br', null],
      ['/a%00b', null],
      ['/%E0%A4%A', null],
      ['//index.html', null],
    ];
    for (const [asked, expected] of cases) {
      assert.equal(fileFor(base, asked), expected && path.join(base, expected), asked);
    }
  });

  test('Accept-Encoding: the encodings taken, q=0 refusing one', () => {
    const cases = [
      ['gzip, deflate, br', ['gzip', 'deflate', 'br']],
      ['br;q=0, gzip;q=0.8', ['gzip']],
      ['', []],
      [undefined, []],
      ['GZIP', ['gzip']],
    ];
    for (const [header, expected] of cases) {
      assert.deepEqual([...acceptedEncodings(header)].sort(), expected.sort(), String(header));
    }
  });

  test('it sends the copy the browser takes, with Vary and a validator per copy', async () => {
    const cases = [
      ['br, gzip', 'brotli page', 'br'],
      ['gzip', 'gzip page', 'gzip'],
      ['br;q=0, gzip', 'gzip page', 'gzip'],
      ['identity', 'plain page', undefined],
    ];
    const tags = new Set();
    for (const [accept, body, encoding] of cases) {
      const res = await get(port, '/', { 'Accept-Encoding': accept });
      assert.equal(res.status, 200, accept);
      assert.equal(res.body, body, accept);
      assert.equal(res.headers['content-encoding'], encoding, accept);
      assert.equal(res.headers.vary, 'Accept-Encoding');
      assert.equal(res.headers['cache-control'], 'no-cache');
      assert.match(res.headers.etag, /^"[^W]/, 'a strong validator');
      tags.add(res.headers.etag);
    }
    assert.equal(tags.size, 3, 'each copy has its own validator');
  });

  test('a validator the browser has gets 304 with no body', async () => {
    const first = await get(port, '/', { 'Accept-Encoding': 'br' });
    const again = await get(port, '/', { 'Accept-Encoding': 'br', 'If-None-Match': first.headers.etag });
    assert.equal(again.status, 304);
    assert.equal(again.body, '');
    assert.equal(again.headers.etag, first.headers.etag);
    const other = await get(port, '/', { 'Accept-Encoding': 'br', 'If-None-Match': '"old"' });
    assert.equal(other.status, 200);
  });

  test('a file named after its contents is kept a year; others are revalidated', async () => {
    const versioned = await get(port, '/inkbrawl.0123456789ab.wasm');
    assert.equal(versioned.headers['cache-control'], 'public, max-age=31536000, immutable');
    assert.equal(versioned.headers['content-type'], 'application/wasm');
    assert.equal(versioned.headers.vary, undefined, 'no copies, nothing varies');
    const plain = await get(port, '/assets/a%20b.txt');
    assert.equal(plain.body, 'spaced');
    assert.equal(plain.headers['cache-control'], 'no-cache');
  });

  test('it refuses what is not the page\'s and what is not a read', async () => {
    for (const asked of ['/../CMakeCache.txt', '/%2e%2e/CMakeCache.txt', '/.hidden', '/assets',
                         '/index.html.gz', '/missing.js']) {
      assert.equal((await get(port, asked)).status, 404, asked);
    }
    assert.equal((await get(port, '/', {}, 'POST')).status, 405);
    assert.equal((await get(port, '/', {}, 'HEAD')).body, '');
  });

  test('a port it cannot use is said in one line', async () => {
    for (const bad of ['abc', '0', '65536', '-1', '80.5', '']) {
      const problem = await portProblem(bad);
      assert.match(problem, /is not a port/, bad);
      assert.ok(!problem.includes('\n'));
    }
    assert.match(await portProblem(String(port)), /in use/);
  });
});
