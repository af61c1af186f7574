// A phone's first visit to the web build, on the network profile Chromium's DevTools call
// "Fast 4G" (1.0125 MB/s down, 165 ms of latency), the site served by tools/web/serve as a
// host would (precompressed copies sent to a browser that takes them), each visit in a fresh
// browser context with an empty cache. Prints three figures:
//   web_first_frame  navigation to the splash on screen (the page's own, with its emblem and
//                    name: the game's first frame, drawn the same, replaces it later), beside
//                    a bare page showing one picture, on the same profile and server
//   web_playable     navigation to a level with its four pictures on screen, play tapped as
//                    soon as the main menu is up, beside that floor plus the splash's and
//                    the menu's own configured times
//   web_bytes        everything the first visit transferred (compressed, as sent) up to then
//                    and until the pictures fetched ahead have arrived, beside the 1.0 MiB a
//                    first visit may cost
//   node web_first.mjs ROOT   (run from a folder holding playwright-core; ROOT the source tree)
import { chromium } from 'playwright-core';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';

import { Tab } from './driver.mjs';

const root = path.resolve(process.argv[2] || '.');
const site = path.join(root, 'build/web/site');
const fast4g = { offline: false, latency: 60 * 2.75, downloadThroughput: (9e6 / 8) * 0.9,
                 uploadThroughput: (1.5e6 / 8) * 0.9 };
const splashSeconds = 1.5;  // PICTOLEX_SPLASH_SECONDS's default
const fade = 0.25;          // the menu's fade in and out
const waitAfterSound = 0.5;
// The click's length, from its WAV header: data bytes over bytes a second.
function wavSeconds(file) {
  const b = fs.readFileSync(file);
  const rate = b.readUInt32LE(28);
  for (let at = 12; at + 8 <= b.length; at += 8 + b.readUInt32LE(at + 4)) {
    if (b.toString('latin1', at, at + 4) === 'data') return b.readUInt32LE(at + 4) / rate;
  }
  return 0;
}
const click = wavSeconds(path.join(root, 'assets/sonidos/clic.wav'));
const menuTimes = fade + click + waitAfterSound + fade;

const freePort = () => new Promise((resolve) => {
  const s = net.createServer().listen(0, '127.0.0.1', () => { const p = s.address().port; s.close(() => resolve(p)); });
});
async function serve(folder) {
  const port = await freePort();
  const child = spawn(path.join(root, 'tools/web/serve'), [], {
    env: { ...process.env, SITE: folder, PORT: String(port) }, stdio: 'ignore' });
  for (let i = 0; i < 100; i++) {
    const up = await new Promise((resolve) => {
      const c = net.connect(port, '127.0.0.1', () => { c.end(); resolve(true); }).on('error', () => resolve(false));
    });
    if (up) break;
    await new Promise((r) => setTimeout(r, 100));
  }
  return { origin: `http://127.0.0.1:${port}`, stop: () => child.kill() };
}

// The floor's page: one of the game's pictures, nothing else.
const bare = fs.mkdtempSync(path.join(os.tmpdir(), 'pictolex-bare-page-'));
fs.copyFileSync(path.join(site, 'icon.png'), path.join(bare, 'picture.png'));
fs.writeFileSync(path.join(bare, 'index.html'), '<!doctype html><meta name="viewport" ' +
  'content="width=device-width"><body style="margin:0;background:#2b2d5c">' +
  '<img src="picture.png" onload="requestAnimationFrame(() => window.shownMs = performance.now())">');

const browser = await chromium.launch({
  executablePath: process.env.PICTOLEX_CHROMIUM || '/usr/bin/chromium', headless: true,
  args: ['--disable-background-networking', '--disable-component-update', '--no-first-run',
         '--disable-quic', '--enable-unsafe-swiftshader', '--use-angle=swiftshader'] });
async function visit(origin, run) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                                             isMobile: true, hasTouch: true, serviceWorkers: 'block' });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: false });
  await cdp.send('Network.emulateNetworkConditions', fast4g);
  const bytes = new Map();  // url -> bytes on the wire
  const urls = new Map();
  cdp.on('Network.requestWillBeSent', (e) => urls.set(e.requestId, e.request.url));
  cdp.on('Network.loadingFinished', (e) => {
    const url = urls.get(e.requestId) || e.requestId;
    bytes.set(url, (bytes.get(url) || 0) + e.encodedDataLength);
  });
  try {
    await page.goto(origin + '/', { waitUntil: 'commit' });
    return await run(page, bytes);
  } finally {
    await context.close();
  }
}
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

