// A page that loses focus (another window or app in front, the tab still showing) pauses as a
// desktop window does: the world stops stepping and the pause veil shows over the last frame;
// a touch goes on with the game and reaches nothing itself.
//   INKBRAWL_WEB_PAGE   the packaged page's folder (build/web/page)
//   INKBRAWL_WEB_SHOTS  where the screenshots go (build/web-test)
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { PAGE, SHOTS } from './game_page.mjs';
import { Phone } from './phone.mjs';

describe('the page losing focus', () => {
  let phone;
  before(async () => {
    mkdirSync(SHOTS, { recursive: true });
    phone = await Phone.open(PAGE);
    await phone.load();
    await phone.waitFor('the draw screen', (s) => s.gameStep === 'Draw');
  });
  after(() => phone?.close());

  test('pauses under the veil until a touch, which itself draws nothing', async () => {
    await phone.stepped(2);
    await phone.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
    await phone.sleep(100);
    const frames = await phone.evaluate(() => window.inkbrawl.frames());
    await phone.sleep(1000);
    assert.equal(await phone.evaluate(() => window.inkbrawl.frames()), frames,
                 'no step while the page has no focus');
    await phone.shot(path.join(SHOTS, 'paused.png'));

    // The touch lands on the card: had it reached the game it would start a stroke.
    const [card] = await phone.canvasToPage([[375, 600]]);
    await phone.down(0, card);
    await phone.stepped(3);
    await phone.up(0);
    await phone.stepped(3);
    const state = await phone.state();
    assert.ok(state.gameStep === 'Draw' && state.strokes === 0, JSON.stringify(state));
  });
});
