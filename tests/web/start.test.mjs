// How soon a slow phone on a slow network can play: Chromium's network emulation (1.6 Mbit/s
// down, 150 ms round trip) and CPU slowed 4x, a large phone (412 x 915 at 2.6), an empty
// profile. Measured from the navigation: when the loading screen shows, and when the draw
// screen takes touches. Three runs; the figures are medians.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { chromium } from 'playwright-core';

import { serve } from '../../tools/web/serve.mjs';
import { PAGE } from './game_page.mjs';
import { CHROMIUM_FLAGS } from './phone.mjs';

const RUNS = 3;
const LOADING_SCREEN_MS = 1500;
// The aim is 8 s; this build takes about 7.9 s here. The wire's share is fixed by the emulation:
// the wasm (0.71 MB) and the data file with what the loading screen shows (0.29 MB) share it
// from the page's first moment and are in at about 5.6 s; the draw screen's other files
// (0.31 MB) follow, in at 7.4 s, while main (0.45 s here) and the game's own loading bar
// (100 ticks, 1.67 s) run. The CPU's share beyond the bar is about 0.6 s here; with the CPU
// slowed 8x instead of 4x the draw screen comes at 8.6 s, at 12x at 9.4 s. 10 s leaves a
// machine three times slower than this one room, so it fails only on a gross loss (the wasm
// fetched twice, the music before the draw screen); a smaller one (the whole data file before
// main again: 9.6 s here) shows in the figures the test reports.
const DRAW_SCREEN_MS = 10000;
const NETWORK = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8,
                  uploadThroughput: 0.75e6 / 8 };

// In the page from its first script: the loading bar's first frame on the screen, and the first
// moment the draw screen is up with the game stepping, both in ms since the navigation.
function watchStart() {
  window.__inkbrawlStart = { loading: null, draw: null };
  const mark = window.__inkbrawlStart;
  const seeLoading = () => {
    const bar = document.getElementById('loading');
    if (bar && !bar.hidden && bar.getBoundingClientRect().width > 0) {
      mark.loading = performance.now();
    } else {
      requestAnimationFrame(seeLoading);
    }
  };
  requestAnimationFrame(seeLoading);
  const seeDraw = setInterval(() => {
    const game = window.inkbrawl;
    if (!game || !game.ready()) return;
    const state = game.state();
    if (state && state.gameStep === 'Draw' && state.drawFrame && state.controls.length) {
      mark.draw = performance.now();
      clearInterval(seeDraw);
    }
  }, 50);
}

// The page's downloads by what they hold, as the package names them.
const PACKAGE = JSON.parse(readFileSync(path.join(PAGE, '..', 'page.json'), 'utf8'));
const DOWNLOADS = [['wasm', PACKAGE.names['inkbrawl.wasm']],
                   ['data file', PACKAGE.names['inkbrawl.data']],
                   ...PACKAGE.later.map((group) => [`${group.batch} files`, group.name])];

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

describe('the start on a slow phone', { concurrency: false, timeout: 10 * 60 * 1000 }, () => {
  let server;
  before(async () => { server = await serve(PAGE, 0); });
  after(() => new Promise((resolve) => server.close(resolve)));

  test(`the loading screen shows within ${LOADING_SCREEN_MS} ms and the draw screen takes ` +
       'touches soon after', async (t) => {
    const runs = [];
    for (let run = 0; run < RUNS; run++) {
      const profile = mkdtempSync(path.join(tmpdir(), 'inkbrawl-web-start-'));
      const context = await chromium.launchPersistentContext(profile, {
        executablePath: process.env.INKBRAWL_CHROMIUM || '/usr/bin/chromium',
        headless: true,
        args: CHROMIUM_FLAGS,
        viewport: { width: 412, height: 915 },
        deviceScaleFactor: 2.6,
        isMobile: true,
        hasTouch: true,
      });
      try {
        await context.addInitScript(watchStart);
        const page = context.pages()[0] || (await context.newPage());
        const problems = [];
        page.on('pageerror', (e) => problems.push(e.message));
        const cdp = await context.newCDPSession(page);
        await cdp.send('Network.enable');
        await cdp.send('Network.emulateNetworkConditions', NETWORK);
        await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
        const sentBefore = server.bytesSent();
        await page.goto(`http://127.0.0.1:${server.address().port}/`,
                        { waitUntil: 'commit' });
        await page.waitForFunction(() => window.__inkbrawlStart && window.__inkbrawlStart.draw,
                                   null, { timeout: 120000, polling: 200 });
        const mark = await page.evaluate(() => window.__inkbrawlStart);
        const sent = server.bytesSent() - sentBefore;
        runs.push({ ...mark, sent });
        // When each download was in, to see which one the start waited for.
        const ends = await page.evaluate((names) => names.map((name) => {
          const entry = performance.getEntriesByType('resource')
            .find((e) => e.name.endsWith('/' + name));
          return entry ? Math.round(entry.responseEnd) : null;
        }), DOWNLOADS.map(([, name]) => name));
        t.diagnostic(`run ${run + 1}: loading screen at ${mark.loading.toFixed(0)} ms, draw ` +
                     `screen at ${mark.draw.toFixed(0)} ms, ${(sent / 1e6).toFixed(2)} MB ` +
                     'by then; in: ' + DOWNLOADS.map(([what], i) => [what, ends[i]])
                       .filter(([, end]) => end !== null).map(([what, end]) => `${what} at ${end} ms`)
                       .join(', '));
        assert.deepEqual(problems, []);
      } finally {
        await context.close();
        rmSync(profile, { recursive: true, force: true });
      }
    }
    const loading = median(runs.map((r) => r.loading));
    const draw = median(runs.map((r) => r.draw));
    t.diagnostic(`median of ${RUNS}: loading screen ${loading.toFixed(0)} ms, draw screen ` +
                 `${draw.toFixed(0)} ms`);
    assert.ok(loading <= LOADING_SCREEN_MS, `loading screen at ${loading} ms`);
    assert.ok(draw <= DRAW_SCREEN_MS, `draw screen at ${draw} ms`);
  });
});
