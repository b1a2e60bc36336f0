#!/usr/bin/env node
// How long a set takes to be safe from a crash in the page: the game running in Debian's
// Chromium makes one set through its own write path (Module.tinctPage.storeWrite: one IndexedDB
// transaction, strict durability), and the same value goes to local storage for comparison; the
// browser is killed with SIGKILL (every process of it) 0 to 5000 ms after the set
// returned, started again on the same profile, and asked what it kept. Prints, for each delay,
// how many of the runs kept the value in IndexedDB and in local storage.
//
// Usage: node tests/web/durability-window.mjs [--runs N] (default 5 a delay)
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { killBrowser, launch, open, serve, sleep, storedProgress, waitFor } from './page-driver.mjs';

const args = process.argv.slice(2);
const runs = args.includes('--runs') ? Number(args[args.indexOf('--runs') + 1]) : 5;
// Fine steps where IndexedDB's window closes (tens of ms), long ones for local storage's.
const delays = [0, 10, 20, 50, 200, 1000, 5000];

async function trial(address, delay, value) {
  const profile = mkdtempSync(join(tmpdir(), 'tinct-durability-'));
  try {
    let browser = await launch(profile);
    const page = await open(browser, address);
    // The game runs and holds the site's lock: its sets go to the database.
    if (!(await waitFor(page, (s) => s.frame > 5 && s.page.writable))) throw new Error('the game did not start');
    await page.evaluate((v) => {
      Module.tinctPage.storeWrite('progress', { Probe: v });
      localStorage.setItem('Probe', String(v));
    }, value);
    if (delay) await sleep(delay);
    await killBrowser(browser);
    browser = await launch(profile);
    // A page of the site that is not the game, so nothing runs that could write.
    const reader = await browser.newPage();
    await reader.goto(address + 'durability-probe');
    const kept = await storedProgress(reader);
    const local = await reader.evaluate(() => localStorage.getItem('Probe'));
    await browser.close();
    return { indexedDb: kept.progress && kept.progress.Probe === value, localStorage: local === String(value) };
  } finally {
    rmSync(profile, { recursive: true, force: true });
  }
}

const { server, address } = await serve();
try {
  console.log(`durability: a set, then SIGKILL after the delay; ${runs} runs a delay`);
  console.log('| delay after the set | kept in IndexedDB (strict) | kept in local storage |');
  console.log('|---|---|---|');
  for (const delay of delays) {
    let idb = 0, local = 0;
    for (let r = 0; r < runs; r++) {
      const kept = await trial(address, delay, 1000 * delay + r + 1);
      idb += kept.indexedDb ? 1 : 0;
      local += kept.localStorage ? 1 : 0;
    }
    console.log(`| ${delay} ms | ${idb} of ${runs} | ${local} of ${runs} |`);
  }
} finally {
  server.kill();
}
