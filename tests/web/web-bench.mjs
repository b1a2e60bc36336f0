#!/usr/bin/env node
// make web-bench: the page's figures, each a ratio of two readings taken in this one run, printed
// as the rows of the README's bench table (figure, floor, floor reading, Tinct, ratio, goal):
//
//   a dip's frames in the page (Debian's Chromium, headless, at a phone's size): the main thread's
//     time per game step from its input to its picture handed to the renderer, median and 99th
//     percentile, against the native headless figure of the same dips (bench/DipFrameFigure's
//     first run: seed 7, levels 7 to 10, the same recipes); the page is cross-origin isolated
//     for this, so its clock reads to microseconds
//   the first frame after navigation, a first visit, against a bare SDL page built by the same
//     toolchain and served the same way (median of several visits each)
//   what a first visit downloads, compressed as served, until the game's first frame and a few
//     seconds of the menu, against a 5 MB budget
//   the module's live heap after 100 levels played in the page against its reading after 10
//
// Prints the durability window too (tests/web/durability-window.mjs) unless --no-durability.
// Usage: node tests/web/web-bench.mjs [--levels N] (default 100) [--visits N] (default 5)
//        [--native build/release/bench/DipFrameFigure]
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { cpus, tmpdir } from 'node:os';
import { join } from 'node:path';
import { closeNetworkAd, launch, open, passConsent, playLevel, root, serve, sleep, storeProgress, tapUntil,
         waitFor } from './page-driver.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const levels = Number(option('--levels', '100'));
const visits = Number(option('--visits', '5'));
const dipFigure = option('--native', join(root, 'build', 'release', 'bench', 'DipFrameFigure'));

const rows = [];
let missed = 0;
function report(figure, floor, floorReading, tinct, unit, goal) {
  const ratio = tinct / floorReading;
  const met = goal === null ? 'no bound' : ratio <= goal ? 'met' : 'NOT met';
  if (met === 'NOT met') missed++;
  const show = (v) => `${Number(v.toPrecision(4))} ${unit}`;
  rows.push(`| ${figure} | ${floor} | ${show(floorReading)} | ${show(tinct)} | ${Number(ratio.toPrecision(3))}x | ` +
            `${goal === null ? '-' : `<= ${goal}x`} | ${met} |`);
  console.error(`web-bench: ${figure}: ${show(tinct)} against ${show(floorReading)}, ${ratio.toFixed(3)}x`);
}

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  if (!sorted.length) return NaN;
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
}

async function withBrowser(profileName, body) {
  const profile = mkdtempSync(join(tmpdir(), `tinct-web-bench-${profileName}-`));
  const browser = await launch(profile);
  try {
    return await body(browser);
  } finally {
    await browser.close().catch(() => {});
    rmSync(profile, { recursive: true, force: true });
  }
}

// From the menu, the level in play played to its end and Continue pressed; the next level's dump.
async function playOneLevel(page, number) {
  if (!(await playLevel(page))) throw new Error(`level ${number} was not won`);
  if (!(await closeNetworkAd(page))) throw new Error(`the interstitial after level ${number} stayed`);
  await waitFor(page, (s) => s.page.points.continue, 10);
  const next = await tapUntil(page, 'continue', (s) => s.level && s.level.number === number + 1, 15);
  return next && waitFor(page, (s) => s.level && s.level.number === number + 1 && s.level.recipe.length > 0, 30);
}

// The dips' game steps, found as the native figure finds them: a dip begins in the step that
// takes the tap (the level waited for a dip before it and does not after) and ends once the
// level waits again, leaves, or shows its level-complete panel.
function dipSteps(entries) {
  const steps = [];
  let wasReady = false, inDip = false;
  for (const [stepMs, drawMs, ready, inLevel, complete] of entries) {
    if (inLevel && wasReady && !ready) inDip = true;
    if (inDip) steps.push({ step: stepMs * 1000, withDrawing: (stepMs + drawMs) * 1000 });
    if (inDip && (ready || !inLevel || complete)) inDip = false;
    wasReady = ready;
  }
  return steps;
}

