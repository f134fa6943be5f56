// Serves the browser build as a static host should: each file precompressed (brotli, else gzip, as
// the browser accepts), with its content type, and revalidated on every start (no-cache with an
// ETag) so that a new version is seen at once while an unchanged one costs one round trip.
//
//     node web/serve.mjs <build folder> [host] [port]
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve } from "node:path";
import { fileURLToPath } from "node:url";

export const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
};
const kEncodings = [["br", ".br"], ["gzip", ".gz"]];

// The request handler for the site in `folder`; `extra` may answer a path first (a test's pages).
export function siteHandler(folder, extra = () => false) {
  const root = resolve(folder);
  return async (request, response) => {
    if (await extra(request, response)) return;
    const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    const file = normalize(join(root, path.endsWith("/") ? `${path}index.html` : path));
    const type = kTypes[extname(file)];
    if (!file.startsWith(root + "/") || !type) return notFound(response);
    const accepted = String(request.headers["accept-encoding"] ?? "");
    for (const [encoding, suffix] of [...kEncodings, [null, ""]]) {
      if (encoding && !accepted.includes(encoding)) continue;
      let info;
      try {
        info = await stat(file + suffix);
      } catch {
        continue;
      }
      const tag = `"${info.size.toString(36)}-${info.mtimeMs.toString(36)}${suffix}"`;
      const headers = { "Content-Type": type, "Cache-Control": "no-cache", ETag: tag, Vary: "Accept-Encoding" };
      if (encoding) headers["Content-Encoding"] = encoding;
      if (request.headers["if-none-match"] === tag) {
        response.writeHead(304, headers);
        return response.end();
      }
      headers["Content-Length"] = info.size;
      response.writeHead(200, headers);
      return response.end(request.method === "HEAD" ? undefined : await readFile(file + suffix));
    }
    notFound(response);
  };
}

function notFound(response) {
  response.writeHead(404, { "Content-Type": "text/plain" });
  response.end("not found\n");
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [folder = "build/web", host = "127.0.0.1", port = "8080"] = process.argv.slice(2);
  createServer(siteHandler(folder)).listen(Number(port), host, () => console.log(`serving ${folder} at ${host}, port ${port}`));
}
