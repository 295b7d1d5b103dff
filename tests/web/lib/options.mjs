// The browser tests' command line and what they need before they run: the
// built site, playwright-core, Debian's chromium (else exit 77, skipped),
// the server and game binaries (else a failure). Answers {site, server,
// game, shots} with the shots folder made.
import { existsSync, mkdirSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { parseArgs } from "node:util";

import { findChromium, loadPlaywright } from "./phone.mjs";

const SKIP = 77;
const repo = resolve(dirname(fileURLToPath(import.meta.url)), "../../..");

export function browserTestOptions() {
  const { values: opts } = parseArgs({
    options: {
      site: { type: "string", default: process.env.WORDVEIL_WEB_SITE || join(repo, "build-web/site") },
      server: { type: "string", default: process.env.WORDVEIL_SERVER || join(repo, "build/server/src/wordveil-server") },
      game: { type: "string", default: process.env.WORDVEIL_GAME || join(repo, "build/shell/wordveil") },
      shots: { type: "string" },
    },
  });
  const skip = (reason) => {
    console.log(`SKIPPED: ${reason}`);
    process.exit(SKIP);
  };
  if (!existsSync(join(opts.site, "index.html"))) skip(`no built web game at ${opts.site} (make web builds it)`);
  if (!loadPlaywright()) skip("playwright-core is not installed (scripts/setup-web-tests installs it)");
  if (!findChromium()) skip("no chromium (scripts/setup installs Debian's chromium)");
  for (const [what, path] of [["server", opts.server], ["game", opts.game]]) {
    if (existsSync(path)) continue;
    console.error(`FAILED: no ${what} binary at ${path} (make build makes it; or pass --${what})`);
    process.exit(1);
  }
  const shots = opts.shots || join(dirname(resolve(opts.site)), "web-test-shots");
  mkdirSync(shots, { recursive: true });
  return { ...opts, shots };
}

export function check(condition, message) {
  if (!condition) throw new Error(message);
}
