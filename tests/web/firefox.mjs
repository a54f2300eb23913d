// The page in Debian's Firefox ESR, headless, driven over WebDriver BiDi by puppeteer-core, at a
// phone's size. Fingers are WebDriver touch actions (Firefox turns them into touch events).
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

import puppeteer from 'puppeteer-core';

import { GamePage, sleep } from './game_page.mjs';

// Nothing that reaches past this machine by itself, and touch events on a desktop build.
const PREFS = {
  'dom.w3c_touch_events.enabled': 1,
  'app.update.enabled': false,
  'app.normandy.enabled': false,
  'browser.safebrowsing.malware.enabled': false,
  'browser.safebrowsing.phishing.enabled': false,
  'browser.safebrowsing.downloads.enabled': false,
  'datareporting.healthreport.uploadEnabled': false,
  'datareporting.policy.dataSubmissionEnabled': false,
  'toolkit.telemetry.enabled': false,
  'network.captive-portal-service.enabled': false,
  'network.connectivity-service.enabled': false,
  'extensions.update.enabled': false,
  'browser.region.network.url': '',
  'services.settings.server': 'http://127.0.0.1:9/',
};

export class FirefoxPage extends GamePage {
  static async open(url) {
    const p = new FirefoxPage();
    p.url = url;
    p.maxFingers = 10;
    // Headless Firefox on a machine without a sound server starts no AudioContext at all (its
    // resume() never settles, for the page's context or a new one): no sound to check.
    p.soundOutput = false;
    p.fingers = new Map();  // id -> puppeteer's touch handle
    p.profile = mkdtempSync(path.join(tmpdir(), 'inkbrawl-web-firefox-'));
    p.browser = await puppeteer.launch({
      browser: 'firefox',
      executablePath: process.env.INKBRAWL_FIREFOX || '/usr/bin/firefox-esr',
      headless: true,
      userDataDir: p.profile,
      extraPrefsFirefox: PREFS,
    });
    p.page = (await p.browser.pages())[0] || (await p.browser.newPage());
    await p.page.setViewport({ width: 393, height: 727, deviceScaleFactor: 2.75, hasTouch: true });
    p.problems = [];
    p.page.on('console', (m) => { if (m.type() === 'error') p.problems.push(`console: ${m.text()}`); });
    p.page.on('pageerror', (e) => p.problems.push(`page error: ${e.message}`));
    return p;
  }

  async close() {
    await this.browser.close();
    rmSync(this.profile, { recursive: true, force: true });
  }

  evaluate(fn, arg) {
    return this.page.evaluate(fn, arg);
  }

  sleep(ms) {
    return sleep(ms);
  }

  async load(query = '') {
    await this.page.goto(this.url + query);
    await this.ready();
  }

  async down(id, at) {
    this.fingers.set(id, await this.page.touchscreen.touchStart(at.x, at.y));
  }

  async move(id, at) {
    await this.fingers.get(id).move(at.x, at.y);
  }

  async up(id) {
    const finger = this.fingers.get(id);
    this.fingers.delete(id);
    await finger.end();
  }

  shot(file) {
    return this.page.screenshot({ path: file });
  }
}