const floorServer = await serve(bare);
const game = await serve(site);
const floors = [], firsts = [], programs = [], playables = [];
let transferred = null;
try {
  for (let round = 0; round < 3; round++) {
    floors.push(await visit(floorServer.origin, async (page) => {
      await page.waitForFunction(() => window.shownMs, null, { timeout: 60000, polling: 'raf' });
      return page.evaluate(() => window.shownMs);
    }));
    const r = await visit(game.origin, async (page, bytes) => {
      // The splash is up once its emblem and name are drawn (the page marks it ready).
      await page.waitForFunction(() => document.querySelector('#loading.ready') &&
        (window.splashMs = window.splashMs || performance.now()), null, { timeout: 60000, polling: 'raf' });
      const splash = await page.evaluate(() => window.splashMs);
      await page.waitForFunction(() => window.Module && Module.pictolexProbe && Module.pictolexFirstFrameMs,
                                 null, { timeout: 120000, polling: 50 });
      const program = await page.evaluate(() => Module.pictolexFirstFrameMs);
      // PLAY tapped as soon as the menu shows: polled more often than the driver's waits do.
      const tab = new Tab(page, 'first');
      for (let s = await tab.state(); !(s.screen.MenuPrincipal.visible && s.screen.MenuPrincipal.opacity === 1 &&
             !(s.screen.Logo && s.screen.Logo.visible)); s = await tab.state()) {
        await page.waitForTimeout(20);
      }
      await tab.tap('BotonJugar');
      // Playable: the menu gone and the level's four pictures here (the first four fetched).
      await page.waitForFunction(() => {
        const s = JSON.parse(Module.ccall('pictolex_probe_state', 'string', ['number'], [Module.pictolexProbe]));
        return !s.screen.MenuPrincipal.visible && Module.pictolexPictures && Module.pictolexPictures.arrived >= 4 &&
               (window.playableMs = performance.now());
      }, null, { timeout: 120000, polling: 50 });
      const playable = await page.evaluate(() => window.playableMs);
      await page.waitForFunction(() => Module.pictolexPictures.arrived >= 12, null, { timeout: 60000 }).catch(() => {});
      await page.waitForTimeout(500);
      return { splash, program, playable, bytes: new Map(bytes) };
    });
    firsts.push(r.splash);
    programs.push(r.program);
    playables.push(r.playable);
    transferred = r.bytes;
  }
} finally {
  await browser.close();
  floorServer.stop();
  game.stop();
  fs.rmSync(bare, { recursive: true, force: true });
}
const floor = median(floors);
const line = (name, value, floorValue, unit) =>
  console.log(`${name} ratio=${(value / floorValue).toFixed(2)} value=${value.toFixed(3)} ${unit} ` +
              `floor=${floorValue.toFixed(3)} ${unit}`);
line('web_first_frame', median(firsts), floor, 'ms');
console.log(`# web_first_frame: the program's own first frame came at ${median(programs).toFixed(0)} ms; ` +
            'the target is at most 1.5x');
const playableFloor = floor + 1000 * (splashSeconds + menuTimes);
line('web_playable', median(playables), playableFloor, 'ms');
console.log(`# web_playable: floor = the bare page plus ${splashSeconds} s of splash and ` +
            `${menuTimes.toFixed(2)} s of the menu's fades and click; the target is at most 2x`);
const total = [...transferred.values()].reduce((a, b) => a + b, 0);
line('web_bytes', total / 1048576, 1, 'MiB');
const kinds = new Map();
for (const [url, n] of transferred) {
  const p = new URL(url, 'http://x').pathname;
  const kind = p.includes('/assets/fotos/') ? 'pictures' : path.extname(p) || 'page';
  kinds.set(kind, (kinds.get(kind) || 0) + n);
}
console.log(`# web_bytes: ${transferred.size} requests: ` +
            [...kinds].sort((a, b) => b[1] - a[1]).map(([k, n]) => `${k} ${(n / 1024).toFixed(0)} KiB`).join(', ') +
            '; the target is at most 1.0 MiB');
