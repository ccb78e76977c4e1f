// The web build in a real browser: Debian's chromium, headless, driven through the DevTools protocol.
//   node tests/web/browser_test.mjs SITE DESKTOP_HOME_PNG DESKTOP_HOME_MIA_PNG SHOTS_DIR
// Serves SITE on 127.0.0.1, then: the page starts and draws the home screen, which matches the
// desktop's headless screenshot; Play opens the picker and a category the play screen (the app's
// trace on the console says so); the data saved on the first start is there after a reload; with
// the network off a reload still starts the app (the service worker); a child added behind the gate
// and named by typing is there after a reload made the moment the form that added it closed (the
// home screen then matches DESKTOP_HOME_MIA_PNG, the desktop's after tests/web/add_child.script); a
// report card saved is downloaded as its PDF; on a phone-sized screen the same road by touch events. Each step prints its result; any failure ends
// with exit code 1.
import puppeteer from 'puppeteer-core';
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync, mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const [site, desktopHome, desktopHomeMia, shots] = process.argv.slice(2);
mkdirSync(shots, { recursive: true });
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
let failures = 0;
const check = (ok, what) => {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures++;
};

const server = spawn(process.execPath, ['scripts/web/serve.mjs', site, '0', '300'], { stdio: ['pipe', 'pipe', 'inherit'] });
const url = await new Promise((r) => server.stdout.once('data', (d) => r(String(d).trim())));
const profile = mkdtempSync(join(tmpdir(), 'wordbloom-chromium-'));
const args = ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--use-gl=swiftshader', '--enable-unsafe-swiftshader',
  `--user-data-dir=${profile}`];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: 'new', args });

// A page whose console trace lines are kept; waitFor resolves once a line with the text comes.
async function open(viewport) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.lines = [];
  page.waiters = [];
  page.on('console', (m) => {
    const text = m.text();
    page.lines.push(text);
    page.waiters = page.waiters.filter((w) => !(text.includes(w.text) && (w.resolve(), true)));
  });
  page.on('pageerror', (e) => page.lines.push('pageerror ' + e.message));
  page.waitFor = (text, ms = 30000) => new Promise((resolve, reject) => {
    if (page.lines.some((l) => l.includes(text))) return resolve();
    page.waiters.push({ text, resolve });
    setTimeout(() => reject(new Error(`no '${text}' on the console in ${ms} ms`)), ms);
  });
  page.since = () => { page.lines = []; };
  return page;
}

// The share of pixels that differ by more than a few levels between a PNG and the page's screenshot,
// over the whole picture or the rectangle [x, y, width, height].
async function difference(page, a, b, rect = null) {
  return page.evaluate(async (a, b, rect) => {
    const load = (src) => new Promise((r) => { const i = new Image(); i.onload = () => r(i); i.src = src; });
    const [x, y] = await Promise.all([load(a), load(b)]);
    if (x.width !== y.width || x.height !== y.height) return 1;
    const pixels = (img) => {
      const c = new OffscreenCanvas(img.width, img.height);
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, img.width, img.height).data;
    };
    const p = pixels(x), q = pixels(y);
    const [left, top, width, height] = rect || [0, 0, x.width, x.height];
    let differ = 0;
    for (let row = top; row < top + height; row++) {
      for (let i = (row * x.width + left) * 4, end = i + width * 4; i < end; i += 4)
        if (Math.abs(p[i] - q[i]) > 24 || Math.abs(p[i + 1] - q[i + 1]) > 24 || Math.abs(p[i + 2] - q[i + 2]) > 24) differ++;
    }
    return differ / (width * height);
  }, a, b, rect);
}
const dataUrl = (png) => 'data:image/png;base64,' + Buffer.from(png).toString('base64');

async function tap(page, x, y) {
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.mouse.up();
}

