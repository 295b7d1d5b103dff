// Debian's Chromium, headless, driven by playwright-core, on a phone
// profile: 412 x 915 CSS pixels at device pixel ratio 2.625, touch, a
// mobile user agent. Nothing is downloaded: the browser is the system's.
import { accessSync, constants, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { delimiter, join } from "node:path";
import { createRequire } from "node:module";

const require = createRequire(import.meta.url);

export const PHONE = {
  viewport: { width: 412, height: 915 },
  deviceScaleFactor: 2.625,
  isMobile: true,
  hasTouch: true,
  userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) " +
             "Chrome/156.0.0.0 Mobile Safari/537.36",
};

// /usr/bin/chromium, else the first chromium on PATH; nothing when there is none.
export function findChromium() {
  const candidates = ["/usr/bin/chromium",
                      ...(process.env.PATH || "").split(delimiter).map((d) => join(d, "chromium"))];
  for (const c of candidates) {
    try { accessSync(c, constants.X_OK); return c; } catch { /* next */ }
  }
  return null;
}

export function loadPlaywright() {
  try {
    return require("playwright-core");
  } catch {
    return null;
  }
}

// Launches the browser; `locale` is its language (navigator.language).
// Answers {context, close()}.
export async function launch({ locale = "en-US" } = {}) {
  const playwright = loadPlaywright();
  if (!playwright) throw new Error("playwright-core is not installed: run scripts/setup-web-tests");
  const executablePath = findChromium();
  if (!executablePath) throw new Error("no chromium found (scripts/setup installs Debian's chromium)");
  const profile = mkdtempSync(join(tmpdir(), "wordveil-chromium-"));
  // Without the background-networking switches Chromium's own connections
  // are refused by this machine's closed network and it logs errors.
  const args = ["--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--no-first-run", "--disable-quic", "--disable-default-apps", "--mute-audio"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const context = await playwright.chromium.launchPersistentContext(profile, {
    executablePath, headless: true, args, locale, ...PHONE,
  }).catch((e) => { rmSync(profile, { recursive: true, force: true }); throw e; });
  return {
    context,
    close: async () => {
      await context.close().catch(() => {});
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Collects page errors and console errors of every page of a context, with
// the address they came from (for a failed load, the resource's). `allowed`
// patterns are matched against "<address> <text>". A browser asks every
// site for /favicon.ico on its own; that one may be missing.
export function watchErrors(context, allowed = []) {
  const errors = [];
  const skip = [/\/favicon\.ico Failed to load resource/, ...allowed];
  const watch = (page) => {
    page.on("pageerror", (e) => errors.push(`page error on ${page.url()}: ${e.stack || e.message}`));
    page.on("console", (m) => {
      if (m.type() !== "error") return;
      const line = `${m.location().url || page.url()} ${m.text()}`;
      if (skip.some((a) => a.test(line))) return;
      errors.push(`console error: ${line}`);
    });
  };
  context.pages().forEach(watch);
  context.on("page", watch);
  return errors;
}
