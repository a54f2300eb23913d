// What a fight's frames cost on a slow phone: Chromium's CPU slowed 4x, a Pixel 5, the time
// spent inside each animation-frame callback (the game's step and drawing) over 6 s of a fight
// in which the player stands still. Three runs; prints each run's median and 90th percentile.
// Not a test: run it after a web build, `node fight_frames.bench.mjs [page folder]`.
import { PAGE } from './game_page.mjs';
import { startFight, traceOutline } from './game_page.mjs';
import { Phone } from './phone.mjs';

const RUNS = 3;
const FIGHT_MS = 6000;

// In the page from its first script: each animation-frame callback timed, kept from `on`.
function timeFrames() {
  const real = window.requestAnimationFrame.bind(window);
  window.__frames = { on: false, ms: [] };
  window.requestAnimationFrame = (callback) => real((stamp) => {
    const start = performance.now();
    try {
      callback(stamp);
    } finally {
      if (window.__frames.on) window.__frames.ms.push(performance.now() - start);
    }
  });
}

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * p))];
}

const folder = process.argv[2] || PAGE;
const results = [];
for (let run = 0; run < RUNS; run++) {
  const phone = await Phone.open(folder);
  try {
    await phone.context.addInitScript(timeFrames);
    await phone.load();
    await phone.waitFor('the draw screen', (s) => s.gameStep === 'Draw' && s.drawFrame);
    await traceOutline(phone);
    await startFight(phone);
    await phone.cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await phone.evaluate(() => { window.__frames.on = true; });
    await phone.sleep(FIGHT_MS);
    const ms = await phone.evaluate(() => { window.__frames.on = false; return window.__frames.ms; });
    const result = { frames: ms.length, median: percentile(ms, 0.5), p90: percentile(ms, 0.9) };
    results.push(result);
    console.log(`run ${run + 1}: ${result.frames} frames, median ${result.median.toFixed(2)} ms, ` +
                `p90 ${result.p90.toFixed(2)} ms`);
  } finally {
    await phone.close();
  }
}
const med = (key) => percentile(results.map((r) => r[key]), 0.5).toFixed(2);
console.log(`median of ${RUNS} runs: median ${med('median')} ms, p90 ${med('p90')} ms`);
