// How the browser tests run their cases: each in a fresh phone with a
// shadow game, one after another against one server.
import { join } from "node:path";

import { Game } from "./game.mjs";
import { launch, watchErrors } from "./phone.mjs";
import { ShadowGame } from "./shadow.mjs";

// A fresh phone (browser profile) in `locale`, whose requests carry the
// country a proxy in front of the server would add, and a shadow game (the
// desktop game `opts.game`). The country is one outside the consent area:
// the shadow game has no location, so it could not show where the consent
// panel's button is (that panel has its own tests). `prepare` runs in every
// page before its own scripts; `allowed` console errors do not count.
// Runs body(game); a failure leaves failed-NAME.png in `opts.shots`.
// Answers the page's errors.
export async function phoneSession(opts, name, { locale = "en-US", country = "US", prepare = null, allowed = [] },
                                   body) {
  const phone = await launch({ locale });
  await phone.context.setExtraHTTPHeaders({ "X-Geo-Country": country });
  if (prepare) await phone.context.addInitScript(prepare);
  const errors = watchErrors(phone.context, allowed);
  const shadow = new ShadowGame(opts.game, locale.slice(0, 2));
  try {
    const page = phone.context.pages()[0] || (await phone.context.newPage());
    try {
      await body(new Game(page, shadow));
    } catch (e) {
      await page.screenshot({ path: join(opts.shots, `failed-${name}.png`) }).catch(() => {});
      throw e;
    }
  } finally {
    await shadow.close();
    await phone.close();
  }
  return errors;
}

// Runs each [name, run] case (run(server) answers the page's errors), says
// how each went, stops the server and exits: 0 when all passed, else 1.
export async function runCases(server, cases, shots) {
  let failed = false;
  for (const [name, run] of cases) {
    const started = Date.now();
    try {
      const errors = await run(server);
      if (errors.length) throw new Error(errors.join("\n"));
      console.log(`ok: ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    } catch (e) {
      failed = true;
      console.error(`FAILED: ${name}: ${e.stack || e.message}`);
    }
  }
  await server.stop();
  console.log(`screenshots in ${shots}`);
  process.exit(failed ? 1 : 0);
}
