// WebKit (the engine of Safari) driven over the W3C WebDriver protocol:
// Debian's WebKitWebDriver runs WebKitGTK's MiniBrowser on an Xvfb display
// of its own. Plain HTTP requests to the driver on loopback; nothing is
// downloaded.
import { spawn } from "node:child_process";
import { accessSync, constants } from "node:fs";

import { freePort } from "./server.mjs";

export const WEBKIT = {
  driver: "/usr/bin/WebKitWebDriver",
  browser: "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser",
  display: "/usr/bin/Xvfb",
};

// What is missing to run WebKit here (one line for a skip message), or null.
export function webkitMissing() {
  for (const [what, path, pkg] of [["WebKitWebDriver", WEBKIT.driver, "webkit2gtk-driver"],
                                   ["MiniBrowser", WEBKIT.browser, "webkit2gtk-driver"],
                                   ["Xvfb", WEBKIT.display, "xvfb"]]) {
    try { accessSync(path, constants.X_OK); } catch { return `no ${what} at ${path} (Debian's ${pkg}; scripts/setup-web-tests installs it)`; }
  }
  return null;
}

const KEYS = { Tab: "\uE004", Enter: "\uE007", Backspace: "\uE003" };

class Session {
  constructor(base, id) {
    this.url = `${base}/session/${id}`;
  }

  async call(method, path, body) {
    const answer = await fetch(`${this.url}${path}`, {
      method, headers: { "Content-Type": "application/json" }, body: body === undefined ? undefined : JSON.stringify(body),
    });
    const json = await answer.json();
    if (!answer.ok) throw new Error(`WebDriver ${method} ${path}: ${json.value?.error}: ${json.value?.message}`);
    return json.value;
  }

  goto(address) { return this.call("POST", "/url", { url: address }); }
  // Runs `fn` (a function, or its body as text) in the page with `args`; answers what it returns.
  run(fn, ...args) {
    const script = typeof fn === "function" ? `return (${fn}).apply(null, arguments);` : fn;
    return this.call("POST", "/execute/sync", { script, args });
  }
  // The same for an async `fn`: answers what its promise resolves to.
  async runAsync(fn, ...args) {
    const script = `var done = arguments[arguments.length - 1];
      (${fn}).apply(null, Array.prototype.slice.call(arguments, 0, -1))
        .then(function (v) { done({ value: v }); }, function (e) { done({ error: String(e) }); });`;
    const answer = await this.call("POST", "/execute/async", { script, args });
    if (answer.error) throw new Error(answer.error);
    return answer.value;
  }
  // A base64 PNG of the page.
  screenshot() { return this.call("GET", "/screenshot"); }
  setSize(width, height) { return this.call("POST", "/window/rect", { width, height }); }
  // Presses each key in turn: letters as they are, or "Tab", "Enter", "Backspace".
  press(...keys) {
    const actions = [];
    for (const key of keys) {
      const value = KEYS[key] || key;
      actions.push({ type: "keyDown", value }, { type: "keyUp", value }, { type: "pause", duration: 60 });
    }
    return this.call("POST", "/actions", { actions: [{ type: "key", id: "keyboard", actions }] });
  }
  close() { return this.call("DELETE", ""); }
}

// Starts Xvfb and WebKitWebDriver; answers {open(), stop()}, where open()
// answers a Session in a fresh MiniBrowser.
export async function startWebKit() {
  const children = [];
  const stop = () => { for (const child of children.reverse()) if (child.exitCode === null) child.kill("SIGKILL"); };
  try {
    const xvfb = spawn(WEBKIT.display, ["-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                       { stdio: ["ignore", "ignore", "ignore", "pipe"] });
    children.push(xvfb);
    const display = await new Promise((resolve, reject) => {
      let text = "";
      xvfb.stdio[3].on("data", (d) => {
        text += d;
        if (text.includes("\n")) resolve(`:${text.trim()}`);
      });
      xvfb.once("exit", (code) => reject(new Error(`Xvfb exited with ${code}`)));
      setTimeout(() => reject(new Error("Xvfb did not start within 10 s")), 10000);
    });
    const port = await freePort();
    const driver = spawn(WEBKIT.driver, [`--port=${port}`], {
      stdio: ["ignore", "ignore", "ignore"], env: { ...process.env, DISPLAY: display },
    });
    children.push(driver);
    const base = `http://127.0.0.1:${port}`;
    for (let waited = 0; ; waited += 100) {
      const up = await fetch(`${base}/status`).then((r) => r.ok, () => false);
      if (up) break;
      if (waited > 10000) throw new Error("WebKitWebDriver did not answer within 10 s");
      await new Promise((r) => setTimeout(r, 100));
    }
    const open = async () => {
      const answer = await fetch(`${base}/session`, {
        method: "POST", headers: { "Content-Type": "application/json" },
        body: JSON.stringify({ capabilities: { alwaysMatch: {
          browserName: "MiniBrowser",
          "webkitgtk:browserOptions": { binary: WEBKIT.browser, args: ["--automation"] },
        } } }),
      });
      const json = await answer.json();
      if (!answer.ok) throw new Error(`no WebKit session: ${json.value?.message}`);
      return new Session(base, json.value.sessionId);
    };
    return { open, stop, display };
  } catch (e) {
    stop();
    throw e;
  }
}
