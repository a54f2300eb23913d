// The page played on a phone in headless Chromium, one finger or two at a time, through a
// level: load, trace the Pig, fight, win, take the coins, reload; then a storm of fingers, a
// second tab, a hidden tab, a damaged save, and a level won with the network gone. Each step
// goes on from the one before, as a player would.
//   INKBRAWL_WEB_PAGE   the packaged page's folder (build/web/page)
//   INKBRAWL_WEB_SHOTS  where the screenshots go (build/web-test)
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import {
  fightToWin, PAGE, setVisibility, SHOTS, startFight, takeCoins, traceOutline, WIN_DIALOG,
} from './game_page.mjs';
import { Phone } from './phone.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const PACKAGE = JSON.parse(readFileSync(path.join(PAGE, '..', 'page.json'), 'utf8'));
const TEXTS = JSON.parse(readFileSync(path.resolve(here, '../../web/texts.json'), 'utf8'));
// What a first visit may take from the network, the offline copy included, and a repeat visit.
// This build takes 2.494 MB: the bound is the aim itself, so the next asset that grows the page trips it.
const FIRST_VISIT_BYTES = 2.5e6;
const REPEAT_VISIT_BYTES = 50e3;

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

// The colours (as "r,g,b") a screenshot shows over an element's box, with the text of
// `quiet` made transparent so that only what lies under it counts.
async function colours(page, selector, quiet) {
  const box = await page.locator(selector).boundingBox();
  await page.locator(quiet).evaluate((e) => { e.style.color = 'transparent'; });
  const png = (await page.screenshot({ clip: box })).toString('base64');
  await page.locator(quiet).evaluate((e) => { e.style.color = ''; });
  return page.evaluate(async (data) => {
    const picture = new Image();
    picture.src = `data:image/png;base64,${data}`;
    await picture.decode();
    const canvas = document.createElement('canvas');
    canvas.width = picture.width;
    canvas.height = picture.height;
    const context = canvas.getContext('2d');
    context.drawImage(picture, 0, 0);
    const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
    const seen = new Set();
    for (let i = 0; i < pixels.length; i += 4) {
      seen.add(`${pixels[i]},${pixels[i + 1]},${pixels[i + 2]}`);
    }
    return [...seen];
  }, png);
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

  test('the packaged page is small on the wire: each file as a browser downloads it', (t) => {
    let wire = 0;
    for (const f of PACKAGE.files) {
      const sent = f.brotli ?? f.gzip ?? f.bytes;
      wire += sent;
      t.diagnostic(`${f.file}: ${f.bytes} bytes, ${sent} on the wire`);
    }
    t.diagnostic(`all: ${(wire / 1e6).toFixed(3)} MB on the wire`);
    assert.ok(wire <= FIRST_VISIT_BYTES, `${wire} bytes`);
    for (const name of ['inkbrawl.js', 'inkbrawl.wasm', 'inkbrawl.data']) {
      const entry = PACKAGE.files.find((f) => f.file === PACKAGE.names[name]);
      assert.ok(entry && entry.brotli < entry.bytes, `${name} has a smaller Brotli copy`);
    }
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
    // The data file holds what the loading screen shows; the draw screen's other files, the
    // fight's pictures and sounds, then the music come after it. Each screen found what it
    // drew.
    assert.deepEqual(phone.log.filter((line) => line.includes('no sprite at')), []);
    const groups = PACKAGE.later.map((group) => group.files.map(([where]) => where));
    assert.deepEqual(PACKAGE.later.map((group) => group.batch), ['draw', 'fight', 'music']);
    assert.ok(groups[0].includes('/assets/UI/btn_fight.png') &&
              !groups[0].includes('/assets/UI/loading_fill.png'), JSON.stringify(groups[0]));
    assert.ok(groups[1].some((f) => f.startsWith('/assets/Creature/Icon/')) &&
              !groups[1].includes('/assets/Creature/Icon/Pig.png'), JSON.stringify(groups[1]));
    assert.ok(groups[2].every((f) => f.endsWith('bgm.ogg')), JSON.stringify(groups[2]));
    const later = await phone.until('the files fetched after the start', () => {
      const l = window.inkbrawl.later();
      return l.state === 'fetching' ? null : l;
    });
    assert.deepEqual(later, { state: 'done', files: groups.flat().length });
    assert.deepEqual(phone.problems, []);
  });

  test('a first visit keeps the whole game for offline play within its download', async (t) => {
    const offline = await phone.until('the offline copy', () => {
      const o = window.inkbrawl.offline();
      return o.state === 'ready' || o.state === 'failed' ? o : null;
    });
    assert.deepEqual(offline, { state: 'ready', version: PACKAGE.version });
    const sent = phone.server.bytesSent();
    t.diagnostic(`first visit: ${(sent / 1e6).toFixed(3)} MB from the server`);
    assert.ok(sent <= FIRST_VISIT_BYTES, `${sent} bytes`);
    const cached = await phone.evaluate(async () => {
      const names = await caches.keys();
      const cache = await caches.open(names.find((n) => n.startsWith('inkbrawl-')));
      return { names, files: (await cache.keys()).map((r) => new URL(r.url).pathname) };
    });
    assert.deepEqual(cached.names, [`inkbrawl-${PACKAGE.version}`]);
    for (const f of PACKAGE.files) {
      if (f.file !== 'index.html' && f.file !== 'sw.js') {
        assert.ok(cached.files.includes('/' + f.file), `${f.file} is kept`);
      }
    }
    assert.ok(cached.files.includes('/'), 'the page itself is kept');
  });

  test('a phone can add it to its home screen: manifest and icons from the game', async () => {
    const manifest = await phone.evaluate(async () => {
      const link = document.querySelector('link[rel="manifest"]');
      const response = await fetch(link.href);
      return { type: response.headers.get('content-type'), body: await response.json() };
    });
    assert.equal(manifest.type, 'application/manifest+json');
    assert.equal(manifest.body.display, 'standalone');
    assert.equal(manifest.body.orientation, 'portrait');
    assert.equal(manifest.body.start_url, './');
    for (const size of [192, 512]) {
      const icon = manifest.body.icons.find((i) => i.sizes === `${size}x${size}` &&
                                                   i.purpose === 'any');
      assert.ok(icon, `a ${size} px icon`);
      const drawn = await phone.evaluate(async (src) => {
        const bitmap = await createImageBitmap(await (await fetch(src)).blob());
        return [bitmap.width, bitmap.height];
      }, icon.src);
      assert.deepEqual(drawn, [size, size]);
    }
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
    assert.equal(await phone.evaluate(() => window.inkbrawl.audioState()), 'suspended',
                 'no sound before the first touch');
    assert.equal(await phone.loudness(300), 0);
    await traceOutline(phone, 'Pig');
    assert.equal(await phone.evaluate(() => window.inkbrawl.audioState()), 'running',
                 'the sound starts with the first touch');
    assert.ok(await phone.loudness(1000) > 0.01, 'the music plays');
    const still = await phone.evaluate(
      () => ({ x: scrollX, y: scrollY, zoom: visualViewport.scale }));
    assert.deepEqual(still, { x: 0, y: 0, zoom: 1 }, 'drawing neither scrolls nor zooms');
    await phone.shot(path.join(SHOTS, 'draw.png'));
    const fight = await startFight(phone);
    assert.equal(fight.battle.player.dead, false);
  });

  test('holding right with one finger while tapping attack with another wins level 1',
       async (t) => {
    await phone.evaluate(countAnimationFrames);
    const gameFramesBefore = await phone.frames();
    const { startX, furthest, state } = await fightToWin(phone, {
      onRound: (i) => (i === 6 ? phone.shot(path.join(SHOTS, 'fight.png')) : null),
    });
    const counted = await phone.evaluate(stopCountingFrames);
    const gameFrames = (await phone.frames()) - gameFramesBefore;
    t.diagnostic(`fight: ${(counted.frames / counted.seconds).toFixed(1)} animation frames/s, ` +
                 `${(gameFrames / counted.seconds).toFixed(1)} game frames/s over ` +
                 `${counted.seconds.toFixed(1)} s`);
    assert.equal(state.levelRes, true);
    assert.equal(state.battle.enemies[0].dead, true);
    assert.ok(furthest > startX + 1, `the player walked right: from ${startX} to ${furthest}`);
    await phone.sleep(1500);  // the coins count up and the needle swings
    await phone.shot(path.join(SHOTS, 'win.png'));
  });

  test('the win dialog pays, and after a reload the coins and the level are kept', async (t) => {
    const before = await phone.state();
    const synced = (await phone.page.evaluate(() => window.inkbrawl.storage())).synced;
    const paid = await takeCoins(phone);
    assert.equal(paid.level, 2);
    assert.equal(paid.coin, before.coin + 100);
    coinsAfterWin = paid.coin;
    // The level's end saves; the page copies the save to the browser's storage.
    await phone.page.waitForFunction(
      (n) => window.inkbrawl.storage().synced > n && !window.inkbrawl.storage().syncing, synced);
    const store = await phone.page.evaluate(readStore);
    const stored = JSON.parse(store['/data/prefs.json']);
    assert.equal(stored.coin, coinsAfterWin);
    assert.equal(stored.level, 2);
    // Every file of the data folder goes to the store, the sketchbook beside the save too.
    assert.ok('/data/sketchbook.json' in store, `the store holds ${Object.keys(store)}`);

    const sentBefore = phone.server.bytesSent();
    await phone.page.reload();
    await phone.ready();
    const again = await phone.waitFor('the draw screen', (s) => s.gameStep === 'Draw');
    assert.equal(again.coin, coinsAfterWin);
    assert.equal(again.level, 2);
    const repeat = phone.server.bytesSent() - sentBefore;
    t.diagnostic(`repeat visit: ${(repeat / 1e3).toFixed(1)} kB from the server`);
    assert.ok(repeat <= REPEAT_VISIT_BYTES, `${repeat} bytes`);
  });

  test('ten fingers down, moving and taken away by the browser leave the console quiet',
       async () => {
    const before = phone.messages.length;
    const points = await phone.canvasToPage(
      Array.from({ length: 10 }, (_, i) => [120 + (i % 5) * 120, 500 + Math.floor(i / 5) * 300]));
    for (let round = 0; round < 3; round++) {
      for (let id = 0; id < 10; id++) await phone.down(id, points[id]);
      for (let step = 1; step <= 4; step++) {
        for (let id = 0; id < 10; id++) {
          await phone.move(id, { x: points[id].x + step * 6, y: points[id].y - step * 9 });
        }
        await phone.stepped(1);
      }
      if (round === 1) {
        for (let id = 9; id >= 0; id--) await phone.up(id);
      } else {
        await phone.cancel();
      }
      await phone.stepped(2);
    }
    await phone.sleep(300);
    assert.deepEqual(phone.messages.slice(before).filter((m) => !m.startsWith('log: ')), []);
    const state = await phone.state();
    assert.equal(state.gameStep, 'Draw', 'the storm left the game where it was');
    assert.deepEqual(phone.problems, []);
  });

  test('a second tab says the game is open elsewhere, keeps off the save, and takes over ' +
       'when the first one goes', async () => {
    const first = await phone.state();
    const stored = await phone.evaluate(readStore);
    const second = await phone.context.newPage();
    const secondProblems = [];
    second.on('pageerror', (e) => secondProblems.push(e.message));
    second.on('console', (m) => { if (m.type() === 'error') secondProblems.push(m.text()); });
    await second.goto(phone.url + '?language=Chinese(Traditional)');
    await second.waitForFunction(() => !document.getElementById('elsewhere').hidden);
    assert.equal(await second.locator('#elsewhere').textContent(),
                 TEXTS.OpenElsewhere['Chinese(Traditional)']);
    await second.waitForTimeout(1500);
    assert.deepEqual(await colours(second, '#bar', '#elsewhere'), ['243,234,219'],
                     'nothing of the loading bar shows through the notice');
    assert.deepEqual(await second.evaluate(() => window.inkbrawl.tab()),
                     { owner: false, waited: true });
    assert.equal(await second.evaluate(() => window.inkbrawl.ready()), false, 'no game there');
    // The first tab plays on, alone with the save.
    await phone.stepped(5);
    assert.deepEqual(await phone.evaluate(readStore), stored);
    assert.deepEqual(await phone.evaluate(() => window.inkbrawl.tab()),
                     { owner: true, waited: false });

    // The first tab leaves: the second starts with the save as it was left.
    await phone.page.goto(phone.url + 'assets/Pages/user_agreement.html');
    await second.waitForFunction(() => window.inkbrawl.ready(), null, { timeout: 60000 });
    assert.equal(await second.locator('#elsewhere').isHidden(), true);
    const taken = JSON.parse(await second.evaluate(() => JSON.stringify(window.inkbrawl.state())));
    assert.equal(taken.coin, first.coin);
    assert.equal(taken.level, first.level);
    assert.deepEqual(secondProblems, []);
    await second.close();
    phone.problems.length = 0;  // the agreement page is not the game's
    await phone.load();
    await phone.waitFor('the draw screen', (s) => s.gameStep === 'Draw');
  });

  test('a hidden tab stops the game, saves and goes quiet; shown again it goes on', async () => {
    // A touch first (on the empty sky below the drawing), so the reloaded page has its sound.
    const [sky] = await phone.canvasToPage([[375, 1000]]);
    await phone.down(0, sky);
    await phone.stepped(2);
    await phone.up(0);
    await phone.page.waitForFunction(() => window.inkbrawl.audioState() === 'running');
    const synced = (await phone.page.evaluate(() => window.inkbrawl.storage())).synced;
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

  test('with the network gone, a reload reaches the draw screen and the level is won by touch',
       async () => {
    phone.problems.length = 0;
    phone.cutNetwork();
    await phone.page.reload();
    await phone.ready();
    const draw = await phone.waitFor('the draw screen', (s) => s.gameStep === 'Draw' && s.drawFrame);
    assert.equal(draw.level, 1);
    await traceOutline(phone, 'Pig');
    await startFight(phone);
    const { state } = await fightToWin(phone);
    assert.equal(state.levelRes, true);
    const paid = await takeCoins(phone);
    assert.equal(paid.level, 2);
    await phone.shot(path.join(SHOTS, 'offline-level-2.png'));
    assert.deepEqual(phone.problems, []);
  });
});
