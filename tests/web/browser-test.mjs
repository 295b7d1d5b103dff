// The web game in headless Chromium on a phone profile, against the real
// server: first start through the welcome page and the tutorial, a level won
// on the game's keys, progress kept over a reload, Turkish typing with İ, and
// a friend's challenge opened from its short link. Any page error or console
// error fails the run. Screenshots go to the shots folder.
//
//   node tests/web/browser-test.mjs [--site DIR] [--server BINARY] [--shots DIR]
//
// Exit status: 0 passed, 1 failed, 77 skipped (no built web game, no browser).
import { existsSync, mkdirSync, readFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { parseArgs } from "node:util";

import { shortLink } from "./lib/challenge.mjs";
import { Game } from "./lib/game.mjs";
import { findChromium, launch, loadPlaywright, watchErrors } from "./lib/phone.mjs";
import { startServer } from "./lib/server.mjs";

const SKIP = 77;
const repo = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const { values: opts } = parseArgs({
  options: {
    site: { type: "string", default: process.env.WORDVEIL_WEB_SITE || join(repo, "build-web/site") },
    server: { type: "string", default: process.env.WORDVEIL_SERVER || join(repo, "build/server/src/wordveil-server") },
    shots: { type: "string" },
  },
});
const shots = opts.shots || join(dirname(resolve(opts.site)), "web-test-shots");

function skip(reason) {
  console.log(`SKIPPED: ${reason}`);
  process.exit(SKIP);
}

if (!existsSync(join(opts.site, "index.html")))
  skip(`no built web game at ${opts.site} (make web builds it)`);
if (!loadPlaywright()) skip("playwright-core is not installed (scripts/setup-web-tests installs it)");
if (!findChromium()) skip("no chromium (scripts/setup installs Debian's chromium)");
if (!existsSync(opts.server)) {
  console.error(`FAILED: no server binary at ${opts.server} (make build makes it; or pass --server)`);
  process.exit(1);
}
mkdirSync(shots, { recursive: true });

const tutorialWords = (language) => {
  const t = JSON.parse(readFileSync(join(repo, `Data/${language}/tutorial_${language}.json`), "utf8"));
  return [t.firstWord, t.secondWord, t.thirdWord, t.answer];
};

function check(condition, message) {
  if (!condition) throw new Error(message);
}

// From a fresh install: the welcome page's play button, then the tutorial's
// popups and its four rows, typed on the game's keys, up to the win page.
async function playTutorial(game, language) {
  await game.until((s) => s.welcome === true && !s.splash, "the welcome page");
  await game.tap("UI/HowToPlayWelcome/PlayButton");
  const words = tutorialWords(language);
  for (let step = 0; step < 30; ++step) {
    const s = await game.until((x) => x.page === "Win" || x.popups.length > 0 || x.level.typed === "", "a tutorial step");
    if (s.page === "Win") return s;
    if (s.popups.length > 0) {
      const popup = s.popups[s.popups.length - 1];
      await game.tap(`UI/Popups/${popup}/Panel/ContinueButton`);
      await game.until((x) => !x.popups.includes(popup) || x.popups.length > s.popups.length, `${popup} closed`);
      continue;
    }
    const row = s.level.currentRow;
    await game.tapWord(words[row], language);
    await game.until((x) => x.level.currentRow > row || x.popups.length > 0 || x.page === "Win", `row ${row} accepted`);
  }
  throw new Error("the tutorial did not end on the win page");
}

async function openGame(context, url) {
  const page = context.pages()[0] || (await context.newPage());
  await page.goto(url);
  const game = new Game(page);
  await game.waitReady();
  return game;
}

async function firstStartAndReload(server) {
  const phone = await launch({ locale: "en-US" });
  const errors = watchErrors(phone.context);
  try {
    const game = await openGame(phone.context, `${server.base}/`);
    await game.shot(join(shots, "01-first-start.png"));
    await playTutorial(game, "en");
    await game.shot(join(shots, "02-tutorial-won.png"));
    await game.tap("UI/Pages/Win/NextButton");
    const level = await game.until((s) => s.page === "GamePlay" && s.level.answer && s.popups.length === 0, "level 1");
    check(level.level.puzzleType === 0, `level 1 is not a regular level: ${level.level.puzzleType}`);
    await game.tapWord(level.level.answer, "en");
    const won = await game.until((s) => s.page === "Win", "the win page of level 1");
    await game.shot(join(shots, "03-level-won.png"));
    check(won.counter === level.counter + 1, `the counter went from ${level.counter} to ${won.counter}`);
    await game.page.waitForTimeout(1500);  // the win page's coins settle
    const before = await game.state();
    await game.page.reload();
    await game.waitReady();
    const after = await game.until((s) => !s.splash, "the main page after the reload");
    await game.shot(join(shots, "04-after-reload.png"));
    check(after.counter === before.counter, `counter ${before.counter} became ${after.counter} over the reload`);
    check(after.coins === before.coins, `coins ${before.coins} became ${after.coins} over the reload`);
    check(after.welcome === false, "the welcome page came back after the reload");
  } finally {
    await phone.close();
  }
  return errors;
}

async function turkishTyping(server) {
  const phone = await launch({ locale: "tr-TR" });
  const errors = watchErrors(phone.context);
  try {
    const game = await openGame(phone.context, `${server.base}/`);
    const first = await game.state();
    check(first.language === "tr", `a tr-TR browser started the game in ${first.language}`);
    await playTutorial(game, "tr");
    await game.tap("UI/Pages/Win/NextButton");
    await game.until((s) => s.page === "GamePlay" && s.popups.length === 0 && s.level.typed === "", "level 1 in Turkish");
    // The physical keyboard's lower-case i is upper-cased by the Turkish rule.
    await game.page.keyboard.type("kitap");
    await game.until((s) => s.level.typed === "KİTAP", "KİTAP typed from k-i-t-a-p");
    await game.shot(join(shots, "05-turkish-typed.png"));
    await game.page.keyboard.press("Enter");
    const guessed = await game.until((s) => s.level.currentRow === 1 || s.page !== "GamePlay", "KİTAP accepted");
    check(guessed.page !== "GamePlay" || guessed.level.guesses.includes("KİTAP"), "KİTAP was not taken as a guess");
    await game.shot(join(shots, "06-turkish-guess.png"));
  } finally {
    await phone.close();
  }
  return errors;
}

async function challengeFromShortLink(server) {
  const word = "BİLGİ";
  const link = await shortLink(server.base, word, "tr");
  check(link.startsWith(`${server.base}/l/`), `the short link ${link} is not on this server`);
  const phone = await launch({ locale: "en-US" });
  const errors = watchErrors(phone.context);
  try {
    const page = await phone.context.newPage();
    await page.goto(link);
    check(new URL(page.url()).pathname === "/askfriend", `the short link landed on ${page.url()}`);
    await page.screenshot({ path: join(shots, "07-landing-page.png") });
    await Promise.all([page.waitForURL((u) => u.pathname === "/"), page.tap("#web")]);
    const game = new Game(page);
    await game.waitReady();
    const level = await game.until((s) => s.page === "GamePlay" && s.level.puzzleType === 2 && s.popups.length === 0,
                                   "the challenge level");
    check(level.level.answer === word, `the challenge plays ${level.level.answer}, not ${word}`);
    await game.shot(join(shots, "08-challenge.png"));
    await game.tapWord(word, "tr");
    await game.until((s) => s.page !== "GamePlay", "the challenge's end");
    await game.shot(join(shots, "09-challenge-won.png"));
  } finally {
    await phone.close();
  }
  return errors;
}

const server = await startServer({ binary: opts.server, webRoot: opts.site });
let failed = false;
for (const [name, run] of [["first start, tutorial, a level, reload", firstStartAndReload],
                           ["Turkish typing", turkishTyping],
                           ["challenge from a short link", challengeFromShortLink]]) {
  const started = Date.now();
  try {
    const errors = await run(server);
    if (errors.length) throw new Error(errors.join("\n"));
    console.log(`ok: ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (e) {
    failed = true;
    console.error(`FAILED: ${name}: ${e.stack || e.message}`);
  }
}
await server.stop();
console.log(`screenshots in ${shots}`);
process.exit(failed ? 1 : 0);
