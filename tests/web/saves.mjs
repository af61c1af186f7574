// The browser's save store in headless Chromium: two tabs taking turns in every order of the
// table below lose no acknowledged move; a store that cannot be opened or written shows the
// banner and keeps the stored save; a reload or a closed tab right after a tap keeps the tap;
// the sound setting survives a reload.
//   node saves.mjs SITE_DIR
import path from 'node:path';
import { serve, launch, Tab, progress } from './driver.mjs';

const site = path.resolve(process.argv[2] || '');
let failures = 0;
let passes = 0;
function check(ok, what, detail = '') {
  if (ok) passes++; else failures++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
  return ok;
}

const server = await serve(site);
const tabs = [];

// Plays a move and waits for the store to say it has committed: the move is acknowledged.
async function playAndWait(tab) {
  const before = (await tab.saves()).committed;
  const done = await tab.move();
  const s = await tab.until(done);
  if (!s) throw new Error(`${tab.name}: the move did not happen`);
  await tab.page.waitForFunction((n) => Module.pictolexSaves.state.committed > n &&
                                        Module.pictolexSaves.state.inFlight === 0, before);
  return progress(await tab.state());
}

// Each case: steps over tabs A and B in one browser. "open" starts a tab (the first plays,
// a second is told of the first), "play" makes an acknowledged move, "rush" a move with no
// wait for its save, "take" presses "Play here", "reload" reloads.
const cases = [
  ['A plays, B opens, A plays, B takes over, reload each',
    ['A open', 'A play', 'B open', 'A play', 'B take', 'B play', 'A reload', 'B reload']],
  ['B takes over, A reloads and takes it back, B reloads',
    ['A open', 'A play', 'B open', 'B take', 'B play', 'A reload', 'A take', 'A play', 'B reload']],
  ['A moves right as B takes over',
    ['A open', 'A play', 'B open', 'A rush', 'B take', 'B play', 'A reload', 'B reload']],
  ['each takes over twice',
    ['A open', 'B open', 'B take', 'B rush', 'A take', 'A rush', 'B take', 'B play', 'A take', 'A reload']],
];

async function runCase(name, steps) {
  const browser = await launch();
  const tab = {};
  let acked = null;  // the progress of the last acknowledged move
  let holder = null;
  const other = (x) => (x === 'A' ? 'B' : 'A');
  const expectAcked = async (x, what) => {
    const got = progress(await tab[x].state());
    if (acked !== null && got !== acked) throw new Error(`${what}: ${got} is not the acknowledged ${acked}`);
  };
  try {
    for (const step of steps) {
      const [x, verb] = step.split(' ');
      if (verb === 'open') {
        tab[x] = new Tab(await browser.context.newPage(), x);
        tabs.push(tab[x]);
        await tab[x].page.goto(server.origin + '/');
        const how = await tab[x].settle();
        if (holder === null) {
          if (how !== 'playing') throw new Error(`${x} did not start`);
          holder = x;
          await tab[x].enterLevel();
        } else if (how !== 'notice' || !(await tab[x].notice()).includes('open in another tab')) {
          throw new Error(`${x} was not told that the game is open in another tab`);
        }
      } else if (verb === 'play' || verb === 'rush') {
        if (holder !== x) throw new Error(`${x} is not the tab that plays`);
        if (verb === 'play') {
          acked = await playAndWait(tab[x]);
        } else {
          await tab[x].move();
          await tab[x].page.waitForTimeout(30);
        }
      } else if (verb === 'take') {
        await tab[x].page.getByRole('button', { name: 'Play here' }).click();
        if (await tab[x].settle() !== 'playing') throw new Error(`${x} did not take the game over`);
        if (holder && holder !== x) {
          const n = await tab[holder].notice();
          if (!n || !n.includes('now open in another tab')) throw new Error(`${holder} was not told it lost the game`);
          // The other tab stands still now: all it showed had been saved before it let go,
          // unless a save of its own was refused, and then the banner said so.
          const last = progress(await tab[holder].state());
          const saves = await tab[holder].saves();
          const got = progress(await tab[x].state());
          if (saves.failed === 0 || got === last) acked = last;
        }
        holder = x;
        await expectAcked(x, `${x} after taking over`);
        await tab[x].enterLevel();
      } else if (verb === 'reload') {
        await tab[x].page.reload();
        const how = await tab[x].settle();
        const othersPlaying = tab[other(x)] && holder === other(x);
        if (othersPlaying) {
          if (how !== 'notice') throw new Error(`${x} reloaded and played beside ${other(x)}`);
        } else {
          if (how !== 'playing') throw new Error(`${x} reloaded and did not start`);
          holder = x;
          await expectAcked(x, `${x} after reloading`);
          await tab[x].enterLevel();
        }
      }
    }
    if (holder) await expectAcked(holder, 'at the end');
    check(true, `two tabs: ${name}`, acked ? `kept ${acked.slice(0, 60)}…` : '');
  } catch (e) {
    check(false, `two tabs: ${name}`, e.message);
  } finally {
    await browser.close();
  }
}

