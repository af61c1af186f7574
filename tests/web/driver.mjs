// What the browser tests and the web benchmarks share: the site on a loopback server, the
// system's Chromium at a phone's size, and the game's probe in a page (its record and screen,
// and taps on its elements through the real touch path).
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webp': 'image/webp', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.txt': 'text/plain; charset=utf-8',
};

export const contentType = (file) => types[path.extname(file)] || 'application/octet-stream';

// The site's file a request names (a folder's index.html), or null once it has answered 403
// for a path outside the site or 404 for one that is not there.
export function siteFile(site, req, res) {
  const url = new URL(req.url, 'http://127.0.0.1');
  let file = path.join(site, decodeURIComponent(url.pathname));
  if (file !== site && !file.startsWith(site + path.sep)) { res.writeHead(403).end(); return null; }
  if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
  if (!fs.existsSync(file)) { res.writeHead(404).end(); return null; }
  return { url, file };
}

export async function serve(site) {
  const server = http.createServer((req, res) => {
    const found = siteFile(site, req, res);
    if (!found) return;
    res.writeHead(200, { 'Content-Type': contentType(found.file), 'Cache-Control': 'no-cache' })
      .end(fs.readFileSync(found.file));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { origin: `http://127.0.0.1:${server.address().port}`, close: () => server.close() };
}

function findChromium() {
  if (process.env.PICTOLEX_CHROMIUM) return process.env.PICTOLEX_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try { return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim(); } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (tools/install-deps web installs it)');
}

// One browser profile: its pages share IndexedDB, Web Locks and BroadcastChannel, as the tabs
// of one phone's browser do.
export async function launch() {
  const userData = fs.mkdtempSync('/tmp/pictolex-chromium-');
  const context = await chromium.launchPersistentContext(userData, {
    executablePath: findChromium(),
    headless: true,
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--no-first-run', '--disable-quic', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
           // Tabs out of sight keep running, as the test plays them in turn.
           '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
           '--disable-backgrounding-occluded-windows'],
    viewport: { width: 390, height: 844 },
    deviceScaleFactor: 1,
    isMobile: true,
    hasTouch: true,
  });
  return {
    context,
    close: async () => {
      await context.close();
      fs.rmSync(userData, { recursive: true, force: true });
    },
  };
}

// The game in one page.
export class Tab {
  constructor(page, name) {
    this.page = page;
    this.name = name;
    this.logs = [];
    page.on('console', (m) => this.logs.push(`${name} ${m.type()}: ${m.text()}`));
    page.on('pageerror', (e) => this.logs.push(`${name} pageerror: ${e.message}`));
  }

  // Whether the game runs here: started, and not covered by the other-tab notice.
  async playing() {
    return this.page.evaluate(() => !!(window.Module && Module.pictolexProbe &&
                                       Module.pictolexFirstFrameMs > 0 &&
                                       !document.getElementById('pictolex-elsewhere')));
  }
  async notice() {
    return this.page.evaluate(() => {
      const n = document.getElementById('pictolex-elsewhere');
      return n ? n.textContent : null;
    });
  }
  // Waits for the game to start here, or for the other-tab notice: 'playing' or 'notice'.
  async settle(ms = 60000) {
    for (const end = Date.now() + ms; Date.now() < end; await this.page.waitForTimeout(100)) {
      try {
        if (await this.playing()) return 'playing';
        const n = await this.notice();
        if (n && !n.startsWith('Waiting')) return 'notice';
      } catch { /* the page is navigating */ }
    }
    throw new Error(`${this.name}: neither started nor told of another tab`);
  }
  async state() {
    return this.page.evaluate(() =>
      JSON.parse(Module.ccall('pictolex_probe_state', 'string', ['number'], [Module.pictolexProbe])));
  }
  async until(ok, ms = 20000) {
    for (const end = Date.now() + ms; Date.now() < end; await this.page.waitForTimeout(100)) {
      const t = await this.state();
      if (ok(t)) return t;
    }
    return null;
  }
  async saves() {
    return this.page.evaluate(() => ({ ...Module.pictolexSaves.state, db: undefined, records: undefined,
                                       latest: undefined, settled: undefined, release: undefined }));
  }
  async tap(name, index = -1) {
    const at = await this.page.evaluate(([n, i]) =>
      JSON.parse(Module.ccall('pictolex_probe_find', 'string', ['number', 'string', 'number'],
                              [Module.pictolexProbe, n, i])), [name, index]);
    if (at.error) throw new Error(at.error);
    const box = await this.page.locator('#canvas').boundingBox();
    const scale = Math.min(box.width / 720, box.height / 1280);
    await this.page.touchscreen.tap(box.x + (box.width - 720 * scale) / 2 + at.x * scale,
                                    box.y + (box.height - 1280 * scale) / 2 + at.y * scale);
  }
  // From the splash through the menu into the level.
  async enterLevel() {
    const menu = await this.until((t) => t.screen.MenuPrincipal.visible &&
                                         t.screen.MenuPrincipal.opacity === 1 &&
                                         !(t.screen.Logo && t.screen.Logo.visible), 30000);
    if (!menu) throw new Error(`${this.name}: no main menu`);
    await this.tap('BotonJugar');
    if (!await this.until((t) => !t.screen.MenuPrincipal.visible, 20000)) {
      throw new Error(`${this.name}: PLAY did not open the level`);
    }
  }
  // One move that changes the record: a letter into the first free box, or, with the boxes
  // full, the first box emptied. Returns the state the move should leave.
  async move() {
    const s = await this.state();
    const free = s.screen.Casillas.findIndex((c) => c.esta_libre);
    const filled = s.screen.Casillas.filter((c) => !c.esta_libre).length;
    const before = s.record.letras_insertadas_en_casillas.length;
    // Never the last free box: a completed word would start the celebration.
    if (free >= 0 && filled < s.screen.Casillas.length - 1) {
      await this.tap('Letra', s.screen.Letras.findIndex((l) => !l.esta_removida));
      return (t) => t.record.letras_insertadas_en_casillas.length === before + 1;
    }
    const box = s.screen.Casillas.findIndex((c) => !c.esta_libre && !c.tiene_letra_revelada);
    await this.tap('Casilla', box);
    return (t) => t.record.letras_insertadas_en_casillas.length === before - 1;
  }
}

// The parts of the record a move changes.
export const progress = (s) => JSON.stringify({
  nivel: s.record.nivel, monedas: s.record.monedas, casillas: s.record.letras_insertadas_en_casillas,
  removidas: s.record.letras_removidas_de_letras,
});
