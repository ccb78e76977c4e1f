// The web build's figures in headless chromium on this machine; prints "name value" lines.
//   node scripts/web/bench.mjs SITE DESKTOP_HOME_PNG
// first-visit bytes (compressed, as transferred), of them the program's; bytes arrived when the home
// screen was first drawn; navigation → first trace line, → home screen drawn (after the intro);
// CPU while playing a category (the whole browser's process tree from /proc, and the page's main
// thread), scaled to a minute; peak JS heap and WebAssembly memory.
import puppeteer from 'puppeteer-core';
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const [site, desktopHome] = process.argv.slice(2);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const server = spawn(process.execPath, ['scripts/web/serve.mjs', site, '0', '300'], { stdio: ['pipe', 'pipe', 'inherit'] });
const url = await new Promise((r) => server.stdout.once('data', (d) => r(String(d).trim())));
const profile = mkdtempSync(join(tmpdir(), 'wordbloom-chromium-'));
const args = ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--use-gl=swiftshader', '--enable-unsafe-swiftshader',
  '--enable-precise-memory-info', `--user-data-dir=${profile}`];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: 'new', args });
const ticks = 100; // USER_HZ on Linux

// User + system seconds of the browser and every process below it.
function treeCpu(root) {
  const parent = new Map(), cpu = new Map();
  for (const pid of readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parent.set(Number(pid), Number(fields[1]));
      cpu.set(Number(pid), (Number(fields[11]) + Number(fields[12])) / ticks);
    } catch { /* gone */ }
  }
  let total = 0;
  for (const [pid, seconds] of cpu) {
    for (let p = pid; p > 1; p = parent.get(p) ?? 0) if (p === root) { total += seconds; break; }
  }
  return total;
}

try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1136, height: 640 });
  const cdp = await page.target().createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Performance.enable');
  let bytes = 0, wasmBytes = 0;
  const urls = new Map();
  cdp.on('Network.responseReceived', (e) => urls.set(e.requestId, e.response.url));
  cdp.on('Network.loadingFinished', (e) => {
    bytes += e.encodedDataLength;
    if ((urls.get(e.requestId) || '').endsWith('.wasm')) wasmBytes += e.encodedDataLength;
  });
  let firstTrace = 0;
  const t0 = Date.now();
  page.on('console', (m) => { if (!firstTrace && m.text().startsWith('trace')) firstTrace = Date.now() - t0; });
  await page.goto(url);
  const want = 'data:image/png;base64,' + readFileSync(desktopHome).toString('base64');
  let homeAt = 0, bytesAtHome = 0;
  while (Date.now() - t0 < 30000) {
    const shot = 'data:image/png;base64,' + Buffer.from(await page.screenshot()).toString('base64');
    const share = await page.evaluate(async (a, b) => {
      const load = (src) => new Promise((r) => { const i = new Image(); i.onload = () => r(i); i.src = src; });
      const [x, y] = await Promise.all([load(a), load(b)]);
      const px = (img) => { const c = new OffscreenCanvas(img.width, img.height); const g = c.getContext('2d'); g.drawImage(img, 0, 0); return g.getImageData(0, 0, img.width, img.height).data; };
      const p = px(x), q = px(y);
      let d = 0;
      for (let i = 0; i < p.length; i += 4) if (Math.abs(p[i] - q[i]) > 24 || Math.abs(p[i + 1] - q[i + 1]) > 24 || Math.abs(p[i + 2] - q[i + 2]) > 24) d++;
      return d / (p.length / 4);
    }, want, shot);
    if (share < 0.03) { homeAt = Date.now() - t0; bytesAtHome = bytes; break; }
    await sleep(100);
  }
  await sleep(1000);
  console.log(`first_visit_bytes ${bytes}`);
  console.log(`wasm_bytes ${wasmBytes}`);
  console.log(`bytes_at_home ${bytesAtHome}`);
  console.log(`first_trace_ms ${firstTrace}`);
  console.log(`home_drawn_ms ${homeAt}`);
  // Playing: the first category, measured from 2 s after the tap.
  for (const [x, y, wait] of [[568, 356, 1500], [200, 270, 2000]]) {
    await page.mouse.move(x, y); await page.mouse.down(); await page.mouse.up(); await sleep(wait);
  }
  const window = 20;
  const metric = async (name) => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === name).value;
  const c0 = treeCpu(browser.process().pid), m0 = await metric('TaskDuration');
  let peakHeap = 0, peakWasm = 0;
  for (let i = 0; i < window; i++) {
    await sleep(1000);
    const [heap, wasm] = await page.evaluate(() => [performance.memory.usedJSHeapSize, Module.HEAP8 ? Module.HEAP8.length : 0]);
    peakHeap = Math.max(peakHeap, heap); peakWasm = Math.max(peakWasm, wasm);
  }
  const c1 = treeCpu(browser.process().pid), m1 = await metric('TaskDuration');
  console.log(`play_cpu_per_min ${((c1 - c0) * 60 / window).toFixed(2)}`);
  console.log(`play_main_thread_per_min ${((m1 - m0) * 60 / window).toFixed(2)}`);
  console.log(`peak_js_heap ${peakHeap}`);
  console.log(`peak_wasm_memory ${peakWasm}`);
} finally {
  await browser.close();
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}
