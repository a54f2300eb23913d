// The browser tests stay on this machine: ./test.sh web runs them in a network namespace that
// has only loopback (INKBRAWL_WEB_ISOLATED=1), so nothing a browser tries can leave it. This
// checks that the run really is in such a place.
import assert from 'node:assert/strict';
import { connect } from 'node:net';
import { networkInterfaces } from 'node:os';
import { test } from 'node:test';

const isolated = process.env.INKBRAWL_WEB_ISOLATED === '1';

// How a connection to `host` ends within `ms`: 'connected', an error code, or 'timeout'.
function tryConnect(host, port, ms = 2000) {
  return new Promise((resolve) => {
    const socket = connect({ host, port });
    const timer = setTimeout(() => { socket.destroy(); resolve('timeout'); }, ms);
    socket.once('connect', () => { clearTimeout(timer); socket.destroy(); resolve('connected'); });
    socket.once('error', (e) => { clearTimeout(timer); resolve(e.code); });
  });
}

test('the browsers run where only loopback exists', { skip: !isolated &&
     'not started by ./test.sh web (no network namespace)' }, async () => {
  const addresses = Object.entries(networkInterfaces())
    .flatMap(([name, list]) => list.map((a) => `${name} ${a.address}`));
  for (const entry of addresses) {
    assert.ok(/^lo (127\.|::1$)/.test(entry), `an interface beyond loopback: ${entry}`);
  }
  // A documentation address (nothing answers it anywhere): with no route it fails at once.
  assert.equal(await tryConnect('198.51.100.1', 80), 'ENETUNREACH');
  assert.equal(await tryConnect('2001:db8::1', 80), 'ENETUNREACH');
});
