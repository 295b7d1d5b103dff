// The web game's speed on a phone profile in headless Chromium, served by
// the real server: what a first visit downloads (wasm, data, JS, the page;
// as sent, identity, gzip and brotli), the time from navigation to the first
// interactive frame, and frame times while a row reveals, the win page
// opens, the spin wheel turns and a page slides in, each with WebGL and with
// the software renderer, at normal speed and at 4x CPU throttling.
//
//   node bench/web/speed.mjs [--site DIR] [--server BINARY] [--game BINARY] [--out FILE] [--runs N]
//
// Each run is a fresh install played as a player does (taps on the canvas;
// the desktop game's headless driver, given the same taps, says where the
// elements are when the page cannot): the tutorial, then level 1 with one
// wrong guess (the row reveal) and the answer (the win page), the spin wheel
// from the main page, the statistics page sliding in. The software renderer
// is the page's own switch (?renderer=software).
//
// Frames are timed in the page: "work" is the time the game's own frame
// callbacks took (the frame's CPU cost on the main thread; this is what the
// 16.7 ms goal is compared with), "interval" the time between frames
// (requestAnimationFrame timestamps; longer than 16.7 ms means a frame was
// late or dropped). Headless Chromium here renders WebGL on its CPU
// fallback, so GPU cost is not represented.
import { existsSync, readdirSync, statSync, writeFileSync } from "node:fs";
import { request } from "node:http";
import { dirname, extname, join, relative, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { parseArgs } from "node:util";

import { nextLevel, playTutorial, tutorialWords } from "../../tests/web/lib/flows.mjs";
import { Game, isReady } from "../../tests/web/lib/game.mjs";
import { findChromium, launch, loadPlaywright } from "../../tests/web/lib/phone.mjs";
import { startServer } from "../../tests/web/lib/server.mjs";
import { ShadowGame } from "../../tests/web/lib/shadow.mjs";

const GOALS = { p99WorkMs: 16.7, firstFrameMs: 1500, compressedBytes: 2.5 * 1024 * 1024 };
const repo = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const { values: opts } = parseArgs({
  options: {
    site: { type: "string", default: join(repo, "build-web/site") },
    server: { type: "string", default: join(repo, "build/server/src/wordveil-server") },
    game: { type: "string", default: join(repo, "build/shell/wordveil") },
    out: { type: "string" },
    runs: { type: "string", default: "1" },
  },
});
const out = opts.out || join(dirname(resolve(opts.site)), "bench-web.json");

if (!existsSync(join(opts.site, "index.html"))) {
  console.log(`skipped: no built web game at ${opts.site} (make web builds it)`);
  process.exit(0);
}
if (!loadPlaywright() || !findChromium()) {
  console.log("skipped: playwright-core (scripts/setup-web-tests) or chromium (scripts/setup) missing");
  process.exit(0);
}

// --- download -------------------------------------------------------------

function files(dir) {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    if (name.endsWith(".gz") || name.endsWith(".br")) return [];
    return statSync(path).isDirectory() ? files(path) : [path];
  });
}

function kindOf(path) {
  return { ".wasm": "wasm", ".data": "data", ".js": "js", ".mjs": "js", ".html": "page" }[extname(path)] || "other";
}

// The bytes the server sends for a path with this Accept-Encoding.
function sentBytes(base, path, encoding) {
  return new Promise((done, fail) => {
    const req = request(`${base}${path}`, { headers: { "Accept-Encoding": encoding } }, (res) => {
      let size = 0;
      res.on("data", (d) => { size += d.length; });
      res.on("end", () => done(size));
    });
    req.on("error", fail);
    req.end();
  });
}

async function downloadSizes(base) {
  const sizes = {};
  for (const file of files(opts.site)) {
    const path = "/" + relative(opts.site, file).split("\\").join("/");
    const kind = kindOf(file);
    const entry = (sizes[kind] ??= { identity: 0, gzip: 0, brotli: 0, files: [] });
    entry.files.push(path);
    entry.identity += await sentBytes(base, path, "identity");
    entry.gzip += await sentBytes(base, path, "gzip");
    entry.brotli += await sentBytes(base, path, "br");
  }
  const total = { identity: 0, gzip: 0, brotli: 0 };
  for (const e of Object.values(sizes)) for (const k of Object.keys(total)) total[k] += e[k];
  return { kinds: sizes, total };
}

