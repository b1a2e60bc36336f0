#!/usr/bin/env node
// The page draws what the desktop draws: the main menu and level 4 (one mask), each in the page
// at a phone's size and in the native program run headless (the same scenes, seed 7, the same
// stored progress, the network's banner up), the page's picture cut to the game's letterboxed
// rectangle and scaled to the native 1080 x 1920, then compared pixel by pixel. Prints the mean
// difference per channel (0 to 255); each must stay under a bound that a wrong level, a missing
// layer or text, or a picture drawn out of place would break. The level's recipe must be the
// native one: the same seed makes the same level.
//
// The native program: TINCT_NATIVE, else build/release/app/tinct (make web-test builds it).
// Usage: node tests/web/screens-test.mjs [--keep DIR] [--docs] (--docs: the page's pictures, at
// half their size, into docs/web-*.png)
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { check, dump, failed, launch, open, phone, root, serve, shotsFolder, sleep, storeProgress, tapUntil,
         waitFor } from './page-driver.mjs';

const args = process.argv.slice(2);
const shots = shotsFolder(args);
const native = process.env.TINCT_NATIVE || join(root, 'build', 'release', 'app', 'tinct');
const seed = 7;
// Mean difference per channel, 0 to 255: resampling and the two rasterisers' edges stay well under it.
const bound = 4;

// The states, each as a native script (its screenshot and dump at the end) and the page's way there.
const states = [
  {
    name: 'menu',
    script: ['set-pref Accepted int 1', 'ad banner load', 'frames 1', 'settle', 'wait 3', 'expect scene == MainMenu'],
    page: async (page) => waitFor(page, (s) => s.scene === 'MainMenu' && s.time > 3 && s.ads.banner.showing),
  },
  {
    name: 'level-4',
    script: ['set-pref Accepted int 1', 'set-pref Level int 4', 'ad banner load', 'frames 1', 'settle', 'wait 2.2',
             'press play', 'wait 1.5', 'press hint-card', 'wait 2', 'expect level.number == 4'],
    page: async (page) => {
      await waitFor(page, (s) => s.page.points.play && s.time > 2.2);
      if (!(await tapUntil(page, 'play', (s) => s.scene === 'GamePlay'))) return null;
      const card = await waitFor(page, (s) => s.level && s.level.recipe.length > 0 && s.hints.maskCard, 5);
      if (card) await tapUntil(page, 'hint-card', (s) => !s.hints.maskCard);
      const ready = await waitFor(page, (s) => s.page.readyForDip && !s.hints.maskCard);
      await sleep(2000);
      return ready && dump(page);
    },
  },
];

function runNative(state, folder) {
  const script = join(folder, `${state.name}.tinct`);
  const picture = join(folder, `native-${state.name}.png`);
  writeFileSync(script, [...state.script, `screenshot ${picture}`, 'dump', ''].join('\n'));
  const out = execFileSync(native, ['--seed', String(seed), '--data-dir', join(folder, `data-${state.name}`),
                                    '--script', script], { encoding: 'utf8', maxBuffer: 64 << 20, stdio: ['ignore', 'pipe', 'pipe'] });
  const line = out.split('\n').reverse().find((l) => l.startsWith('dump '));
  return { picture, dump: JSON.parse(line.slice('dump '.length)) };
}

// The game's picture within the page's screenshot: 9:16, as wide or as tall as the canvas allows,
// centred (the rest is the letterbox).
function pictureRect(width, height) {
  const w = Math.min(width, Math.round((height * 9) / 16));
  const h = Math.min(height, Math.round((width * 16) / 9));
  return { x: Math.round((width - w) / 2), y: Math.round((height - h) / 2), w, h };
}

// Mean absolute difference of red, green and blue, 0 to 255.
function meanDifference(a, b) {
  const out = execFileSync('convert', [a, b, '-alpha', 'off', '-compose', 'difference', '-composite', '-format',
                                       '%[fx:255*mean.r] %[fx:255*mean.g] %[fx:255*mean.b]', 'info:'],
                           { encoding: 'utf8' });
  return out.trim().split(/\s+/).map(Number);
}

// The letterbox must be plain black: the picture lies where the rectangle says.
function letterboxMean(file, rect, width, height) {
  if (rect.y === 0) return 0;
  const out = execFileSync('convert', [file, '-crop', `${width}x${rect.y}+0+0`, '+repage', '-alpha', 'off',
                                       '-format', '%[fx:255*mean]', 'info:'], { encoding: 'utf8' });
  return Number(out.trim());
}

const work = mkdtempSync(join(tmpdir(), 'tinct-screens-test-'));
const { server, address } = await serve();
let browser, page;
try {
  const width = phone.width * phone.deviceScaleFactor, height = phone.height * phone.deviceScaleFactor;
  const rect = pictureRect(width, height);
  for (const state of states) {
    const nativeRun = runNative(state, work);
    browser = await launch(join(work, `profile-${state.name}`));
    // The stored progress of the native script, put in the site's IndexedDB before the game runs.
    await storeProgress(browser, address, Object.fromEntries(state.script.filter((l) => l.startsWith('set-pref'))
      .map((l) => l.split(' ')).map(([, k, , v]) => [k, Number(v)])));
    page = await open(browser, `${address}?seed=${seed}`);
    const d = await state.page(page);
    check(d !== null, `the page reaches the ${state.name} state`);
    if (d && nativeRun.dump.level) {
      check(JSON.stringify(d.level.recipe) === JSON.stringify(nativeRun.dump.level.recipe),
            `the page's level ${d.level.number} is the native one for seed ${seed}`, JSON.stringify(d.level.recipe));
    }
    const shot = join(shots, `page-${state.name}.png`);
    await page.screenshot({ path: shot });
    const scaled = join(shots, `page-${state.name}-1080.png`);
    execFileSync('convert', [shot, '-crop', `${rect.w}x${rect.h}+${rect.x}+${rect.y}`, '+repage', '-resize',
                             '1080x1920!', scaled]);
    const bars = letterboxMean(shot, rect, width, height);
    const diff = meanDifference(nativeRun.picture, scaled);
    console.log(`screens: ${state.name}: mean difference per channel, page against native: ` +
                `R ${diff[0].toFixed(2)}, G ${diff[1].toFixed(2)}, B ${diff[2].toFixed(2)} (of 255)`);
    check(bars < 1 && diff.every((v) => v < bound), `the page's ${state.name} looks as the native one`,
          `worst channel ${Math.max(...diff).toFixed(2)}, bound ${bound}; letterbox ${bars.toFixed(2)}`);
    if (args.includes('--docs')) {
      execFileSync('convert', [shot, '-resize', '50%', '-strip', join(root, 'docs', `web-${state.name}.png`)]);
    }
    await browser.close();
    browser = null;
  }
} catch (error) {
  check(false, 'the run ends without an error', error.message);
} finally {
  if (failed() && page) writeFileSync(join(shots, 'screens-console.txt'), page.log.join('\n'));
  if (browser) await browser.close().catch(() => {});
  server.kill();
  rmSync(work, { recursive: true, force: true });
}
console.log(failed() ? `screens-test: ${failed()} check(s) failed` : 'screens-test: every check passed');
process.exit(failed() ? 1 : 0);
