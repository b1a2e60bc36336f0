#!/usr/bin/env node
// The progress in the page survives what a player's browser meets: killed with SIGKILL a second
// after a level was won, closed, and the game opened in a second tab of the same site. Each
// check reads the site's IndexedDB itself, besides what the game shows.
//
//   a browser killed a second after a win and started again on the same profile keeps that win
//   closing the browser keeps every key of both stores, and the game goes on from them
//   a second tab is told that Tinct is already open, plays, and writes nothing
//
// Usage: node tests/web/progress-test.mjs [--keep DIR]
import { isDeepStrictEqual } from 'node:util';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { check, closeNetworkAd, failed, killBrowser, launch, open, passConsent, playLevel, serve, shotsFolder, sleep,
         storedProgress, tapUntil, waitFor } from './page-driver.mjs';

const shots = shotsFolder(process.argv.slice(2));

// From the menu into the stored level, with its recipe made.
async function playFromMenu(page, level) {
  const d = await tapUntil(page, 'play', (s) => s.scene === 'GamePlay');
  return d && waitFor(page, (s) => s.level && s.level.number === level && s.level.recipe.length > 0);
}

const { server, address } = await serve();
const profile = mkdtempSync(join(tmpdir(), 'tinct-progress-test-'));
let browser, page;
try {
  browser = await launch(profile);
  page = await open(browser, address);
  check((await passConsent(page)) !== null, 'the consent screen is passed');
  check((await playFromMenu(page, 1)) !== null, 'play starts level 1');
  check(await playLevel(page), 'level 1 is won');
  let d = await waitFor(page, (s) => s.prefs.Level === 2, 10);
  check(d !== null, 'the win raised the stored level', d && `Level ${d.prefs.Level}`);

  // Killed a second after the win: the set was made as the panel showed.
  await sleep(1000);
  await killBrowser(browser);
  browser = await launch(profile);
  page = await open(browser, address);
  d = await waitFor(page, (s) => s.frame > 0 && s.scene === 'MainMenu');
  let stored = await storedProgress(page);
  check(d && d.prefs.Level === 2 && stored.progress.Level === 2,
        'a browser killed with SIGKILL a second after a win keeps it',
        d && `the game reads Level ${d.prefs.Level}, IndexedDB holds ${stored.progress.Level}`);

  // Level 2 won and Continue paid: then the browser is closed as a player closes it.
  await waitFor(page, (s) => s.page.points.play, 10);
  check((await playFromMenu(page, 2)) !== null, 'the game goes on at level 2');
  check(await playLevel(page), 'level 2 is won');
  check(await closeNetworkAd(page), 'the network\'s interstitial after the win is closed');
  d = await waitFor(page, (s) => s.page.points.continue, 10);
  d = await tapUntil(page, 'continue', (s) => s.level && s.level.number === 3 && s.prefs.Diamonds === 50, 15);
  check(d !== null, 'Continue pays 50 and starts level 3', d && `Diamonds ${d && d.prefs.Diamonds}`);
  stored = await storedProgress(page);
  check(d && isDeepStrictEqual(stored.progress, d.prefs), 'every set of the game is in IndexedDB as it was made',
        `${Object.keys(stored.progress).length} keys`);
  const beforeClose = stored;
  await browser.close();
  browser = await launch(profile);
  // A page of the site that is not the game reads what the browser kept, before the game runs again.
  const reader = await browser.newPage();
  await reader.goto(address + 'progress-probe');
  const afterClose = await storedProgress(reader);
  check(isDeepStrictEqual(afterClose, beforeClose), 'closing the browser keeps every key of both stores',
        `progress ${JSON.stringify(afterClose.progress)}`);
  await reader.close();
  page = await open(browser, address);
  d = await waitFor(page, (s) => s.frame > 0 && s.scene === 'MainMenu');
  check(d && d.prefs.Level === 3 && d.prefs.Diamonds === 50, 'the game opened again shows them',
        d && `Level ${d.prefs.Level}, Diamonds ${d.prefs.Diamonds}`);

  // A second tab of the game on the same site while the first runs.
  await waitFor(page, (s) => s.page.points.play, 10);
  const second = await open(browser, address);
  d = await waitFor(second, (s) => s.frame > 0 && s.scene === 'MainMenu');
  const notice = await second.evaluate(() => {
    const n = document.getElementById('notice');
    return n.hidden ? '' : n.textContent;
  });
  check(/Tinct is already open/.test(notice), 'the second tab is told that Tinct is already open', notice);
  check(d && d.page.writable === false, 'the second tab does not write', d && `writable ${d.page.writable}`);
  const firstTab = await waitFor(page, () => true);
  check(firstTab && firstTab.page.writable === true, 'the first tab still does');
  const beforeSecond = await storedProgress(second);
  check((await playFromMenu(second, 3)) !== null, 'the second tab plays level 3');
  check(await playLevel(second), 'the second tab wins it');
  d = await waitFor(second, (s) => s.prefs.Level === 4, 10);
  const afterSecond = await storedProgress(second);
  check(d && isDeepStrictEqual(afterSecond, beforeSecond), 'its win is not written to IndexedDB',
        `the second tab reads Level ${d && d.prefs.Level}, IndexedDB holds ${afterSecond.progress.Level}`);
  await second.screenshot({ path: join(shots, 'second-tab.png') });
} catch (error) {
  check(false, 'the run ends without an error', error.message);
} finally {
  if (failed() && page) writeFileSync(join(shots, 'progress-console.txt'), page.log.join('\n'));
  if (browser) await browser.close().catch(() => {});
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}
console.log(failed() ? `progress-test: ${failed()} check(s) failed` : 'progress-test: every check passed');
process.exit(failed() ? 1 : 0);
