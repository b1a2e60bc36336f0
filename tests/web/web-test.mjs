#!/usr/bin/env node
// make web-test: the page in Debian's Chromium, headless, driven through its DevTools protocol
// (puppeteer-core, never a browser of its own) at a phone's viewport (390 x 844, device pixel
// ratio 3, touch), against the page served as make web-serve serves it. Every tap is a touch at
// a point the page's state dump gives (Module.tinctDump(): the driver's dump, and where each
// control is). Each check says what it saw; the run ends 1 at the first that fails.
//
//   the page loads and draws its first frame; sound waits for the first tap
//   the consent screen is passed by tapping the tick and Accept; play starts level 1
//   level 1 is played to its end by taps; Continue starts level 2
//   a reload keeps level 2 and the balance
//
// Usage: node tests/web/web-test.mjs [--keep DIR] (DIR: where the screenshots go; default build/web-test)
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '..', '..');
const args = process.argv.slice(2);
const shots = resolve(args.includes('--keep') ? args[args.indexOf('--keep') + 1] : join(root, 'build', 'web-test'));
mkdirSync(shots, { recursive: true });
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

let failures = 0;
function check(ok, what, seen) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${seen !== undefined ? ` (${seen})` : ''}`);
  if (!ok) failures++;
  return ok;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The page and the sample feed, served on a free port of loopback.
function serve() {
  return new Promise((resolvePromise, reject) => {
    const server = spawn(process.execPath, [join(root, 'scripts', 'web-serve.mjs'), '--port', '0'],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.on('data', (chunk) => {
      const m = /web-serve: (http:\/\/\S+)/.exec(String(chunk));
      if (m) resolvePromise({ server, address: m[1] });
    });
    server.on('exit', (code) => reject(new Error(`web-serve ended with ${code}`)));
  });
}

async function launch(profile) {
  return puppeteer.launch({
    executablePath: chromium, headless: true, userDataDir: profile,
    args: ['--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
           '--autoplay-policy=user-gesture-required', '--no-first-run', '--no-default-browser-check'],
  });
}

async function open(browser, address) {
  const page = await browser.newPage();
  await page.emulate({ viewport: phone, userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) Mobile Safari/537.36' });
  page.log = [];
  page.on('console', (m) => page.log.push(m.text()));
  page.on('pageerror', (e) => page.log.push('page error: ' + e.message));
  await page.goto(address, { waitUntil: 'load' });
  return page;
}

async function dump(page) {
  return page.evaluate(() => (typeof Module !== 'undefined' && Module._tinct_state_dump ? Module.tinctDump() : null));
}

// Waits until the dump satisfies the condition; the last dump, or null at the time limit.
async function waitFor(page, condition, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const d = await dump(page).catch(() => null);
    if (d && condition(d)) return d;
    if (Date.now() > end) return null;
    await sleep(100);
  }
}

async function tap(page, name) {
  const d = await dump(page);
  const at = d && d.page.points[name];
  if (!at) throw new Error(`${name} is not on the screen`);
  await page.touchscreen.tap(at[0], at[1]);
}

// The share of the screenshot's pixels that are not black, and their mean brightness.
async function picture(page, file) {
  const png = await page.screenshot({ path: join(shots, file) });
  return page.evaluate(async (data) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, img.width, img.height).data;
    let lit = 0, sum = 0;
    for (let i = 0; i < px.length; i += 4) {
      const v = px[i] + px[i + 1] + px[i + 2];
      if (v > 30) lit++;
      sum += v / 3;
    }
    return { width: img.width, height: img.height, lit: lit / (px.length / 4), mean: sum / (px.length / 4) };
  }, Buffer.from(png).toString('base64'));
}

// Taps the control until the state shows it took (a control that is still coming in takes none),
// three times at most; the dump that shows it, or null.
async function tapUntil(page, name, condition, seconds = 4) {
  for (let attempt = 0; attempt < 3; attempt++) {
    await tap(page, name);
    const d = await waitFor(page, condition, seconds);
    if (d) return d;
  }
  return null;
}

async function audioState(page) {
  return page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
}

// Plays the level in play with right dips until its level-complete panel shows.
async function playLevel(page) {
  for (let dips = 0; dips < 12; dips++) {
    const d = await waitFor(page, (s) => s.level && (s.page.readyForDip || s.page.levelCompleteShown), 30);
    if (!d) return false;
    if (d.page.levelCompleteShown) return true;
    const k = d.level.record.length;
    const layer = d.level.recipe[k];
    if (!layer) return (await waitFor(page, (s) => s.page.levelCompleteShown, 10)) !== null;
    const slot = d.level.colors.indexOf(layer[0]);
    if (slot < 0) throw new Error(`no colour button for colour ${layer[0]}`);
    await tap(page, `color${slot}`);
    await waitFor(page, (s) => s.level && s.level.selectedColor === layer[0], 5);
    await tap(page, 'dipper');
    await waitFor(page, (s) => !s.level || s.level.record.length > k || s.page.levelCompleteShown, 15);
  }
  return (await waitFor(page, (s) => s.page.levelCompleteShown, 10)) !== null;
}

const { server, address } = await serve();
const profile = mkdtempSync(join(tmpdir(), 'tinct-web-test-'));
let browser;
try {
  browser = await launch(profile);
  let page = await open(browser, address);

  let d = await waitFor(page, (s) => s.frame > 0 && s.scene === 'MainMenu');
  check(d !== null, 'the page loads and the main menu runs', d && `frame ${d.frame}`);
  const first = await picture(page, 'first-frame.png');
  check(first.width === 1170 && first.height === 2532, 'the screen is drawn at the device pixel ratio',
        `${first.width} x ${first.height}`);
  check(first.lit > 0.5, 'the first frame shows the game', `${(first.lit * 100).toFixed(0)}% of it lit`);
  const before = await audioState(page);
  check(before !== 'running', 'no sound before the first tap', `audio context ${before}`);

  d = await waitFor(page, (s) => s.page.points['consent-toggle'] && s.page.points.accept);
  check(d !== null, 'the consent screen asks');
  await tap(page, 'consent-toggle');
  await sleep(300);
  const after = await audioState(page);
  check(after === 'running', 'sound starts with the first tap', `audio context ${after}`);
  await tap(page, 'accept');
  d = await waitFor(page, (s) => s.page.points.play && !s.page.points.accept, 10);
  check(d !== null, 'the tick and Accept pass the consent screen');
  await picture(page, 'menu.png');

  d = await tapUntil(page, 'play', (s) => s.scene === 'GamePlay');
  if (d) d = await waitFor(page, (s) => s.level && s.level.number === 1 && s.level.recipe.length > 0);
  check(d !== null, 'play starts level 1', d && `${d.level.recipe.length} layers`);
  check(await playLevel(page), 'level 1 is played to its end by taps');
  await picture(page, 'level-complete.png');
  await waitFor(page, (s) => s.page.points.continue, 10);
  d = await tapUntil(page, 'continue', (s) => s.level && s.level.number === 2, 15);
  if (d) d = await waitFor(page, (s) => s.level && s.level.number === 2 && s.level.recipe.length > 0, 30);
  check(d !== null, 'Continue starts level 2', d && `diamonds ${d.prefs.Diamonds}`);
  const balance = d ? d.prefs.Diamonds : undefined;
  await picture(page, 'level-2.png');

  await page.reload({ waitUntil: 'load' });
  d = await waitFor(page, (s) => s.frame > 0 && s.scene === 'MainMenu');
  check(d && d.prefs.Level === 2 && d.prefs.Diamonds === balance, 'a reload keeps level 2 and the balance',
        d && `Level ${d.prefs.Level}, Diamonds ${d.prefs.Diamonds}`);
  if (failures) writeFileSync(join(shots, 'console.txt'), page.log.join('\n'));
} catch (error) {
  check(false, 'the run ends without an error', error.message);
} finally {
  if (browser) await browser.close();
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}
console.log(failures ? `web-test: ${failures} check(s) failed; screenshots in ${shots}` : `web-test: every check passed; screenshots in ${shots}`);
process.exit(failures ? 1 : 0);
