// Where the game's elements are, for a page that does not say: the desktop
// build's headless driver runs the same game beside the browser and is
// given the same taps, so its "tree" names the places to tap on the canvas
// (both lay the layout out the same way once the shadow drew a frame of the
// page's shape, see Game.shapeShadow). Its clock follows the
// test's: before each question it runs as many frames as real time passed.
import { spawn } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { createInterface } from "node:readline";

const SENTINEL = "__wordveil_shadow_sentinel__";
const repo = resolve(dirname(fileURLToPath(import.meta.url)), "../../..");

export class ShadowGame {
  // `language`: the device language the fresh install starts in.
  constructor(binary, language = "en") {
    this.dir = mkdtempSync(join(tmpdir(), "wordveil-shadow-"));
    const locale = { en: "en_US.UTF-8", tr: "tr_TR.UTF-8" }[language] || "en_US.UTF-8";
    // Offline (its server's port refuses at once): the places of things do
    // not depend on the backend, and 7350 may be someone else's server.
    const settings = JSON.parse(readFileSync(join(repo, "Data/settings.json"), "utf8"));
    settings.servers.local.port = 9;
    writeFileSync(join(this.dir, "settings.json"), JSON.stringify(settings));
    this.child = spawn(binary, ["--headless", "--data-dir", join(this.dir, "data"), "--seed", "1",
                                "--settings", join(this.dir, "settings.json")], {
      stdio: ["pipe", "pipe", "ignore"],
      env: { ...process.env, LC_ALL: locale, LANG: locale, XDG_CACHE_HOME: join(this.dir, "cache") },
    });
    this.lines = [];
    this.waiting = null;
    createInterface({ input: this.child.stdout }).on("line", (line) => {
      this.lines.push(line);
      if (this.waiting && line.includes(SENTINEL)) this.waiting();
    });
    this.clock = Date.now();
  }

  // Runs the commands; answers the lines they printed.
  async run(commands) {
    const elapsed = Math.min(5, (Date.now() - this.clock) / 1000);
    this.clock = Date.now();
    const all = [...(elapsed > 0.02 ? [`advance ${elapsed.toFixed(2)}`] : []), ...commands, `tree ${SENTINEL}`];
    const done = new Promise((resolve, reject) => {
      this.waiting = resolve;
      setTimeout(() => reject(new Error(`the headless game did not answer: ${commands.join("; ")}`)), 20000);
    });
    this.child.stdin.write(all.join("\n") + "\n");
    await done;
    this.waiting = null;
    const at = this.lines.findIndex((l) => l.includes(SENTINEL));
    const out = this.lines.slice(0, at);
    this.lines = this.lines.slice(at + 1);
    return out;
  }

  async close() {
    this.child.stdin.end("quit\n");
    await new Promise((r) => { this.child.once("exit", r); setTimeout(r, 3000); });
    if (this.child.exitCode === null) this.child.kill("SIGKILL");
    rmSync(this.dir, { recursive: true, force: true });
  }
}
