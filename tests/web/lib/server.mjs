// wordveil-server on a free loopback port, serving a built web game, with a
// throwaway data folder and settings of its own.
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";

export const SERVER_KEY = "mxpqrnbtwz";  // the desktop build's Local key (Data/settings.json)

export function freePort() {
  return new Promise((resolve, reject) => {
    const probe = createServer();
    probe.once("error", reject);
    probe.listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

async function waitHealthy(base, child, deadlineMs) {
  while (Date.now() < deadlineMs) {
    if (child.exitCode !== null) throw new Error(`wordveil-server exited with ${child.exitCode}`);
    try {
      const res = await fetch(`${base}/v1/health`);
      if (res.status === 204) return;
    } catch { /* not up yet */ }
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error("wordveil-server did not answer /v1/health within 20 s");
}

// Starts the server; answers {base, port, stop(), log()}.
export async function startServer({ binary, webRoot }) {
  const dir = mkdtempSync(join(tmpdir(), "wordveil-web-"));
  const port = await freePort();
  const base = `http://127.0.0.1:${port}`;
  const settings = join(dir, "settings.json");
  writeFileSync(settings, JSON.stringify({
    server_key: SERVER_KEY,
    link_domain: base,
    allowed_link_hosts: ["127.0.0.1"],
    // What a proxy in front would add; the browser test sends it itself.
    geo: { country_header: "X-Geo-Country", region_header: "X-Geo-Region" },
    access_log: false,
    admin_listen: "",
    sqlite_synchronous: "NORMAL",
  }));
  const child = spawn(binary, ["--listen", `127.0.0.1:${port}`, "--data-dir", join(dir, "data"),
                               "--settings", settings, "--web-root", webRoot, "--threads", "2"],
                      { stdio: ["ignore", "ignore", "pipe"] });
  let stderr = "";
  child.stderr.on("data", (d) => { stderr += d; });
  try {
    await waitHealthy(base, child, Date.now() + 20000);
  } catch (e) {
    child.kill("SIGKILL");
    throw new Error(`${e.message}\n${stderr}`);
  }
  return {
    base,
    port,
    log: () => stderr,
    stop: async () => {
      if (child.exitCode === null) {
        const exited = new Promise((r) => child.once("exit", r));
        child.kill("SIGTERM");
        await Promise.race([exited, new Promise((r) => setTimeout(r, 5000))]);
        if (child.exitCode === null) child.kill("SIGKILL");
      }
      rmSync(dir, { recursive: true, force: true });
    },
  };
}
