#!/usr/bin/env node
// The cross-promotion feed in the page, through the browser's fetch (make web-test runs it):
//
//   with the sample feed served, the own banner shows its first game's picture, and a tap on it
//   opens that game's https store page in a new tab;
//   a hostile feed on another site (with its CORS permission): every bad picture of it refused
//   with its own clear log line (too many bytes, too many pixels, no picture at all, a cut one, a
//   404, an ftp address, no CORS permission, no answer), a JPEG under a .png name told by its
//   bytes and shown, and the game goes on to level 1;
//   a main document over 1 MiB refused, and the game goes on.
//
// Usage: node tests/web/feed-test.mjs [--keep DIR] (DIR: where the screenshots go; default build/web-test)
import { once } from 'node:events';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { check, dump, failed, launch, open, picture, root, serve, shotsFolder, sleep, tapUntil, waitFor,
         tap } from './page-driver.mjs';

const shots = shotsFolder(process.argv.slice(2));
const sample = join(root, 'assets', 'feed');
const storePage = 'https://play.google.com/store/apps/details?id=';

// The mean colour of a box of the page's screenshot, in CSS pixels, or of a picture's whole.
async function meanColour(page, source, box) {
  return page.evaluate(async (src, b) => {
    const img = new Image();
    img.src = src;
    await img.decode();
    const scale = b ? img.width / window.innerWidth : 1;
    const [x, y, w, h] = b ? b.map((v) => Math.round(v * scale)) : [0, 0, img.width, img.height];
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(x, y, w, h).data;
    const sum = [0, 0, 0];
    for (let i = 0; i < px.length; i += 4) for (let k = 0; k < 3; k++) sum[k] += px[i + k];
    return sum.map((s) => s / (px.length / 4));
  }, source, box);
}

async function sampleFeed() {
  const { server, feedAddress: address } = await serve();
  const profile = mkdtempSync(join(tmpdir(), 'tinct-feed-test-'));
  const browser = await launch(profile);
  try {
    const page = await open(browser, address);
    const d = await waitFor(page, (s) => s.cp.bannerPanel && s.cp.BannerShowed && s.page.points.banner, 30);
    const shown = d && d.cp.bannerPackages[d.cp.bannerShownID];
    check(shown === 'com.tinct.games.huehop', 'the sample feed arrives and the own banner shows its first game', shown);
    if (!d) return;
    const all = await waitFor(page, (s) => s.downloads.every((e) => e.outcome !== 'pending'), 20);
    const notOk = all ? all.downloads.filter((e) => e.outcome !== 'ok') : [];
    check(all && notOk.length === 0, 'every download of the sample feed arrives',
          all ? (notOk.length ? JSON.stringify(notOk) : `${all.downloads.length} downloads`) : 'still pending');

    // The panel shows the picture itself: its colours, far from the page's just above it.
    const shot = 'data:image/png;base64,' +
                 Buffer.from(await page.screenshot({ path: join(shots, 'own-banner.png') })).toString('base64');
    const [x, y] = d.page.points.banner;
    const onScreen = await meanColour(page, shot, [x - 150, y - 20, 300, 40]);
    const above = await meanColour(page, shot, [x - 150, y - 100, 300, 40]);
    const pictureColour = await meanColour(page, d.cp.bannerLinks[d.cp.bannerShownID]);
    const away = (a, b) => Math.hypot(...a.map((v, k) => v - b[k]));
    check(away(onScreen, pictureColour) * 2 < away(onScreen, above), 'the banner on the screen is the downloaded picture',
          `mean colour ${onScreen.map(Math.round)}, the picture's ${pictureColour.map(Math.round)}, ` +
          `the page's above it ${above.map(Math.round)}`);

    const opened = browser.waitForTarget((t) => t.url().startsWith(storePage), { timeout: 10000 }).catch(() => null);
    await tap(page, 'banner');
    const tab = await opened;
    check(tab && tab.url() === storePage + shown, "a tap on the banner opens its game's store page in a new tab",
          tab ? tab.url() : 'no tab opened');
    const after = await waitFor(page, (s) => s.analytics.includes('Custom Banner Click ' + shown), 5);
    check(after !== null, 'the tap is reported', 'Custom Banner Click ' + shown);
    if (tab) await (await tab.page())?.close();
  } finally {
    await browser.close();
    server.kill();
    rmSync(profile, { recursive: true, force: true });
  }
}

