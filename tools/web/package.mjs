// Makes the folder a host serves from Emscripten's output: node tools/web/package.mjs BUILD WEB
// (BUILD holds inkbrawl.html, .js, .wasm and .data; WEB is the repository's web folder).
// BUILD/page gets only the page's own files:
//   index.html                      the page; it names the versioned files below
//   inkbrawl.<hash>.js/.wasm/.data  named after their contents: a host may keep them for a year
//   inkbrawl.<hash>.bin ...         the files fetched after the data file, one file for each
//                                   group of BUILD/assets-later, in the groups' order, named
//                                   the same way; index.html says where each file in it goes
//   sw.js                           the service worker, with this build's version and file list
//   inkbrawl.webmanifest, icons/    what a phone needs to add the page to its home screen
//   assets/Pages/                   the game's own pages (user agreement, privacy policy)
// and beside every file that compresses a .br (Debian's brotli) and a .gz (gzip) copy.
// BUILD/page.json lists the files with their sizes, for the tests.
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import {
  copyFileSync, existsSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync,
} from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

// What compresses; pictures are compressed already. Ogg sound is too, but its framing gives
// Brotli some 5 % to take.
const COMPRESSIBLE = new Set(['.html', '.js', '.wasm', '.data', '.json', '.webmanifest', '.css',
                              '.txt', '.svg', '.ogg', '.bin']);
const VERSIONED = ['inkbrawl.js', 'inkbrawl.wasm', 'inkbrawl.data'];

function hashOf(bytes, length = 12) {
  return createHash('sha256').update(bytes).digest('hex').slice(0, length);
}

function has(tool) {
  try {
    execFileSync(tool, ['--version'], { stdio: 'ignore' });
    return true;
  } catch {
    return false;
  }
}

// Every file under `dir`, as paths relative to it with forward slashes.
function filesUnder(dir, prefix = '') {
  const found = [];
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    const relative = prefix + entry.name;
    if (entry.isDirectory()) found.push(...filesUnder(path.join(dir, entry.name), relative + '/'));
    else if (entry.isFile()) found.push(relative);
  }
  return found;
}

// The page's texts for the languages the game has, as a script literal.
function pageTexts(webDir) {
  const table = JSON.parse(readFileSync(path.join(webDir, 'texts.json'), 'utf8'));
  delete table.about;
  return JSON.stringify(table);
}