// --- frames ---------------------------------------------------------------

// Runs in the page before its own scripts: times every frame callback, keeps
// the frame timestamps, notes the first frame after Module.wordveilReady and
// which canvas contexts were made.
function recorder() {
  const w = window;
  const wv = (w.__wv = { work: new Map(), intervals: [], readyAt: null, contexts: [] });
  const raf = w.requestAnimationFrame.bind(w);
  w.requestAnimationFrame = (callback) => raf((t) => {
    const start = performance.now();
    try {
      callback(t);
    } finally {
      const end = performance.now();
      wv.work.set(t, (wv.work.get(t) || 0) + end - start);
      if (wv.readyAt === null && w.Module && (w.Module.wordveilIsReady === true || w.Module.wordveilReady === true))
        wv.readyAt = end;
    }
  });
  const tick = (t) => { wv.intervals.push(t); raf(tick); };
  raf(tick);
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
    const context = getContext.call(this, type, ...rest);
    if (context && !wv.contexts.includes(type)) wv.contexts.push(type);
    return context;
  };
}

function summary(values) {
  if (!values.length) return { frames: 0 };
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.ceil(q * sorted.length) - 1)];
  const round = (v) => Math.round(v * 100) / 100;
  return { frames: sorted.length, median: round(at(0.5)), p99: round(at(0.99)), worst: round(sorted[sorted.length - 1]) };
}

async function framesBetween(page, from, to) {
  const { work, intervals } = await page.evaluate(([a, b]) => ({
    work: [...window.__wv.work].filter(([t]) => t >= a && t <= b).map(([, ms]) => ms),
    intervals: window.__wv.intervals.filter((t) => t >= a && t <= b),
  }), [from, to]);
  const gaps = intervals.slice(1).map((t, i) => t - intervals[i]);
  return { work: summary(work), interval: summary(gaps) };
}

const now = (page) => page.evaluate(() => performance.now());

// Runs `act`, then keeps timing frames for `seconds`.
async function measure(page, seconds, act) {
  const from = await now(page);
  await act();
  await page.waitForTimeout(seconds * 1000);
  return framesBetween(page, from, await now(page));
}

async function scenarios(game) {
  const result = {};
  const page = game.page;
  await playTutorial(game, "en");
  const level = await nextLevel(game);
  const wrong = tutorialWords("en").find((w) => w !== level.level.answer);
  result.rowReveal = await measure(page, 2.5, () => game.tapWord(wrong, "en"));
  result.winPage = await measure(page, 3.5, () => game.tapWord(level.level.answer, "en"));
  await game.tapUntil("UI/Pages/Win/Header/BackButton", (s) => s.page === "Main", "the main page");
  await page.waitForTimeout(1500);
  await game.tapUntil("UI/Pages/Main/SpinWheelButton", (s) => s.page === "SpinWheel", "the spin wheel");
  await page.waitForTimeout(1500);
  result.spinWheel = await measure(page, 4, () => game.tap("UI/Pages/SpinWheel/SpinButton"));
  await page.waitForTimeout(4000);  // the wheel stops and pays out
  await game.tapUntil("UI/Pages/SpinWheel/Header/BackButton", (s) => s.page === "Main", "the main page");
  await page.waitForTimeout(1500);
  result.pageSlide = await measure(page, 1.2, () => game.tap("UI/Pages/Main/StatisticsButton"));
  return result;
}

