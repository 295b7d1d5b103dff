// A challenge link exactly as the desktop game makes one: the word
// enciphered (UTF-16LE, PBKDF2-HMAC-SHA1 key and IV, AES-256-CBC, Base64),
// the long link <page>/askfriend?veilword=...&languageWord=..., and a short
// link for it from the server's link service with the desktop's parameters.
import { createCipheriv, pbkdf2Sync } from "node:crypto";
import { SERVER_KEY } from "./server.mjs";

const PASS_PHRASE = "Hq7mWzLc2RvNbX8sJd4FyPt6GkAe3U";  // Data/settings.json "challengeCipher"
const SALT_HEX = "5a17c3089e41b26d0f73e52a94";

export function encrypt(word) {
  const stream = pbkdf2Sync(Buffer.from(PASS_PHRASE, "utf8"), Buffer.from(SALT_HEX, "hex"), 1000, 48, "sha1");
  const cipher = createCipheriv("aes-256-cbc", stream.subarray(0, 32), stream.subarray(32, 48));
  return Buffer.concat([cipher.update(Buffer.from(word, "utf16le")), cipher.final()]).toString("base64");
}

export function longLink(page, word, language) {
  return `${page}/askfriend?veilword=${encrypt(word)}&languageWord=${language}`;
}

export async function shortLink(base, word, language) {
  const body = {
    long_link: longLink(base, word, language),
    params: {
      domainUriPrefix: base,
      iosBundleId: "com.pelmostudio.wordveil",
      iosAppStoreId: "0000000000",
      androidPackageName: "com.pelmostudio.wordveil",
      socialTitle: "Wordveil",
      socialDescription: "Can you find my word?",
      socialImageLink: `${base}/preview.png`,
      pathLength: "UNGUESSABLE",
    },
  };
  const res = await fetch(`${base}/v1/links`, {
    method: "POST",
    headers: { "Content-Type": "application/json", Accept: "application/json",
               Authorization: "Basic " + Buffer.from(`${SERVER_KEY}:`).toString("base64") },
    body: JSON.stringify(body),
  });
  if (res.status !== 200) throw new Error(`POST /v1/links answered ${res.status}: ${await res.text()}`);
  return (await res.json()).short_link;
}
