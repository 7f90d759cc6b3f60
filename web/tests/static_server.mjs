// A static host on the loopback interface, as a player's site would be
// served: each file of one folder with its type, the folder's index.html at
// /, text compressed for a browser that takes it, as static hosts do.
import { createServer } from "node:http";
import { gzipSync } from "node:zlib";
import { readFile } from "node:fs/promises";
import { extname, join, normalize } from "node:path";

const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
};

// Resolves to { url, close }, url without a trailing slash.
export async function serveFolder(folder) {
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://host").pathname);
    const name = path === "/" ? "index.html" : normalize(path).replace(/^\/+/, "");
    try {
      if (name.startsWith("..")) throw new Error("outside the folder");
      const body = await readFile(join(folder, name));
      const type = kTypes[extname(name)] ?? "application/octet-stream";
      const compressed = !type.startsWith("image/") && /\bgzip\b/.test(request.headers["accept-encoding"] ?? "");
      response.writeHead(200, { "content-type": type, vary: "accept-encoding", ...(compressed && { "content-encoding": "gzip" }) });
      response.end(compressed ? gzipSync(body) : body);
    } catch {
      response.writeHead(404, { "content-type": "text/plain" });
      response.end("not found");
    }
  });
  await new Promise((listening) => server.listen(0, "127.0.0.1", listening));
  return {
    url: `http://127.0.0.1:${server.address().port}`,
    close: () =>
      new Promise((closed) => {
        server.close(closed);
        server.closeAllConnections();
      }),
  };
}
