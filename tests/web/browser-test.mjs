// The web game in headless Chromium on a phone profile, against the real
// server: first start through the welcome page and the tutorial, a level won
// on the game's keys, progress kept over a reload, Turkish typing with İ, and
// a friend's challenge opened from its short link. Any page error or console
// error fails the run. Screenshots go to the shots folder.
//
//   node tests/web/browser-test.mjs [--site DIR] [--server BINARY] [--game BINARY] [--shots DIR]
//
// --game is the desktop game, whose headless driver tells where to tap when
// the page cannot (see lib/shadow.mjs).
//
// Exit status: 0 passed, 1 failed, 77 skipped (no built web game, no browser).
import { join } from "node:path";

import { longLink, shortLink } from "./lib/challenge.mjs";
import { nextLevel, playTutorial } from "./lib/flows.mjs";
import { browserTestOptions, check } from "./lib/options.mjs";
import { startServer } from "./lib/server.mjs";
import { phoneSession as runSession, runCases } from "./lib/session.mjs";

const opts = browserTestOptions();
const shots = opts.shots;

const phoneSession = (name, locale, country, body) => runSession(opts, name, { locale, country }, body);

async function openGame(game, url) {
  await game.page.goto(url);
  await game.waitReady();
}

async function firstStartAndReload(server) {
  return phoneSession("first-start", "en-US", "US", async (game) => {
    await openGame(game, `${server.base}/`);
    await game.shot(join(shots, "01-first-start.png"));
    await playTutorial(game, "en");
    await game.shot(join(shots, "02-tutorial-won.png"));
    const level = await nextLevel(game);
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
  });
}

async function turkishTyping(server) {
  return phoneSession("turkish", "tr-TR", "US", async (game) => {
    await openGame(game, `${server.base}/`);
    const first = await game.state();
    check(first.language === "tr", `a tr-TR browser started the game in ${first.language}`);
    await playTutorial(game, "tr");
    await nextLevel(game);
    // The physical keyboard's lower-case i is upper-cased by the Turkish rule.
    await game.typeText("kitap");
    await game.until((s) => s.level.typed === "KİTAP", "KİTAP typed from k-i-t-a-p");
    await game.shot(join(shots, "05-turkish-typed.png"));
    await game.pressEnter();
    const guessed = await game.until((s) => s.level.currentRow === 1 || s.page !== "GamePlay", "KİTAP accepted");
    check(guessed.page !== "GamePlay" || guessed.level.guesses.includes("KİTAP"), "KİTAP was not taken as a guess");
    await game.page.waitForTimeout(2000);  // the row reveals
    const row = (await game.state()).level.rows?.[0]?.map((t) => t.char).join("");
    check(row === "KİTAP", `the first row shows ${row}`);
    await game.shot(join(shots, "06-turkish-guess.png"));
  });
}

async function challengeFromShortLink(server) {
  const word = "BİLGİ";
  const link = await shortLink(server.base, word, "tr");
  check(link.startsWith(`${server.base}/l/`), `the short link ${link} is not on this server`);
  return phoneSession("challenge", "en-US", "US", async (game) => {
    const page = game.page;
    await page.goto(link);
    check(new URL(page.url()).pathname === "/askfriend", `the short link landed on ${page.url()}`);
    await page.screenshot({ path: join(shots, "07-landing-page.png") });
    await Promise.all([page.waitForURL((u) => u.pathname === "/"), page.tap("#web")]);
    await game.waitReady();
    if (game.shadow) await game.shadow.run([`link ${longLink(server.base, word, "tr")}`]);
    // On a fresh install the rules come first and the friend's word waits for
    // them; their button then leads to it.
    const first = await game.until((s) => s.welcome || (s.page === "GamePlay" && s.level.puzzleType === 2),
                                   "the rules or the challenge level");
    if (first.welcome) {
      await game.page.waitForTimeout(800);
      await game.tapUntil("UI/HowToPlayWelcome/PlayButton", (s) => !s.welcome, "the rules closed");
    }
    const level = await game.until((s) => s.page === "GamePlay" && s.level.puzzleType === 2 && s.popups.length === 0,
                                   "the challenge level");
    check(level.level.answer === word, `the challenge plays ${level.level.answer}, not ${word}`);
    check(JSON.stringify(level.keys).includes("Ş"), "the challenge's keyboard is not the Turkish one");
    await game.page.waitForTimeout(2500);  // the challenge banner comes and goes
    await game.shot(join(shots, "08-challenge.png"));
    await game.tapWord(word, "tr");
    await game.until((s) => s.page === "WinPasstoFriend", "the friend-word win page");
    await game.shot(join(shots, "09-challenge-won.png"));
  });
}

const server = await startServer({ binary: opts.server, webRoot: opts.site });
await runCases(server, [["first start, tutorial, a level, reload", firstStartAndReload],
                        ["Turkish typing", turkishTyping],
                        ["challenge from a short link", challengeFromShortLink]], shots);
