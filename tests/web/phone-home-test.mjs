// The web game as a phone's home, in headless Chromium on a phone profile
// against the real server: the canvas fills every portrait shape from 9:16
// to 9:21 and a 3:4 tablet (no bars), a phone held sideways shows the
// "turn_phone" notice, taps on the keys land once each (with the time from
// touch to the letter on screen), the browser's back acts as the game's
// back key, a challenge link arriving in the address starts its word and
// leaves a clean address, the page installs and starts offline, and the
// browser's online and offline events reach the game.
// Screenshots go to the shots folder.
//
//   node tests/web/phone-home-test.mjs [--site DIR] [--server BINARY] [--game BINARY] [--shots DIR]
//
// Exit status: 0 passed, 1 failed, 77 skipped (no built web game, no browser).
import { readFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { longLink } from "./lib/challenge.mjs";
import { Game } from "./lib/game.mjs";
import { browserTestOptions, check } from "./lib/options.mjs";
import { PHONE, launch, watchErrors } from "./lib/phone.mjs";
import { pixelAt } from "./lib/pixels.mjs";
import { startServer } from "./lib/server.mjs";
import { ShadowGame } from "./lib/shadow.mjs";

const repo = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const opts = browserTestOptions();
const shots = opts.shots;

const text = (key) => readFileSync(join(repo, "Data/en/localdata_en.txt"), "utf8").split("\n")
  .find((l) => l.startsWith(`${key}=>`)).slice(key.length + 2).trim();

// Every portrait shape fills the screen: the page's top row and its left and
// right edges are the game's own light background, not bars (the bottom is
// the ad banner's own strip).
async function shapes(game) {
  const sizes = [["9x16", 412, 732], ["9x19.5", 412, 892], ["9x20", 412, 915], ["9x21", 412, 961], ["3x4", 768, 1024]];
  for (const [name, width, height] of sizes) {
    await game.page.setViewportSize({ width, height });
    await game.page.waitForTimeout(600);
    await game.shot(join(shots, `shape-${name}.png`));
    for (const [x, y] of [[Math.floor(width / 2) + 40, 2], [1, height >> 1], [width - 2, height >> 1]]) {
      const [r, g, b] = await pixelAt(game.page, x, y);
      check(r + g + b > 400, `at ${name} the page at (${x}, ${y}) is dark (${r},${g},${b}): a bar`);
    }
  }
  await game.page.setViewportSize({ width: 915, height: 412 });
  await game.page.waitForTimeout(600);
  await game.shot(join(shots, "shape-landscape.png"));
  const notice = await game.page.evaluate(() => {
    const turn = document.getElementById("turn");
    return { shown: getComputedStyle(turn).display !== "none", text: turn.textContent };
  });
  check(notice.shown && notice.text === text("turn_phone"), `the sideways phone shows ${JSON.stringify(notice)}`);
  await game.page.setViewportSize(PHONE.viewport);
  await game.page.waitForTimeout(600);
}

// Taps on a key land once each; the time from the touch to the frame that
// shows the letter is measured in the page.
async function taps(game) {
  const layout = "UI/Pages/GamePlay/Keyboard/Layout_en";
  await game.page.evaluate(() => {
    window.wordveilTouchedAt = 0;
    window.addEventListener("touchstart", () => { window.wordveilTouchedAt = performance.now(); }, true);
  });
  const times = [];
  for (let round = 0; round < 4; ++round) {
    for (let i = 1; i <= 5; ++i) {
      await game.tap(`${layout}/Key_Q`);
      const ms = await game.page.evaluate((want) => new Promise((done) => {
        const look = () => {
          const typed = JSON.parse(window.wordveilState()).level.typed;
          if (typed.length >= want) done(performance.now() - window.wordveilTouchedAt);
          else requestAnimationFrame(look);
        };
        look();
      }), i);
      times.push(ms);
      await game.page.waitForTimeout(120);
      const typed = (await game.state()).level.typed;
      check(typed === "Q".repeat(i), `after ${i} taps on Q the row holds "${typed}"`);
    }
    for (let i = 0; i < 5; ++i) {
      await game.tap(`${layout}/Key_DELETE`);
      await game.page.waitForTimeout(120);
    }
    await game.until((s) => s.level.typed === "", "the row cleared");
  }
  times.sort((a, b) => a - b);
  const median = times[times.length >> 1], worst = times[times.length - 1];
  console.log(`touch to letter on screen over ${times.length} taps: median ${median.toFixed(1)} ms, worst ${worst.toFixed(1)} ms`);
}

// The hidden field the phone's keyboard types into keeps what is typed to
// itself: while it has the focus nothing reaches the game's own keys (no
// letter typed twice), and after it the physical keys type on the game again.
async function textField(game) {
  const focused = await game.page.evaluate(() => {
    Module.wordveilTextField(true);
    return document.activeElement && document.activeElement.id;
  });
  check(focused === "text-field", `the hidden field did not take the focus (${focused})`);
  await game.page.keyboard.type("ab");
  await game.page.keyboard.press("Backspace");
  await game.page.keyboard.press("Enter");
  await game.page.waitForTimeout(300);
  let s = await game.state();
  check(s.level.typed === "" && s.level.currentRow === 0, `keys for the hidden field reached the game: ${Game.summary(s)}`);
  await game.page.evaluate(() => Module.wordveilTextField(false));
  await game.typeText("ab");
  s = await game.until((x) => x.level.typed === "AB", "AB typed on the game after the field");
  for (const key of ["Backspace", "Backspace"]) await game.page.keyboard.press(key);
  await game.shadow.run(["key DELETE", "key DELETE"]);
  await game.until((x) => x.level.typed === "", "the row cleared");
}

// The browser's back is the game's back key: after each, the page shows
// what the desktop game shows after its back key, and the page stays.
async function back(game) {
  const url = game.page.url();
  for (let i = 0; i < 3; ++i) {
    await game.page.goBack();
    await game.page.waitForTimeout(1200);
    await game.shadow.run(["back", "advance 1"]);
    const shadow = JSON.parse((await game.shadow.run(["state"])).pop());
    check(game.page.url() === url, `back ${i} left the game for ${game.page.url()}`);
    // The page may be a moment behind or ahead of the shadow's clock.
    const same = (x) => x.page === shadow.page && JSON.stringify(x.popups) === JSON.stringify(shadow.popups);
    await game.until(same, `back ${i}: ${shadow.page} ${JSON.stringify(shadow.popups)} as the game shows`, 4000);
  }
}

async function linkInAddress(game, base) {
  const lines = [];
  game.page.on("console", (m) => lines.push(m.text()));
  const word = "PLANT";
  const link = new URL(longLink(base, word, "en"));
  await game.page.evaluate((hash) => { window.location.hash = hash; }, link.search.slice(1));
  const s = await game.until((x) => x.page === "GamePlay" && x.level.answer === word, "the linked word");
  check(game.page.url() === `${base}/`, `the address still holds the link: ${game.page.url()}`);
  check(lines.some((l) => l.startsWith("Received dynamic link")), "the game did not hear the link");
  lines.length = 0;
  await game.page.reload();
  await game.waitReady();
  await game.page.waitForTimeout(1500);
  check(!lines.some((l) => l.startsWith("Received dynamic link")), "the reload played the link again");
  return s;
}

// A share where the browser has no share of its own (headless Chromium on
// Linux): the text and link go to the clipboard, a note says so, and the
// game hears "Shared".
async function share(game) {
  await game.page.context().grantPermissions(["clipboard-read", "clipboard-write"]);
  let s = await game.state();
  if (s.page === "Main") {
    await game.tapUntil("UI/Pages/Main/StatisticsButton", (x) => x.page === "Statistic", "the statistics page");
  } else {
    await game.tapUntil("UI/Pages/GamePlay/Header/MenuButton", () => true, "the menu");
    await game.page.waitForTimeout(600);
    await game.tapUntil("UI/Pages/GamePlay/HamburgerMenu/MenuStatistics", (x) => x.page === "Statistic", "the statistics page");
  }
  await game.page.waitForTimeout(1200);
  await game.tap("UI/Pages/Statistic/ShareButton");
  s = await game.until((x) => x.share && x.share.result !== "open", "the share's end");
  await game.shot(join(shots, "share-copied.png"));
  check(s.share.result === "Shared" && s.share.target === "Clipboard", `the share ended ${JSON.stringify(s.share)}`);
  const clip = await game.page.evaluate(() => navigator.clipboard.readText());
  check(s.share.url && clip.includes(s.share.url), `the clipboard holds ${JSON.stringify(clip)}, not the link`);
  const said = await game.page.evaluate(() => document.getElementById("note").textContent);
  check(said === text("share_copied"), `the note says ${JSON.stringify(said)}`);
}

async function installAndOffline(game) {
  const page = game.page;
  await page.evaluate(() => navigator.serviceWorker.ready);
  const cdp = await page.context().newCDPSession(page);
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  check(installabilityErrors.length === 0, `not installable: ${JSON.stringify(installabilityErrors)}`);
  await page.context().setOffline(true);
  try {
    await page.reload();
    await game.waitReady();
    const s = await game.until((x) => !x.splash, "the game started offline");
    await game.shot(join(shots, "offline-start.png"));
    check(s.reminders.length === 0, `a browser says reminders are scheduled: ${JSON.stringify(s.reminders)}`);
  } finally {
    await page.context().setOffline(false);
  }
}

// The browser's online and offline events reach the game's device as
// connectivity changes (the game logs each).
async function connectivityEvents(game) {
  const page = game.page;
  const heard = [];
  const listen = (m) => { if (m.text().includes("Device: the network")) heard.push(m.text()); };
  page.on("console", listen);
  try {
    for (const [offline, line] of [[true, "Device: the network went away"], [false, "Device: the network is back"]]) {
      await page.context().setOffline(offline);
      for (let waited = 0; waited < 5000 && !heard.some((l) => l.includes(line)); waited += 100) await page.waitForTimeout(100);
      check(heard.some((l) => l.includes(line)), `going ${offline ? "offline" : "online"}, the game heard ${JSON.stringify(heard)}`);
    }
    check(heard.length === 2, `one change each way, the game heard ${JSON.stringify(heard)}`);
  } finally {
    page.off("console", listen);
    await page.context().setOffline(false);
  }
}

const server = await startServer({ binary: opts.server, webRoot: opts.site });
let failed = false;
const phone = await launch({ locale: "en-US" });
await phone.context.setExtraHTTPHeaders({ "X-Geo-Country": "US" });
const errors = watchErrors(phone.context, [/Failed to load resource: net::ERR_INTERNET_DISCONNECTED/]);
const shadow = new ShadowGame(opts.game, "en");
const page = phone.context.pages()[0] || (await phone.context.newPage());
const game = new Game(page, shadow);
const word = "BRAVE";
const steps = [
  ["the whole screen at every shape", async () => {
    await page.goto(`${server.base}/`);
    await game.waitReady();
    await game.until((s) => s.welcome && !s.splash, "the welcome page");
    await shapes(game);
  }],
  ["a challenge link at load, taps on the keys", async () => {
    await game.tapUntil("UI/HowToPlayWelcome/PlayButton", (s) => !s.welcome, "the welcome page's play button");
    await page.goto(longLink(server.base, word, "en").replace("/askfriend", "/"));
    await game.waitReady();
    await shadow.run([`link ${longLink(server.base, word, "en")}`]);
    await game.until((s) => s.page === "GamePlay" && s.level.answer === word && s.popups.length === 0, "the challenge");
    check(page.url() === `${server.base}/`, `the address still holds the link: ${page.url()}`);
    await page.waitForTimeout(2500);  // the challenge banner comes and goes
    await taps(game);
    await textField(game);
  }],
  ["the browser's back", () => back(game)],
  ["a link arriving in the address", () => linkInAddress(game, server.base)],
  ["a share on the clipboard", () => share(game)],
  ["installable, and offline", () => installAndOffline(game)],
  ["online and offline events", () => connectivityEvents(game)],
];
for (const [name, run] of steps) {
  const started = Date.now();
  try {
    await run();
    console.log(`ok: ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (e) {
    failed = true;
    await page.screenshot({ path: join(shots, "failed-phone-home.png") }).catch(() => {});
    console.error(`FAILED: ${name}: ${e.stack || e.message}`);
    break;
  }
}
if (errors.length) {
  failed = true;
  console.error(`FAILED: errors on the page:\n${errors.join("\n")}`);
}
await shadow.close();
await phone.close();
await server.stop();
console.log(`screenshots in ${shots}`);
process.exit(failed ? 1 : 0);
