// The browser app in a real browser: Debian's chromium driven by playwright-core (through its
// executablePath; no browser is downloaded), the site of build/web/site served on 127.0.0.1.
// Each test runs in a desktop context and in a phone context (390x844, pixel ratio 2, touch,
// mobile), on one browser start; the two contexts, and the bad input below, run at once:
//
//   1. the page loads with no console error and draws the start screen (its pixels checked,
//      a screenshot in build/screens/web-<context>-start.png);
//   2. a tap on PLAY starts a run, and a real drag (CDP touch events on the phone, the mouse
//      on the desktop) moves the ball the way the finger went;
//   3. ?autoplay=1&seed=7 plays to a game over, and report() then equals the native
//      simulator's report for the same seed, frames and bot;
//   4. the best score and the gems survive a reload;
//   5. once loaded, the page starts the game again offline, from its service worker;
//   6. a European player (?eu=1) gets the consent screen first and gets through it.
//
// Then what must never give a blank page (a profile the game did not write, a page opened
// from file://, no WebGL2, storage refused), and the budgets: the site's size (asserted), the
// first drawn and first interactive frame (median of 5 fresh loads, taken alone after the
// rest) and the frames per second during autoplay (printed; taken while the other context
// plays too).
//
// usage: node --test tests/web/browser.test.mjs
// Environment: BALLHOP_SITE (default build/web/site), BALLHOP_NATIVE_SIM (default
// build/release/bin/ballhop-sim), BALLHOP_CHROMIUM (default /usr/lib/chromium/chromium),
// BALLHOP_WEBTOOLS (where apps/web/install-tools.sh put playwright-core).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';
import zlib from 'node:zlib';

import { serveSite } from '../../apps/web/serve.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.resolve(process.env.BALLHOP_SITE || path.join(root, 'build/web/site'));
const nativeSim = process.env.BALLHOP_NATIVE_SIM || path.join(root, 'build/release/bin/ballhop-sim');
const chromiumPath = process.env.BALLHOP_CHROMIUM ||
  ['/usr/lib/chromium/chromium', '/usr/bin/chromium'].find((p) => fs.existsSync(p));
const webtools = process.env.BALLHOP_WEBTOOLS || path.join(root, 'build/webtools');
const screens = path.join(root, 'build/screens');
const { chromium } = createRequire(path.join(webtools, 'package.json'))('playwright-core');

// A condition on a loaded machine may take long; none of these waits is a time limit meant
// to be reached, only a stop for a page that hangs.
const kPatience = 600_000;
const kSiteBudget = 600 * 1024;
const kTimeService = 'https://time.ballhop.app/';

// ---- PNG pixels (a screenshot: 8-bit RGB or RGBA, not interlaced) ---------------------------

