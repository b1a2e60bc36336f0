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
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { audioState, check, closeNetworkAd, failed, launch, open, picture, playLevel, serve, shotsFolder, sleep, tap, tapUntil,
         waitFor } from './page-driver.mjs';

const shots = shotsFolder(process.argv.slice(2));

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
  // The network's interstitial comes a second after the win; Escape (the back key) closes it.
  check(await closeNetworkAd(page), 'the interstitial after the win is closed');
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
  if (failed()) writeFileSync(join(shots, 'console.txt'), page.log.join('\n'));
} catch (error) {
  check(false, 'the run ends without an error', error.message);
} finally {
  if (browser) await browser.close();
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}
console.log(failed() ? `web-test: ${failed()} check(s) failed; screenshots in ${shots}` : `web-test: every check passed; screenshots in ${shots}`);
process.exit(failed() ? 1 : 0);