export function packagePage(buildDir, webDir, log = console.log) {
  const out = path.join(buildDir, 'page');
  rmSync(out, { recursive: true, force: true });
  mkdirSync(out, { recursive: true });

  const names = {};  // Emscripten's name -> the versioned one
  const sizes = {};  // Emscripten's name -> its bytes, for the page's download bar
  for (const name of VERSIONED) {
    const bytes = readFileSync(path.join(buildDir, name));
    const ext = path.extname(name);
    names[name] = `${path.basename(name, ext)}.${hashOf(bytes)}${ext}`;
    sizes[name] = bytes.length;
    writeFileSync(path.join(out, names[name]), bytes);
  }

  // One file for each group: { batch, name, files: [[where the game reads it, start, end], ...] };
  // the batch is the group's name without its place ("1-fight": "fight"), what the game waits for.
  const laterDir = path.join(buildDir, 'assets-later');
  const groups = existsSync(laterDir) ? readdirSync(laterDir).sort() : [];
  const later = groups.map((group) => {
    const files = [];
    const parts = [];
    let at = 0;
    for (const file of filesUnder(path.join(laterDir, group)).sort()) {
      const bytes = readFileSync(path.join(laterDir, group, file));
      files.push([`/assets/${file}`, at, at + bytes.length]);
      parts.push(bytes);
      at += bytes.length;
    }
    const bytes = Buffer.concat(parts);
    const name = `inkbrawl.${hashOf(bytes)}.bin`;
    writeFileSync(path.join(out, name), bytes);
    return { batch: group.replace(/^\d+-/, ''), name, files };
  });

  const html = readFileSync(path.join(buildDir, 'inkbrawl.html'), 'utf8');
  const script = '<script async type="text/javascript" src="inkbrawl.js"></script>';
  const marker = 'var PAGE_FILES = {};';
  const sizesMarker = 'var PAGE_BYTES = {};';
  const texts = 'var PAGE_TEXTS = {};';
  const lateMarker = 'var PAGE_LATER = [];';
  for (const needed of [script, marker, sizesMarker, texts, lateMarker]) {
    if (!html.includes(needed)) throw new Error(`inkbrawl.html has no ${needed}`);
  }
  writeFileSync(path.join(out, 'index.html'),
                html.replace(script, script.replace('inkbrawl.js', names['inkbrawl.js']))
                  .replace(marker, `var PAGE_FILES = ${JSON.stringify(names)};`)
                  .replace(sizesMarker, `var PAGE_BYTES = ${JSON.stringify(sizes)};`)
                  .replace(texts, `var PAGE_TEXTS = ${pageTexts(webDir)};`)
                  .replace(lateMarker, `var PAGE_LATER = ${JSON.stringify(later)};`));

  copyFileSync(path.join(webDir, 'inkbrawl.webmanifest'), path.join(out, 'inkbrawl.webmanifest'));
  mkdirSync(path.join(out, 'icons'));
  for (const icon of readdirSync(path.join(webDir, 'icons'))) {
    copyFileSync(path.join(webDir, 'icons', icon), path.join(out, 'icons', icon));
  }
  const pages = path.join(webDir, '..', 'assets', 'Pages');
  mkdirSync(path.join(out, 'assets', 'Pages'), { recursive: true });
  for (const page of readdirSync(pages)) {
    copyFileSync(path.join(pages, page), path.join(out, 'assets', 'Pages', page));
  }

  // The version names this build: a change to any file is a new one. The worker caches every
  // file but itself; the page itself is cached as "./", where it is opened.
  const cached = filesUnder(out).sort();
  const version = hashOf(cached.map((f) => f + ':' + hashOf(readFileSync(path.join(out, f))))
    .join('\n'));
  const worker = readFileSync(path.join(webDir, 'sw.js'), 'utf8');
  const files = ['./', ...cached.filter((f) => f !== 'index.html')];
  for (const needed of ["const VERSION = 'dev';", 'const FILES = [];']) {
    if (!worker.includes(needed)) throw new Error(`sw.js has no ${needed}`);
  }
  writeFileSync(path.join(out, 'sw.js'),
                worker.replace("const VERSION = 'dev';", `const VERSION = '${version}';`)
                  .replace('const FILES = [];', `const FILES = ${JSON.stringify(files)};`));

  const brotli = has('brotli');
  if (!brotli) log('package: brotli not found (tools/web/setup.sh installs it): gzip copies only');
  const listing = [];
  for (const file of filesUnder(out).sort()) {
    const full = path.join(out, file);
    const entry = { file, bytes: statSync(full).size };
    if (COMPRESSIBLE.has(path.extname(file))) {
      execFileSync('gzip', ['-9', '-n', '-k', '-f', full]);
      entry.gzip = statSync(full + '.gz').size;
      if (brotli) {
        execFileSync('brotli', ['-q', '11', '-k', '-f', full]);
        entry.brotli = statSync(full + '.br').size;
      }
    }
    listing.push(entry);
  }
  const wire = listing.reduce((sum, e) => sum + (e.brotli ?? e.gzip ?? e.bytes), 0);
  writeFileSync(path.join(buildDir, 'page.json'),
                JSON.stringify({ version, names, later, files: listing }, null, 1) + '\n');
  log(`package: ${out} version ${version}, ${listing.length} files, ` +
      `${(wire / 1e6).toFixed(2)} MB compressed`);
  return { out, version, names, later, files: listing };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [buildDir, webDir] = process.argv.slice(2);
  if (!buildDir || !webDir || !existsSync(path.join(buildDir, 'inkbrawl.html'))) {
    console.error('usage: node tools/web/package.mjs BUILD_DIR WEB_DIR (BUILD_DIR has inkbrawl.html)');
    process.exit(2);
  }
  try {
    packagePage(buildDir, webDir);
  } catch (e) {
    console.error(`package: ${e.message}`);
    process.exit(1);
  }
}
