// The page starts the game before the fight's pictures have come (they arrive after the first
// draw screen): a player quick enough to press Fight before they are in waits for them, and the
// fight starts with them. Here their file is held back by the browser until the test lets it go.
// The draw screen's own files come while the loading bar fills: the bar waits for them at its
// last step, and without them the game goes on.
//   INKBRAWL_WEB_PAGE   the packaged page's folder (build/web/page)
//   INKBRAWL_WEB_SHOTS  where the screenshots go (build/web-test)
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { PAGE, SHOTS, traceOutline } from './game_page.mjs';
import { Phone } from './phone.mjs';

const PACKAGE = JSON.parse(readFileSync(path.join(PAGE, '..', 'page.json'), 'utf8'));

describe('the fight\'s pictures coming late', () => {
  let phone;
  let release = () => {};
  before(async () => {
    mkdirSync(SHOTS, { recursive: true });
    phone = await Phone.open(PAGE);
    const fight = PACKAGE.later.find((group) => group.batch === 'fight');
    assert.ok(fight, JSON.stringify(PACKAGE.later));
    const held = new Promise((resolve) => { release = resolve; });
    await phone.page.route(`**/${fight.name}`, async (route) => {
      await held;
      await route.continue();
    });
    await phone.load();
    await phone.waitFor('the draw screen', (s) => s.gameStep === 'Draw' && s.drawFrame);
  });
  after(() => {
    release();
    return phone?.close();
  });

  test('a fight pressed for before they came waits, saying so, and starts with them', async () => {
    await phone.settled('BtnRefresh');
    await traceOutline(phone, 'Pig');
    await phone.tap('BtnAttack');
    await phone.stepped(60);
    const waiting = await phone.state();
    assert.equal(waiting.gameStep, 'Draw', 'no fight without its pictures');
    assert.equal((await phone.evaluate(() => window.inkbrawl.later())).state, 'fetching');
    assert.ok(phone.log.some((line) => line.includes('fight: waiting for its pictures')),
              phone.log.slice(-20).join('\n'));
    await phone.shot(path.join(SHOTS, 'late-waiting.png'));

    release();
    const fight = await phone.waitFor('the fight',
                                      (s) => s.gameStep === 'Game' && s.battle && s.battle.player);
    assert.equal(fight.battle.player.dead, false);
    await phone.stepped(30);
    await phone.shot(path.join(SHOTS, 'late-fight.png'));
    const missing = phone.log.filter((line) => line.includes('no sprite at'));
    assert.deepEqual(missing, [], 'every picture the fight drew was there');
    assert.deepEqual(phone.problems, []);
  });
});

describe('the draw screen\'s files coming late, or not at all', () => {
  const cases = [
    { name: 'held back until the bar is full: the bar waits, then the draw screen has them',
      late: true, refusals: 0 },
    { name: 'refused once: asked again, and the draw screen has them', late: true, refusals: 1 },
    { name: 'refused every time: asked three times, one warning, and the draw screen opens ' +
           'without them', late: false, refusals: Infinity },
  ];
  for (const { name, late, refusals } of cases) {
    test(name, async () => {
      const phone = await Phone.open(PAGE);
      let release = () => {};
      try {
        const draw = PACKAGE.later.find((group) => group.batch === 'draw');
        assert.ok(draw, JSON.stringify(PACKAGE.later));
        const held = new Promise((resolve) => { release = resolve; });
        let asked = 0;
        await phone.page.route(`**/${draw.name}`, async (route) => {
          asked++;
          if (asked <= refusals) return route.abort();
          await held;
          return route.continue();
        });
        await phone.load();
        if (late) {
          await phone.stepped(160);  // the bar fills in a hundred
          const waiting = await phone.state();
          assert.equal(waiting.gameStep, 'Load', 'the bar waits for the draw screen\'s files');
          await phone.shot(path.join(SHOTS, 'late-draw-files.png'));
          release();
        }
        await phone.waitFor('the draw screen', (s) => s.gameStep === 'Draw' && s.drawFrame);
        if (!late) await phone.shot(path.join(SHOTS, 'no-draw-files.png'));
        const missing = phone.log.filter((line) => line.includes('no sprite at'));
        const warned = phone.messages.filter((m) => m.startsWith('warning: ') &&
                                                    m.includes(draw.name));
        if (late) {
          assert.deepEqual(missing, [], 'every picture the draw screen drew was there');
          assert.deepEqual(warned, []);
          assert.equal(asked, refusals + 1);
        } else {
          assert.ok(missing.length > 0, 'the pictures were not there');
          assert.equal(warned.length, 1, phone.messages.join('\n'));
          assert.equal(asked, 3);
        }
        // The browser itself reports the refused download.
        assert.deepEqual(phone.problems.filter((p) => !p.includes('Failed to load resource')),
                         []);
      } finally {
        release();
        await phone.close();
      }
    });
  }
});
