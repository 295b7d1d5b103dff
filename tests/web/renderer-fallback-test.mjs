// The web game when WebGL lets it down, in headless Chromium on a phone
// profile against the real server: a browser that gives no WebGL context
// at all, a context that is lost and comes back, then one lost for good,
// and one lost again as soon as it came back. Each time the game must go on drawing (in software where WebGL is
// gone, on a fresh canvas that kept the page's attributes, focus and
// listeners) and play the tutorial on its touch keys to the win page.
// Screenshots go to the shots folder.
//
//   node tests/web/renderer-fallback-test.mjs [--site DIR] [--server BINARY] [--game BINARY] [--shots DIR]
//
// Exit status: 0 passed, 1 failed, 77 skipped (no built web game, no browser).
import { join } from "node:path";

import { playTutorial } from "./lib/flows.mjs";
import { browserTestOptions, check } from "./lib/options.mjs";
import { DRAWN_SHARE, drawnShareInPage } from "./lib/pixels.mjs";
import { startServer } from "./lib/server.mjs";
import { phoneSession, runCases } from "./lib/session.mjs";

const opts = browserTestOptions();
const shots = opts.shots;

// Chromium's own notes on a lost context are warnings; a lost context's
// calls may still be reported as errors by WebGL itself.
const allowed = [/WebGL: CONTEXT_LOST_WEBGL/];

// Runs body(game, lines): `lines` collects what the page logs.
function session(name, prepare, body) {
  return phoneSession(opts, name, { prepare, allowed }, (game) => {
    const lines = [];
    game.page.on("console", (m) => lines.push(m.text()));
    return body(game, lines);
  });
}

const renderer = (game) => game.page.evaluate(() => window.Module.wordveilRenderer);

async function drawnShare(game) {
  const png = (await game.page.screenshot()).toString("base64");
  return game.page.evaluate(drawnShareInPage, png);
}

async function untilDrawn(game, what) {
  let share = 0;
  for (let waited = 0; waited < 5000; waited += 250) {
    share = await drawnShare(game);
    if (share > DRAWN_SHARE) return share;
    await game.page.waitForTimeout(250);
  }
  throw new Error(`${what}: the game shows nothing (${(share * 100).toFixed(1)} % of the page drawn)`);
}

// The page as a browser without WebGL (blocked, no driver) shows it.
function refuseWebGL() {
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
    return /webgl/i.test(type) ? null : getContext.call(this, type, ...rest);
  };
}

async function noWebGL(server) {
  return session("no-webgl", refuseWebGL, async (game, lines) => {
    await game.page.goto(`${server.base}/`);
    await game.waitReady();
    check((await renderer(game)) === "software", `without WebGL the game draws with ${await renderer(game)}`);
    check(lines.some((l) => l.includes("Window: no WebGL renderer")), "the fallback was not logged");
    await untilDrawn(game, "without WebGL");
    await game.shot(join(shots, "fallback-no-webgl.png"));
    await playTutorial(game, "en");
    await untilDrawn(game, "the tutorial won without WebGL");
    await game.shot(join(shots, "fallback-no-webgl-won.png"));
  });
}

// Loses the game's WebGL context; `restoreAfterMs` brings it back (else never).
async function loseContext(game, restoreAfterMs) {
  await game.page.evaluate((after) => {
    const canvas = document.getElementById("canvas");
    const gl = window.Module.ctx || canvas.getContext("webgl2") || canvas.getContext("webgl");
    const lose = gl.getExtension("WEBGL_lose_context");
    lose.loseContext();
    window.wordveilTestLose = lose;
    if (after !== null) setTimeout(() => lose.restoreContext(), after);
  }, restoreAfterMs);
}

