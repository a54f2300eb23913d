// A phone for the browser tests: headless Chromium as a Pixel 5 (touch, 393 x 727 CSS pixels at
// a pixel ratio of 2.75) on the built page, fingers through the DevTools protocol, and the game's
// state read from window.inkbrawl.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { chromium, devices } from 'playwright-core';

import { serve } from '../../tools/web/serve.mjs';
import { GamePage, sleep } from './game_page.mjs';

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

// WebGL on SwiftShader, and nothing that reaches past this machine by itself: no background
// networking (safe browsing, variations, translation), no component updates, no sync, no
// first-run or default apps, no metrics, pings or domain reliability reports.
export const CHROMIUM_FLAGS = [
  '--disable-gpu', '--disable-background-networking', '--disable-component-update',
  '--no-first-run', '--disable-sync', '--disable-default-apps', '--disable-domain-reliability',
  '--metrics-recording-only', '--no-pings', '--disable-breakpad',
  '--disable-features=Translate,OptimizationHints,MediaRouter,AutofillServerCommunication',
];

export class Phone extends GamePage {
  // `device` is one of Playwright's phones; `server` an already running one (the test's own).
  static async open(pageFolder, { device = 'Pixel 5', server = null } = {}) {
    const phone = new Phone();
    phone.fingers = new Map();  // held touch points by id
    phone.maxFingers = 10;
    phone.server = server || await serve(pageFolder, 0);
    phone.url = `http://127.0.0.1:${phone.server.address().port}/`;
    phone.profile = mkdtempSync(path.join(tmpdir(), 'inkbrawl-web-profile-'));
    phone.context = await chromium.launchPersistentContext(phone.profile, {
      executablePath: process.env.INKBRAWL_CHROMIUM || '/usr/bin/chromium',
      headless: true,
      args: CHROMIUM_FLAGS,
      ...devices[device],
    });
    await phone.context.addInitScript(phoneAudioRule);
    phone.page = phone.context.pages()[0] || (await phone.context.newPage());
    phone.problems = [];  // console errors and uncaught exceptions, for the whole run
    phone.log = [];       // the game's log lines
    phone.page.on('console', (m) => {
      if (m.type() === 'error') phone.problems.push(`console error: ${m.text()}`);
      // The game's log: its lines on standard output, warnings and errors on standard error.
      if (['log', 'warning', 'error'].includes(m.type())) phone.log.push(m.text());
    });
    phone.page.on('pageerror', (e) => phone.problems.push(`page error: ${e.message}`));
    phone.cdp = await phone.context.newCDPSession(phone.page);
    phone.messages = [];  // every console message, of any kind
    phone.page.on('console', (m) => phone.messages.push(`${m.type()}: ${m.text()}`));
    return phone;
  }

  async close() {
    await this.context.close();
    this.cutNetwork();
    rmSync(this.profile, { recursive: true, force: true });
  }

  // The page's server goes away, as the network does when a phone loses it.
  cutNetwork() {
    if (!this.server.listening) return;
    this.server.close();
    this.server.closeAllConnections();
  }

  evaluate(fn, arg) {
    return this.page.evaluate(fn, arg);
  }

  sleep(ms) {
    return this.page.waitForTimeout(ms);
  }

  // Loads (or reloads) the page and waits until the game runs.
  async load(query = '') {
    await this.page.goto(this.url + query);
    await this.ready();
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

  // The browser takes every finger away (a call comes in, a gesture of the system's).
  async cancel() {
    this.fingers.clear();
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchCancel', touchPoints: [] });
  }

  async up(id) {
    const at = this.fingers.get(id);
    this.fingers.delete(id);
    await this.touch('touchEnd', new Map([[id, at]]));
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
        await new Promise((resolve) => setTimeout(resolve, 20));  // in the page
      }
      return loudest;
    }, ms);
  }

  shot(file) {
    return this.page.screenshot({ path: file });
  }
}
