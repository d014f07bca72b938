// Opens the browser build in headless Chromium through the DevTools protocol (over a pipe, so
// nothing but node and Debian's chromium is needed) and checks what a player would see, in
// real time:
//   1. the page loads and the planet shows: the loading cover is gone and a screenshot is
//      neither black nor the loading screen;
//   2. a finger dragged on the canvas walks the character (the picture changes far more than
//      it does while nobody touches it), and the end of that first touch starts the sound;
//   3. nothing logged an error on the way (a GL call WebGL refuses shows here);
//   4. switching to another tab saves the game into IndexedDB, and a reload restores it.
// It also reports the page's frame times. Exit status 0 when every check passed.
// With --bench N it checks nothing: the autoplay bot plays planet 1 for N seconds and the
// page's frame times are reported (scripts/bench-web.sh).
//
// Usage: node web/page-check.js [--dir build-web] [--shots DIR] [--chromium PATH]
//                               [--seconds N] [--json FILE] [--bench N]
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve } = require('./serve.js');
const { decodePng } = require('./png.js');

const options = { dir: 'build-web', shots: '', chromium: 'chromium', seconds: '120', json: '', bench: '' };
for (let i = 2; i < process.argv.length; i += 2) {
  const key = process.argv[i].replace(/^--/, '');
  if (!(key in options) || i + 1 >= process.argv.length) {
    console.error('usage: node web/page-check.js [--dir D] [--shots D] [--chromium P] [--seconds N] [--json F] [--bench N]');
    process.exit(2);
  }
  options[key] = process.argv[i + 1];
}
const deadlineMs = Date.now() + 1000 * parseFloat(options.seconds) * 4;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const log = (text) => console.log(`page-check: ${text}`);

// ------------------------------------------------------------------ DevTools over a pipe