function decodePng(buffer) {
  let at = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('latin1', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      assert.equal(body[8], 8, 'PNG: 8 bits per channel');
      channels = { 2: 3, 6: 4 }[body[9]];
      assert.ok(channels, 'PNG: RGB or RGBA');
      assert.equal(body[12], 0, 'PNG: not interlaced');
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(width * height * 4);
  const line = Buffer.alloc(stride), prior = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    raw.copy(line, 0, y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0, b = prior[i];
      const c = i >= channels ? prior[i - channels] : 0;
      let v = line[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = v & 255;
    }
    line.copy(prior);
    for (let x = 0; x < width; ++x) {
      const o = (y * width + x) * 4;
      pixels[o] = line[x * channels];
      pixels[o + 1] = line[x * channels + 1];
      pixels[o + 2] = line[x * channels + 2];
      pixels[o + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
  }
  return { width, height, pixels };
}

// What a drawn start screen has: many colours (not a blank or one-colour page), the sky's
// blue above, and the game's warm colours (the ball, the PLAY button) somewhere.
function describePicture({ width, height, pixels }) {
  const colours = new Set();
  let blue = 0, warm = 0;
  for (let i = 0; i < width * height; ++i) {
    const r = pixels[i * 4], g = pixels[i * 4 + 1], b = pixels[i * 4 + 2];
    colours.add((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
    if (b > 150 && b > r + 40) ++blue;
    if (r > 180 && r > b + 60) ++warm;
  }
  const n = width * height;
  return { colours: colours.size, blue: blue / n, warm: warm / n };
}

// ---- driving the page -----------------------------------------------------------------------

// Every pixel of the page is drawn in software here, the page around the canvas too, so the
// windows are no larger than their checks need.
const contexts = {
  // A desktop window whose height makes the canvas the simulator's 720x1280 screen, a little
  // wider than the canvas so the page lays it out as a desktop's (the sky on both sides).
  desktop: { viewport: { width: 760, height: 1280 }, deviceScaleFactor: 1 },
  // The page draws at a pixel ratio of at most 2: a phone of ratio 2 gets the same 780x1688
  // drawing buffer as one of 3, and its page is composited at less than half the pixels.
  phone: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true },
};

class Player {
  constructor(kind, browser, base) {
    this.kind = kind;
    this.browser = browser;
    this.base = base;
  }

  // A fresh context (empty storage, no service worker) with one page.
  async open(extra = {}) {
    await this.close();
    this.context = await this.browser.newContext({ ...contexts[this.kind], ...extra });
    this.page = await this.context.newPage();
    this.errors = [];
    this.lines = [];
    this.page.on('console', (m) => {
      this.lines.push(m.text());
      // The sign-in calendar's time service is out of reach here (no network): the browser
      // logs the failed request itself, and the game logs its warning and plays on.
      const from = m.location() && m.location().url;
      if (m.type() === 'error' && !(from && from.startsWith(kTimeService)))
        this.errors.push(m.text() + (from ? ` (${from})` : ''));
    });
    this.page.on('pageerror', (e) => this.errors.push(String(e)));
    return this.page;
  }

  async close() {
    if (this.context) await this.context.close();
    this.context = null;
  }

  url(query = '') {
    return this.base + '/' + (query ? '?' + query : '');
  }

  // Loads the page and waits until the game has run `ticks` ticks.
  async load(query = '', ticks = 1) {
    await this.page.goto(this.url(query));
    await this.ticks(ticks);
  }

  async ticks(n) {
    await this.page.waitForFunction((n) => window.Ballhop && Ballhop.stats().ticks >= n, n,
      { timeout: kPatience, polling: 50 });
  }

  report() {
    return this.page.evaluate(() => Ballhop.report());
  }

  // Waits for a report that passes `test` (checked between frames), after running `first`.
  async until(test, what, first) {
    if (first) await first();
    const source = test.toString();
    await this.page.waitForFunction((source) => {
      const r = window.Ballhop && Ballhop.report();
      return r && (0, eval)('(' + source + ')')(r);
    }, source, { timeout: kPatience, polling: 'raf' }).catch((e) => {
      throw new Error('waiting for ' + what + ': ' + e.message);
    });
    return this.report();
  }

  async locate(scenePath) {
    const box = await this.page.waitForFunction((p) => Ballhop.locate(p), scenePath,
      { timeout: kPatience, polling: 'raf' });
    return box.jsonValue();
  }

  async frame() {
    await this.page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
  }

  // A finger (the phone: CDP touch events) or the mouse (the desktop): down at `from`, moved
  // in steps to `to` one frame apart, lifted there.
  async drag(from, to, steps = 8) {
    const points = [];
    for (let i = 0; i <= steps; ++i)
      points.push({ x: from.x + (to.x - from.x) * i / steps, y: from.y + (to.y - from.y) * i / steps });
    await this.gesture(points);
  }

  // One finger down at points[0], moved through the others a frame apart, then lifted; `held`
  // (if any) runs with the finger still down after each point whose index it names.
  async gesture(points, held = {}) {
    if (this.kind === 'phone') {
      const cdp = await this.context.newCDPSession(this.page);
      const touch = (type, p) => cdp.send('Input.dispatchTouchEvent',
        { type, touchPoints: p ? [{ x: p.x, y: p.y, id: 1 }] : [] });
      await touch('touchStart', points[0]);
      await this.frame();
      for (const [i, p] of points.entries()) {
        if (i > 0) {
          await touch('touchMove', p);
          await this.frame();
        }
        if (held[i]) await held[i]();
      }
      await touch('touchEnd');
      await cdp.detach();
    } else {
      await this.page.mouse.move(points[0].x, points[0].y);
      await this.page.mouse.down();
      await this.frame();
      for (const [i, p] of points.entries()) {
        if (i > 0) {
          await this.page.mouse.move(p.x, p.y);
          await this.frame();
        }
        if (held[i]) await held[i]();
      }
      await this.page.mouse.up();
    }
    await this.frame();
  }

  async tap(at) {
    await this.drag(at, at, 1);
  }

  async tapControl(scenePath) {
    const box = await this.locate(scenePath);
    await this.tap(box.centre);
  }

  async screenshot(name) {
    fs.mkdirSync(screens, { recursive: true });
    const file = path.join(screens, `web-${this.kind}-${name}.png`);
    const png = await this.page.screenshot({ path: file });
    return { file, picture: decodePng(png) };
  }
}

function launch() {
  const args = [];
  // Chromium's sandbox cannot start as root; as any other user it stays on.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: chromiumPath, args });
}

function simulate(args) {
  assert.ok(fs.existsSync(nativeSim), 'the native simulator is built: ' + nativeSim);
  const out = execFileSync(nativeSim, [...args, '--store', ':memory:', '--report'],
    { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
  return JSON.parse(out);
}

// The bot steers with touches in screen pixels. The desktop context's canvas is the
// simulator's 720x1280 screen, so its run is the simulator's to the last bit. The phone's
// screen has another size and shape, so the bot's touches land a rounding apart: every field
// must still be equal, the positions and the speed to within a millionth.
function sameReport(web, native, exact) {
  if (exact) return assert.deepEqual(web, native);
  const near = ['playerX', 'playerZ', 'speed'];
  const strip = (r) => Object.fromEntries(Object.entries(r).filter(([k]) => !near.includes(k)));
  assert.deepEqual(strip(web), strip(native));
  for (const k of near)
    assert.ok(Math.abs(web[k] - native[k]) <= 1e-6 * Math.max(1, Math.abs(native[k])),
      `${k}: ${web[k]} in the page, ${native[k]} in the simulator`);
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// ---- the tests ------------------------------------------------------------------------------

let server, base, browser;
before(async () => {
  assert.ok(fs.existsSync(path.join(site, 'index.html')), 'the site is built: ' + site);
  server = await serveSite(site);
  base = `http://127.0.0.1:${server.address().port}`;
  browser = await launch();
});
after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

const kStart = 'UI/Canvas/StartPanel/StartButton';

// The desktop context, the phone context and the bad input share nothing but the browser
// (each context has storage and a service worker of its own), so they run at once: while one
// page waits on its frames or its load, another draws.
describe('the browser app', { concurrency: true }, () => {
  for (const kind of Object.keys(contexts)) {
    // Its tests run in order, one after another (they share the page).
    describe(`in a ${kind} context`, { concurrency: 1 }, () => {
      let player;
      before(() => {
        player = new Player(kind, browser, base);
      });
      after(async () => player && player.close());

      // 1 and 2 share one load, as 3, 4 and 5 share another: a page load in software WebGL is
      // the slow part of these tests.
      test('the page loads without a console error and draws the start screen', async () => {
        await player.open();
        const r = await player.until((r) => r.gameState === 'Start' && r.panel === 'StartPanel',
          'the start screen', () => player.load('', 30));
        await player.locate(kStart);
        await player.frame();
        const { file, picture } = await player.screenshot('start');
        const seen = describePicture(picture);
        assert.ok(seen.colours > 200, `${file}: a drawn screen has many colours (${seen.colours})`);
        assert.ok(seen.blue > 0.2, `${file}: the sky is there (${(seen.blue * 100).toFixed(1)}% blue)`);
        assert.ok(seen.warm > 0.005, `${file}: the ball and buttons are there (${(seen.warm * 100).toFixed(1)}% warm)`);
        assert.equal(r.lanchGameNum, 1);
        assert.deepEqual(player.errors, []);
      });

      test('a tap on PLAY starts a run and a drag steers the ball', async () => {
        try {
          assert.ok(player.context, 'the start screen is up (the test before)');
          await player.tapControl(kStart);
          // The tap is the first gesture: the game's sound starts.
          const audio = await player.page.evaluate(() => Ballhop.audio());
          assert.ok(audio.length > 0 && audio.every((s) => s === 'running'), 'sound runs: ' + audio);
          let r = await player.until((r) => r.gameState !== 'Start', 'the run to start');
          // A first run opens with the tutorial ("tap to start"): a tap on it starts the run.
          if (r.gameState === 'Guid') {
            await player.tapControl('UI/Canvas/GuidPanel');
            r = await player.until((r) => r.gameState === 'Play', 'play');
          }
          assert.equal(r.gameState, 'Play');
          const canvas = await player.page.evaluate(() => {
            const b = document.getElementById('canvas').getBoundingClientRect();
            return { x: b.left, y: b.top, width: b.width, height: b.height };
          });
          const centre = { x: canvas.x + canvas.width / 2, y: canvas.y + canvas.height * 0.7 };
          // One drag, the finger held throughout: a little right, then back past the start to the
          // left. The ball follows the finger each way (read while the finger is down, before the
          // ball can run off a step).
          const step = canvas.width * 0.06;
          const at = (dx) => ({ x: centre.x + dx, y: centre.y });
          const points = [at(0), at(step / 2), at(step), at(step / 2), at(0), at(-step / 2), at(-step)];
          const seen = {};
          const read = (name) => async () => { seen[name] = await player.report(); };
          await player.gesture(points, { 0: read('start'), 2: read('right'), 6: read('left') });
          assert.equal(seen.start.gameState, 'Play');
          assert.ok(seen.right.playerX > seen.start.playerX + 0.02,
            `right: playerX ${seen.start.playerX} -> ${seen.right.playerX}`);
          assert.ok(seen.left.playerX < seen.right.playerX - 0.02,
            `then left: playerX ${seen.right.playerX} -> ${seen.left.playerX}`);

          // The window loses the focus: the game pauses (no tick runs), and goes on when it is back.
          const ticks = () => player.page.evaluate(() => Ballhop.stats().ticks);
          await player.page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
          await player.frame();
          const paused = await ticks();
          for (let i = 0; i < 5; ++i) await player.frame();
          assert.equal(await ticks(), paused, 'no tick while the page has no focus');
          await player.page.evaluate(() => window.dispatchEvent(new FocusEvent('focus')));
          await player.page.waitForFunction((n) => Ballhop.stats().ticks > n, paused, { timeout: kPatience });
          assert.deepEqual(player.errors, []);
        } finally {
          await player.close();
        }
      });

      test('autoplay to a game over reports what the native simulator reports', async () => {
        await player.open();
        const bot = ['--seed', '7', '--autoplay', '--mode', 'normall', '--autoplay-miss', '5'];
        await player.load('autoplay=1&seed=7&mode=normall&miss=5', 1);
        const clock = () => player.page.evaluate(() => ({ t: performance.now(), f: Ballhop.stats().frames }));
        const from = await clock();
        const r = await player.until((r) => r.deaths >= 1, 'a game over');
        const to = await clock();
        // The frame rate while the bot plays (printed, not asserted: software WebGL here).
        const size = await player.page.evaluate(() => [canvas.width, canvas.height]);
        console.log(`budget ${kind} autoplay: ${((to.f - from.f) / ((to.t - from.t) / 1000)).toFixed(1)} ` +
          `frames per second at ${size[0]}x${size[1]} (headless Chromium, software WebGL)`);
        const native = simulate([...bot, '--frames', String(r.frames)]);
        sameReport(r, native, kind === 'desktop');
        assert.ok(r.bestScore > 0, 'the run scored');
        player.firstRun = r;
        assert.deepEqual(player.errors, []);
      });

      test('the best score and the gems survive a reload', async () => {
        const r = player.firstRun;
        assert.ok(r, 'a run was played (the test before)');
        await player.page.goto(player.url());
        await player.ticks(1);
        const again = await player.report();
        assert.equal(again.bestScore, r.bestScore);
        assert.equal(again.coin, r.coin);
        assert.equal(again.lanchGameNum, r.lanchGameNum + 1);
        assert.deepEqual(player.errors, []);
      });

      test('after one load the page starts offline from its service worker', async () => {
        try {
          assert.ok(player.firstRun, 'the page was loaded (the tests before)');
          // The worker installed at the first load and took the page over.
          await player.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
            { timeout: kPatience });
          await player.context.setOffline(true);
          await player.page.reload();
          const r = await player.until((r) => r.gameState === 'Start', 'the start screen offline');
          assert.equal(r.lanchGameNum, player.firstRun.lanchGameNum + 2);
          assert.deepEqual(player.errors, []);
        } finally {
          await player.close();
        }
      });

      test('a European player gets the consent screen first and through it', async () => {
        await player.open();
        try {
          await player.load('eu=1', 1);
          let r = await player.until((r) => r.gameState === 'GDPR', 'the consent screen');
          await player.screenshot('consent');
          // An age of 16 or more on the slider, then accept.
          const slide = await player.locate('UI/Canvas/GDPRPanel/Bg1/Slider/Handle Slide Area');
          const y = slide.centre.y;
          await player.drag({ x: slide.x + slide.width * 0.05, y }, { x: slide.x + slide.width, y }, 4);
          await player.tapControl('UI/Canvas/GDPRPanel/Bg1/Button/AcceptButton');
          r = await player.until((r) => r.gameState === 'Start', 'the start screen after consent');
          assert.ok(r.playerAge >= 16, 'the age was given: ' + r.playerAge);
          assert.deepEqual(player.errors, []);
        } finally {
          await player.close();
        }
      });
    });
  }

  describe('bad input in a desktop context', { concurrency: 1 }, () => {
    let player;
    before(() => {
      player = new Player('desktop', browser, base);
    });
    after(async () => player && player.close());

    test('bad input: a profile the game did not write, file://, no WebGL2, storage refused', async () => {
      const cases = [
        {
          what: 'a profile in localStorage that the game did not write',
          init: () => {
            localStorage.setItem('ballhop.BestScoreKey', 'not a number');
            localStorage.setItem('ballhop.CoinKey', 'i:12abc');
            localStorage.setItem('ballhop.LanchGameNumKey', 's:' + 'x'.repeat(100000));
            localStorage.setItem('ballhop.ModelMainIDKey', 'i:99999999999999999999');
            localStorage.setItem('ballhop.AllModelInfoKey', 's:{{{\u0000\ud800');
            localStorage.setItem('ballhop.AllStepModelInfoKey', 'i:7');
          },
          plays: true,
        },
        {
          what: 'storage refused (private mode)',
          init: () => {
            Object.defineProperty(window, 'localStorage', {
              get() { throw new DOMException('The operation is insecure.', 'SecurityError'); },
            });
          },
          plays: true,
          notice: /save/,
        },
        {
          what: 'a browser without WebGL2',
          init: () => {
            const real = HTMLCanvasElement.prototype.getContext;
            HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
              return kind === 'webgl2' ? null : real.call(this, kind, ...rest);
            };
          },
          message: /WebGL2/,
        },
        { what: 'a page opened from file://', file: true, message: /web server/ },
      ];
      for (const c of cases) {
        await player.open();
        try {
          if (c.init) await player.page.addInitScript(c.init);
          if (c.file) {
            await player.page.goto(pathToFileURL(path.join(site, 'index.html')).href);
          } else if (c.plays) {
            await player.load('', 30);
            const r = await player.until((r) => r.gameState === 'Start', c.what + ': the start screen');
            assert.equal(r.bestScore, 0, c.what);
            assert.equal(r.coin, 0, c.what);
            assert.equal(r.lanchGameNum, 1, c.what);
            assert.deepEqual(player.errors, [], c.what);
          } else {
            await player.page.goto(player.url());
          }
          if (c.message) {
            const text = await player.page.waitForFunction(() => {
              const m = document.getElementById('message');
              return m.style.display === 'block' && m.textContent;
            }, null, { timeout: kPatience });
            assert.match(await text.jsonValue(), c.message, c.what);
            await player.screenshot(c.file ? 'file-url' : 'no-webgl2');
          }
          if (c.notice) {
            const text = await player.page.textContent('#notice');
            assert.match(text, c.notice, c.what);
          }
        } finally {
          await player.close();
        }
      }
    });
  });
});

// The load figures are taken alone, with no other page drawing beside them.
describe('the load figures in a desktop context', () => {
  let player;
  before(() => {
    player = new Player('desktop', browser, base);
  });
  after(async () => player && player.close());

  test('budget: first drawn and first interactive frame, median of 5 fresh loads (printed)', async () => {
    const loaded = [], started = [], drawn = [], interactive = [];
    for (let i = 0; i < 5; ++i) {
      await player.open();
      try {
        await player.load('', 1);
        const s = await player.page.evaluate(() => Ballhop.stats());
        loaded.push(s.wasmLoadedMs);
        started.push(s.startedMs);
        drawn.push(s.firstFrameMs);
        interactive.push(s.interactiveMs);
      } finally {
        await player.close();
      }
    }
    console.log(`budget desktop load: first drawn frame ${median(drawn).toFixed(0)} ms, ` +
      `first interactive frame ${median(interactive).toFixed(0)} ms (median of 5; the .wasm ` +
      `was in at ${median(loaded).toFixed(0)} ms, compiled and started at ${median(started).toFixed(0)} ms)`);
  });

});

test('budget: the whole site, gzip, is at most 600 KB', () => {
  let total = 0;
  const parts = [];
  for (const name of fs.readdirSync(site).sort()) {
    const bytes = fs.readFileSync(path.join(site, name));
    const packed = zlib.gzipSync(bytes, { level: 9 }).length;
    total += packed;
    parts.push(`${name} ${(bytes.length / 1024).toFixed(0)} KB -> ${(packed / 1024).toFixed(0)} KB`);
  }
  console.log(`budget site: ${(total / 1024).toFixed(1)} KB gzip (${parts.join(', ')})`);
  assert.ok(total <= kSiteBudget, `the site is ${(total / 1024).toFixed(1)} KB gzip, over 600 KB`);
});
