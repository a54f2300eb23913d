// A new build on the host replaces the offline copy of the old one on the next visit: a copy of
// the packaged page is served, visited, then given a new version (as a rebuild gives it), and
// visited again.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { PAGE } from './game_page.mjs';
import { Phone } from './phone.mjs';

let folder;
let phone;
before(async () => {
  folder = mkdtempSync(path.join(tmpdir(), 'inkbrawl-web-update-'));
  cpSync(PAGE, folder, { recursive: true });
  phone = await Phone.open(folder);
});
after(async () => {
  if (phone) await phone.close();
  rmSync(folder, { recursive: true, force: true });
});

// Rewrites a file of the served copy, dropping its precompressed copies.
function rewrite(name, change) {
  const file = path.join(folder, name);
  writeFileSync(file, change(readFileSync(file, 'utf8')));
  rmSync(file + '.br', { force: true });
  rmSync(file + '.gz', { force: true });
}

function offlineCopy(p) {
  return p.until('the offline copy', () => {
    const o = window.inkbrawl.offline();
    return o.state === 'ready' || o.state === 'failed' ? o : null;
  });
}

test('the next visit after a new build runs it and keeps only its files', async () => {
  await phone.load();
  const first = await offlineCopy(phone);
  assert.equal(first.state, 'ready');

  rewrite('sw.js', (text) => text.replace(/const VERSION = '[^']*';/, "const VERSION = 'next';"));
  const marker = '<meta name="build" content="next">';
  rewrite('index.html', (text) => text.replace('<meta charset="utf-8">',
                                               '<meta charset="utf-8">' + marker));
  await phone.load();
  assert.equal(await phone.evaluate(() => document.querySelector('meta[name="build"]') &&
                                          document.querySelector('meta[name="build"]').content),
               'next', 'the new page, at once');
  // The browser looks for a new worker when it likes (on a navigation, after a while); here
  // the test asks at once. It installs beside the old one, caches the new files, takes over.
  // An update asked while the page's late files are still coming, or before the page has
  // registered its worker again, now and then comes to nothing in Chromium: the test waits for
  // the page to settle, and asks again every few seconds until the new worker is in. Chromium
  // here fetches the new worker's script only about 60 s after the first ask, however often it
  // is asked (seen in the server's requests), so the wait allows well over that.
  await offlineCopy(phone);
  let asked = 0;
  await phone.until('the new build\'s worker', () => window.inkbrawl.offline().version === 'next',
                    undefined, 150000, async () => {
                      if (Date.now() - asked < 5000) return;
                      asked = Date.now();
                      await phone.evaluate(async () =>
                        (await navigator.serviceWorker.getRegistration()).update());
                    });
  const names = await phone.evaluate(async () => {
    for (let i = 0; i < 50; i++) {
      const all = await caches.keys();
      if (all.length === 1) return all;
      await new Promise((resolve) => setTimeout(resolve, 100));  // in the page
    }
    return caches.keys();
  });
  assert.deepEqual(names, ['inkbrawl-next'], 'the old build\'s cache is gone');
  const page = await phone.evaluate(async () => (await (await caches.match('./')).text()));
  assert.ok(page.includes(marker), 'the offline page is the new one');
  assert.deepEqual(phone.problems, []);
});
