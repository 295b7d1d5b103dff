// What the page shows, read back from screenshots.
import { inflateSync } from "node:zlib";

// The colour of one CSS pixel of the page as shown: a 1 x 1 screenshot,
// its one PNG row unpacked (8-bit RGB or RGBA, filter "none" or "sub"
// leave the first pixel's bytes as they are).
export async function pixelAt(page, x, y) {
  const png = await page.screenshot({ clip: { x, y, width: 1, height: 1 }, scale: "css" });
  const chunks = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    const kind = png.toString("latin1", at + 4, at + 8);
    if (kind === "IDAT") chunks.push(png.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const row = inflateSync(Buffer.concat(chunks));
  return [row[1], row[2], row[3]];
}