// The home screen is drawn once the intro has played: waits until the screenshot matches.
async function homeDrawn(page, want, ms = 30000) {
  const until = Date.now() + ms;
  let share = 1;
  while (Date.now() < until) {
    share = await difference(page, want, dataUrl(await page.screenshot()));
    if (share < 0.03) break;
    await sleep(250);
  }
  return share;
}

try {
  const page = await open({ width: 1136, height: 640 });
  await page.goto(url + '?seed=11');
  await page.waitFor('screen.open\tMainScreen');
  const share = await homeDrawn(page, dataUrl(readFileSync(desktopHome)));
  writeFileSync(join(shots, 'home.png'), await page.screenshot());
  check(share < 0.03, `the home screen matches the desktop's headless screenshot (${(share * 100).toFixed(2)} % of pixels differ)`);
  check(page.lines.some((l) => l.includes('doc.save\tChild 1.xml')), 'the first start saves the default child');

  await tap(page, 568, 356);
  await page.waitFor('screen.open\tSelectCategories');
  check(true, 'Play opens the category picker');
  await sleep(1500);
  writeFileSync(join(shots, 'picker.png'), await page.screenshot());
  // The browser's back button is the app's back key: the picker closes and the page stays.
  await page.evaluate(() => history.back());
  await page.waitFor('screen.close\tSelectCategories');
  check(page.url().startsWith(url), "the browser's back closes the picker and keeps the page");
  await sleep(1000);
  page.since();
  await tap(page, 568, 356);
  await page.waitFor('screen.open\tSelectCategories');
  await sleep(1500);
  await tap(page, 200, 270);
  await page.waitFor('screen.open\tGamePlay');
  check(true, 'a category opens the play screen');
  await sleep(4500);
  writeFileSync(join(shots, 'card.png'), await page.screenshot());

  // What the first start saved is read back from IndexedDB after a reload: nothing is saved anew.
  page.since();
  await page.reload();
  await page.waitFor('screen.open\tMainScreen');
  check(!page.lines.some((l) => l.includes('doc.save\tChild 1.xml')), 'after a reload the saved child is read back, not made again');

  // With the network off, the service worker starts the page. It is active once it has kept every
  // file, which on a slow machine may be after the page started.
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  await page.setOfflineMode(true);
  page.since();
  await page.reload();
  await page.waitFor('screen.open\tMainScreen');
  check(true, 'with the network off a reload starts the app from the service worker');
  await page.setOfflineMode(false);

  // A child added behind the gate (the seed's first challenge is "Two, One, Three") and named by
  // typing. The page is reloaded the moment the form closes, which is what tells a parent it is
  // done (its saves, the child, the list twice and the preferences after that frame, are over): the
  // child is there, current, as on the desktop at its next start.
  page.since();
  await page.goto(url + '?seed=11');
  await page.waitFor('screen.open\tMainScreen');
  await homeDrawn(page, dataUrl(readFileSync(desktopHome)));
  // Each tap, the screen it opens and the picture then kept of it.
  const steps = [[1036, 100, 'Parents_Gate', 'parents-gate'], [803, 275], [709, 275],
    [897, 275, 'Settings_Screen', 'settings'], [723, 508, 'ParentsPanel', 'parents-panel'],
    [695, 194, 'AddEditUser', 'child-list'], [418, 538, 'AddUserDetails'], [568, 300]];
  for (const [x, y, opens, shot] of steps) {
    await tap(page, x, y);
    if (opens) {
      await page.waitFor('screen.open\t' + opens);
      await sleep(1000);
    }
    if (shot) writeFileSync(join(shots, shot + '.png'), await page.screenshot());
  }
  check(page.lines.some((l) => l.includes('screen.open\tSettings_Screen')),
    'with ?seed=11 in the address the gate asks what the seed gives, and its answer passes it');
  // The field takes text from the frame after the tap that focused it.
  await sleep(500);
  await page.keyboard.type('Mia');
  writeFileSync(join(shots, 'child-name.png'), await page.screenshot());
  const saves = () => page.lines.filter((l) => l.startsWith('trace\tdoc.save'));
  const before = saves().length;
  await tap(page, 568, 468);
  await page.waitFor('screen.close\tAddUserDetails');
  check(saves().slice(before).map((l) => l.split('\t')[2]).join(' ') === 'Mia.xml UserData.xml UserData.xml',
    'the typed child is saved, then the list of children');
  page.since();
  await page.reload();
  await page.waitFor('screen.open\tMainScreen');
  const mia = dataUrl(readFileSync(desktopHomeMia));
  const shareMia = await homeDrawn(page, mia);
  const label = [95, 215, 205, 45];
  const labelMia = await difference(page, mia, dataUrl(await page.screenshot()), label);
  const labelDefault = await difference(page, dataUrl(readFileSync(desktopHome)), dataUrl(await page.screenshot()), label);
  writeFileSync(join(shots, 'home-after-reload.png'), await page.screenshot());
  check(shareMia < 0.03 && labelMia < 0.01 && labelDefault > 0.05,
    `after a reload "Mia" is the current child (home ${(shareMia * 100).toFixed(2)} % off the desktop's, ` +
    `its label ${(labelMia * 100).toFixed(2)} % off "Mia" and ${(labelDefault * 100).toFixed(2)} % off "Child 1")`);
  check(!page.lines.some((l) => l.includes('doc.save')), 'nothing is saved anew at that start');

  // The report card saved from the extended settings page is the browser's download of its PDF. The
  // page is scrolled by the mouse wheel (a notch is 100 pixels), which lands where the desktop's does.
  const downloads = mkdtempSync(join(tmpdir(), 'wordbloom-downloads-'));
  const session = await page.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads, eventsEnabled: true });
  const downloaded = new Promise((resolve) => session.on('Browser.downloadProgress', (e) => {
    if (e.state === 'completed') resolve();
  }));
  for (const [x, y, opens] of [[1036, 100, 'Parents_Gate'], [803, 275], [709, 275], [897, 275, 'Settings_Screen'],
    [723, 508, 'ParentsPanel']]) {
    await tap(page, x, y);
    if (opens) {
      await page.waitFor('screen.open\t' + opens);
      await sleep(1000);
    }
  }
  await page.mouse.move(695, 343);
  for (let notch = 0; notch < 15; notch++) await page.mouse.wheel({ deltaY: 100 });
  await sleep(1000);
  await tap(page, 814, 250);
  await page.waitFor('screen.open\tReportCard');
  await sleep(1200);
  await tap(page, 1018, 430);
  await Promise.race([downloaded, sleep(10000)]);
  writeFileSync(join(shots, 'report-card-saved.png'), await page.screenshot());
  const pdf = join(downloads, 'Seen and heard - Mia.pdf');
  const head = existsSync(pdf) ? readFileSync(pdf).subarray(0, 5).toString() : '';
  check(head === '%PDF-', `the saved report card is downloaded as its PDF (${readdirSync(downloads).join(', ') || 'nothing'})`);
  rmSync(downloads, { recursive: true, force: true });
  await page.close();

  // A phone on its side, by touch: the tap is a touch start and end, and nothing else.
  const phone = await open({ width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await phone.goto(url);
  await phone.waitFor('screen.open\tMainScreen');
  await sleep(6000);
  writeFileSync(join(shots, 'home-phone.png'), await phone.screenshot());
  const cdp = await phone.target().createCDPSession();
  const touch = async (x, y) => {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  };
  phone.since();
  await touch(422, 210);
  await phone.waitFor('screen.open\tSelectCategories');
  check(phone.lines.filter((l) => l.includes('screen.open')).length === 1, 'a touch on Play opens the picker, once');
  await sleep(1500);
  writeFileSync(join(shots, 'picker-phone.png'), await phone.screenshot());
} catch (error) {
  check(false, error.message);
} finally {
  await browser.close();
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}
process.exit(failures ? 1 : 0);
