// The page played on a phone in headless Chromium, one finger or two at a time, through a
// level: load, trace the Pig, fight, win, take the coins, reload; then a hidden tab and a
// damaged save. Each step goes on from the one before, as a player would.
//   INKBRAWL_WEB_PAGE   the built page's folder (build/web)
//   INKBRAWL_WEB_SHOTS  where the screenshots go (build/web-test)
import assert from 'node:assert/strict';
import { mkdirSync, statSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { Phone } from './phone.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const PAGE = process.env.INKBRAWL_WEB_PAGE || path.resolve(here, '../../build/web');
const SHOTS = process.env.INKBRAWL_WEB_SHOTS || path.resolve(here, '../../build/web-test');
const MAX_DOWNLOAD_BYTES = 12 * 1024 * 1024;
const WIN_DIALOG = 'UI/Dialog/WinDialog';

// The shell's download bar, every width it takes, from the first script on.
function watchLoadingBar() {
  window.__inkbrawlFills = [];
  document.addEventListener('DOMContentLoaded', () => {
    const fill = document.getElementById('fill');
    if (!fill) return;  // not the game's page
    new MutationObserver(() => window.__inkbrawlFills.push(fill.style.width))
      .observe(fill, { attributes: true, attributeFilter: ['style'] });
  });
}

// Counts the browser's animation frames from now on; read with the returned name.
function countAnimationFrames() {
  const counter = { frames: 0, start: performance.now(), end: 0, running: true };
  const tick = () => {
    if (!counter.running) return;
    counter.frames++;
    counter.end = performance.now();
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
  window.__inkbrawlFrameCounter = counter;
}

function stopCountingFrames() {
  const c = window.__inkbrawlFrameCounter;
  c.running = false;
  return { frames: c.frames, seconds: (c.end - c.start) / 1000 };
}

// The IndexedDB copy of the save folder, as { path: text }.
function readStore() {
  return new Promise((resolve, reject) => {
    const open = indexedDB.open('/data');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const files = {};
      const cursor = db.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
      cursor.onerror = () => reject(cursor.error);
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) {
          db.close();
          resolve(files);
          return;
        }
        if (c.value.contents) files[c.key] = new TextDecoder().decode(c.value.contents);
        c.continue();
      };
    };
  });
}

