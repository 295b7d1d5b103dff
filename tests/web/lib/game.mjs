// The web game in a page, as a player and a test see it: taps on the canvas
// at an element's place, the headless driver's state, waits.
//
// The page's hooks: Module.wordveilReady (set at the first interactive
// frame), window.wordveilState() (the headless driver's "state" object, or
// its JSON text) and window.wordveilCommand(line) (one headless-driver
// command, answering what the driver prints: "tree PATH" gives an element's
// rect in layout units, y up).
export class Game {
  constructor(page) {
    this.page = page;
  }

  async waitReady(timeoutMs = 30000) {
    await this.page.waitForFunction(() => Boolean(window.Module && window.Module.wordveilReady),
                                    null, { timeout: timeoutMs, polling: 50 });
  }

  async state() {
    const raw = await this.page.evaluate(() => window.wordveilState());
    return typeof raw === "string" ? JSON.parse(raw) : raw;
  }

  async command(line) {
    const hasCommand = await this.page.evaluate(() => typeof window.wordveilCommand === "function");
    if (!hasCommand) throw new Error("the page has no window.wordveilCommand: elements cannot be found");
    return await this.page.evaluate((l) => window.wordveilCommand(l), line);
  }

  async tree(path) {
    const out = (await this.command(`tree ${path}`)).trim();
    const node = JSON.parse(out.split("\n").pop());
    if (node.error) throw new Error(`tree ${path}: ${node.error}`);
    return node;
  }

  // Where a point of the canvas's layout space (y up) lies on the page, in
  // CSS pixels: the layout fills the canvas element at the smaller scale,
  // centred, as the game draws it.
  async toPage(x, y) {
    if (!this.layout) this.layout = (await this.tree("")).rect;
    const [, , width, height] = this.layout;
    const box = await this.page.locator("#canvas").boundingBox();
    const scale = Math.min(box.width / width, box.height / height);
    const left = box.x + (box.width - width * scale) / 2;
    const top = box.y + (box.height - height * scale) / 2;
    return { x: left + x * scale, y: top + (height - y) * scale };
  }

  // A touch tap at the middle of the element at PATH.
  async tap(path) {
    const node = await this.tree(path);
    const [x, y, w, h] = node.rect;
    const at = await this.toPage(x + w / 2, y + h / 2);
    await this.page.touchscreen.tap(at.x, at.y);
  }

  async until(predicate, what, timeoutMs = 20000) {
    const deadline = Date.now() + timeoutMs;
    let last;
    while (Date.now() < deadline) {
      last = await this.state();
      if (predicate(last)) return last;
      await this.page.waitForTimeout(100);
    }
    throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(last).slice(0, 1500)}`);
  }

  // Taps a word on the game page's own keys, then Enter.
  async tapWord(word, language) {
    const layout = `UI/Pages/GamePlay/Keyboard/Layout_${language}`;
    for (const letter of word) await this.tap(`${layout}/Key_${letter}`);
    await this.until((s) => s.level.typed === word, `"${word}" typed`);
    await this.tap(`${layout}/Key_ENTER`);
  }

  async shot(file) {
    await this.page.screenshot({ path: file });
  }
}