async function oneRun(base, { software, throttle }) {
  const phone = await launch();
  await phone.context.setExtraHTTPHeaders({ "X-Geo-Country": "US" });
  const shadow = new ShadowGame(opts.game, "en");
  try {
    const page = phone.context.pages()[0] || (await phone.context.newPage());
    // What the browser itself asked for and got, per kind of file.
    const received = {};
    page.on("response", async (res) => {
      const kind = kindOf(new URL(res.url()).pathname);
      if (kind === "other") return;
      const headers = await res.allHeaders().catch(() => ({}));
      received[kind] = headers["content-encoding"] || "identity";
    });
    await page.addInitScript(recorder);
    const cdp = await phone.context.newCDPSession(page);
    if (throttle > 1) await cdp.send("Emulation.setCPUThrottlingRate", { rate: throttle });
    await page.goto(`${base}/${software ? "?renderer=software" : ""}`);
    await page.waitForFunction(isReady, null, { timeout: 60000, polling: 50 });
    await page.waitForFunction(() => window.__wv.readyAt !== null, null, { timeout: 5000, polling: 50 });
    const firstFrameMs = Math.round(await page.evaluate(() => window.__wv.readyAt));
    const contexts = await page.evaluate(() => window.__wv.contexts);
    return { firstFrameMs, contexts, received, frames: await scenarios(new Game(page, shadow)) };
  } finally {
    await shadow.close();
    await phone.close();
  }
}

// --- report ---------------------------------------------------------------

const mb = (bytes) => (bytes / 1024 / 1024).toFixed(2) + " MB";
const server = await startServer({ binary: opts.server, webRoot: opts.site });
const report = { site: resolve(opts.site), goals: GOALS, download: await downloadSizes(server.base), runs: {} };
try {
  for (const software of [false, true]) {
    for (const throttle of [1, 4]) {
      const name = `${software ? "software" : "webgl"}, ${throttle}x`;
      const runs = [];
      for (let i = 0; i < Number(opts.runs); ++i) {
        try {
          runs.push(await oneRun(server.base, { software, throttle }));
        } catch (e) {
          runs.push({ error: e.message.split("\n")[0] });
        }
      }
      report.runs[name] = runs;
    }
  }
} finally {
  await server.stop();
}

console.log("download (as sent by wordveil-server):");
for (const [kind, e] of Object.entries(report.download.kinds))
  console.log(`  ${kind.padEnd(6)} ${mb(e.identity).padStart(9)}  gzip ${mb(e.gzip).padStart(9)}  brotli ${mb(e.brotli).padStart(9)}  (${e.files.length} files)`);
const t = report.download.total;
console.log(`  total  ${mb(t.identity).padStart(9)}  gzip ${mb(t.gzip).padStart(9)}  brotli ${mb(t.brotli).padStart(9)}`);
const met = (bytes) => (bytes < GOALS.compressedBytes ? "met" : "MISSED");
console.log(`  goal under ${mb(GOALS.compressedBytes)}: brotli ${met(t.brotli)}, gzip ${met(t.gzip)}`);

const misses = [];
for (const [name, all] of Object.entries(report.runs)) {
  const runs = all.filter((r) => !r.error);
  for (const r of all) if (r.error) console.log(`${name}: a run failed: ${r.error}`);
  if (!runs.length) {
    misses.push(`${name}: no run finished`);
    continue;
  }
  const firsts = runs.map((r) => r.firstFrameMs);
  console.log(`${name}: first interactive frame ${firsts.join(" / ")} ms; contexts ${[...new Set(runs.flatMap((r) => r.contexts))].join(", ") || "none"}; ` +
              `received ${Object.entries(runs[0].received).map(([k, e]) => `${k} ${e}`).join(", ")}`);
  if (name === "webgl, 4x" && Math.max(...firsts) > GOALS.firstFrameMs) misses.push(`first frame at 4x ${Math.max(...firsts)} ms`);
  for (const scenario of Object.keys(runs[0].frames)) {
    const cells = runs.map((r) => r.frames[scenario]);
    const fmt = (s) => (s.frames ? `${s.median}/${s.p99}/${s.worst}` : "-");
    console.log(`  ${scenario.padEnd(10)} work ms median/p99/worst ${cells.map((c) => fmt(c.work)).join("  ")}` +
                `   interval ${cells.map((c) => fmt(c.interval)).join("  ")}`);
    const p99 = Math.max(...cells.map((c) => c.work.p99 ?? 0));
    if (name === "webgl, 4x" && p99 > GOALS.p99WorkMs) misses.push(`${scenario} p99 at 4x ${p99} ms`);
  }
}
console.log(misses.length ? `goals missed: ${misses.join("; ")}` : "goals at 4x with WebGL: met");
writeFileSync(out, JSON.stringify(report, null, 2));
console.log(`figures in ${out}`);
