// The page in WebKit, the engine of every iPhone browser: Debian's WebKitGTK (its MiniBrowser)
// under its own Xvfb, driven by WebKitWebDriver over plain WebDriver HTTP, at a phone's width.
// WebKitGTK's WebDriver sends no touches: one mouse pointer stands in for the finger
// (`maxFingers` is 1), which the game takes as it takes a finger.
import { existsSync, readdirSync } from 'node:fs';
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';

import { GamePage, sleep } from './game_page.mjs';

// Debian puts it under the machine's own multiarch folder (x86_64-linux-gnu, aarch64-linux-gnu…).
const MINIBROWSER = (() => {
  for (const dir of readdirSync('/usr/lib')) {
    const at = `/usr/lib/${dir}/webkit2gtk-4.1/MiniBrowser`;
    if (existsSync(at)) return at;
  }
  return '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
})();

function freePort() {
  return new Promise((resolve, reject) => {
    const s = createServer();
    s.once('error', reject);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

// Xvfb on a display it picks itself (-displayfd), resolving to ":N".
function startXvfb() {
  return new Promise((resolve, reject) => {
    const x = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1024x1400x24', '-nolisten', 'tcp'],
                    { stdio: ['ignore', 'pipe', 'ignore'] });
    let out = '';
    x.once('error', reject);
    x.stdout.on('data', (d) => {
      out += d;
      if (out.includes('\n')) resolve({ process: x, display: ':' + out.trim() });
    });
  });
}

export class WebKitPage extends GamePage {
  static async open(url) {
    const p = new WebKitPage();
    p.url = url;
    p.maxFingers = 1;
    p.soundOutput = true;
    p.xvfb = await startXvfb();
    p.port = await freePort();
    p.driver = spawn(process.env.INKBRAWL_WEBKITDRIVER || 'WebKitWebDriver',
                     [`--port=${p.port}`, '--host=127.0.0.1'],
                     { stdio: 'ignore', env: { ...process.env, DISPLAY: p.xvfb.display } });
    for (let i = 0; ; i++) {
      try {
        if ((await p.call('GET', '/status')).ready) break;
      } catch (e) {
        if (i > 100) throw new Error(`WebKitWebDriver did not start: ${e.message}`);
      }
      await p.sleep(100);
    }
    const session = await p.call('POST', '/session', {
      capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': {
        binary: process.env.INKBRAWL_MINIBROWSER || MINIBROWSER, args: ['--automation'] } } },
    });
    p.session = `/session/${session.sessionId}`;
    await p.call('POST', `${p.session}/window/rect`, { width: 393, height: 800 });
    return p;
  }

  async call(method, route, body) {
    const response = await fetch(`http://127.0.0.1:${this.port}${route}`, {
      method,
      headers: body ? { 'Content-Type': 'application/json' } : {},
      body: body ? JSON.stringify(body) : undefined,
    });
    const answer = await response.json();
    if (answer.value && answer.value.error) {
      throw new Error(`WebDriver ${route}: ${answer.value.error}: ${answer.value.message}`);
    }
    return answer.value;
  }

  async close() {
    try {
      if (this.session) await this.call('DELETE', this.session);
    } finally {
      this.driver.kill();
      this.xvfb.process.kill();
    }
  }

  // Runs fn(arg) in the page; WebDriver waits for a promise it returns.
  evaluate(fn, arg) {
    return this.call('POST', `${this.session}/execute/sync`, {
      script: `return (${fn}).apply(null, arguments);`,
      args: arg === undefined ? [] : [arg],
    });
  }

  sleep(ms) {
    return sleep(ms);
  }

  async load(query = '') {
    await this.call('POST', `${this.session}/url`, { url: this.url + query });
    await this.ready();
  }

  pointer(actions) {
    return this.call('POST', `${this.session}/actions`, { actions: [{
      type: 'pointer', id: 'finger', parameters: { pointerType: 'mouse' }, actions }] });
  }

  at(point) {
    return { type: 'pointerMove', duration: 0, origin: 'viewport', x: Math.round(point.x),
             y: Math.round(point.y) };
  }

  async down(id, point) {
    await this.pointer([this.at(point), { type: 'pointerDown', button: 0 }]);
  }

  async move(id, point) {
    await this.pointer([this.at(point)]);
  }

  async up() {
    await this.pointer([{ type: 'pointerUp', button: 0 }]);
  }

  async shot(file) {
    const { writeFileSync } = await import('node:fs');
    writeFileSync(file, Buffer.from(await this.call('GET', `${this.session}/screenshot`), 'base64'));
  }
}
