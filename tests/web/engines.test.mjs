// The page in the other engines phones use: WebKit (WebKitGTK, every iPhone browser's engine)
// and Firefox (Gecko). In each: it loads without errors, the Pig is traced, the fight is won,
// the coins are kept over a reload, and a hidden tab stops the game. Firefox takes touches
// (WebDriver BiDi touch actions, two fingers in the fight); WebKitGTK's WebDriver sends none, so
// there one mouse pointer stands in for the finger, walking and attacking by turns. The sound
// runs once the page has been touched, in each.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { serve } from '../../tools/web/serve.mjs';
import { FirefoxPage } from './firefox.mjs';
import {
  fightToWin, PAGE, setVisibility, SHOTS, startFight, takeCoins, traceOutline,
} from './game_page.mjs';
import { WebKitPage } from './webkit.mjs';

for (const [engine, Driver] of [['WebKit', WebKitPage], ['Firefox', FirefoxPage]]) {
  describe(`the page in ${engine}`, { concurrency: false, timeout: 8 * 60 * 1000 }, () => {
    let server;
    let page;
    before(async () => {
      mkdirSync(SHOTS, { recursive: true });
      server = await serve(PAGE, 0);
      page = await Driver.open(`http://127.0.0.1:${server.address().port}/`);
    });
    after(async () => {
      if (page) await page.close();
      server.close();
    });

    test('it loads without errors and shows the draw screen', async () => {
      await page.load();
      const draw = await page.waitFor('the draw screen', (s) => s.gameStep === 'Draw' && s.drawFrame);
      assert.equal(draw.level, 1);
      assert.deepEqual(await page.evaluate(() => window.inkbrawl.errors()), []);
      await page.shot(path.join(SHOTS, `${engine.toLowerCase()}-draw.png`));
    });

    test('tracing the Pig and fighting wins level 1; the coins are paid', async (t) => {
      await traceOutline(page, 'Pig');
      if (page.soundOutput) {
        await page.until('the sound after the first touch',
                         () => window.inkbrawl.audioState() === 'running', undefined, 5000);
      } else {
        t.diagnostic(`${engine} has no sound output here: the sound was not checked`);
      }
      await startFight(page);
      const { startX, furthest, state } = await fightToWin(page);
      assert.equal(state.levelRes, true);
      assert.ok(furthest > startX + 1, `the player walked right: from ${startX} to ${furthest}`);
      await page.shot(path.join(SHOTS, `${engine.toLowerCase()}-win.png`));
      const paid = await takeCoins(page);
      assert.equal(paid.level, 2);
      assert.equal(paid.coin, state.coin + 100);
      await page.until('the save in the browser storage',
                       () => window.inkbrawl.storage().synced > 0 && !window.inkbrawl.storage().syncing);
    });

    test('after a reload the coins and the level are kept', async () => {
      const before = await page.state();
      await page.load();
      const again = await page.waitFor('the draw screen', (s) => s.gameStep === 'Draw');
      assert.equal(again.level, before.level);
      assert.equal(again.coin, before.coin);
    });

    test('a hidden tab stops the game; shown again it goes on', async () => {
      await page.evaluate(setVisibility, true);
      assert.equal(await page.evaluate(() => window.inkbrawl.hidden()), true);
      const frames = await page.frames();
      await page.sleep(600);
      assert.equal(await page.frames(), frames, 'no frame while hidden');
      await page.evaluate(setVisibility, false);
      await page.stepped(3);
      assert.equal(await page.evaluate(() => window.inkbrawl.hidden()), false);
      assert.deepEqual(await page.evaluate(() => window.inkbrawl.errors()), []);
    });
  });
}