async function withOneTab(what, body) {
  const browser = await launch();
  try {
    const t = new Tab(await browser.context.newPage(), 'P');
    tabs.push(t);
    await t.page.addInitScript(() => {
      // A failing open of the game's database, when the test asks for one.
      if (sessionStorage.getItem('pictolex-test-fail-open')) {
        const open = IDBFactory.prototype.open;
        IDBFactory.prototype.open = function (name, version) {
          if (name === 'pictolex') throw new DOMException('injected by the test', 'UnknownError');
          return version === undefined ? open.call(this, name) : open.call(this, name, version);
        };
      }
    });
    await t.page.goto(server.origin + '/');
    if (await t.settle() !== 'playing') throw new Error('the game did not start');
    await t.enterLevel();
    await body(t);
  } catch (e) {
    check(false, what, e.message);
  } finally {
    await browser.close();
  }
}

const banner = (s) => s.screen.AvisoGuardado;
const reloadAndEnter = async (t) => {
  await t.page.reload();
  if (await t.settle() !== 'playing') throw new Error('the game did not start again');
  await t.enterLevel();
};

try {
  for (const [name, steps] of cases) await runCase(name, steps);

  await withOneTab('a failing store', async (t) => {
    const acked = await playAndWait(t);
    // Writes refused at once (the quota) and transactions that abort later.
    const faults = [
      ['a write refused for the quota', () => {
        IDBObjectStore.prototype.put = function () { throw new DOMException('injected', 'QuotaExceededError'); };
      }, 'storage for this site is full'],
      ['a transaction that aborts', () => {
        IDBTransaction.prototype.commit = function () { this.abort(); };
      }, 'could not store the game'],
    ];
    for (const [what, inject, reason] of faults) {
      await t.page.evaluate(inject);
      const done = await t.move();
      const s = await t.until((u) => done(u) && banner(u).visible);
      check(s && banner(s).Titulo.text === 'Progress not saved' && banner(s).Motivo.text.includes(reason),
            `${what}: the banner says so`, s ? banner(s).Motivo.text : 'no banner');
      await reloadAndEnter(t);
      const after = await t.state();
      check(progress(after) === acked && !banner(after).visible,
            `${what}: the stored save is intact after a reload`);
    }
    // Writing works again, and the banner goes.
    const again = await playAndWait(t);
    check(!banner(await t.state()).visible && again !== acked, 'after the faults a move is saved again');

    // The database cannot even be opened: "cannot read", nothing written over the save.
    await t.page.evaluate(() => sessionStorage.setItem('pictolex-test-fail-open', '1'));
    await reloadAndEnter(t);
    const blocked = await t.until((u) => banner(u).visible, 10000);
    check(blocked && banner(blocked).Titulo.text === 'Can\'t read the saved game',
          'a store that cannot be opened: the banner says the save cannot be read',
          blocked ? banner(blocked).Motivo.text : 'no banner');
    await t.page.evaluate(() => sessionStorage.removeItem('pictolex-test-fail-open'));
    await reloadAndEnter(t);
    check(progress(await t.state()) === again, 'that save is intact after a reload');
  });

  await withOneTab('a reload right after a tap', async (t) => {
    let kept = 0;
    const tries = 3;
    for (let i = 0; i < tries; i++) {
      const done = await t.move();
      await t.page.waitForTimeout(20);
      await t.page.reload();
      if (await t.settle() !== 'playing') throw new Error('the game did not start again');
      if (done(await t.state())) kept++;
      await t.enterLevel();
    }
    check(kept === tries, 'a reload 20 ms after a tap keeps the tap', `${kept} of ${tries}`);
  });

  // Closing the tab at once after a tap: the tap waiting for the next frame is played and
  // saved as the page goes.
  {
    const browser = await launch();
    let kept = 0;
    const tries = 4;
    try {
      for (let i = 0; i < tries; i++) {
        const t = new Tab(await browser.context.newPage(), `closed${i}`);
        tabs.push(t);
        await t.page.goto(server.origin + '/');
        if (await t.settle() !== 'playing') throw new Error('the game did not start');
        await t.enterLevel();
        const done = await t.move();
        await t.page.close();
        const next = new Tab(await browser.context.newPage(), `next${i}`);
        tabs.push(next);
        await next.page.goto(server.origin + '/');
        if (await next.settle() !== 'playing') throw new Error('the next tab did not start');
        if (done(await next.state())) kept++;
        await next.page.close();
      }
      check(kept === tries, 'a tab closed right after a tap keeps the tap', `${kept} of ${tries}`);
    } catch (e) {
      check(false, 'a tab closed right after a tap keeps the tap', e.message);
    } finally {
      await browser.close();
    }
  }

  // A save that an earlier build kept in its mirrored folder carries over at the first start.
  {
    let old = null;
    await withOneTab('an earlier build\'s save', async (t) => {
      await playAndWait(t);
      old = await t.page.evaluate(() => ({ folder: Module.pictolexSaves.state.earlierFolder,
                                           bytes: Array.from(Module.pictolexSaves.state.latest) }));
      old.progress = progress(await t.state());
    });
    const browser = await launch();
    try {
      const t = new Tab(await browser.context.newPage(), 'upgraded');
      tabs.push(t);
      await t.page.goto(server.origin + '/icon.png');
      // The layout of the mirrored folder: one database named after it, a file per key.
      await t.page.evaluate(([folder, bytes]) => new Promise((resolve, reject) => {
        const open = indexedDB.open(folder, 21);
        open.onupgradeneeded = () => open.result.createObjectStore('FILE_DATA')
          .createIndex('timestamp', 'timestamp', { unique: false });
        open.onsuccess = () => {
          const tx = open.result.transaction('FILE_DATA', 'readwrite');
          tx.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 33188, contents: new Uint8Array(bytes) },
                                          folder + '/data.dat');
          tx.oncomplete = () => { open.result.close(); resolve(); };
          tx.onabort = () => reject(tx.error);
        };
        open.onerror = () => reject(open.error);
      }), [old.folder, old.bytes]);
      await t.page.goto(server.origin + '/');
      if (await t.settle() !== 'playing') throw new Error('the game did not start');
      check(progress(await t.state()) === old.progress, 'an earlier build\'s save carries over');
      await t.enterLevel();
      const moved = await playAndWait(t);
      await reloadAndEnter(t);
      check(progress(await t.state()) === moved, 'and the next moves are kept in the new store');
    } catch (e) {
      check(false, 'an earlier build\'s save carries over', e.message);
    } finally {
      await browser.close();
    }
  }

  await withOneTab('the sound setting', async (t) => {
    for (const want of [false, true]) {
      await t.tap('BotonSonido');
      await t.until((u) => u.sound === want, 5000);
      await t.page.reload();
      if (await t.settle() !== 'playing') throw new Error('the game did not start again');
      check((await t.state()).sound === want, `the sound ${want ? 'on' : 'off'} survives a reload`);
      await t.enterLevel();
    }
  });
} finally {
  if (failures) console.log(tabs.flatMap((t) => t.logs).slice(-40).join('\n'));
  server.close();
}
console.log(`${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
