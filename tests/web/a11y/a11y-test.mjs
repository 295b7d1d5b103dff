// The web game as a screen reader and a keyboard-only player meet it, in
// headless Chromium: the canvas is a named, focused application; Tab moves
// the game's focus (the page's stays on the canvas) and its button is read
// out; Enter presses it; a scored row is spoken through the live region and
// the grid's tiles are in the page for the reading cursor; the accessibility
// tree holds all of it; the canvas's name follows the player's language.
//
//   node tests/web/a11y/a11y-test.mjs [--site DIR] [--shots DIR]
//
// Exit status: 0 passed, 1 failed, 77 skipped (no built site, no browser, no playwright-core).
import { spawn } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { parseArgs } from "node:util";
import { encrypt } from "../lib/challenge.mjs";
import { findChromium, loadPlaywright } from "../lib/phone.mjs";

const SKIP = 77;
const here = dirname(fileURLToPath(import.meta.url));
const repo = resolve(here, "../../..");
const { values: opts } = parseArgs({
  options: {
    site: { type: "string", default: join(repo, "build-web/site") },
    shots: { type: "string" },
  },
});
const shots = opts.shots || join(dirname(resolve(opts.site)), "a11y-shots");
const CHROMIUM = findChromium();

function skip(reason) {
  console.log(`SKIPPED: ${reason}`);
  process.exit(SKIP);
}
if (!existsSync(join(opts.site, "index.html"))) skip(`no built site at ${opts.site} (make web builds it)`);
if (!CHROMIUM) skip("no chromium on this machine (scripts/setup installs Debian's)");
const playwright = loadPlaywright();
if (!playwright) skip("playwright-core is not installed (scripts/setup-web-tests)");
const { chromium } = playwright;

let failures = 0;
function check(condition, message) {
  if (condition) return;
  failures++;
  console.error(`FAILED: ${message}`);
}

// The texts the game shows, from its own tables.
function text(language, key) {
  const table = readFileSync(join(repo, `Data/${language}/localdata_${language}.txt`), "utf8");
  const line = table.split("\n").find((l) => l.startsWith(`${key}=>`));
  if (!line) throw new Error(`no ${key} in the ${language} table`);
  return line.slice(key.length + 2);
}

// A friend's challenge link for `word`, enciphered as the game does.
function challenge(word, language) {
  return `?veilword=${encodeURIComponent(encrypt(word))}&languageWord=${language}`;
}

// The site on a loopback port the system picks.
function serve(site) {
  return new Promise((resolvePort, reject) => {
    const server = spawn("python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", site],
                         { stdio: ["ignore", "pipe", "ignore"] });
    server.on("error", reject);
    server.stdout.on("data", (chunk) => {
      const port = /port (\d+)/.exec(chunk.toString());
      if (port) resolvePort({ server, origin: `http://127.0.0.1:${port[1]}` });
    });
    setTimeout(() => reject(new Error("the page server did not start")), 10000);
  });
}

async function browser(locale) {
  const profile = mkdtempSync(join(tmpdir(), "wordveil-a11y-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    chromiumSandbox: process.getuid() !== 0,
    locale,
    viewport: { width: 412, height: 860 },
    args: ["--disable-background-networking", "--disable-component-update", "--disable-sync",
           "--no-first-run", "--disable-quic"],
  });
  context.on("weberror", (e) => check(false, `page error: ${e.error().message}`));
  return { context, close: async () => { await context.close(); rmSync(profile, { recursive: true, force: true }); } };
}