class Browser {
  constructor(executable, profile) {
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.buffer = '';
    this.proc = spawn(executable, [
      '--headless=new', '--no-sandbox', '--remote-debugging-pipe', `--user-data-dir=${profile}`,
      '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
      '--no-first-run', '--no-default-browser-check', '--disable-extensions',
      '--disable-background-networking', '--disable-component-update', '--mute-audio',
      '--window-size=540,960', 'about:blank',
    ], { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    this.proc.stderr.on('data', () => {});
    this.exited = new Promise((resolve) => this.proc.on('exit', resolve));
    this.proc.stdio[4].on('data', (chunk) => this.receive(chunk));
  }

  receive(chunk) {
    this.buffer += chunk.toString('utf8');
    let end;
    while ((end = this.buffer.indexOf('\0')) >= 0) {
      const message = JSON.parse(this.buffer.slice(0, end));
      this.buffer = this.buffer.slice(end + 1);
      if (message.id && this.pending.has(message.id)) {
        const { resolve, reject, method } = this.pending.get(message.id);
        this.pending.delete(message.id);
        if (message.error) reject(new Error(`${method}: ${message.error.message}`));
        else resolve(message.result);
      } else if (message.method) {
        for (const listener of this.listeners) listener(message);
      }
    }
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.proc.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  on(listener) { this.listeners.push(listener); }

  async close() {
    try { await Promise.race([this.send('Browser.close'), sleep(3000)]); } catch (e) { /* gone */ }
    await Promise.race([this.exited, sleep(5000)]);
    this.proc.kill('SIGKILL');
    await this.exited;
  }
}

class Page {
  constructor(browser, targetId, sessionId) {
    this.browser = browser;
    this.targetId = targetId;
    this.sessionId = sessionId;
    this.console = [];
    browser.on((m) => {
      if (m.sessionId !== sessionId) return;
      if (m.method === 'Runtime.consoleAPICalled')
        this.console.push(m.params.args.map((a) => (a.value !== undefined ? a.value : a.description)).join(' '));
      if (m.method === 'Runtime.exceptionThrown')
        this.console.push(`exception: ${m.params.exceptionDetails.exception?.description || m.params.exceptionDetails.text}`);
    });
  }

  static async open(browser, url) {
    const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await browser.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(browser, targetId, sessionId);
    await page.send('Runtime.enable');
    await page.send('Page.enable');
    await page.send('Emulation.setDeviceMetricsOverride',
      { width: 540, height: 960, deviceScaleFactor: 1, mobile: true });
    await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    if (url) await page.send('Page.navigate', { url });
    return page;
  }

  send(method, params = {}) { return this.browser.send(method, params, this.sessionId); }

  async eval(expression) {
    const r = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception?.description || r.exceptionDetails.text}`);
    return r.result.value;
  }

  async waitFor(what, expression, ms) {
    const until = Math.min(Date.now() + ms, deadlineMs);
    while (Date.now() < until) {
      try { if (await this.eval(expression)) return true; } catch (e) { /* page still loading */ }
      await sleep(250);
    }
    throw new Error(`timed out waiting for ${what}`);
  }

  async waitUntil(what, condition, ms) {
    const until = Math.min(Date.now() + ms, deadlineMs);
    while (Date.now() < until) {
      if (condition()) return true;
      await sleep(250);
    }
    throw new Error(`timed out waiting for ${what}`);
  }

  async screenshot(name) {
    await this.send('Page.bringToFront');
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    const bytes = Buffer.from(data, 'base64');
    if (options.shots) fs.writeFileSync(path.join(options.shots, `${name}.png`), bytes);
    return decodePng(bytes);
  }

  async touch(type, x, y) {
    await this.send('Input.dispatchTouchEvent', {
      type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1, radiusX: 8, radiusY: 8, force: 1 }],
    });
  }
}

// ------------------------------------------------------------------ what a picture shows

// Share of pixels that are not near-black, share near the loading screen's colour, and how
// many distinct colours (in 4-bit steps) the picture has.
function describe(image) {
  let bright = 0, cover = 0;
  const colours = new Set();
  const n = image.width * image.height;
  for (let i = 0; i < n; ++i) {
    const r = image.pixels[4 * i], g = image.pixels[4 * i + 1], b = image.pixels[4 * i + 2];
    if (r + g + b > 60) bright++;
    if (Math.abs(r - 0x1b) + Math.abs(g - 0x22) + Math.abs(b - 0x33) < 24) cover++;
    colours.add((r >> 4) << 8 | (g >> 4) << 4 | (b >> 4));
  }
  return { bright: bright / n, cover: cover / n, colours: colours.size };
}

// Mean absolute difference per channel between two pictures of the same size, 0..255.
function difference(a, b) {
  let sum = 0;
  for (let i = 0; i < a.pixels.length; i += 4)
    for (let c = 0; c < 3; ++c) sum += Math.abs(a.pixels[i + c] - b.pixels[i + c]);
  return sum / (3 * a.width * a.height);
}

function median(values) {
  const s = [...values].sort((x, y) => x - y);
  return s.length ? s[Math.floor(s.length / 2)] : NaN;
}

// Chromium's helpers may still be writing to the profile for a moment after it quits; a
// profile left in the temporary folder is no reason to fail.
function removeProfile(profile) {
  try {
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
  } catch (err) {
    log(`left ${profile} behind: ${err.message}`);
  }
}

// ------------------------------------------------------------------ the checks

// The bot plays for `seconds`; the last frames' times are what the page spent.
async function bench(browser, url, seconds) {
  const page = await Page.open(browser, url + '&bot');
  await page.waitFor('the first frame', "typeof Module === 'object' && !document.getElementById('loading')",
    1000 * parseFloat(options.seconds));
  await sleep(1000 * seconds);
  const frames = await page.eval('Module.siphonFrames.recent()');
  const count = await page.eval('Module.siphonFrames.count');
  return {
    ok: true, frames: count, seconds,
    frameMs: { median: median(frames.interval), work: median(frames.work), count: frames.interval.length },
  };
}

async function main() {
  if (options.shots) fs.mkdirSync(options.shots, { recursive: true });
  const server = await serve(options.dir, 0, '127.0.0.1');
  const url = `http://127.0.0.1:${server.address().port}/siphon.html?seed=7`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'siphon-chromium-'));
  const browser = new Browser(options.chromium, profile);
  const results = { checks: [] };
  const check = (name, ok, detail) => {
    results.checks.push({ name, ok, detail });
    log(`${ok ? 'ok  ' : 'FAIL'} ${name}: ${detail}`);
    if (!ok) throw new Error(`${name} failed`);
  };
  let page;
  if (options.bench) {
    let out;
    try {
      out = await bench(browser, url, parseFloat(options.bench));
      log(`bench: ${out.frames} frames in ${out.seconds} s; median ${out.frameMs.median.toFixed(2)} ms apart, ` +
        `${out.frameMs.work.toFixed(2)} ms of work (last ${out.frameMs.count} frames)`);
    } catch (err) {
      out = { ok: false, error: err.message };
      log(`FAIL ${err.message}`);
    }
    await browser.close();
    server.close();
    removeProfile(profile);
    if (options.json) fs.writeFileSync(options.json, JSON.stringify(out, null, 2));
    process.exit(out.ok ? 0 : 1);
  }
  try {
    const startMs = Date.now();
    page = await Page.open(browser, url);
    await page.waitFor('the first frame', "typeof Module === 'object' && !document.getElementById('loading')",
      1000 * parseFloat(options.seconds));
    results.loadSeconds = (Date.now() - startMs) / 1000;
    // The start scene hands over to planet 1 after 0.7 s; give the planet a second of frames
    // to settle, however slowly this machine draws them.
    const patience = 1000 * parseFloat(options.seconds);
    await page.waitUntil('planet 1', () => page.console.some((line) => line.includes('Planet 1 (')), patience);
    const planetFrame = await page.eval('Module.siphonFrames.count');
    await page.waitFor('a second of the planet', `Module.siphonFrames.count > ${planetFrame + 60}`, patience);
    const idleA = await page.screenshot('planet');
    const look = describe(idleA);
    check('planet shows', look.bright > 0.5 && look.cover < 0.5 && look.colours > 40,
      `${(100 * look.bright).toFixed(0)}% lit, ${(100 * look.cover).toFixed(0)}% loading colour, ${look.colours} colours`);
    await sleep(1000);
    const idleB = await page.screenshot('planet-idle');
    const idleChange = difference(idleA, idleB);

    // A thumb on the lower half: the floating joystick appears under it and the drag steers.
    // Lifting it is the page's first user activation, which lets the sound start.
    const audioState = "Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'";
    const audioBefore = await page.eval(audioState);
    const x = 270, y = 720;
    await page.touch('touchStart', x, y);
    for (let step = 1; step <= 10; ++step) {
      await page.touch('touchMove', x + 6 * step, y - 9 * step);
      await sleep(50);
    }
    await sleep(2500);
    const walking = await page.screenshot('planet-walking');
    await page.touch('touchEnd', 0, 0);
    const walkChange = difference(idleB, walking);
    await sleep(500);
    const audioAfter = await page.eval(audioState);
    check('first touch starts the sound', audioAfter === 'running',
      `audio ${audioBefore} before the first touch, ${audioAfter} after`);
    check('touch walks', walkChange > Math.max(2.0, 3 * idleChange),
      `picture changed by ${walkChange.toFixed(2)} while walking, ${idleChange.toFixed(2)} while idle`);

    // What the game said so far: a GL call WebGL refuses, a renderer warning or a thrown
    // exception shows here even when the picture looks right.
    const faults = page.console.filter((line) => /^\[error\]|^exception:|Renderer: /.test(line));
    check('no errors logged', faults.length === 0,
      faults.length ? faults.slice(0, 5).join(' | ') : `${page.console.length} lines, none an error`);

    const frames = await page.eval('Module.siphonFrames.recent()');
    results.frameMs = { median: median(frames.interval), work: median(frames.work), count: frames.interval.length };
    log(`frames: ${results.frameMs.median.toFixed(2)} ms apart, ${results.frameMs.work.toFixed(2)} ms of work (median of ${frames.interval.length})`);

    // Another tab takes the front: the game is hidden, saves, and the data goes to IndexedDB.
    const syncedBefore = await page.eval('Module.siphonSynced');
    const other = await Page.open(browser, '');
    await browser.send('Target.activateTarget', { targetId: other.targetId });
    await page.waitFor('the hidden page to save', `document.hidden && Module.siphonSynced > ${syncedBefore} && !Module.siphonSyncing`, patience);
    const saved = await page.eval("FS.readdir('/data').filter(n => n.endsWith('.dat') || n === 'prefs.db')");
    check('hidden page saves', saved.some((n) => n.endsWith('.dat')) && saved.includes('prefs.db'),
      `data folder holds ${saved.join(', ')}`);
    await browser.send('Target.closeTarget', { targetId: other.targetId });

    // A reload starts from IndexedDB: the planet file is read back.
    page.console.length = 0;
    await page.send('Page.bringToFront');
    await page.send('Page.reload', { ignoreCache: true });
    let restored = true;
    await page.waitUntil('the restored planet', () => page.console.some((line) => line.includes('Load complete')),
      patience).catch(() => { restored = false; });
    check('reload restores the save', restored,
      restored ? 'the planet file was read back after the reload' : `console: ${page.console.join(' | ')}`);
    results.ok = true;
  } catch (err) {
    results.ok = false;
    results.error = err.message;
    log(`FAIL ${err.message}`);
    if (page) log(`last console lines: ${page.console.slice(-15).join(' | ')}`);
  } finally {
    await browser.close();
    server.close();
    removeProfile(profile);
  }
  if (page) results.console = page.console;
  if (options.json) fs.writeFileSync(options.json, JSON.stringify(results, null, 2));
  process.exit(results.ok ? 0 : 1);
}

main().catch((err) => {
  console.error(err);
  process.exit(1);
});