// Puts bytes in the store as the save, the way the page's file system stores a file.
function damageStore(text) {
  return new Promise((resolve, reject) => {
    const open = indexedDB.open('/data');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const tx = db.transaction('FILE_DATA', 'readwrite');
      tx.objectStore('FILE_DATA').put(
        { timestamp: new Date(), mode: 0o100644, contents: new TextEncoder().encode(text) },
        '/data/prefs.json');
      tx.oncomplete = () => { db.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
  });
}

// The centre of a button once it stands still (buttons slide in when a screen opens).
async function settledLocation(phone, name) {
  let last = null;
  for (let i = 0; i < 200; i++) {
    const at = await phone.page.evaluate((n) => window.inkbrawl.locate(n), name);
    if (at && last && Math.abs(at.x - last.x) < 0.5 && Math.abs(at.y - last.y) < 0.5) return at;
    last = at;
    await phone.page.waitForTimeout(150);
  }
  throw new Error(`${name} never stood still on the screen`);
}

describe('the page on a phone', { concurrency: false, timeout: 15 * 60 * 1000 }, () => {
  let phone;
  let coinsAfterWin;

  before(async () => {
    mkdirSync(SHOTS, { recursive: true });
    phone = await Phone.open(PAGE);
    await phone.context.addInitScript(watchLoadingBar);
  });

  after(async () => {
    if (phone) await phone.close();
  });

  test('the page is small enough to download on a phone', (t) => {
    const sizes = ['inkbrawl.html', 'inkbrawl.js', 'inkbrawl.wasm', 'inkbrawl.data']
      .map((name) => statSync(path.join(PAGE, name)).size);
    const total = sizes.reduce((a, b) => a + b, 0);
    t.diagnostic(`download: html ${sizes[0]} + js ${sizes[1]} + wasm ${sizes[2]} + data ` +
                 `${sizes[3]} = ${(total / 1048576).toFixed(2)} MiB`);
    assert.ok(total <= MAX_DOWNLOAD_BYTES, `${total} bytes`);
  });

  test('it loads without console errors: the loading bar fills, then the draw screen shows',
       async () => {
    await phone.load();
    const first = await phone.state();
    assert.equal(first.gameStep, 'Load', 'the game starts on its loading screen');
    await phone.shot(path.join(SHOTS, 'loading.png'));
    const fills = await phone.page.evaluate(() => window.__inkbrawlFills);
    assert.equal(fills.at(-1), '100%', `the download bar went ${fills.join(' ')}`);
    assert.ok(await phone.page.locator('#loading').isHidden(), 'the download bar went away');

    const draw = await phone.waitFor('the draw screen', (s) => s.gameStep === 'Draw' && s.drawFrame);
    // A first start: the defaults.
    assert.equal(draw.coin, 100);
    assert.equal(draw.level, 1);
    assert.deepEqual(phone.problems, []);
  });

  test('the canvas fills the phone, letterboxed, at the screen\'s own resolution', async () => {
    const measure = () => phone.page.evaluate(() => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      return { w: c.width, h: c.height, left: r.left, top: r.top, cssW: r.width, cssH: r.height,
               vw: innerWidth, vh: innerHeight, dpr: devicePixelRatio,
               touchAction: getComputedStyle(c).touchAction };
    });
    const check = (box) => {
      assert.ok(Math.abs(box.cssW / box.cssH - 750 / 1334) < 0.002, JSON.stringify(box));
      assert.ok(Math.abs(box.cssW - box.vw) < 1 || Math.abs(box.cssH - box.vh) < 1,
                'as large as the screen allows');
      assert.ok(Math.abs(box.left * 2 + box.cssW - box.vw) < 1, 'centred across');
      assert.ok(Math.abs(box.top * 2 + box.cssH - box.vh) < 1, 'centred down');
      assert.equal(box.w, Math.floor(box.cssW * box.dpr), 'one canvas pixel per screen pixel');
      assert.equal(box.h, Math.floor(box.cssH * box.dpr));
      assert.equal(box.touchAction, 'none');
    };
    const portrait = await measure();
    assert.equal(portrait.dpr, 2.75);
    check(portrait);
    // Turned on its side, the portrait game stands in the middle at the new height.
    const size = phone.page.viewportSize();
    await phone.page.setViewportSize({ width: size.height, height: size.width });
    await phone.stepped(3);
    const landscape = await measure();
    check(landscape);
    assert.ok(landscape.cssH < portrait.cssH, JSON.stringify(landscape));
    await phone.page.setViewportSize(size);
    await phone.stepped(3);
    check(await measure());
  });

  test('tracing the Pig with a finger and pressing Fight starts the fight', async () => {
    const state = await phone.state();
    const frame = state.drawFrame;
    const outline = (await phone.page.evaluate(() => window.inkbrawl.outlines())).Pig;
    assert.ok(outline.length > 20, 'the outline table has the Pig');
    // Canvas points are y down; the outline's are y up from the frame's origin.
    const canvasPoints = [...outline, outline[0]].map(
      ([x, y]) => [frame.originX + x * frame.scale, frame.originY - y * frame.scale]);
    assert.equal(await phone.page.evaluate(() => window.inkbrawl.audioState()), 'suspended',
                 'no sound before the first touch');
    assert.equal(await phone.loudness(300), 0);
    await phone.trace(await phone.canvasToPage(canvasPoints));
    assert.equal(await phone.page.evaluate(() => window.inkbrawl.audioState()), 'running',
                 'the sound starts with the first touch');
    assert.ok(await phone.loudness(1000) > 0.01, 'the music plays');
    const still = await phone.page.evaluate(
      () => ({ x: scrollX, y: scrollY, zoom: visualViewport.scale }));
    assert.deepEqual(still, { x: 0, y: 0, zoom: 1 }, 'drawing neither scrolls nor zooms');

    const drawn = await phone.state();
    assert.ok(drawn.controls.includes('BtnAttack'), `no Fight button: ${drawn.controls}`);
    await phone.shot(path.join(SHOTS, 'draw.png'));
    await phone.tap('BtnAttack');
    const fight = await phone.waitFor('the fight', (s) => s.gameStep === 'Game' && s.battle &&
                                                         s.battle.player);
    assert.equal(fight.battle.player.dead, false);
  });

  test('holding right with one finger while tapping attack with another wins level 1',
       async (t) => {
    const right = await settledLocation(phone, 'BtnRight');
    const attack = await settledLocation(phone, 'BtnAtk');
    await phone.page.evaluate(countAnimationFrames);
    const gameFramesBefore = await phone.frames();
    await phone.down(0, right);
    let state = await phone.state();
    const startX = state.battle.player.x;
    let furthest = startX;
    for (let i = 0; i < 120 && !state.dialogs.includes(WIN_DIALOG); i++) {
      if (i === 6) await phone.shot(path.join(SHOTS, 'fight.png'));
      await phone.down(1, attack);
      await phone.stepped(2);
      await phone.up(1);
      await phone.stepped(3);
      state = await phone.state();
      if (!state.battle || !state.battle.player) break;
      furthest = Math.max(furthest, state.battle.player.x);
      if (state.battle.player.dead) break;
    }
    await phone.up(0);
    const counted = await phone.page.evaluate(stopCountingFrames);
    const gameFrames = (await phone.frames()) - gameFramesBefore;
    t.diagnostic(`fight: ${(counted.frames / counted.seconds).toFixed(1)} animation frames/s, ` +
                 `${(gameFrames / counted.seconds).toFixed(1)} game frames/s over ` +
                 `${counted.seconds.toFixed(1)} s`);

    state = await phone.waitFor('the win dialog', (s) => s.dialogs.includes(WIN_DIALOG), 15000);
    assert.equal(state.levelRes, true);
    assert.equal(state.battle.enemies[0].dead, true);
    assert.ok(furthest > startX + 1, `the player walked right: from ${startX} to ${furthest}`);
    await phone.page.waitForTimeout(1500);  // the coins count up and the needle swings
    await phone.shot(path.join(SHOTS, 'win.png'));
  });

  test('the win dialog pays, and after a reload the coins and the level are kept', async () => {
    const before = await phone.state();
    const synced = (await phone.page.evaluate(() => window.inkbrawl.storage())).synced;
    await settledLocation(phone, 'BtnClose');
    await phone.tap('BtnClose');
    const paid = await phone.waitFor('the next level', (s) => s.level === 2 &&
                                                              s.dialogs.length === 0);
    assert.equal(paid.coin, before.coin + 100);
    coinsAfterWin = paid.coin;
    // The level's end saves; the page copies the save to the browser's storage.
    await phone.page.waitForFunction(
      (n) => window.inkbrawl.storage().synced > n && !window.inkbrawl.storage().syncing, synced);
    const stored = JSON.parse((await phone.page.evaluate(readStore))['/data/prefs.json']);
    assert.equal(stored.coin, coinsAfterWin);
    assert.equal(stored.level, 2);

    await phone.page.reload();
    await phone.page.waitForFunction(() => window.inkbrawl && window.inkbrawl.ready());
    const again = await phone.waitFor('the draw screen', (s) => s.gameStep === 'Draw');
    assert.equal(again.coin, coinsAfterWin);
    assert.equal(again.level, 2);
  });

  test('a hidden tab stops the game, saves and goes quiet; shown again it goes on', async () => {
    // A touch first (on the empty sky below the drawing), so the reloaded page has its sound.
    const [sky] = await phone.canvasToPage([[375, 1000]]);
    await phone.down(0, sky);
    await phone.stepped(2);
    await phone.up(0);
    await phone.page.waitForFunction(() => window.inkbrawl.audioState() === 'running');
    const synced = (await phone.page.evaluate(() => window.inkbrawl.storage())).synced;
    const setVisibility = (hidden) => {
      Object.defineProperty(document, 'visibilityState',
                            { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
      document.dispatchEvent(new Event('visibilitychange'));
    };
    await phone.page.evaluate(setVisibility, true);
    assert.equal(await phone.page.evaluate(() => window.inkbrawl.hidden()), true);
    const frames = await phone.frames();
    await phone.page.waitForTimeout(600);
    assert.equal(await phone.frames(), frames, 'no frame while hidden');
    await phone.page.waitForFunction(() => window.inkbrawl.audioState() === 'suspended');
    await phone.page.waitForFunction(
      (n) => window.inkbrawl.storage().synced > n && !window.inkbrawl.storage().syncing, synced);

    await phone.page.evaluate(setVisibility, false);
    await phone.stepped(3);
    assert.equal(await phone.page.evaluate(() => window.inkbrawl.hidden()), false);
    await phone.page.waitForFunction(() => window.inkbrawl.audioState() === 'running');
  });

  test('a damaged save in the browser storage gives the defaults and is kept aside', async () => {
    // Off the game's page first, so that it cannot save over the damage on its way out.
    assert.deepEqual(phone.problems, []);
    await phone.page.goto(phone.url + 'assets/Pages/privacy_policy.html');
    await phone.page.waitForTimeout(500);
    await phone.page.evaluate(damageStore, '{"coin": 5');
    phone.problems.length = 0;  // that page is not the game's (it has no icon, for one)
    await phone.load();
    const fresh = await phone.waitFor('the draw screen', (s) => s.gameStep === 'Draw');
    assert.equal(fresh.coin, 100);
    assert.equal(fresh.level, 1);
    await phone.page.waitForFunction(
      () => window.inkbrawl.storage().synced > 0 && !window.inkbrawl.storage().syncing);
    const stored = await phone.page.evaluate(readStore);
    assert.equal(stored['/data/prefs.json.damaged-1'], '{"coin": 5', 'kept byte for byte');
    assert.doesNotThrow(() => JSON.parse(stored['/data/prefs.json']), stored['/data/prefs.json']);
    assert.ok(phone.log.some((line) => line.includes('prefs.json.damaged-1')),
              'the log says where the damaged save went');
    assert.deepEqual(phone.problems, []);
  });
});