// A picture whose header says 5000 x 5000 pixels, and nothing much after it.
function hugePicture() {
  const header = readFileSync(join(sample, 'huehop-banner-portrait.png')).subarray(0, 33);
  const bytes = Buffer.from(header);
  bytes.writeUInt32BE(5000, 16);
  bytes.writeUInt32BE(5000, 20);
  return bytes;
}

// The hostile site's documents and pictures: each picture breaks one rule, but two.
function hostileFiles(at) {
  const good = readFileSync(join(sample, 'glowknot-interstitial-portrait.png'));
  const pictures = [
    { name: 'heavy.png', body: Buffer.concat([good.subarray(0, 8), Buffer.alloc(9 << 20)]),
      refused: 'more than 8388608 bytes' },
    { name: 'wide.png', body: hugePicture(), refused: 'more than 4096 a side' },
    { name: 'words.png', body: Buffer.from('<html>no picture here</html>'), refused: 'not a PNG or JPEG picture' },
    { name: 'cut.png', body: good.subarray(0, good.length >> 1), refused: 'a PNG picture cut short' },
    { name: 'missing.png', status: 404, refused: 'the server answered 404' },
    { address: 'ftp://127.0.0.1/ftp.png', refused: 'not an http:// or https:// address' },
    { name: 'private.png', body: good, noCors: true, refused: 'the browser could not fetch it' },
    { name: 'silent.png', silent: true, refused: 'no answer within 10 s' },
    { name: 'good.png', body: good, refused: null },
  ];
  let interstitial = '<key>IntCrossPromoFirst</key><string>true</string><key>Repeat</key><string>false</string>' +
                     `<key>NumberOfGames</key><integer>${pictures.length}</integer>`;
  pictures.forEach((p, n) => {
    p.address = p.address || `${at}/${p.name}`;
    interstitial += `<key>Game${n}</key><string>com.hostile.game${n}</string><key>Category${n}</key>` +
                    `<string>puzzle</string><key>BgColor${n}</key><string>#203040</string>` +
                    `<key>PortIntImage${n}</key><string>${p.address}</string>`;
  });
  const plist = (entries) => `<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict>${entries}</dict></plist>\n`;
  const banner = '<key>NumberOfGames</key><integer>1</integer><key>BannerRefreshTime</key><integer>30</integer>' +
                 '<key>Game0</key><string>com.hostile.banner</string><key>Category0</key><string>puzzle</string>' +
                 `<key>PortBannerImage0</key><string>${at}/banner.png</string>`;
  return {
    pictures,
    main: plist(`<key>BannerLinks</key><string>${at}/banner.plist</string>` +
                `<key>InterstitialLinks</key><string>${at}/interstitial.plist</string>`),
    routes: {
      '/banner.plist': { body: Buffer.from(plist(banner)), type: 'text/xml' },
      '/interstitial.plist': { body: Buffer.from(plist(interstitial)), type: 'text/xml' },
      // A JPEG, whatever its name and type say.
      '/banner.png': { body: readFileSync(join(root, 'fuzz', 'corpus', 'decode', 'baseline.jpg')), type: 'image/png' },
      ...Object.fromEntries(pictures.filter((p) => p.name).map((p) => ['/' + p.name, { ...p, type: 'image/png' }])),
    },
  };
}

// Another site on loopback, which gives the page CORS permission for all but one of its files.
async function hostileSite() {
  let files = null;
  const held = [];
  const site = createServer((request, response) => {
    const route = files.routes[new URL(request.url, 'http://x').pathname];
    if (route && route.silent) return held.push(response);
    const headers = route && route.noCors ? {} : { 'Access-Control-Allow-Origin': '*' };
    if (!route || route.status) {
      response.writeHead(route ? route.status : 404, headers);
      return response.end();
    }
    response.writeHead(200, { ...headers, 'Content-Type': route.type, 'Content-Length': route.body.length });
    response.end(route.body);
  });
  site.listen(0, '127.0.0.1');
  await once(site, 'listening');
  files = hostileFiles(`http://127.0.0.1:${site.address().port}`);
  return { site, files, close: () => { for (const r of held) r.destroy(); site.close(); } };
}

