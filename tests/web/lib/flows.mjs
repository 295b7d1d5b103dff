// What a player does on the way through the game, shared by the browser
// test and the speed benchmark.
import { readFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const repo = resolve(dirname(fileURLToPath(import.meta.url)), "../../..");

export function tutorialWords(language) {
  const t = JSON.parse(readFileSync(join(repo, `Data/${language}/tutorial_${language}.json`), "utf8"));
  return [t.firstWord, t.secondWord, t.thirdWord, t.answer];
}

// From a fresh install: the welcome page's play button, then the tutorial's
// popups and its four rows, typed on the game's keys, up to the win page.
export async function playTutorial(game, language) {
  await game.until((s) => s.welcome === true && !s.splash, "the welcome page");
  await game.page.waitForTimeout(800);  // the page settles in
  await game.tapUntil("UI/HowToPlayWelcome/PlayButton", (s) => !s.welcome, "the welcome page's play button");
  const words = tutorialWords(language);
  for (let row = 0; row < words.length; ++row) {
    // Each row has its popups first (two before the first), then the word.
    for (;;) {
      const s = await game.until((x) => x.popups.length > 0 || x.page === "Win", `the popup before row ${row}`, 8000)
                          .catch(() => null);
      if (!s || s.page === "Win") break;
      const popup = s.popups[s.popups.length - 1];
      await game.page.waitForTimeout(500);  // the popup opens
      await game.tapUntil(`UI/Popups/${popup}/Panel/ContinueButton`, (x) => x.popups[x.popups.length - 1] !== popup,
                          `${popup} closed`);
      // The next popup, if any, opens a moment later.
      await game.page.waitForTimeout(1000);
      if ((await game.state()).popups.length === 0) break;
    }
    await game.tapWord(words[row], language);
    await game.until((x) => x.level.currentRow > row || x.page === "Win", `row ${row} accepted`);
  }
  // The last row's popup, then the win page.
  const end = await game.until((x) => x.popups.length > 0 || x.page === "Win", "the tutorial's end");
  if (end.page !== "Win") {
    const popup = end.popups[end.popups.length - 1];
    await game.page.waitForTimeout(500);
    await game.tapUntil(`UI/Popups/${popup}/Panel/ContinueButton`, (x) => x.page === "Win", "the win page");
  }
  await game.page.waitForTimeout(1500);  // the win page slides in
  return game.state();
}

// From the win page, the next level, once its page has opened.
export async function nextLevel(game) {
  await game.tapUntil("UI/Pages/Win/NextButton", (s) => s.page === "GamePlay", "the next level");
  await game.page.waitForTimeout(1500);  // the game page opens
  return game.until((s) => s.page === "GamePlay" && s.level.answer && s.popups.length === 0 && s.level.typed === "",
                    "the next level, ready for a guess");
}
