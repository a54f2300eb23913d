// The game's page as the browser tests drive it, whatever the browser: a subclass gives
// `evaluate(fn, arg)` (runs fn(arg) in the page, awaits its promise), `down(id, at)`,
// `move(id, at)`, `up(id)` (a finger, or the pointer where the engine cannot send touches;
// `maxFingers` says how many can be down at once), `sleep(ms)`, `shot(file)` and `soundOutput`
// (whether the engine plays sound on this machine). The game's state
// comes from window.inkbrawl (web/inkbrawl_pre.js).
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
// The packaged page's folder and where the screenshots go (INKBRAWL_WEB_PAGE,
// INKBRAWL_WEB_SHOTS).
export const PAGE = process.env.INKBRAWL_WEB_PAGE || path.resolve(here, '../../build/web/page');
export const SHOTS = process.env.INKBRAWL_WEB_SHOTS || path.resolve(here, '../../build/web-test');

export function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// Run in the page: it hears that its tab is hidden, or shown again, as a browser tells it.
export function setVisibility(hidden) {
  Object.defineProperty(document, 'visibilityState',
                        { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
  document.dispatchEvent(new Event('visibilitychange'));
}

export const WIN_DIALOG = 'UI/Dialog/WinDialog';

export class GamePage {
  state() {
    return this.evaluate(() => window.inkbrawl.state());
  }

  frames() {
    return this.evaluate(() => window.inkbrawl.frames());
  }

  // Waits until the game runs, after a navigation.
  async ready(timeoutMs = 60000) {
    const end = Date.now() + timeoutMs;
    for (;;) {
      const up = await this.evaluate(() => !!(window.inkbrawl && window.inkbrawl.ready()))
        .catch(() => false);  // the old page may be going
      if (up) return;
      if (Date.now() > end) throw new Error('the game did not start');
      await this.sleep(100);
    }
  }

  // Polls the game state until `accept(state)` holds; the last state seen is in the error.
  async waitFor(what, accept, timeoutMs = 30000) {
    const end = Date.now() + timeoutMs;
    let last = null;
    while (Date.now() < end) {
      last = await this.state();
      if (last && accept(last)) return last;
      await this.sleep(50);
    }
    throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(last)}`);
  }

  // Polls a page function until it returns something true, which it returns; `meanwhile`, if
  // given, runs in the test before each poll.
  async until(what, fn, arg, timeoutMs = 30000, meanwhile = null) {
    const end = Date.now() + timeoutMs;
    for (;;) {
      if (meanwhile) await meanwhile();
      const value = await this.evaluate(fn, arg);
      if (value) return value;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
      await this.sleep(50);
    }
  }

  // Waits until the game has stepped `n` more frames.
  stepped(n = 1) {
    return this.evaluate(async (count) => {
      const until = window.inkbrawl.frames() + count;
      while (window.inkbrawl.frames() < until) {
        await new Promise((resolve) => requestAnimationFrame(resolve));
      }
    }, n);
  }

  // The page point of a named button (where a press goes), failing when none shows.
  async locate(name) {
    const at = await this.evaluate((n) => window.inkbrawl.locate(n), name);
    if (!at) throw new Error(`${name} is not on the screen`);
    return at;
  }

  // The centre of a button once it stands still (buttons slide in when a screen opens).
  async settled(name) {
    let last = null;
    for (let i = 0; i < 200; i++) {
      const at = await this.evaluate((n) => window.inkbrawl.locate(n), name);
      if (at && last && Math.abs(at.x - last.x) < 0.5 && Math.abs(at.y - last.y) < 0.5) return at;
      last = at;
      await this.sleep(150);
    }
    throw new Error(`${name} never stood still on the screen`);
  }

  // Points of the 750 x 1334 reference canvas, on the page.
  canvasToPage(points) {
    return this.evaluate((list) => list.map(([x, y]) => window.inkbrawl.canvasToPage(x, y)),
                         points);
  }

  // A finger down and up on a named button, a game frame apart.
  async tap(name, id = 0) {
    await this.down(id, await this.locate(name));
    await this.stepped(2);
    await this.up(id);
    await this.stepped(2);
  }

  // One finger along page points, one game frame per point: the drawing reads the finger once
  // a frame, as a phone's screen reports it.
  async trace(points, id = 0) {
    await this.down(id, points[0]);
    await this.stepped(1);
    for (const at of points.slice(1)) {
      await this.move(id, at);
      await this.stepped(1);
    }
    await this.up(id);
    await this.stepped(1);
  }
}

// Traces the creature of the draw screen (the Pig on level 1) along its stored outline.
export async function traceOutline(page, name = 'Pig') {
  const state = await page.state();
  const frame = state.drawFrame;
  if (!frame) throw new Error(`not on the draw screen: ${JSON.stringify(state)}`);
  const outline = (await page.evaluate(() => window.inkbrawl.outlines()))[name];
  if (!outline || outline.length < 20) throw new Error(`the outline table has no ${name}`);
  // Canvas points are y down; the outline's are y up from the frame's origin.
  const canvasPoints = [...outline, outline[0]].map(
    ([x, y]) => [frame.originX + x * frame.scale, frame.originY - y * frame.scale]);
  await page.trace(await page.canvasToPage(canvasPoints));
}

// Presses Fight and waits for the fight.
export async function startFight(page) {
  const drawn = await page.state();
  if (!drawn.controls.includes('BtnAttack')) throw new Error(`no Fight button: ${drawn.controls}`);
  await page.tap('BtnAttack');
  return page.waitFor('the fight', (s) => s.gameStep === 'Game' && s.battle && s.battle.player);
}

// Walks right and attacks until the win dialog shows: with two fingers, one holds right while
// the other taps attack; with one pointer, a step right and an attack by turns. Returns how far
// the player walked and the state with the dialog.
export async function fightToWin(page, { onRound } = {}) {
  const right = await page.settled('BtnRight');
  const attack = await page.settled('BtnAtk');
  let state = await page.state();
  const startX = state.battle.player.x;
  let furthest = startX;
  if (page.maxFingers > 1) await page.down(0, right);
  for (let i = 0; i < 150 && !state.dialogs.includes(WIN_DIALOG); i++) {
    if (onRound) await onRound(i);
    if (page.maxFingers <= 1) {
      await page.down(0, right);
      await page.stepped(4);
      await page.up(0);
    }
    const finger = page.maxFingers > 1 ? 1 : 0;
    await page.down(finger, attack);
    await page.stepped(2);
    await page.up(finger);
    await page.stepped(3);
    state = await page.state();
    if (!state.battle || !state.battle.player) break;
    furthest = Math.max(furthest, state.battle.player.x);
    if (state.battle.player.dead) break;
  }
  if (page.maxFingers > 1) await page.up(0);
  state = await page.waitFor('the win dialog', (s) => s.dialogs.includes(WIN_DIALOG), 15000);
  return { startX, furthest, state };
}

// Closes the win dialog and waits for the next level.
export async function takeCoins(page) {
  const before = await page.state();
  await page.settled('BtnClose');
  await page.tap('BtnClose');
  return page.waitFor('the next level',
                      (s) => s.level === before.level + 1 && s.dialogs.length === 0);
}
