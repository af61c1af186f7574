// web_idle_cpu: the share of one core headless Chromium uses (every process of it) over 10 s
// while the web build's page sits on a level with nothing happening, beside a still page in
// the same browser in the same run (the floor), measured first, in a tab of its own, so that
// nothing the game's page left behind runs on into it. Prints one figure line.
//   node web_idle.mjs SITE_DIR   (run from a folder holding playwright-core)
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import path from 'node:path';

import { serve, Tab } from './driver.mjs';

const site = path.resolve(process.argv[2] || '');
const seconds = 10;
const server = await serve(site);
const { origin } = server;

// CPU seconds of every descendant of a process (the browser's processes, not this script),
// from the scheduler's nanosecond counts.
function treeCpu(root) {
  const parent = new Map();
  for (const pid of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      parent.set(Number(pid), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch { /* gone */ }
  }
  const inTree = (pid) => { for (let p = parent.get(pid); p > 1; p = parent.get(p)) if (p === root) return true; return false; };
  let ns = 0;
  for (const pid of parent.keys()) {
    if (!inTree(pid)) continue;
    try {
      for (const task of fs.readdirSync(`/proc/${pid}/task`)) {
        ns += Number(fs.readFileSync(`/proc/${pid}/task/${task}/schedstat`, 'utf8').split(' ')[0]);
      }
    } catch { /* gone */ }
  }
  return ns * 1e-9;
}

const browser = await chromium.launch({
  executablePath: process.env.PICTOLEX_CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--disable-background-networking', '--disable-component-update', '--no-first-run',
         '--enable-unsafe-swiftshader', '--use-angle=swiftshader'],
});
const pid = process.pid;
const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                                           isMobile: true, hasTouch: true });
async function idle(page) {
  // Let what the page started settle: pictures fetched and decoded ahead and stored (the
  // browser's own process keeps writing them for some seconds after they have arrived), the
  // audio device's rest after the last sound.
  await page.waitForTimeout(15000);
  const c0 = treeCpu(pid), t0 = performance.now();
  await page.waitForTimeout(seconds * 1000);
  return (100 * (treeCpu(pid) - c0)) / ((performance.now() - t0) / 1000);
}
// The floor first: a still page in a tab of its own, once the browser's start-up work is done.
const stillPage = await context.newPage();
await stillPage.setContent('<body style="background:#2b2d5c;color:#fff"><h1>Pictolex</h1></body>');
const still = await idle(stillPage);
await stillPage.close();

const page = await context.newPage();
await page.goto(origin + '/');
await page.waitForFunction(() => window.Module && Module.pictolexProbe, null, { timeout: 60000 });
const tab = new Tab(page, 'idle');
await tab.enterLevel();
const level = await idle(page);
const onLevel = !(await tab.state()).screen.MenuPrincipal.visible;
await browser.close();
server.close();
if (!onLevel) {
  console.error('web_idle: the page did not reach its level');
  process.exit(1);
}
console.log(`web_idle_cpu ratio=${(level / still).toFixed(2)} value=${level.toFixed(3)} %core ` +
            `floor=${still.toFixed(3)} %core`);
console.log('# web_idle_cpu: the target is at most 2x the still page');