async function lostContext(server) {
  return session("lost-context", null, async (game, lines) => {
    await game.page.goto(`${server.base}/`);
    await game.waitReady();
    await game.until((s) => s.welcome && !s.splash, "the welcome page");
    check((await renderer(game)) === "webgl", `Chromium starts the game with ${await renderer(game)}`);

    // Lost and back within the wait: WebGL again, on the same canvas.
    const first = await game.page.evaluateHandle(() => document.getElementById("canvas"));
    await loseContext(game, 500);
    await game.page.waitForFunction(() => window.Module.wordveilContextLost === true, null, { timeout: 2000 })
      .catch(() => {});  // it may already be back
    await game.page.waitForTimeout(1500);
    check(lines.some((l) => l.includes("the WebGL context came back")), "the restored context was not taken up");
    check((await renderer(game)) === "webgl", `after a context came back the game draws with ${await renderer(game)}`);
    check(await game.page.evaluate((c) => c === document.getElementById("canvas"), first), "the canvas was replaced");
    await untilDrawn(game, "after the context came back");

    // Lost for good: software on a fresh canvas after the wait.
    const tabbed = await game.page.evaluate(() => {
      document.getElementById("canvas").setAttribute("aria-label", "Wordveil game");
      return document.activeElement === document.getElementById("canvas");
    });
    check(tabbed, "the canvas did not have the focus before the loss");
    await loseContext(game, null);
    await game.page.waitForTimeout(1000);
    check((await renderer(game)) === "webgl", "the game gave up on WebGL before the wait was over");
    await game.page.waitForFunction(() => window.Module.wordveilRenderer === "software", null, { timeout: 6000 });
    check(lines.some((l) => l.includes("the WebGL context did not come back")), "the switch was not logged");
    const fresh = await game.page.evaluate((old) => {
      const canvas = document.getElementById("canvas");
      const tab = new KeyboardEvent("keydown", { key: "Tab", bubbles: true, cancelable: true });
      canvas.dispatchEvent(tab);
      return {
        replaced: canvas !== old && !old.isConnected,
        moduleCanvas: window.Module.canvas === canvas,
        focused: document.activeElement === canvas,
        role: canvas.getAttribute("role"),
        label: canvas.getAttribute("aria-label"),
        tabIndex: canvas.tabIndex,
        tabKept: tab.defaultPrevented,
        lostFlag: Boolean(window.Module.wordveilContextLost),
      };
    }, first);
    check(fresh.replaced && fresh.moduleCanvas, `the canvas was not swapped: ${JSON.stringify(fresh)}`);
    check(fresh.focused && fresh.role === "application" && fresh.label === "Wordveil game" && fresh.tabIndex === 0,
          `the fresh canvas lost the page's attributes or the focus: ${JSON.stringify(fresh)}`);
    check(fresh.tabKept, "the fresh canvas lets Tab leave the game (the page's keydown listener was not moved)");
    check(!fresh.lostFlag, "the page still says the context is lost");
    await untilDrawn(game, "in software after the loss");
    await game.shot(join(shots, "fallback-lost-for-good.png"));
    // The old canvas's context coming back late changes nothing.
    const cameBack = lines.filter((l) => l.includes("the WebGL context came back")).length;
    await game.page.evaluate(() => window.wordveilTestLose.restoreContext());
    await game.page.waitForTimeout(1000);
    check(lines.filter((l) => l.includes("the WebGL context came back")).length === cameBack &&
          (await renderer(game)) === "software", "the left-behind canvas's context was taken up again");
    // Touch, the game's keys and its pages work on the fresh canvas.
    await playTutorial(game, "en");
    await untilDrawn(game, "the tutorial won after the loss");
    await game.shot(join(shots, "fallback-lost-for-good-won.png"));
  });
}

// A context that comes back only to be lost again at once (while the game
// makes its renderer anew on it): software within the wait.
async function lostOnItsReturn(server) {
  return session("lost-on-return", null, async (game, lines) => {
    await game.page.goto(`${server.base}/`);
    await game.waitReady();
    await game.until((s) => s.welcome && !s.splash, "the welcome page");
    await loseContext(game, 500);
    await game.page.evaluate(() => document.getElementById("canvas").addEventListener("webglcontextrestored",
      () => window.wordveilTestLose.loseContext(), { once: true }));
    await game.page.waitForFunction(() => window.Module.wordveilRenderer === "software", null, { timeout: 6000 });
    check(lines.some((l) => l.includes("Window: no WebGL renderer")) &&
          !lines.some((l) => l.includes("the WebGL context came back")), "the failed remake was not logged as one");
    await untilDrawn(game, "in software after the context was lost again");
    await game.tapUntil("UI/HowToPlayWelcome/PlayButton", (s) => !s.welcome, "the welcome page's play button");
  });
}

const server = await startServer({ binary: opts.server, webRoot: opts.site });
await runCases(server, [["no WebGL at all", noWebGL], ["a lost WebGL context", lostContext],
                        ["a context lost again on its return", lostOnItsReturn]], shots);
