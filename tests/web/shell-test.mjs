#!/usr/bin/env node
// The shell of the game in the page, as a player meets it: the sound switch, the rate button,
// the rewarded video and the back key, in Debian's Chromium at a phone's size, by touch.
//
//   the sound button starts the music and silences it, and a level started with the sound off is
//     silent (the page's audio output itself is listened to)
//   the menu's rate button opens the store's https page for the game in a new tab
//   the back key (Escape) closes the network's interstitial that follows a win
//   a rewarded video on the level-complete panel pays 150 at its end, not before
//   Escape in the menu quits: "Thanks for playing", no more frames, and Play again starts anew
//   the browser's back gesture in the menu quits the same way
//
// No request leaves loopback: the browser resolves no other host (the store page fails to load,
// which is all a test may let it do).
//
// Usage: node tests/web/shell-test.mjs [--keep DIR]
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { check, closeNetworkAd, dump, failed, launch, open, passConsent, playLevel, serve, shotsFolder, sleep, tap, tapUntil,
         waitFor } from './page-driver.mjs';

const shots = shotsFolder(process.argv.slice(2));
// An absent key reads 0, as the game reads it.
const diamonds = (s) => s.prefs.Diamonds || 0;
const storePage = 'https://play.google.com/store/apps/details?id=';

// Every audio node the page connects to its output goes through an analyser first, so the test
// hears what the player would: tinctLoudness() is the largest sample of the output just now.
function listenToOutput() {
  const analysers = new Map();
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target, ...rest) {
    if (!(target instanceof AudioDestinationNode)) return connect.call(this, target, ...rest);
    let analyser = analysers.get(target);
    if (!analyser) {
      analyser = this.context.createAnalyser();
      analyser.fftSize = 2048;
      connect.call(analyser, target);
      analysers.set(target, analyser);
    }
    return connect.call(this, analyser, ...rest);
  };
  window.tinctLoudness = function () {
    let most = 0;
    const samples = new Float32Array(2048);
    for (const analyser of analysers.values()) {
      analyser.getFloatTimeDomainData(samples);
      for (const v of samples) most = Math.max(most, Math.abs(v));
    }
    return most;
  };
}

// The loudest the output got over about a second.
async function loudness(page) {
  let most = 0;
  for (let i = 0; i < 10; i++) {
    most = Math.max(most, await page.evaluate(() => window.tinctLoudness()));
    await sleep(100);
  }
  return most;
}

// The loudness of the output once it has gone quiet, or of its last second after five: the
// sound already mixed and queued still plays out after a stop, the longer on a busy machine.
async function quietened(page) {
  let last = Infinity;
  for (let k = 0; k < 5 && last >= 0.001; k++) last = await loudness(page);
  return last;
}

async function quitPage(page) {
  return page.evaluate(() => ({
    shown: !document.getElementById('quit').hidden,
    text: document.getElementById('quit').innerText,
    canvasHidden: document.getElementById('canvas').hidden,
  }));
}

// Quitting: the quit page shows, and the game's frames stop.
async function checkQuit(page, how) {
  const d = await waitFor(page, (s) => s.page.quit, 5);
  const shown = await quitPage(page);
  check(d && shown.shown && shown.canvasHidden && /Thanks for playing/.test(shown.text),
        `${how} in the menu quits to "Thanks for playing"`, JSON.stringify(shown.text));
  await sleep(500);
  const later = await dump(page);
  check(d && later.frame === d.frame, 'no frame runs after the quit', d && `frame ${d.frame}, then ${later.frame}`);
  await page.screenshot({ path: join(shots, 'quit.png') });
}