const state = (page) => page.evaluate(() => JSON.parse(window.wordveilState()));
async function waitFor(page, what, predicate, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const s = await state(page);
    if (predicate(s)) return s;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}; state: ${JSON.stringify({ page: s.page, focus: s.focus, popups: s.popups, welcome: s.welcome, typed: s.level && s.level.typed, guesses: s.level && s.level.guesses, announcements: s.announcements })}`);
    await page.waitForTimeout(100);
  }
}
const canvasHasFocus = (page) => page.evaluate(() => document.activeElement === document.getElementById("canvas"));
const lastLine = (page, id) => page.evaluate((id) => {
  const region = document.getElementById(id);
  return region && region.lastElementChild ? region.lastElementChild.textContent : null;
}, id);

// Tab until the game's focus is on a path ending in `suffix`. Keys reach the
// game with its next frame: each Tab waits for the focus to move.
async function tabTo(page, suffix, limit = 80) {
  let at = (await state(page)).focus;
  for (let i = 0; i < limit; i++) {
    await page.keyboard.press("Tab");
    const s = await waitFor(page, "the focus to move", (s) => s.focus !== null && s.focus !== at, 5);
    if (s.focus.endsWith(suffix)) return s;
    at = s.focus;
  }
  throw new Error(`Tab never reached ${suffix}`);
}

async function open(context, address) {
  const page = context.pages()[0] || (await context.newPage());
  await page.goto(address);
  await page.waitForFunction(() => window.Module && Module.wordveilIsReady, null, { timeout: 30000 });
  return page;
}

async function axTree(page) {
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send("Accessibility.getFullAXTree");
  await cdp.detach();
  return nodes.filter((n) => !n.ignored).map((n) => ({ role: n.role && n.role.value, name: n.name && n.name.value }));
}

async function keyboardOnlyLevel(origin) {
  const { context, close } = await browser("en-US");
  try {
    const page = await open(context, `${origin}/${challenge("CRANE", "en")}`);
    // A fresh install shows the welcome page; "Let's play" then starts the friend's word.
    await waitFor(page, "the welcome page", (s) => s.welcome && !s.splash);
    check(await canvasHasFocus(page), "the canvas does not have the page's focus at start");

    const first = await tabTo(page, "PlayButton", 10);
    check(await canvasHasFocus(page), "Tab took the page's focus off the canvas");
    const spokenFocus = await page.waitForFunction(() => {
      const r = document.getElementById("wordveil-focus");
      return r && r.lastElementChild && r.lastElementChild.textContent;
    }, null, { timeout: 5000 }).then((h) => h.jsonValue());
    check(spokenFocus.length > 0, `the focused button ${first.focus} was not read out`);

    await page.keyboard.press("Enter");
    await waitFor(page, "the friend's level", (s) => s.page === "GamePlay" && s.level.answer === "CRANE");
    // The level takes letters once its page has come in; the pressed button
    // went away with the welcome page, so Enter submits again.
    for (let i = 0; i < 30 && (await state(page)).level.typed !== "S"; i++) {
      await page.keyboard.press("S");
      await page.waitForTimeout(200);
    }
    await page.keyboard.type("LATE", { delay: 120 });
    await page.keyboard.press("Enter");
    const scored = await waitFor(page, "the scored row", (s) => s.level.guesses.length === 1 && s.announcements.length > 0);
    const sentence = scored.announcements[scored.announcements.length - 1];
    check(sentence.startsWith("Guess 1: "), `the scored row's sentence: ${sentence}`);
    await page.waitForFunction((want) => {
      const r = document.getElementById("wordveil-announcements");
      return r && r.lastElementChild && r.lastElementChild.textContent === want;
    }, sentence, { timeout: 5000 }).catch(() => {});
    check(await lastLine(page, "wordveil-announcements") === sentence,
          `the live region reads "${await lastLine(page, "wordveil-announcements")}", not "${sentence}"`);

    // The grid in the page: six rows of five tiles, the scored row's labels first.
    const grid = () => page.evaluate(() => [...document.querySelectorAll("#wordveil-screen section ol > li")]
      .map((row) => [...row.querySelectorAll("li")].map((tile) => tile.textContent)));
    await page.waitForFunction(() => {
      const tile = document.querySelector("#wordveil-screen section ol > li li");
      return tile && tile.textContent.startsWith("S,");
    }, null, { timeout: 5000 }).catch(() => {});
    const rows = await grid();
    check(rows.length === 6 && rows.every((r) => r.length === 5), `the grid mirror holds ${JSON.stringify(rows)}`);
    check(rows[0][0] === `S, ${text("en", "a11y_letter_1")}, ${text("en", "a11y_absent")}`, `the first tile reads "${rows[0][0]}"`);
    check(rows[0][2] === `A, ${text("en", "a11y_letter_3")}, ${text("en", "a11y_correct")}`, `the third tile reads "${rows[0][2]}"`);
    check(rows[1][0] === `${text("en", "a11y_letter_1")}, ${text("en", "a11y_empty")}`, `an empty tile reads "${rows[1][0]}"`);

    // Keyboard play on the game page: Tab to the key A, Enter types it.
    const onKey = await tabTo(page, "/Key_A");
    check(await canvasHasFocus(page), "Tabs on the game page took the page's focus off the canvas");
    await page.waitForTimeout(300);
    const keyLabel = `A, ${text("en", "a11y_correct")}`;
    check(await lastLine(page, "wordveil-focus") === keyLabel, `the key A was read as "${await lastLine(page, "wordveil-focus")}"`);
    mkdirSync(shots, { recursive: true });
    await page.screenshot({ path: join(shots, "focus-ring.png") });
    await page.keyboard.press("Enter");
    const typed = await waitFor(page, "the pressed key", (s) => s.level.typed.length > 0, 5);
    check(typed.level.typed === "A", `Enter on ${onKey.focus} typed "${typed.level.typed}"`);
    // Shift+Tab goes back one button.
    await page.keyboard.press("Shift+Tab");
    const back = await waitFor(page, "a focus after Shift+Tab", (s) => s.focus !== onKey.focus, 5);
    check(back.focus !== null && !back.focus.endsWith("/Key_A"), `Shift+Tab left the focus at ${back.focus}`);

    // What the accessibility tree gives a screen reader.
    const nodes = await axTree(page);
    const app = nodes.find((n) => n.role === "application");
    check(app && app.name === text("en", "a11y_game"), `the canvas in the accessibility tree: ${JSON.stringify(app)}`);
    check(nodes.filter((n) => n.role === "status").length === 2, "the two live regions are not in the accessibility tree");
    check(nodes.some((n) => n.role === "heading" && n.name === text("en", "a11y_grid")), "no heading for the grid");
    check(nodes.some((n) => n.role === "StaticText" && n.name === rows[0][2]), "the tiles' labels are not in the tree");
  } finally {
    await close();
  }
}

async function nameFollowsLanguage(origin) {
  const { context, close } = await browser("tr-TR");
  try {
    const page = await open(context, `${origin}/`);
    await waitFor(page, "the Turkish game", (s) => s.language === "tr");
    const want = text("tr", "a11y_game");
    await page.waitForFunction((want) => document.getElementById("canvas").getAttribute("aria-label") === want,
                               want, { timeout: 5000 }).catch(() => {});
    const label = await page.evaluate(() => document.getElementById("canvas").getAttribute("aria-label"));
    check(label === want, `the Turkish canvas is named "${label}"`);
  } finally {
    await close();
  }
}

const { server, origin } = await serve(resolve(opts.site));
try {
  for (const [name, run] of [["keyboard-only level", keyboardOnlyLevel], ["name in the player's language", nameFollowsLanguage]]) {
    try {
      await run(origin);
    } catch (e) {
      check(false, `${name}: ${e.message}`);
    }
    console.log(`${name}: done`);
  }
} finally {
  server.kill();
}
if (failures) process.exit(1);
console.log("passed");
