// For bench/run: a save's time in the browser, from the store's write to its committed
// transaction, the median of many, with 10 and with 600 pictures stored beside it; the floor
// is a transaction of one byte in the same database. Prints
//   web_save_ms V / web_save_600_ms V / web_save_floor_ms V
//   node web_save_bench.mjs SITE_DIR
import path from 'node:path';
import { serve, launch, Tab } from './driver.mjs';

const site = path.resolve(process.argv[2] || '');
const server = await serve(site);
const browser = await launch();
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
try {
  const t = new Tab(await browser.context.newPage(), 'bench');
  await t.page.goto(server.origin + '/');
  if (await t.settle() !== 'playing') throw new Error('the game did not start');
  await t.enterLevel();
  await t.move();  // a real save of a level in play: its sealed bytes are what is timed
  await t.page.waitForFunction(() => Module.pictolexSaves.state.committed > 1 &&
                                     Module.pictolexSaves.state.inFlight === 0);
  await t.page.evaluate(() => { window.benchRecord = Module.pictolexSaves.state.latest; });

  // Stored pictures up to `count`, kept in IndexedDB as the fetcher keeps them.
  const pictures = (count) => t.page.evaluate(async (n) => {
    const dir = '/assets/fotos';
    const have = FS.readdir(dir).filter((f) => f.endsWith('.webp')).length;
    const bytes = new Uint8Array(24 * 1024).map((_, i) => (i * 7919) & 255);
    for (let i = have; i < n; i++) FS.writeFile(`${dir}/_bench_${i}.webp`, bytes);
    await new Promise((resolve) => FS.syncfs(false, resolve));
    return FS.readdir(dir).filter((f) => f.endsWith('.webp')).length;
  }, count);
  // Times n writes of these bytes, one after the other.
  const time = (n, tiny) => t.page.evaluate(async ([count, small]) => {
    const saves = Module.pictolexSaves;
    const bytes = small ? new Uint8Array(1) : window.benchRecord;
    const times = [];
    for (let i = 0; i < count; i++) {
      const t0 = performance.now();
      await new Promise((resolve, reject) => {
        const seq = saves.write(bytes.slice(), (s, code) => (code === 0 ? resolve() : reject(code)));
        if (seq < 0) reject(seq);
      });
      times.push(performance.now() - t0);
    }
    // The game's own record goes back last.
    await new Promise((resolve) => saves.write(window.benchRecord.slice(), resolve));
    return times;
  }, [n, tiny]);

  const ten = await pictures(10);
  const floor = median(await time(40, true));
  const at10 = median(await time(40, false));
  const many = await pictures(600);
  const at600 = median(await time(40, false));
  const size = await t.page.evaluate(() => window.benchRecord.length);
  console.log(`# web_save: a sealed record of ${size} bytes; ${ten} and then ${many} pictures stored`);
  console.log(`web_save_floor_ms ${floor.toFixed(3)}`);
  console.log(`web_save_ms ${at10.toFixed(3)}`);
  console.log(`web_save_600_ms ${at600.toFixed(3)}`);
} finally {
  await browser.close();
  server.close();
}