async function dipFigures(address) {
  const nativeOut = execFileSync(dipFigure, [], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
  const run = /run 1: (\d+) dip frames, median ([\d.]+) us, 99th percentile ([\d.]+) us/.exec(nativeOut);
  if (!run) throw new Error(`DipFrameFigure printed no first run:\n${nativeOut}`);
  const native = { frames: Number(run[1]), median: Number(run[2]), p99: Number(run[3]) };
  const steps = await withBrowser('dips', async (browser) => {
    await storeProgress(browser, address, { Accepted: 1, Level: 7 });
    const page = await open(browser, `${address}?seed=7`);
    const isolated = await page.evaluate(() => crossOriginIsolated);
    if (!isolated) throw new Error('the page is not cross-origin isolated: its clock is too coarse for frames');
    await waitFor(page, (s) => s.page.points.play && s.time > 2.2);
    await page.evaluate(() => Module.ccall('tinct_frame_log', 'string', [], []));
    const entries = [];
    const collect = setInterval(async () => {
      const taken = await page.evaluate(() => Module.ccall('tinct_frame_log', 'string', [], [])).catch(() => '[]');
      entries.push(...JSON.parse(taken));
    }, 250);
    let d = await tapUntil(page, 'play', (s) => s.scene === 'GamePlay');
    d = d && (await waitFor(page, (s) => s.level && s.level.number === 7 && s.level.recipe.length > 0));
    for (let level = 7; d && level < 11; level++) d = await playOneLevel(page, level);
    clearInterval(collect);
    await sleep(300);
    entries.push(...JSON.parse(await page.evaluate(() => Module.ccall('tinct_frame_log', 'string', [], []))));
    if (!d) throw new Error('the page did not play levels 7 to 10');
    return dipSteps(entries);
  });
  const page = { median: percentile(steps.map((s) => s.step), 0.5), p99: percentile(steps.map((s) => s.step), 0.99) };
  console.error(`web-bench: ${steps.length} dip steps in the page, ${native.frames} natively`);
  report('page: frame CPU during a dip, median', 'native headless, the same dips', native.median, page.median, 'us', 3);
  report('page: frame CPU during a dip, 99th percentile', 'native headless, the same dips', native.p99, page.p99,
         'us', null);
  report('page: frame CPU during a dip with its WebGL drawing, median', 'native headless, the same dips',
         native.median, percentile(steps.map((s) => s.withDrawing), 0.5), 'us', null);
}

// The moment the page's first frame was drawn: the end of the first display frame in which its
// canvas's WebGL context was drawn on, in ms since navigation began.
function watchFirstFrame() {
  let drew = false;
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (...a) {
    const context = getContext.apply(this, a);
    if (context && !context.tinctWatched && /webgl/.test(a[0])) {
      context.tinctWatched = true;
      for (const call of ['clear', 'drawArrays', 'drawElements']) {
        const original = context[call];
        context[call] = function (...b) { drew = true; return original.apply(this, b); };
      }
    }
    return context;
  };
  const raf = window.requestAnimationFrame;
  window.requestAnimationFrame = function (callback) {
    return raf.call(window, (t) => {
      callback(t);
      if (drew && window.tinctFirstFrameAt === undefined) window.tinctFirstFrameAt = performance.now();
    });
  };
}

async function firstFrame(address) {
  return withBrowser('first', async (browser) => {
    const page = await open(browser, address, { beforeLoad: (p) => p.evaluateOnNewDocument(watchFirstFrame) });
    for (const end = Date.now() + 30000; Date.now() < end; await sleep(20)) {
      const at = await page.evaluate(() => window.tinctFirstFrameAt);
      if (at !== undefined) return at;
    }
    throw new Error(`no first frame from ${address} in 30 s`);
  });
}

async function firstFrameFigure(gameAddress, bareAddress) {
  const game = [], bare = [];
  // Turn about, so a busy moment of the machine falls on both alike.
  for (let k = 0; k < visits; k++) {
    bare.push(await firstFrame(bareAddress));
    game.push(await firstFrame(gameAddress));
  }
  console.error(`web-bench: first frames, game ${game.map((v) => v.toFixed(0)).join(' ')} ms; ` +
                `bare ${bare.map((v) => v.toFixed(0)).join(' ')} ms`);
  report('page: first frame after navigation, first visit', 'bare SDL page, same toolchain and server',
         percentile(bare, 0.5), percentile(game, 0.5), 'ms', 1.5);
}

async function downloadFigure(address) {
  await withBrowser('download', async (browser) => {
    let bytes = 0;
    const files = new Set();
    const game = await open(browser, address, { beforeLoad: async (p) => {
      const session = await p.target().createCDPSession();
      await session.send('Network.enable');
      session.on('Network.responseReceived', (e) => files.add(e.response.url));
      session.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
    } });
    await waitFor(game, (s) => s.frame > 0 && s.scene === 'MainMenu');
    await sleep(3000);
    console.error(`web-bench: a first visit fetched ${files.size} files`);
    report('page: what a first visit downloads, compressed as served', 'a budget of 5 MB', 5, bytes / 1e6, 'MB', 1);
  });
}

async function memoryFigure(address) {
  await withBrowser('memory', async (browser) => {
    const page = await open(browser, address);
    if (!(await passConsent(page))) throw new Error('the consent screen was not passed');
    let d = await tapUntil(page, 'play', (s) => s.scene === 'GamePlay');
    d = d && (await waitFor(page, (s) => s.level && s.level.number === 1 && s.level.recipe.length > 0));
    const readings = {};
    const started = Date.now();
    for (let level = 1; d && level <= levels; level++) {
      d = await playOneLevel(page, level);
      if (d && (level === 10 || level === levels)) {
        readings[level] = d.page.memory.liveHeap;
        console.error(`web-bench: after ${level} levels (${((Date.now() - started) / 1000).toFixed(0)} s): ` +
                      `live heap ${d.page.memory.liveHeap} B, module memory ${d.page.memory.moduleMemory} B`);
      }
    }
    if (!d) throw new Error(`the page did not play ${levels} levels`);
    const grew = Math.abs(readings[levels] - readings[10]);
    report(`page: memory after ${levels} levels, off its reading after 10`, 'a budget of 1 MB', 1, grew / 1048576,
           'MB', 1);
  });
}

// A stray rejection (the browser closed under a call still on its way) says where it came from.
process.on('unhandledRejection', (error) => {
  console.error(`web-bench: ${error && error.stack ? error.stack.split('\n').slice(0, 12).join('\n') : error}`);
});
const game = await serve({ isolated: true });
// The servers go with this process, however it ends.
process.on('exit', () => { for (const s of [game, bare, plain]) s && s.server.kill(); });
var bare = await serve({ root: join(root, 'build', 'web-bare') });
var plain = await serve();
// Each figure on its own: one that cannot be measured says why and counts as missed.
async function measure(what, body) {
  try {
    await body();
  } catch (error) {
    missed++;
    console.error(`web-bench: ${what} not measured: ${error.stack || error}`);
    rows.push(`| ${what} | | | not measured: ${String(error.message || error).split('\n')[0]} | | | NOT met |`);
  }
}
try {
  await measure('page: frame CPU during a dip', () => dipFigures(game.address));
  await measure('page: first frame after navigation', () => firstFrameFigure(plain.address, bare.address));
  await measure('page: what a first visit downloads', () => downloadFigure(plain.address));
  if (levels >= 10) await measure('page: memory after many levels', () => memoryFigure(plain.address));
} finally {
  for (const s of [game, bare, plain]) s.server.kill();
}
console.log(`Machine: ${cpus().length} cores, ${cpus()[0].model.trim()}, ${new Date().toISOString().slice(0, 10)}, ` +
            `Chromium headless (SwiftShader WebGL)`);
console.log('');
console.log('| figure | floor | floor reading | Tinct | ratio | goal | |');
console.log('|---|---|---|---|---|---|---|');
for (const row of rows) console.log(row);
if (!args.includes('--no-durability')) {
  console.log('');
  execFileSync(process.execPath, [join(root, 'tests', 'web', 'durability-window.mjs')], { stdio: 'inherit' });
}
process.exit(missed ? 1 : 0);
