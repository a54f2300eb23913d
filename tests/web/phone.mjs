// A phone for the browser tests: headless Chromium as a Pixel 5 (touch, 393 x 727 CSS pixels at
// a pixel ratio of 2.75) on the built page, fingers through the DevTools protocol, and the game's
// state read from window.inkbrawl.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { chromium, devices } from 'playwright-core';

import { serve } from '../../tools/web/serve.mjs';

// Headless Chromium lets any page play sound at once; a phone's browser waits for a touch
// (the events that count as one: a finger or button going up, a key going down). This gives the
// page's AudioContexts the phone's rule, so a test can see the sound start with the first touch.
function phoneAudioRule() {
  const Real = window.AudioContext;
  if (!Real) return;
  let touched = false;
  for (const type of ['pointerup', 'touchend', 'mousedown', 'keydown']) {
    window.addEventListener(type, (e) => { if (e.isTrusted) touched = true; }, true);
  }
  window.AudioContext = class extends Real {
    constructor(...args) {
      super(...args);
      super.suspend();
    }
    resume() {
      return touched ? super.resume() : Promise.resolve();
    }
    // SDL plays through a script processor: an analyser beside it lets a test hear it.
    createScriptProcessor(...args) {
      const node = super.createScriptProcessor(...args);
      window.__inkbrawlAnalyser = this.createAnalyser();
      node.connect(window.__inkbrawlAnalyser);
      return node;
    }
  };
}

export class Phone {
  static async open(pageFolder) {
    const phone = new Phone();
    phone.server = await serve(pageFolder, 0);
    phone.url = `http://127.0.0.1:${phone.server.address().port}/`;
    phone.profile = mkdtempSync(path.join(tmpdir(), 'inkbrawl-web-profile-'));
    phone.context = await chromium.launchPersistentContext(phone.profile, {
      executablePath: process.env.INKBRAWL_CHROMIUM || '/usr/bin/chromium',
      headless: true,
      args: ['--disable-gpu'],  // WebGL on SwiftShader
      ...devices['Pixel 5'],
    });
    await phone.context.addInitScript(phoneAudioRule);
    phone.page = phone.context.pages()[0] || (await phone.context.newPage());
    phone.problems = [];  // console errors and uncaught exceptions, for the whole run
    phone.log = [];       // the game's log lines
    phone.page.on('console', (m) => {
      if (m.type() === 'error') phone.problems.push(`console error: ${m.text()}`);
      if (m.type() === 'log') phone.log.push(m.text());
    });
    phone.page.on('pageerror', (e) => phone.problems.push(`page error: ${e.message}`));
    phone.cdp = await phone.context.newCDPSession(phone.page);
    phone.fingers = new Map();  // held touch points by id
    return phone;
  }

  async close() {
    await this.context.close();
    await new Promise((resolve) => this.server.close(resolve));
    rmSync(this.profile, { recursive: true, force: true });
  }

  // Loads (or reloads) the page and waits until the game runs.
  async load(query = '') {
    await this.page.goto(this.url + query);
    await this.page.waitForFunction(() => window.inkbrawl && window.inkbrawl.ready(), null,
                                    { timeout: 60000 });
  }

  state() {
    return this.page.evaluate(() => window.inkbrawl.state());
  }

  frames() {
    return this.page.evaluate(() => window.inkbrawl.frames());
  }

  // Polls the game state until `accept(state)` holds; the last state seen is in the error.
  async waitFor(what, accept, timeoutMs = 30000) {
    const end = Date.now() + timeoutMs;
    let last = null;
    while (Date.now() < end) {
      last = await this.state();
      if (last && accept(last)) return last;
      await this.page.waitForTimeout(50);
    }
    throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(last)}`);
  }

  // Waits until the game has stepped `n` more frames.
  async stepped(n = 1) {
    await this.page.evaluate(async (count) => {
      const until = window.inkbrawl.frames() + count;
      while (window.inkbrawl.frames() < until) {
        await new Promise((resolve) => requestAnimationFrame(resolve));
      }
    }, n);
  }

  // The page point of a named button (where a press goes), failing when none shows.
  async locate(name) {
    const at = await this.page.evaluate((n) => window.inkbrawl.locate(n), name);
    if (!at) throw new Error(`${name} is not on the screen`);
    return at;
  }

  // Points of the 750 x 1334 reference canvas, on the page.
  canvasToPage(points) {
    return this.page.evaluate((list) => list.map(([x, y]) => window.inkbrawl.canvasToPage(x, y)),
                              points);
  }

  // A start or a move names every held finger (the protocol works out which one changed); an
  // end names the fingers that lift.
  async touch(type, fingers) {
    const touchPoints = [...fingers].map(([id, at]) => ({ x: at.x, y: at.y, id }));
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  }

  async down(id, at) {
    this.fingers.set(id, at);
    await this.touch('touchStart', this.fingers);
  }

  async move(id, at) {
    this.fingers.set(id, at);
    await this.touch('touchMove', this.fingers);
  }

  async up(id) {
    const at = this.fingers.get(id);
    this.fingers.delete(id);
    await this.touch('touchEnd', new Map([[id, at]]));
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

  // The loudest sample the page plays within the next `ms` milliseconds (0 for silence).
  loudness(ms = 500) {
    return this.page.evaluate(async (wait) => {
      const analyser = window.__inkbrawlAnalyser;
      if (!analyser) return 0;
      const samples = new Float32Array(analyser.fftSize);
      let loudest = 0;
      const end = performance.now() + wait;
      while (performance.now() < end) {
        analyser.getFloatTimeDomainData(samples);
        for (const v of samples) loudest = Math.max(loudest, Math.abs(v));
        await new Promise((resolve) => setTimeout(resolve, 20));
      }
      return loudest;
    }, ms);
  }

  shot(file) {
    return this.page.screenshot({ path: file });
  }
}
