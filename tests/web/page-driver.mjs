// What the browser tests and the browser benchmark share: the page served as make web-serve
// serves it, Debian's Chromium headless at a phone's viewport (390 x 844, device pixel ratio 3,
// touch) through puppeteer-core, the page's state dump (Module.tinctDump()), taps at the points it
// gives, and checks that say what they saw.
import { spawn } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = dirname(fileURLToPath(import.meta.url));
export const root = resolve(here, '..', '..');

// Where a run's screenshots go (picture() writes there): --keep DIR, else build/web-test.
let shots = join(root, 'build', 'web-test');
export function shotsFolder(args) {
  shots = resolve(args.includes('--keep') ? args[args.indexOf('--keep') + 1] : join(root, 'build', 'web-test'));
  mkdirSync(shots, { recursive: true });
  return shots;
}

export const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
export const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

let failures = 0;
export function failed() { return failures; }
export function check(ok, what, seen) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${seen !== undefined ? ` (${seen})` : ''}`);
  if (!ok) failures++;
  return ok;
}
export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The page and the sample feed, served on a free port of loopback (or the port, page folder and
// feed folder given; `isolated`: the page cross-origin isolated, for the bench's clock). `address`
// is the page as a player opens it, without a feed of its own; `feedAddress` points it at the
// served sample feed.
export function serve({ port = 0, root: pageRoot, feed, isolated = false } = {}) {
  const options = ['--port', String(port)];
  if (pageRoot) options.push('--root', pageRoot);
  if (feed) options.push('--feed', feed);
  if (isolated) options.push('--isolated');
  return new Promise((resolvePromise, reject) => {
    const server = spawn(process.execPath, [join(root, 'scripts', 'web-serve.mjs'), ...options],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.on('data', (chunk) => {
      const m = /web-serve: (http:\/\/\S+)/.exec(String(chunk));
      if (m) resolvePromise({ server, address: new URL('/', m[1]).href, feedAddress: m[1] });
    });
    server.on('exit', (code) => reject(new Error(`web-serve ended with ${code}`)));
  });
}

// Chromium will not start as root with its sandbox on; anyone else keeps the sandbox.
const asRoot = process.getuid?.() === 0;

export async function launch(profile) {
  return puppeteer.launch({
    executablePath: chromium, headless: true, userDataDir: profile,
    args: [...(asRoot ? ['--no-sandbox'] : []), '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
           '--autoplay-policy=user-gesture-required', '--no-first-run', '--no-default-browser-check',
           // Nothing leaves this machine: every host but loopback's fails to resolve.
           '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1'],
  });
}

// A new tab at the phone's size on the address; `beforeLoad` (page) runs before it navigates.
export async function open(browser, address, { beforeLoad } = {}) {
  const page = await browser.newPage();
  await page.emulate({ viewport: phone, userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) Mobile Safari/537.36' });
  page.log = [];
  page.on('console', (m) => page.log.push(m.text()));
  page.on('pageerror', (e) => page.log.push('page error: ' + e.message));
  if (beforeLoad) await beforeLoad(page);
  await page.goto(address, { waitUntil: 'load' });
  return page;
}

export async function dump(page) {
  return page.evaluate(() => (typeof Module !== 'undefined' && Module._tinct_state_dump ? Module.tinctDump() : null));
}

// Waits until the dump satisfies the condition; the last dump, or null at the time limit.
export async function waitFor(page, condition, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const d = await dump(page).catch(() => null);
    if (d && condition(d)) return d;
    if (Date.now() > end) return null;
    await sleep(100);
  }
}

export async function tap(page, name) {
  const d = await dump(page);
  const at = d && d.page.points[name];
  if (!at) throw new Error(`${name} is not on the screen`);
  await page.touchscreen.tap(at[0], at[1]);
}

// The share of the screenshot's pixels that are not black, and their mean brightness.
export async function picture(page, file) {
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
export async function tapUntil(page, name, condition, seconds = 4) {
  for (let attempt = 0; attempt < 3; attempt++) {
    await tap(page, name);
    const d = await waitFor(page, condition, seconds);
    if (d) return d;
  }
  return null;
}

export async function audioState(page) {
  return page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
}

// Plays the level in play with right dips (colour, then its masks in order, then the dipping
// object) until its level-complete panel shows.
export async function playLevel(page) {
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
    // The layer's masks, in order (a dip's masks are let go at the end of its bounce).
    const wanted = layer.slice(1).filter((m) => m >= 0);
    for (let m = 0; m < wanted.length; m++) {
      const button = d.level.masks.indexOf(wanted[m]);
      if (button < 0) throw new Error(`no mask button for mask ${wanted[m]}`);
      await tap(page, `mask${button}`);
      await waitFor(page, (s) => s.level && s.level.selectedMasks.length > m, 5);
    }
    await tap(page, 'dipper');
    await waitFor(page, (s) => !s.level || s.level.record.length > k || s.page.levelCompleteShown, 15);
  }
  return (await waitFor(page, (s) => s.page.levelCompleteShown, 10)) !== null;
}


// Kills the browser as a crash or the system would: SIGKILL to every process of it at once (it
// runs in a process group of its own), then waits until its main process is gone.
export async function killBrowser(browser) {
  const child = browser.process();
  const gone = new Promise((r) => (child.exitCode !== null || child.signalCode !== null ? r() : child.once('exit', r)));
  process.kill(-child.pid, 'SIGKILL');
  await gone;
}

// What the site's IndexedDB holds now, every object store of the game's database as
// { store: { key: value } }, read by the page itself (any page of the site).
export async function storedProgress(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const request = indexedDB.open('tinct');
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const db = request.result;
      const names = Array.from(db.objectStoreNames);
      const out = {};
      if (!names.length) { db.close(); return resolve(out); }
      const transaction = db.transaction(names, 'readonly');
      for (const name of names) {
        out[name] = {};
        const cursor = transaction.objectStore(name).openCursor();
        cursor.onsuccess = () => {
          if (!cursor.result) return;
          out[name][cursor.result.key] = cursor.result.value;
          cursor.result.continue();
        };
      }
      transaction.oncomplete = () => { db.close(); resolve(out); };
      transaction.onerror = () => reject(transaction.error);
    };
  }));
}

// Passes the consent screen (the tick, then Accept) when it asks; the menu's dump, or null.
export async function passConsent(page) {
  const d = await waitFor(page, (s) => s.scene === 'MainMenu' && (s.page.points.play || s.page.points.accept));
  if (!d) return null;
  if (d.page.points.accept) {
    await tap(page, 'consent-toggle');
    await sleep(300);
    await tap(page, 'accept');
  }
  return waitFor(page, (s) => s.page.points.play && !s.page.points.accept, 10);
}

// A second after a win the ad network's interstitial may come over the level-complete panel (its
// first fill): the back key (Escape) closes it, as on a phone. True once no interstitial shows.
export async function closeNetworkAd(page) {
  const d = await waitFor(page, (s) => s.ads.interstitial.showing, 3);
  if (!d) return true;
  await page.keyboard.press('Escape');
  return (await waitFor(page, (s) => !s.ads.interstitial.showing, 5)) !== null;
}

// Stores the values in the site's progress before the game first runs there.
export async function storeProgress(browser, address, prefs) {
  const setup = await browser.newPage();
  await setup.goto(address + 'progress-setup');
  await setup.evaluate((values) => new Promise((resolve, reject) => {
    const request = indexedDB.open('tinct', 1);
    request.onupgradeneeded = () => {
      for (const name of ['progress', 'settings']) request.result.createObjectStore(name);
    };
    request.onsuccess = () => {
      const t = request.result.transaction('progress', 'readwrite');
      for (const [k, v] of Object.entries(values)) t.objectStore('progress').put(v, k);
      t.oncomplete = () => { request.result.close(); resolve(); };
      t.onerror = () => reject(t.error);
    };
    request.onerror = () => reject(request.error);
  }), prefs);
  await setup.close();
}
