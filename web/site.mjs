// Makes the browser build's site beside the linked game: the page with the sizes of the game's
// files (for its progress bar), the manifest, the icons and the service worker whose cache is named
// by a hash of every file it keeps; then each file that compresses, precompressed as .gz and .br for
// a server that sends them as they are (web/serve.mjs, or a static host).
//
//     node web/site.mjs <web source folder> <build folder>
import { createHash } from "node:crypto";
import { copyFileSync, mkdirSync, readFileSync, readdirSync, statSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

const [source, site] = process.argv.slice(2);
const icons = readdirSync(join(source, "icons")).filter((name) => name.endsWith(".png")).sort();
mkdirSync(join(site, "icons"), { recursive: true });
for (const icon of icons) copyFileSync(join(source, "icons", icon), join(site, "icons", icon));
copyFileSync(join(source, "manifest.webmanifest"), join(site, "manifest.webmanifest"));

const fill = (text, values) => text.replace(/@([A-Z_]+)@/g, (all, name) => {
  if (!(name in values)) throw new Error(`site.mjs: nothing to fill in for @${name}@`);
  return values[name];
});
const size = (file) => statSync(join(site, file)).size;
writeFileSync(join(site, "index.html"), fill(readFileSync(join(source, "index.html"), "utf8"), {
  WASM_BYTES: size("mealtide.wasm"),
  DATA_BYTES: size("mealtide.data"),
}));

// What the service worker keeps: "./" is the page as the folder's address serves it.
const kept = ["index.html", "mealtide.js", "mealtide.wasm", "mealtide.data", "manifest.webmanifest", ...icons.map((icon) => `icons/${icon}`)];
const hash = createHash("sha256");
for (const file of kept) hash.update(file).update(readFileSync(join(site, file)));
writeFileSync(join(site, "service-worker.js"), fill(readFileSync(join(source, "service-worker.js"), "utf8"), {
  VERSION: hash.digest("hex").slice(0, 16),
  FILES: JSON.stringify(["./", ...kept]),
}));

// Pictures are compressed already; the rest shrinks to a fraction.
for (const file of ["index.html", "mealtide.js", "mealtide.wasm", "mealtide.data", "manifest.webmanifest", "service-worker.js"]) {
  const body = readFileSync(join(site, file));
  writeFileSync(join(site, `${file}.gz`), gzipSync(body, { level: 9 }));
  writeFileSync(join(site, `${file}.br`), brotliCompressSync(body, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: body.length },
  }));
}
