// The web game in WebKit (the engine of iPhones' browsers): Debian's
// WebKitWebDriver drives WebKitGTK's MiniBrowser under Xvfb against the real
// server. The page loads, the game draws, a friend's word opens from the
// welcome page on the keyboard, a guess is typed and scored, and the word
// is found (the win page). Screenshots go to the shots folder.
//
//   node tests/web/webkit-smoke-test.mjs [--site DIR] [--server BINARY] [--shots DIR] [--renderer NAME]
//   node tests/web/webkit-smoke-test.mjs --starts N [--renderer NAME]
//
// --renderer adds ?renderer=NAME to the address (webgl, software); the game
// draws in software in WebKit on Linux unless asked. --starts N only starts
// the game N times, each in a fresh browser, and counts the starts whose
// web process died (the page lost its game) within 8 s.
//
// Exit status: 0 passed, 1 failed, 77 skipped (no built web game, no WebKit driver).
import { existsSync, mkdirSync, writeFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { parseArgs } from "node:util";

import { longLink } from "./lib/challenge.mjs";
import { DRAWN_SHARE, drawnShareInPage } from "./lib/pixels.mjs";
import { startServer } from "./lib/server.mjs";
import { startWebKit, webkitMissing } from "./lib/webdriver.mjs";

const repo = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const { values: opts } = parseArgs({
  options: {
    site: { type: "string", default: join(repo, "build-web/site") },
    server: { type: "string", default: join(repo, "build/server/src/wordveil-server") },
    shots: { type: "string" },
    renderer: { type: "string" },
    starts: { type: "string" },
  },
});
function skip(reason) {
  console.log(`SKIPPED: ${reason}`);
  process.exit(77);
}
if (!existsSync(join(opts.site, "index.html"))) skip(`no built web game at ${opts.site} (make web builds it)`);
const missing = webkitMissing();
if (missing) skip(missing);
if (!existsSync(opts.server)) {
  console.error(`FAILED: no server binary at ${opts.server} (make build makes it; or pass --server)`);
  process.exit(1);
}
const shots = opts.shots || join(dirname(resolve(opts.site)), "web-test-shots");
mkdirSync(shots, { recursive: true });

function check(condition, message) {
  if (!condition) throw new Error(message);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const state = async (browser) => JSON.parse(await browser.run(() => window.wordveilState()));
const ready = (browser) => browser.run(() => Boolean(window.Module && window.Module.wordveilIsReady)).catch(() => false);

async function until(browser, what, predicate, ms = 20000) {
  let last;
  for (const end = Date.now() + ms; Date.now() < end; await sleep(150)) {
    last = await state(browser);
    if (predicate(last)) return last;
  }
  throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(last && { page: last.page, focus: last.focus, welcome: last.welcome, level: last.level && { typed: last.level.typed, guesses: last.level.guesses } })}`);
}

async function untilReady(browser, ms = 30000) {
  for (const end = Date.now() + ms; Date.now() < end; await sleep(100)) if (await ready(browser)) return true;
  return false;
}

async function shot(browser, name) {
  const png = await browser.screenshot();
  writeFileSync(join(shots, name), Buffer.from(png, "base64"));
  const share = await browser.runAsync(drawnShareInPage, png);
  check(share > DRAWN_SHARE, `${name}: the game shows nothing (${(share * 100).toFixed(1)} % of the page drawn)`);
}

function address(base, word) {
  const link = new URL(longLink(base, word, "en").replace("/askfriend", "/"));
  if (opts.renderer) link.searchParams.set("renderer", opts.renderer);
  return link.href;
}

// A fresh install opened on a friend's word: the welcome page's play button
// by the keyboard (Tab to it, Enter), one scored guess, then the word.
async function smoke(browser, base) {
  const word = "CRANE";
  await browser.setSize(480, 900);
  await browser.goto(address(base, word));
  check(await untilReady(browser), "the game did not draw its first frame within 30 s");
  const renderer = await browser.run(() => window.Module.wordveilRenderer);
  console.log(`WebKit draws with ${renderer}`);
  await until(browser, "the welcome page", (s) => s.welcome && !s.splash);
  await sleep(800);  // the page settles in
  await shot(browser, "webkit-welcome.png");
  let s = await state(browser);
  for (let i = 0; i < 10 && !(s.focus || "").endsWith("PlayButton"); ++i) {
    const at = s.focus;
    await browser.press("Tab");
    s = await until(browser, "the focus to move", (x) => x.focus && x.focus !== at, 5000);
  }
  check((s.focus || "").endsWith("PlayButton"), `Tab never reached the play button (at ${s.focus})`);
  await browser.press("Enter");
  await until(browser, "the friend's word", (x) => x.page === "GamePlay" && x.level.answer === word && x.popups.length === 0);
  // The level takes letters once its page has come in.
  for (let i = 0; i < 30 && (await state(browser)).level.typed !== "S"; ++i) {
    await browser.press("s");
    await sleep(200);
  }
  await browser.press(..."late", "Enter");
  s = await until(browser, "the scored guess", (x) => x.level.guesses.length === 1);
  check(s.level.guesses[0] === "SLATE", `the guess was taken as ${s.level.guesses[0]}`);
  await sleep(2000);  // the row reveals
  const row = (await state(browser)).level.rows?.[0]?.map((t) => t.char).join("");
  check(row === "SLATE", `the first row shows ${row}`);
  await shot(browser, "webkit-guess.png");
  await browser.press(..."crane", "Enter");
  await until(browser, "the win page", (x) => x.page === "WinPasstoFriend");
  await sleep(1500);
  await shot(browser, "webkit-won.png");
}

// One start: the first frame within 30 s, then the game still there 8 s on.
async function start(browser, base) {
  await browser.goto(address(base, "CRANE"));
  if (!(await untilReady(browser))) return "never drew";
  for (let i = 0; i < 8; ++i) {
    await sleep(1000);
    if (!(await ready(browser))) return "died";
  }
  return "ran";
}

const server = await startServer({ binary: opts.server, webRoot: opts.site });
const webkit = await startWebKit();
let failed = false;
try {
  if (opts.starts) {
    const results = [];
    for (let i = 0; i < Number(opts.starts); ++i) {
      const browser = await webkit.open();
      results.push(await start(browser, server.base).catch((e) => `failed (${e.message})`));
      await browser.close().catch(() => {});
      console.log(`start ${i + 1}: ${results[i]}`);
    }
    const ran = results.filter((r) => r === "ran").length;
    console.log(`renderer ${opts.renderer || "(default)"}: ${ran} of ${results.length} starts ran, ` +
                `${results.length - ran} lost the game`);
  } else {
    const browser = await webkit.open();
    const started = Date.now();
    try {
      await smoke(browser, server.base);
      console.log(`ok: WebKit smoke (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    } catch (e) {
      failed = true;
      await browser.screenshot().then((png) => writeFileSync(join(shots, "failed-webkit.png"), Buffer.from(png, "base64")),
                                      () => {});
      console.error(`FAILED: WebKit smoke: ${e.stack || e.message}`);
    } finally {
      await browser.close().catch(() => {});
    }
  }
} finally {
  webkit.stop();
  await server.stop();
}
console.log(`screenshots in ${shots}`);
process.exit(failed ? 1 : 0);