const { server, address } = await serve();
const profile = mkdtempSync(join(tmpdir(), 'tinct-shell-test-'));
let browser, page;
try {
  browser = await launch(profile);
  page = await open(browser, address, { beforeLoad: (p) => p.evaluateOnNewDocument(listenToOutput) });

  // Sound (the menu plays no music until asked, as on desktop): the sound button starts the music
  // and stops it, and a level played with the sound off is silent.
  check((await passConsent(page)) !== null, 'the consent screen is passed');
  await sleep(2200); // the menu's buttons fade in before they can be pressed
  let d = await tapUntil(page, 'sound', (s) => s.flags.isSound === false);
  check(d !== null, 'the sound button switches the sound off');
  d = await tapUntil(page, 'sound', (s) => s.flags.isSound === true && s.audio.playing);
  const heard = await loudness(page);
  check(d && heard > 0.01, 'switched on again, the music is heard', `loudest sample ${heard.toFixed(3)}`);
  d = await tapUntil(page, 'sound', (s) => s.flags.isSound === false);
  const muted = await quietened(page);
  check(d && !d.audio.playing && muted < 0.001, 'switched off, it is silent',
        `isSound ${d && d.flags.isSound}, loudest sample ${muted.toFixed(4)}`);

  // The rate button: the store's https page in a new tab, the game staying where it is. The new
  // tab takes the front, so the tap's own answer waits until the game's tab is brought back.
  const opened = new Promise((resolve) => browser.once('targetcreated', resolve));
  const tapped = tap(page, 'rate').catch(() => {});
  const target = await Promise.race([opened, sleep(5000).then(() => null)]);
  await page.bringToFront();
  await Promise.race([tapped, sleep(5000)]);
  d = await waitFor(page, (s) => s.prefs.IsRated === 1, 5);
  const url = target ? target.url() : '';
  check(url === storePage + 'com.tinct.game', 'the rate button opens the game\'s store page in a new tab',
        url || 'no tab');
  check(d && d.analytics.includes('Rate Us Clicked') && d.scene === 'MainMenu' && !d.page.quit,
        'the game stays in its tab and notes the rate', d && `IsRated ${d.prefs.IsRated}`);
  if (target && target.type() === 'page') await (await target.page()).close();

  // Level 1 with the sound off: no music.
  d = await tapUntil(page, 'play', (s) => s.scene === 'GamePlay');
  d = d && (await waitFor(page, (s) => s.level && s.level.recipe.length > 0));
  const inLevel = await quietened(page);
  check(d && !d.audio.playing && inLevel < 0.001, 'a level started with the sound off is silent',
        `loudest sample ${inLevel.toFixed(4)}`);

  // A rewarded video on the level-complete panel: it plays to its end and pays then.
  check(d && (await playLevel(page)), 'level 1 is won');
  check(await closeNetworkAd(page), 'the back key closes the network\'s interstitial over the panel');
  d = await waitFor(page, (s) => s.page.points['watch-video'] && s.ads.rewarded.loaded, 10);
  const balance = d ? diamonds(d) : NaN;
  const started = Date.now();
  d = await tapUntil(page, 'watch-video', (s) => s.ads.rewarded.showing, 3);
  check(d !== null, 'watch-video starts the rewarded video');
  await page.screenshot({ path: join(shots, 'rewarded-video.png') });
  await sleep(25000);
  d = await dump(page);
  check(d && d.ads.rewarded.showing && diamonds(d) === balance, 'nothing is paid while the video plays',
        `after ${((Date.now() - started) / 1000).toFixed(0)} s: Diamonds ${d && diamonds(d)}`);
  d = await waitFor(page, (s) => !s.ads.rewarded.showing, 15);
  const ended = (Date.now() - started) / 1000;
  d = d && (await waitFor(page, (s) => diamonds(s) === balance + 150, 10));
  check(d && d.analytics.includes('150 Rewarded Video Completed'), 'the video pays 150 at its end',
        `ended after ${ended.toFixed(0)} s; Diamonds ${balance} -> ${d && diamonds(d)}`);
  d = await waitFor(page, (s) => s.level && s.level.number === 2, 15);
  await sleep(2000);
  check(d && diamonds(await dump(page)) === balance + 150, 'it pays once and level 2 starts');

  // The back key: Escape in the menu quits; Play again starts the game anew; the back gesture too.
  await page.reload({ waitUntil: 'load' });
  d = await waitFor(page, (s) => s.scene === 'MainMenu' && s.frame > 30);
  await page.keyboard.press('Escape');
  await checkQuit(page, 'Escape');
  await page.click('#again');
  d = await waitFor(page, (s) => s.scene === 'MainMenu' && s.frame > 30 && !s.page.quit);
  check(d !== null, 'Play again starts the game again', d && `Level ${d.prefs.Level}`);
  await page.goBack({ timeout: 3000 }).catch(() => null);
  await checkQuit(page, 'the back gesture');
} catch (error) {
  check(false, 'the run ends without an error', error.message);
} finally {
  if (failed() && page) writeFileSync(join(shots, 'shell-console.txt'), page.log.join('\n'));
  if (browser) await browser.close().catch(() => {});
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}
console.log(failed() ? `shell-test: ${failed()} check(s) failed` : 'shell-test: every check passed');
process.exit(failed() ? 1 : 0);
