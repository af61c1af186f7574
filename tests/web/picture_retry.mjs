// A picture that did not arrive is asked for again: the page in headless Chromium, its
// server refusing the level's pictures at first, then the network gone while they wait;
// every picture of the level arrives in the end, and the placeholder shows while it waits.
//   node picture_retry.mjs SITE_DIR [SCREENSHOT_DIR]
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import { Tab, contentType, siteFile } from './driver.mjs';

const site = path.resolve(process.argv[2] || '');
const shots = process.argv[3] ? path.resolve(process.argv[3]) : null;
if (shots) fs.mkdirSync(shots, { recursive: true });
let failures = 0;
function check(ok, what, detail = '') {
  if (!ok) failures++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
}

// The colour at the middle of an 8-bit RGB or RGBA PNG, as a page screenshot is one.
function middlePixel(png) {
  const width = png.readUInt32BE(16), height = png.readUInt32BE(20);
  const channels = png[25] === 6 ? 4 : 3;
  const parts = [];
  for (let at = 8; at < png.length; at += 12 + png.readUInt32BE(at)) {
    if (png.toString('latin1', at + 4, at + 8) === 'IDAT') {
      parts.push(png.subarray(at + 8, at + 8 + png.readUInt32BE(at)));
    }
  }
  const raw = zlib.inflateSync(Buffer.concat(parts));
  const stride = width * channels;
  let prev = Buffer.alloc(stride), row = Buffer.alloc(stride);
  const y = Math.floor(height / 2);
  for (let r = 0; r <= y; r++) {
    const filter = raw[r * (stride + 1)];
    const line = raw.subarray(r * (stride + 1) + 1, (r + 1) * (stride + 1));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? row[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      row[i] = (line[i] + predictor) & 0xff;
    }
    [prev, row] = [row, prev];
  }
  const x = Math.floor(width / 2) * channels;
  return [prev[x], prev[x + 1], prev[x + 2]];
}
// The placeholder's card is a flat #ECECF6 at its middle; a picture's middle, some other colour.
const isPlaceholder = (rgb) => [0xec, 0xec, 0xf6].every((v, i) => Math.abs(rgb[i] - v) <= 3);
// The middle of the first picture of the level on screen, as a screenshot shows it.
async function firstPictureMiddle(page) {
  const at = await page.evaluate(() =>
    JSON.parse(Module.ccall('pictolex_probe_find', 'string', ['number', 'string', 'number'],
                            [Module.pictolexProbe, 'Foto', 0])));
  const box = await page.locator('#canvas').boundingBox();
  const scale = Math.min(box.width / 720, box.height / 1280);
  const x = box.x + (box.width - 720 * scale) / 2 + at.x * scale;
  const y = box.y + (box.height - 1280 * scale) / 2 + at.y * scale;
  return middlePixel(await page.screenshot({ clip: { x: x - 4, y: y - 4, width: 9, height: 9 } }));
}

// Each picture is refused (503) as many times as `refusals` says, then served.
const refusals = new Map();
let refuseEach = 0;
const asked = new Map();
const server = http.createServer((req, res) => {
  const found = siteFile(site, req, res);
  if (!found) return;
  const { url, file } = found;
  if (url.pathname.includes('/assets/fotos/')) {
    asked.set(url.pathname, (asked.get(url.pathname) || 0) + 1);
    if (!refusals.has(url.pathname)) refusals.set(url.pathname, refuseEach);
    if (refusals.get(url.pathname) > 0) {
      refusals.set(url.pathname, refusals.get(url.pathname) - 1);
      res.writeHead(503).end();
      return;
    }
  }
  res.writeHead(200, { 'Content-Type': contentType(file),
                       'Cache-Control': 'no-store' }).end(fs.readFileSync(file));
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

const browser = await chromium.launch({
  executablePath: process.env.PICTOLEX_CHROMIUM || '/usr/bin/chromium', headless: true,
  args: ['--disable-background-networking', '--no-first-run', '--enable-unsafe-swiftshader',
         '--use-angle=swiftshader'] });
// A first visit in a fresh browser context (nothing stored yet): its page and the state of its
// pictures, polled.
async function visit() {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, isMobile: true,
                                             hasTouch: true, serviceWorkers: 'block' });
  const page = await context.newPage();
  await page.goto(origin + '/');
  await page.waitForFunction(() => window.Module && Module.pictolexProbe && Module.pictolexPictures,
                             null, { timeout: 60000 });
  const pictures = () => page.evaluate(() => {
    const p = Module.pictolexPictures;
    return { arrived: p.arrived, failed: p.failed };
  });
  const until = async (ok, ms) => {
    for (const end = Date.now() + ms; Date.now() < end; await page.waitForTimeout(50)) {
      if (ok(await pictures())) return true;
    }
    return false;
  };
  return { context, page, pictures, until };
}
try {
  // Each of the twelve pictures (three levels) refused twice: asked again after about 1 s,
  // then 2 s, and there.
  refuseEach = 2;
  let v = await visit();
  check(await v.until((p) => p.failed >= 12, 10000), 'the first requests are refused');
  check(await v.until((p) => p.arrived >= 12, 15000), 'every refused picture arrives once asked again',
        JSON.stringify(await v.pictures()));
  check([...asked.values()].every((n) => n === 3), 'each was asked for three times, no more',
        [...asked.values()].join(' '));
  await v.context.close();

  // Refused three times over (the next try some 4 s away), then the network drops and comes
  // back: the pictures are asked for at once.
  refusals.clear();
  asked.clear();
  refuseEach = 1000;
  v = await visit();
  // Meanwhile the level opens with a placeholder where each picture goes.
  const tab = new Tab(v.page, 'retry');
  await tab.enterLevel();
  await v.page.waitForTimeout(500);
  const waiting = await firstPictureMiddle(v.page);
  check(isPlaceholder(waiting), 'the level shows a placeholder for a picture not there', `rgb ${waiting}`);
  if (shots) await v.page.screenshot({ path: path.join(shots, 'retry-placeholders.png') });
  check(await v.until((p) => p.failed >= 36, 15000), 'refused three times over');
  await v.context.setOffline(true);
  await v.page.waitForTimeout(200);
  for (const k of refusals.keys()) refusals.set(k, 0);
  const t0 = Date.now();
  await v.context.setOffline(false);
  const back = await v.until((p) => p.arrived >= 12, 2000);
  check(back, 'back online, the waiting pictures are asked for at once',
        `${Date.now() - t0} ms, ${JSON.stringify(await v.pictures())}`);
  // The level still open, the picture that arrived replaces its placeholder.
  let shown = null;
  for (const end = Date.now() + 5000; Date.now() < end; await v.page.waitForTimeout(200)) {
    shown = await firstPictureMiddle(v.page);
    if (!isPlaceholder(shown)) break;
  }
  check(shown && !isPlaceholder(shown), 'the picture takes its placeholder\'s place', `rgb ${shown}`);
  if (shots) await v.page.screenshot({ path: path.join(shots, 'retry-arrived.png') });
  await v.context.close();
} catch (e) {
  check(false, 'the browser session ran to its end', e.message);
} finally {
  await browser.close();
  server.close();
}
process.exit(failures ? 1 : 0);
