// Plays the web build in headless Chromium at a phone's size, with touch input through the
// DevTools protocol: the first frame and the level draw, taps place letters, a level is
// solved, the save survives a reload, the pictures of a played level come from IndexedDB
// without a request, and the page starts offline; the browser's back in each state. Prints what
// a first visit downloads.
//   node smoke.mjs SITE_DIR [SCREENSHOT_DIR]
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import { contentType, siteFile } from './driver.mjs';

const site = path.resolve(process.argv[2] || '');
const shots = process.argv[3] ? path.resolve(process.argv[3]) : null;
if (!fs.existsSync(path.join(site, 'index.html'))) {
  console.error(`usage: node smoke.mjs SITE_DIR [SCREENSHOT_DIR] (no index.html in "${site}")`);
  process.exit(2);
}
if (shots) fs.mkdirSync(shots, { recursive: true });

let failures = 0;
let passes = 0;
function check(ok, what, detail = '') {
  if (ok) passes++;
  else failures++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
  return ok;
}

// --- A static server on the loopback that logs every request it answers ---------------
// Every answer may be kept but must be revalidated, as a plain static server would have it, so
// that a picture taken from anywhere but IndexedDB shows up here as a request.
const served = [];
// The first visit's pictures are held back until the level has been seen with placeholders.
let held = null;
const server = http.createServer((req, res) => {
  const found = siteFile(site, req, res);
  if (!found) return;
  const { url, file } = found;
  const stat = fs.statSync(file);
  const etag = `"${stat.size}-${stat.mtimeMs}"`;
  const headers = { 'Content-Type': contentType(file),
                    'Cache-Control': 'no-cache', ETag: etag };
  const answer = () => {
    if (req.headers['if-none-match'] === etag) {
      served.push({ path: url.pathname, bytes: 0 });
      res.writeHead(304, headers).end();
      return;
    }
    const body = fs.readFileSync(file);
    served.push({ path: url.pathname, bytes: body.length });
    res.writeHead(200, headers).end(body);
  };
  if (url.pathname.includes('/assets/fotos/') && held) held.push(answer);
  else answer();
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

// --- Chromium from the system, a phone's screen ----------------------------------------
function findChromium() {
  if (process.env.PICTOLEX_CHROMIUM) return process.env.PICTOLEX_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try { return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim(); } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (tools/install-deps web installs it)');
}
const userData = fs.mkdtempSync('/tmp/pictolex-chromium-');
const context = await chromium.launchPersistentContext(userData, {
  executablePath: findChromium(),
  headless: true,
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
         '--no-first-run', '--disable-quic', '--enable-unsafe-swiftshader', '--use-angle=swiftshader'],
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
});
const page = context.pages()[0] || await context.newPage();
const logs = [];
page.on('console', (m) => logs.push(`${m.type()}: ${m.text()}`));
page.on('pageerror', (e) => logs.push(`pageerror: ${e.message}`));

// --- The game's probe: its record and screen, and where an element is ------------------
const state = () => page.evaluate(() =>
  JSON.parse(Module.ccall('pictolex_probe_state', 'string', ['number'], [Module.pictolexProbe])));
async function tapElement(name, index) {
  const at = await page.evaluate(([n, i]) =>
    JSON.parse(Module.ccall('pictolex_probe_find', 'string', ['number', 'string', 'number'],
                            [Module.pictolexProbe, n, i])), [name, index]);
  if (at.error) throw new Error(at.error);
  // The 720x1280 canvas sits centred in the page's canvas element, scaled to fit.
  const box = await page.locator('#canvas').boundingBox();
  const scale = Math.min(box.width / 720, box.height / 1280);
  const x = box.x + (box.width - 720 * scale) / 2 + at.x * scale;
  const y = box.y + (box.height - 1280 * scale) / 2 + at.y * scale;
  await page.touchscreen.tap(x, y);
  await page.waitForTimeout(80);
}
async function shot(name) {
  if (shots) await page.screenshot({ path: path.join(shots, `${name}.png`) });
}
const started = () => page.waitForFunction(() => window.Module && Module.pictolexFirstFrameMs > 0 &&
                                                  Module.pictolexProbe, null, { timeout: 60000 });
const picturesOf = (s) => s.screen.Fotos.map((f) => f.ruta_foto);
const menuUp = (t) => t.screen.MenuPrincipal.visible && t.screen.MenuPrincipal.opacity === 1 &&
                      !(t.screen.Logo && t.screen.Logo.visible);
// The state once `ok` holds of it (polled), or null after a while (headless Chromium draws
// the phone's 1170x2532 pixels in software, at some ten frames a second on a busy machine).
async function until(ok, ms = 15000) {
  for (const end = Date.now() + ms; Date.now() < end; await page.waitForTimeout(100)) {
    const t = await state();
    if (ok(t)) return t;
  }
  return null;
}

try {
  // First visit: the splash, then the main menu.
  held = [];
  // A page before the game's, for its back on the main menu to go back to.
  await page.goto('data:text/html,<title>before</title>');
  await page.goto(origin + '/');
  await started();
  const firstFrame = await page.evaluate(() => Module.pictolexFirstFrameMs);
  let s = await state();
  check(s.record && s.record.nivel === 1 && s.screen.Logo && s.screen.Logo.visible,
        'the splash comes first, at level 1', `first frame ${firstFrame.toFixed(0)} ms`);
  await page.waitForTimeout(300);
  await shot('1-splash');
  s = await until(menuUp);
  check(s !== null, 'the main menu follows');
  await shot('2-menu');

  // The level, its pictures still on their way: placeholders.
  const fps = await page.evaluate(() => new Promise((resolve) => {
    let n = 0;
    const t0 = performance.now();
    const count = () => (performance.now() - t0 < 1000 ? (n++, requestAnimationFrame(count)) : resolve(n));
    requestAnimationFrame(count);
  }));
  await tapElement('BotonJugar', -1);
  s = await until((t) => t.screen.MenuPrincipal.visible === false);
  check(s !== null && s.screen.Letras.length === 12, 'PLAY opens the level', `${fps} frames a second`);
  await shot('3-level-placeholders');
  for (const answer of held) answer();
  held = null;
  const level1 = picturesOf(s);
  // The four pictures of this level and those of the next two are fetched ahead.
  await page.waitForFunction(() => Module.pictolexPictures && Module.pictolexPictures.arrived >= 12,
                             null, { timeout: 20000 }).catch(() => {});
  const arrived = await page.evaluate(() => Module.pictolexPictures.arrived);
  check(arrived === 12, 'three levels of pictures fetched ahead', `${arrived} arrived`);
  await page.waitForTimeout(300);
  await shot('4-level');
  const firstVisit = served.slice();

  // The offer of a letter, declined.
  await tapElement('BotonRevelarLetra', -1);
  s = await until((t) => t.screen.RevelarLetra && t.screen.RevelarLetra.visible && t.screen.RevelarLetra.opacity === 1);
  check(s !== null, 'the light bulb offers a letter');
  await shot('5-offer');
  await tapElement('BotonNoGracias', -1);
  s = await until((t) => !t.screen.RevelarLetra.visible);
  check(s !== null && s.record.monedas === 400, 'the offer closes with nothing paid');

  // The browser's back (Android's back gesture) is the game's back key, in each state; the page
  // stays, and keeps its own history entry for the next back.
  const back = async () => {
    await page.goBack({ waitUntil: 'commit', timeout: 5000 }).catch(() => {});
    await page.waitForTimeout(100);
  };
  const home = page.url();
  await tapElement('BotonRevelarLetra', -1);
  s = await until((t) => t.screen.RevelarLetra.visible && t.screen.RevelarLetra.opacity === 1);
  await back();
  s = await until((t) => !t.screen.RevelarLetra.visible);
  check(s !== null && !s.screen.MenuPrincipal.visible && page.url() === home,
        'back: the offer closes, the level stays');
  await tapElement('Foto', 0);
  s = await until((t) => t.screen.FotoAmpliada.visible && t.screen.FotoAmpliada.opacity === 1);
  await shot('5b-photo');
  await back();
  s = await until((t) => !t.screen.FotoAmpliada.visible);
  check(s !== null && !s.screen.MenuPrincipal.visible && page.url() === home,
        'back: the enlarged photo closes, the level stays');
  await tapElement('BotonRevelarLetra', -1);
  s = await until((t) => t.screen.RevelarLetra.visible && t.screen.RevelarLetra.opacity === 1);
  await tapElement('BotonGratis', -1);
  s = await until((t) => t.advert, 8000);
  if (s) {
    await shot('5c-advert');
    await back();
    const during = await state();
    check(during.advert && !during.screen.MenuPrincipal.visible && page.url() === home,
          'back: an advert takes it, the game stays');
    // Once the advert offers to close, back closes it. It offers after 5 s of the game's
    // frames, which a busy machine's software-drawn page turns late: back is pressed again
    // every little while until it does.
    await page.waitForTimeout(6000);
    s = null;
    for (let tries = 0; tries < 8 && s === null; tries++) {
      await back();
      s = await until((t) => !t.advert, 2500);
    }
    check(s !== null && page.url() === home, 'back: the advert closes once it offers to');
    await page.waitForTimeout(300);
  } else {
    // The simulated network fills some requests only; with no video the offer says so.
    console.log('skip the advert\'s back: no video was ready');
    await back();
  }
  s = await until((t) => !t.screen.RevelarLetra.visible && !t.advert);
  await back();
  s = await until(menuUp);
  check(s !== null && page.url() === home, 'back: the level goes to the main menu, the page stays');
  await tapElement('BotonJugar', -1);
  s = await until((t) => t.screen.MenuPrincipal.visible === false);

  // Taps place letters: spell the answer with the first free button carrying each letter, in
  // the boxes the video's letter left free.
  const answer = s.record.entrada.solution;
  const free = s.screen.Casillas.map((c, i) => (c.tiene_letra_revelada ? -1 : i)).filter((i) => i >= 0);
  let placed = 0;
  for (const i of free) {
    if (!s) break;
    const index = s.screen.Letras.findIndex((l) => l.l === answer[i] && !l.esta_removida);
    if (!check(index >= 0, `letter ${answer[i]} is on offer`)) break;
    await tapElement('Letra', index);
    const last = i === free[free.length - 1];
    s = await until((t) => last ? t.record.nivel === 2 : t.screen.Casillas[i].l === answer[i]);
    if (i === free[0]) {
      check(s !== null, 'a tap puts the letter in the first free box');
      await shot('6-one-letter');
    }
    if (s) placed++;
  }
  check(placed === free.length && s.record.monedas === 404, `the level is solved ("${answer}")`,
        s ? `level ${s.record.nivel}, ${s.record.monedas} coins` : `${placed} letters placed`);
  s = await until((t) => t.screen.NivelSuperado.visible && t.screen.NivelSuperado.opacity === 1);
  check(s !== null, 'the level-complete panel shows');
  await page.waitForTimeout(500);
  await shot('7-panel');

  // Continue to level 2, take one letter there, and let the save reach IndexedDB.
  await tapElement('BotonContinuar', -1);
  s = await until((t) => !t.screen.NivelSuperado.visible && t.screen.Nivel === '2');
  await page.waitForTimeout(500);
  const level2 = picturesOf(s);
  await shot('8-level-2');
  await tapElement('Letra', s.screen.Letras.findIndex((l) => !l.esta_removida));
  const before = await until((t) => t.screen.Casillas[0].l !== '');
  await page.waitForFunction(() => Module.pictolexSaves.state.inFlight === 0 &&
                             Module.pictolexSaves.state.committed > 0, null, { timeout: 10000 });

  // The back key (Escape on a desktop browser) goes from the level back to the main menu.
  await page.keyboard.press('Escape');
  check(await until(menuUp) !== null, 'the back key in a level goes back to the main menu');

  // The save survives a reload; the played levels' pictures come from IndexedDB.
  const mark = served.length;
  await page.reload();
  await started();
  const secondFrame = await page.evaluate(() => Module.pictolexFirstFrameMs);
  s = await state();
  check(s.record.nivel === 2 && JSON.stringify(s.record.letras_insertadas_en_casillas) ===
        JSON.stringify(before.record.letras_insertadas_en_casillas),
        'the save survives a reload', `level ${s.record.nivel}`);
  await page.waitForTimeout(500);
  const again = served.slice(mark).map((r) => r.path.slice(1));
  const refetched = [...level1, ...level2].filter((p) => again.includes(p));
  check(refetched.length === 0, 'played levels\' pictures come from IndexedDB, not the network',
        refetched.join(', ') || `${again.length} requests after the reload`);
  const onDisk = await page.evaluate((ps) => ps.every((p) => FS.analyzePath('/' + p).exists), level2);
  check(onDisk, 'level 2\'s pictures are in the stored folder');
  await shot('9-after-reload');

  // Offline: the service worker serves the page, IndexedDB the save and the pictures.
  await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller,
                             null, { timeout: 10000 }).catch(() => {});
  await context.setOffline(true);
  await page.reload();
  const offline = await started().then(() => true, () => false);
  check(offline && (await state()).record.nivel === 2, 'the page starts offline, at the saved level');
  await context.setOffline(false);

  // The store page opens in a new tab (answered here: nothing leaves this machine). Last:
  // headless Chromium slows the game's page to a few frames a second once another tab opens.
  await context.route(/^https:\/\/play\.google\.com\//, (route) =>
    route.fulfill({ contentType: 'text/html', body: '<title>store</title>' }));
  await until(menuUp, 30000);
  const opened = context.waitForEvent('page', { timeout: 5000 }).catch(() => null);
  await tapElement('BotonMasAplicaciones', -1);
  const store = await opened;
  if (store) await store.waitForLoadState('domcontentloaded').catch(() => {});
  check(store && store.url().startsWith('https://play.google.com/'), 'MORE GAMES opens the store page in a new tab',
        store ? store.url() : 'no new tab');
  if (store) await store.close();
  await context.unroute(/^https:\/\/play\.google\.com\//);

  // The back key (Escape on a desktop browser) never ends the page: the game goes on.
  await page.keyboard.press('Escape');
  await page.waitForTimeout(1000);
  s = await state();
  check(s.screen.MenuPrincipal.visible && page.url().startsWith(origin),
        'the back key on the main menu leaves the game running');

  // The browser's back on the main menu leaves the page, as a phone's root screen does (once
  // the menu is at rest: MORE GAMES holds its buttons for 3 s).
  await page.waitForTimeout(3500);
  await back();
  const left = await page.waitForURL((u) => !u.href.startsWith(origin), { timeout: 10000 })
    .then(() => true, () => false);
  check(left, 'back: the main menu leaves the page', page.url());

  // What a first visit downloads (each file once: the service worker fetches the page's
  // files again for its cache).
  const firsts = firstVisit.filter((r, k) => firstVisit.findIndex((o) => o.path === r.path) === k);
  const sum = (f) => firsts.filter((r) => f(r.path)).reduce((n, r) => n + r.bytes, 0);
  const kib = (n) => `${(n / 1024).toFixed(0)} KiB`;
  const pictures = sum((p) => p.includes('/assets/fotos/'));
  console.log(`first visit: ${firsts.length} files, ${kib(sum(() => true))} in all: ` +
              `wasm ${kib(sum((p) => p.endsWith('.wasm')))}, js ${kib(sum((p) => p.endsWith('.js')))}, ` +
              `preloaded assets ${kib(sum((p) => p.endsWith('.data')))}, ` +
              `page ${kib(sum((p) => p.endsWith('.html') || p.endsWith('.webmanifest') || p.endsWith('.png')))}, ` +
              `pictures ${kib(pictures)}; first frame after ${firstFrame.toFixed(0)} ms ` +
              `(${secondFrame.toFixed(0)} ms on the next visit)`);
  const gz = ['pictolex.wasm', 'pictolex.js', 'pictolex.data']
    .map((f) => `${f} ${kib(zlib.gzipSync(fs.readFileSync(path.join(site, f))).length)}`);
  console.log(`served compressed (gzip -6): ${gz.join(', ')}`);
} catch (e) {
  check(false, 'the browser session ran to its end', e.message);
} finally {
  if (failures) console.log(logs.slice(-30).join('\n'));
  await context.close();
  server.close();
  fs.rmSync(userData, { recursive: true, force: true });
}
console.log(`${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
