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

// Runs in the page: the share of a screenshot's pixels (a base64 PNG) that
// are not the page's own background (#f4f4f1), that is what the game drew
// over it. A canvas that stopped drawing shows the background through.
export async function drawnShareInPage(png) {
  const image = await createImageBitmap(await (await fetch(`data:image/png;base64,${png}`)).blob());
  const canvas = document.createElement("canvas");
  canvas.width = image.width;
  canvas.height = image.height;
  const ctx = canvas.getContext("2d");
  ctx.drawImage(image, 0, 0);
  const pixels = ctx.getImageData(0, 0, image.width, image.height).data;
  let drawn = 0;
  for (let i = 0; i < pixels.length; i += 4)
    if (Math.abs(pixels[i] - 244) + Math.abs(pixels[i + 1] - 244) + Math.abs(pixels[i + 2] - 241) > 24) ++drawn;
  return drawn / (pixels.length / 4);
}

// The game counts as drawn when more than this share of the page is its own.
export const DRAWN_SHARE = 0.03;
