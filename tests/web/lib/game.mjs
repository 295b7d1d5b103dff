// The web game in a page, as a player and a test see it: taps on the canvas
// at an element's place, the headless driver's state, waits.
//
// The page's hooks: Module.wordveilReady (true, or a promise with
// Module.wordveilIsReady turning true, at the first interactive frame),
// window.wordveilState() (the headless driver's "state" object, or its JSON
// text) and, if the page has it, window.wordveilCommand(line) (one
// headless-driver command, answering what the driver prints: "tree PATH"
// gives an element's rect in layout units, y up). Without that last one a
// ShadowGame (the desktop's headless driver given the same taps) tells
// where the elements are.
export const isReady = () => Boolean(window.Module &&
  (window.Module.wordveilIsReady === true || window.Module.wordveilReady === true));

export class Game {
  constructor(page, shadow = null) {
    this.page = page;
    this.shadow = shadow;
  }

  async waitReady(timeoutMs = 30000) {
    await this.page.waitForFunction(isReady, null, { timeout: timeoutMs, polling: 50 });
  }

  async pageHasCommands() {
    return this.page.evaluate(() => typeof window.wordveilCommand === "function");
  }

  async state() {
    const raw = await this.page.evaluate(() => window.wordveilState());
    return typeof raw === "string" ? JSON.parse(raw) : raw;
  }

  // One headless-driver command: in the page when it takes them, else in the
  // shadow game (where a tap, say, moves the shadow along with the page).
  async command(line) {
    if (await this.pageHasCommands()) return await this.page.evaluate((l) => window.wordveilCommand(l), line);
    if (!this.shadow) throw new Error("the page has no window.wordveilCommand and there is no shadow game");
    return (await this.shadow.run([line])).join("\n");
  }

  // What the player does on a physical keyboard; the shadow types the same.
  async typeText(text) {
    await this.page.keyboard.type(text);
    if (this.shadow && !(await this.pageHasCommands())) await this.shadow.run([`input ${text}`]);
  }

  async pressEnter() {
    await this.page.keyboard.press("Enter");
    if (this.shadow && !(await this.pageHasCommands())) await this.shadow.run(["key ENTER"]);
  }

  async tree(path) {
    await this.shapeShadow();
    const out = (await this.command(`tree ${path}`)).trim();
    const node = JSON.parse(out.split("\n").pop());
    if (node.error) throw new Error(`tree ${path}: ${node.error}`);
    return node;
  }

  // The canvas takes the screen's shape: the shadow game draws one frame at
  // the page canvas's size in pixels, and its layout takes that shape too.
  async shapeShadow() {
    if (this.shaped || !this.shadow || (await this.pageHasCommands())) return;
    const size = await this.page.evaluate(() => {
      const canvas = document.getElementById("canvas");
      return [canvas.width, canvas.height];
    });
    await this.shadow.run([`shot ${this.shadow.dir}/shape.png ${size[0]} ${size[1]}`]);
    this.shaped = true;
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
    if (this.shadow && !(await this.pageHasCommands())) await this.shadow.run([`tap ${path}`]);
  }

  // Taps the element at PATH until the state shows the tap took effect (a
  // button may still be sliding in, or take no taps while a page opens).
  async tapUntil(path, predicate, what, tries = 4) {
    for (let i = 0; i < tries; ++i) {
      await this.tap(path);
      try {
        return await this.until(predicate, what, 3000);
      } catch (e) {
        if (i === tries - 1) throw e;
      }
    }
  }

  async until(predicate, what, timeoutMs = 20000) {
    const deadline = Date.now() + timeoutMs;
    let last;
    while (Date.now() < deadline) {
      last = await this.state();
      if (predicate(last)) return last;
      await this.page.waitForTimeout(100);
    }
    throw new Error(`timed out waiting for ${what}; last state: ${Game.summary(last)}`);
  }

  // The parts of a state that say where the game is.
  static summary(s) {
    if (!s) return "none";
    const { page, popups, welcome, splash, counter, coins, language, level = {} } = s;
    const { puzzleType, answer, typed, currentRow, guesses } = level;
    return JSON.stringify({ page, popups, welcome, splash, counter, coins, language,
                            level: { puzzleType, answer, typed, currentRow, guesses } });
  }

  // A booster's first showing puts a spotlight over the page that takes every
  // touch but the one on its button's copy: the player taps that copy (which
  // uses the booster once) and goes on.
  async leaveSpotlight() {
    const overlay = await this.tree("UI/TutorialPanel").catch(() => null);
    if (!overlay || !overlay.active) return false;
    await this.page.waitForTimeout(600);  // the spotlight opens
    await this.tap("UI/TutorialPanel/Temp");
    await this.page.waitForTimeout(2500);  // the booster acts
    return true;
  }

  // A key tap until `predicate` holds, out of a booster's spotlight first
  // (it may open at any moment of a level's start).
  async tapKey(path, predicate, what) {
    for (let attempt = 0; ; ++attempt) {
      await this.leaveSpotlight();
      await this.tap(path);
      const landed = await this.until(predicate, what, 2000).then(() => true, (e) => {
        if (attempt === 2) throw e;
        return false;
      });
      if (landed) return;
    }
  }

  // Taps a word on the game page's own keys, then Enter; each letter is
  // checked as it lands, and the row is checked taken.
  async tapWord(word, language) {
    const layout = `UI/Pages/GamePlay/Keyboard/Layout_${language}`;
    const letters = [...word];
    for (let i = 0; i < letters.length; ++i) {
      const want = letters.slice(0, i + 1).join("");
      await this.tapKey(`${layout}/Key_${letters[i]}`, (s) => [...s.level.typed].length > i, `${want} typed`);
      const typed = (await this.state()).level.typed;
      if (typed !== want) throw new Error(`tapping ${word} on the keys typed ${typed}`);
    }
    // Enter takes the row (the typed letters move into the grid).
    await this.tapKey(`${layout}/Key_ENTER`, (s) => s.level.typed === "" || s.page !== "GamePlay",
                      `${word} taken as a guess`);
  }

  async shot(file) {
    await this.page.screenshot({ path: file });
  }
}