async function hostileFeed() {
  const hostile = await hostileSite();
  // The page's own site serves the main documents: one that leads to the hostile site, one too large.
  const feed = mkdtempSync(join(tmpdir(), 'tinct-hostile-feed-'));
  writeFileSync(join(feed, 'main.plist'), hostile.files.main);
  const filler = '<key>Filler</key><string>' + 'x'.repeat(1 << 20) + '</string>';
  writeFileSync(join(feed, 'huge.plist'), `<plist><dict>${filler}</dict></plist>`);
  const { server, feedAddress: address } = await serve({ feed });
  const profile = mkdtempSync(join(tmpdir(), 'tinct-feed-test-'));
  const browser = await launch(profile);
  try {
    const page = await open(browser, address);
    const pictures = hostile.files.pictures;
    const last = pictures[pictures.length - 1].address;
    const d = await waitFor(page, (s) => s.downloads.some((e) => e.url === last && e.outcome !== 'pending'), 40);
    check(d !== null, 'the hostile feed is read to its last picture, one download after another');
    if (!d) return;
    for (const p of pictures) {
      const entry = d.downloads.find((e) => e.url === p.address);
      const outcome = entry ? entry.outcome : 'never asked';
      const name = p.name || p.address;
      if (p.refused === null) {
        check(outcome === 'ok', `${name} arrives`, outcome);
        continue;
      }
      const said = page.log.find((line) => line.includes('interstitial picture') && line.includes(p.address) &&
                                           line.includes('left out'));
      check(outcome !== 'ok' && outcome.includes(p.refused) && said !== undefined,
            `${name} is refused with a clear log line`, said || outcome);
    }
    check(d.cp.interstitialPackages.length === 1 && d.cp.pictures === 1 &&
          d.cp.interstitialPackages[0] === `com.hostile.game${pictures.length - 1}`,
          'only the good picture makes an own interstitial', JSON.stringify(d.cp.interstitialPackages));
    const banner = await waitFor(page, (s) => s.cp.bannerPanel && s.cp.BannerShowed, 10);
    check(banner !== null, 'a JPEG under a .png name is told by its bytes and shown in the banner',
          d.downloads.find((e) => e.url.endsWith('/banner.png'))?.outcome);
    await picture(page, 'hostile-feed.png');

    await tap(page, 'consent-toggle');
    await tap(page, 'accept');
    let s = await waitFor(page, (x) => x.page.points.play && !x.page.points.accept, 10);
    if (s) s = await tapUntil(page, 'play', (x) => x.scene === 'GamePlay');
    if (s) s = await waitFor(page, (x) => x.level && x.level.number === 1 && x.level.recipe.length > 0);
    check(s !== null, 'the game goes on: level 1 starts after the hostile feed');

    // A main document over its 1 MiB: refused, and the game plays on without a feed.
    await page.goto(address.replace('feed/main.plist', 'feed/huge.plist'), { waitUntil: 'load' });
    s = await waitFor(page, (x) => x.frame > 0 && x.downloads.length > 0 && x.downloads[0].outcome !== 'pending');
    const outcome = s && s.downloads[0].outcome;
    const said = page.log.find((line) => line.startsWith('FetchAdsData: main feed document:'));
    check(outcome && outcome.includes('more than 1048576 bytes') && said && said.includes('more than 1048576 bytes'),
          'a main document over 1 MiB is refused with a clear log line', said || outcome);
    check(s && s.downloads.length === 1, 'and nothing after it is fetched', s && `${s.downloads.length} downloads`);
    const before = s ? s.frame : 0;
    await sleep(1000);
    s = await dump(page);
    check(s && s.frame > before + 10 && s.scene === 'MainMenu', 'the game goes on',
          s && `frame ${before} then ${s.frame}, ${s.scene}`);
    if (failed()) writeFileSync(join(shots, 'feed-console.txt'), page.log.join('\n'));
  } finally {
    await browser.close();
    server.kill();
    hostile.close();
    rmSync(profile, { recursive: true, force: true });
    rmSync(feed, { recursive: true, force: true });
  }
}

try {
  await sampleFeed();
  await hostileFeed();
} catch (error) {
  check(false, 'the run ends without an error', error.stack);
}
console.log(failed() ? `feed-test: ${failed()} check(s) failed; screenshots in ${shots}`
                     : `feed-test: every check passed; screenshots in ${shots}`);
process.exit(failed() ? 1 : 0);
