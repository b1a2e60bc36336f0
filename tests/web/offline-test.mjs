#!/usr/bin/env node
// Offline play and a new build, in the page (make web-test runs it), on a copy of build/web:
//
//   the first visit keeps every file of the build in its service worker's cache, named by the build;
//   with the server taken down, a reload plays: level 1 is played to its end, the feed's failure logged;
//   a new build on the server: the next visit is the new build, whose files replace the old cache;
//   taken down again, a reload plays the new build from the cache, the progress kept.
//
// Usage: node tests/web/offline-test.mjs [--keep DIR] (DIR: where the screenshots go; default build/web-test)
import { execFileSync } from 'node:child_process';
import { once } from 'node:events';
import { appendFileSync, cpSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { check, failed, launch, open, picture, playLevel, root, serve, shotsFolder, tap, tapUntil,
         waitFor } from './page-driver.mjs';

const shots = shotsFolder(process.argv.slice(2));

// The build the page is, its worker's caches, and whether the worker controls it.
async function offlineState(page) {
  return page.evaluate(async () => ({
    build: document.querySelector('meta[name="tinct-build"]').content,
    caches: (await caches.keys()).sort(),
    kept: await Promise.all((await caches.keys()).map(async (n) => (await (await caches.open(n)).keys()).length)),
    controlled: navigator.serviceWorker.controller !== null,
  }));
}

async function waitForState(page, condition, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const s = await offlineState(page).catch(() => null);
    if (s && condition(s)) return s;
    if (Date.now() > end) return s;
    await new Promise((r) => setTimeout(r, 200));
  }
}

async function takeDown(server) {
  server.kill();
  if (server.exitCode === null && server.signalCode === null) await once(server, 'exit');
}

async function isDown(address) {
  return fetch(address).then(() => false, () => true);
}

const site = mkdtempSync(join(tmpdir(), 'tinct-offline-site-'));
const laterPage = mkdtempSync(join(tmpdir(), 'tinct-offline-page-'));
const profile = mkdtempSync(join(tmpdir(), 'tinct-offline-test-'));
cpSync(join(root, 'build', 'web'), site, { recursive: true });
let { server, feedAddress: address } = await serve({ root: site });
const port = new URL(address).port;
let browser;
try {
  browser = await launch(profile);
  const page = await open(browser, address);
  let d = await waitFor(page, (s) => s.frame > 0 && s.scene === 'MainMenu');
  check(d !== null, 'the first visit plays');
  let first = await waitForState(page, (s) => s.controlled && s.caches.length === 1);
  const firstBuild = first.build;
  check(first.controlled && first.caches.length === 1 && first.caches[0] === 'tinct-' + firstBuild && first.kept[0] === 6,
        "the first visit keeps the build's files in a cache named by the build", JSON.stringify(first));

  await takeDown(server);
  check(await isDown(address), 'the server is down');
  await page.reload({ waitUntil: 'load' });
  d = await waitFor(page, (s) => s.frame > 0 && s.scene === 'MainMenu' && s.page.points['consent-toggle']);
  check(d !== null, 'offline, a reload starts the game');
  await tap(page, 'consent-toggle');
  await tap(page, 'accept');
  d = await waitFor(page, (s) => s.page.points.play && !s.page.points.accept, 10);
  if (d) d = await tapUntil(page, 'play', (s) => s.scene === 'GamePlay');
  if (d) d = await waitFor(page, (s) => s.level && s.level.number === 1 && s.level.recipe.length > 0);
  check(d !== null && (await playLevel(page)), 'offline, level 1 is played to its end');
  await picture(page, 'offline.png');
  d = await waitFor(page, (s) => s.downloads.length > 0 && s.downloads[0].outcome !== 'pending', 5);
  const feedFailure = d && d.downloads[0].outcome;
  check(feedFailure && feedFailure.includes('the browser could not fetch it'),
        "the feed's failure offline is logged, and the game goes on", feedFailure);

  // A new build: the page's script changed, the build named anew as the web build names it.
  cpSync(join(root, 'platform', 'web', 'page'), laterPage, { recursive: true });
  appendFileSync(join(laterPage, 'tinct-page.js'), '// a later build\n');
  execFileSync('cmake', [`-DPAGE_DIR=${laterPage}`, `-DWEB_DIR=${site}`, '-P', join(root, 'cmake', 'WebPage.cmake')],
               { stdio: 'ignore' });
  ({ server } = await serve({ root: site, port }));
  await page.reload({ waitUntil: 'load' });
  d = await waitFor(page, (s) => s.frame > 0 && s.scene === 'MainMenu');
  const later = await waitForState(page, (s) => s.caches.length === 1 && s.caches[0] !== 'tinct-' + firstBuild);
  const script = await page.evaluate(async (b) => (await (await fetch('tinct-page.js?v=' + b)).text()), later.build);
  check(d !== null && later.build !== firstBuild && script.includes('// a later build'),
        'online again, the next visit is the new build', `${firstBuild} then ${later.build}`);
  check(later.caches.length === 1 && later.caches[0] === 'tinct-' + later.build && later.kept[0] === 6,
        "the new build's files replace the old cache", JSON.stringify(later));

  await takeDown(server);
  await page.reload({ waitUntil: 'load' });
  d = await waitFor(page, (s) => s.frame > 0 && s.scene === 'MainMenu');
  const offlineAgain = await offlineState(page);
  check(d !== null && offlineAgain.build === later.build && d.prefs.Level === 2,
        'offline again, the new build plays from the cache with the progress kept',
        d && `build ${offlineAgain.build}, Level ${d.prefs.Level}`);
  if (failed()) writeFileSync(join(shots, 'offline-console.txt'), page.log.join('\n'));
} catch (error) {
  check(false, 'the run ends without an error', error.stack);
} finally {
  if (browser) await browser.close();
  server.kill();
  for (const folder of [site, laterPage, profile]) rmSync(folder, { recursive: true, force: true });
}
console.log(failed() ? `offline-test: ${failed()} check(s) failed; screenshots in ${shots}`
                     : `offline-test: every check passed; screenshots in ${shots}`);
process.exit(failed() ? 1 : 0);
