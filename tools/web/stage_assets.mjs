// Copies the game's assets for the page's data file: node tools/web/stage_assets.mjs SRC DEST.
// Pictures go through pngquant (fewer colours, chosen per picture; it keeps the original where
// it cannot stay within its quality floor or would not be smaller): about a quarter smaller on
// the wire, with no change an eye sees at the size they are drawn. Without pngquant
// (tools/web/setup.sh installs it) they are copied as they are.
import { execFile, execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';

const run = promisify(execFile);
const QUALITY = '70-90';

function filesUnder(dir, prefix = '') {
  const found = [];
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    const relative = path.join(prefix, entry.name);
    if (entry.isDirectory()) found.push(...filesUnder(path.join(dir, entry.name), relative));
    else if (entry.isFile()) found.push(relative);
  }
  return found;
}

function hasPngquant() {
  try {
    execFileSync('pngquant', ['--version'], { stdio: 'ignore' });
    return true;
  } catch {
    return false;
  }
}

const [src, dest] = process.argv.slice(2);
if (!src || !dest) {
  console.error('usage: node tools/web/stage_assets.mjs ASSETS_DIR OUT_DIR');
  process.exit(2);
}
rmSync(dest, { recursive: true, force: true });
const files = filesUnder(src);
const quantize = hasPngquant();
if (!quantize) console.log('stage_assets: pngquant not found: pictures are copied as they are');
let before = 0;
let after = 0;
const pictures = [];
for (const file of files) {
  mkdirSync(path.dirname(path.join(dest, file)), { recursive: true });
  if (quantize && file.endsWith('.png')) pictures.push(file);
  else copyFileSync(path.join(src, file), path.join(dest, file));
}
const queue = [...pictures];
async function worker() {
  for (let file = queue.shift(); file; file = queue.shift()) {
    const from = path.join(src, file);
    const to = path.join(dest, file);
    try {
      await run('pngquant', [`--quality=${QUALITY}`, '--speed', '1', '--strip', '--skip-if-larger',
                             '--force', '--output', to, '--', from]);
    } catch {
      copyFileSync(from, to);  // 98: below the quality floor; 99: it would not be smaller
    }
    before += statSync(from).size;
    after += statSync(to).size;
  }
}
await Promise.all(Array.from({ length: Math.max(1, Math.min(8, os.availableParallelism())) }, worker));
writeFileSync(path.join(dest, '..', 'assets-staged.stamp'), `${files.length} files\n`);
if (pictures.length) {
  console.log(`stage_assets: ${pictures.length} pictures, ${before} -> ${after} bytes`);
}
