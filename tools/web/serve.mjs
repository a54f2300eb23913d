// Serves the packaged page (build/web/page, made by tools/web/package.mjs) to this machine only:
//   node tools/web/serve.mjs DIR [PORT]      (8080)
//   node tools/web/serve.mjs --check-port PORT
// It serves what a static host would: the folder's files and nothing else, a .br or .gz copy
// with Content-Encoding where the browser takes it, strong validators (a hash of the bytes
// sent), a year's lifetime for files whose names carry their version and a revalidation for
// the rest. The browser tests start it on a free port (port 0) and read how much it sent.
import { createHash } from 'node:crypto';
import { createReadStream } from 'node:fs';
import { readFile, stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',  // the browser compiles it while it downloads
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.ogg': 'audio/ogg',
  '.css': 'text/css',
  '.txt': 'text/plain; charset=utf-8',
};
// inkbrawl.<12 hex digits>.wasm: the name changes whenever the contents do.
const VERSIONED = /\.[0-9a-f]{12}\.[a-z]+$/;
const YEAR = 'public, max-age=31536000, immutable';
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

// The encodings a request's Accept-Encoding takes (q=0 refuses one).
export function acceptedEncodings(header = '') {
  const taken = new Set();
  for (const part of header.split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) taken.add(name);
  }
  return taken;
}

// The file a request path names inside `base`, or null for anything else: outside the folder,
// a hidden name, a precompressed copy asked for by name, or not a path at all.
export function fileFor(base, urlPath) {
  let name;
  try {
    name = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  if (name.includes('\0') || !name.startsWith('/')) return null;
  if (name.endsWith('/')) name += 'index.html';
  const parts = name.split('/').slice(1);
  if (parts.some((p) => p === '' || p.startsWith('.'))) return null;
  if (/\.(br|gz)$/.test(name)) return null;
  const file = path.join(base, ...parts);
  return file.startsWith(base + path.sep) ? file : null;
}

// Strong validators: a hash of the bytes of each copy, remembered while the file is unchanged.
const tags = new Map();
async function etagOf(file, info) {
  const known = tags.get(file);
  if (known && known.mtimeMs === info.mtimeMs && known.size === info.size) return known.tag;
  const tag = '"' + createHash('sha256').update(await readFile(file)).digest('base64url')
    .slice(0, 22) + '"';
  tags.set(file, { mtimeMs: info.mtimeMs, size: info.size, tag });
  return tag;
}

async function regularFile(file) {
  try {
    const info = await stat(file);
    return info.isFile() ? info : null;
  } catch {
    return null;
  }
}

// Resolves once listening; `server.address().port` is the port really used and
// `server.bytesSent()` what went out on the wire so far (headers and bodies).
export function serve(root, port = 8080, host = '127.0.0.1') {
  const base = path.resolve(root);
  const sockets = new Set();
  let closedBytes = 0;
  const server = createServer(async (req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let urlPath;
    try {
      urlPath = new URL(req.url, 'http://localhost').pathname;
    } catch {
      res.writeHead(400).end();
      return;
    }
    const file = fileFor(base, urlPath);
    const info = file && await regularFile(file);
    if (!info) {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    let sent = file;
    let sentInfo = info;
    const headers = {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': VERSIONED.test(file) ? YEAR : 'no-cache',
      'X-Content-Type-Options': 'nosniff',
    };
    const taken = acceptedEncodings(req.headers['accept-encoding']);
    let variants = false;
    for (const [encoding, suffix] of ENCODINGS) {
      const copy = await regularFile(file + suffix);
      if (!copy) continue;
      variants = true;
      if (sent === file && taken.has(encoding)) {
        sent = file + suffix;
        sentInfo = copy;
        headers['Content-Encoding'] = encoding;
      }
    }
    if (variants) headers.Vary = 'Accept-Encoding';
    headers.ETag = await etagOf(sent, sentInfo);
    const asked = req.headers['if-none-match'];
    if (asked && asked.split(',').map((t) => t.trim()).includes(headers.ETag)) {
      delete headers['Content-Type'];
      delete headers['Content-Encoding'];
      res.writeHead(304, headers).end();
      return;
    }
    headers['Content-Length'] = sentInfo.size;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') {
      res.end();
      return;
    }
    createReadStream(sent).pipe(res);
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => {
      closedBytes += socket.bytesWritten;
      sockets.delete(socket);
    });
  });
  server.bytesSent = () => [...sockets].reduce((sum, s) => sum + s.bytesWritten, closedBytes);
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

// What is wrong with a port for the page's server, in one line; null when it can serve there.
export async function portProblem(text) {
  const port = Number(text);
  if (!/^\d+$/.test(String(text)) || !Number.isInteger(port) || port < 1 || port > 65535) {
    return `"${text}" is not a port: give a number from 1 to 65535 (8080 when left out)`;
  }
  try {
    const server = createServer();
    await new Promise((resolve, reject) => {
      server.once('error', reject);
      server.listen(port, '127.0.0.1', resolve);
    });
    await new Promise((resolve) => server.close(resolve));
    return null;
  } catch (e) {
    if (e.code === 'EADDRINUSE') return `port ${port} is in use: stop what serves there or give another port`;
    if (e.code === 'EACCES') return `port ${port} needs more rights than this user has: give one above 1023`;
    return `port ${port} cannot be used: ${e.message}`;
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  if (args[0] === '--check-port') {
    const problem = await portProblem(args[1] ?? '8080');
    if (problem) {
      console.error(`inkbrawl: ${problem}`);
      process.exit(2);
    }
    process.exit(0);
  }
  const [root = '.', port = '8080'] = args;
  const problem = await portProblem(port);
  if (problem) {
    console.error(`inkbrawl: ${problem}`);
    process.exit(2);
  }
  if (!await regularFile(path.join(path.resolve(root), 'index.html'))) {
    console.error(`inkbrawl: ${path.resolve(root)} has no index.html: build the page first (./run.sh web)`);
    process.exit(2);
  }
  try {
    const server = await serve(root, Number(port));
    console.log(`inkbrawl: serving ${path.resolve(root)} on http://127.0.0.1:${server.address().port}/`);
  } catch (e) {
    console.error(`inkbrawl: cannot serve on port ${port}: ${e.message}`);
    process.exit(2);
  }
}
