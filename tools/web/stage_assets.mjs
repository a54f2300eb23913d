// Copies the game's assets for the page's data file: node tools/web/stage_assets.mjs SRC DEST.
// The data file holds only what main and the loading screen read; the rest goes to DEST's
// sibling assets-later, in groups the page fetches one after another (web/inkbrawl_pre.js):
//   0-draw   the rest of what the first draw screen shows, and the screens and dialogs it
//            leads to: fetched as soon as the wasm is in, while main and the loading bar run
//            (the bar's last step waits for it)
//   1-fight  the creatures' pictures but the first level's, and the sounds but the buttons' and
//            the coins': a fight waits for them, nothing before it needs them
//   2-music  the two music tracks, re-encoded smaller: a track asked for before it landed
//            starts when it lands
// On a slow line the wasm and the data file share the wire: the smaller the data file, the
// sooner main runs.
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
// The music, three quarters of a megabyte: the game streams a track when it plays.
const MUSIC = new Set(['Audio/绘画背景bgm.ogg', 'Audio/擂台对战背景bgm.ogg']);
// Vorbis quality for that music on the page (sox -C; the tracks are 80-87 kbit/s, 32 kHz
// stereo): -1 is about 45 kbit/s, half the bytes, still stereo, played under the effects from a
// phone's speaker. It is what brings a first visit under 2.5 MB.
const MUSIC_QUALITY = '-1';
// The sounds the first draw screen plays (its buttons, its coins), kept out of the fight's
// group; the first level's creature (the Pig) is in the data file (BOOT), the other creatures'
// pictures are drawn in a fight, the chooser or the sketchbook, which take them when they land.
const FIRST = new Set(['Audio/Click.ogg', 'Audio/earn_coin.ogg']);

// What main and the loading screen open, as a traced start shows: the texts, the pages' table,
// the picture borders, the loading screen's pictures and its font. Both fonts: Brotli packs the
// second one against the first at a fraction of its size, and a player in traditional Chinese
// reads the loading screen in it.
const BOOT = new Set(['Config/pages.json', 'Localization/terms.json', 'UI/slices.json',
                      'UI/env_0.png', 'UI/loading_frame.png', 'UI/loading_fill.png',
                      'UI/fx_hit_flash.png', 'Creature/Icon/Pig.png', 'Creature/Icon/slices.json',
                      'Fonts/InkbrawlSC-Bold.otf', 'Fonts/InkbrawlTC-Bold.otf']);

// The group a file goes to, or null for the data file.
function laterGroup(file) {
  if (MUSIC.has(file)) return '2-music';
  if (BOOT.has(file)) return null;
  if (FIRST.has(file)) return '0-draw';
  if (file.startsWith('Creature/Icon/') || file.startsWith('Audio/')) return '1-fight';
  return '0-draw';
}

function filesUnder(dir, prefix = '') {
  const found = [];
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    const relative = path.join(prefix, entry.name);
    if (entry.isDirectory()) found.push(...filesUnder(path.join(dir, entry.name), relative));
    else if (entry.isFile()) found.push(relative);
  }
  return found;
}

function has(tool) {
  try {
    execFileSync(tool, ['--version'], { stdio: 'ignore' });
    return true;
  } catch {
    return false;
  }
}

// The music at the page's quality, or as it is where sox cannot make it smaller.
// Repeatable (-R): otherwise each build gives the stream a new random serial number, so an
// unchanged track gets a new name and a returning player downloads it again.
function encodeMusic(from, to) {
  try {
    execFileSync('sox', ['-R', from, '-C', MUSIC_QUALITY, to], { stdio: 'ignore' });
    if (statSync(to).size < statSync(from).size) return;
  } catch {
    // no Vorbis in this sox: the track as it is
  }
  copyFileSync(from, to);
}

const [src, dest] = process.argv.slice(2);
if (!src || !dest) {
  console.error('usage: node tools/web/stage_assets.mjs ASSETS_DIR OUT_DIR');
  process.exit(2);
}
const later = path.join(dest, '..', 'assets-later');
rmSync(dest, { recursive: true, force: true });
rmSync(later, { recursive: true, force: true });
const sox = has('sox');
if (!sox) console.log('stage_assets: sox not found: the music is copied as it is');
const quantize = has('pngquant');
if (!quantize) console.log('stage_assets: pngquant not found: pictures are copied as they are');
mkdirSync(dest, { recursive: true });
const files = [];
const pictures = [];
for (const file of filesUnder(src)) {
  const group = laterGroup(file.split(path.sep).join('/'));
  if (!group) {
    files.push(path.join(dest, file));
    continue;
  }
  const from = path.join(src, file);
  const to = path.join(later, group, file);
  mkdirSync(path.dirname(to), { recursive: true });
  if (sox && MUSIC.has(file.split(path.sep).join('/'))) encodeMusic(from, to);
  else if (quantize && file.endsWith('.png')) pictures.push([from, to]);
  else copyFileSync(from, to);
}
for (const to of files) {
  const from = path.join(src, path.relative(dest, to));
  mkdirSync(path.dirname(to), { recursive: true });
  if (quantize && to.endsWith('.png')) pictures.push([from, to]);
  else copyFileSync(from, to);
}
let before = 0;
let after = 0;
const queue = [...pictures];
async function worker() {
  for (let job = queue.shift(); job; job = queue.shift()) {
    const [from, to] = job;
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
