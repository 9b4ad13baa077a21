// Serves the browser build's site on 127.0.0.1: the files under ROOT, gzip-compressed when the
// browser accepts it, never a path outside ROOT, with the cross-origin isolation headers a
// page needs for the browser's fast timers and shared memory. `node serve.mjs ROOT [PORT]`;
// tests import serve() and add their own routes (a collector, a configuration).
import { createServer } from "node:http";
import { promises as fs } from "node:fs";
import path from "node:path";
import { gzipSync } from "node:zlib";
import { pathToFileURL } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".json": "application/json; charset=utf-8",
  ".png": "image/png", ".txt": "text/plain; charset=utf-8",
};
const compressible = new Set([".html", ".js", ".mjs", ".wasm", ".data", ".json", ".txt"]);

export function isolationHeaders() {
  return {
    "Cross-Origin-Opener-Policy": "same-origin",
    "Cross-Origin-Embedder-Policy": "require-corp",
    "Cross-Origin-Resource-Policy": "same-origin",
    "X-Content-Type-Options": "nosniff",
  };
}

// `routes(request, response, body)` answers first when it returns true.
export function serve({ root, port = 0, routes = null }) {
  const rootDir = path.resolve(root);
  const packed = new Map();  // path -> {mtime, gzip}
  const server = createServer(async (req, res) => {
    const chunks = [];
    for await (const c of req) { chunks.push(c); if (chunks.reduce((n, b) => n + b.length, 0) > (4 << 20)) { res.writeHead(413).end(); return; } }
    const body = Buffer.concat(chunks);
    try {
      if (routes && (await routes(req, res, body))) return;
    } catch (e) {
      res.writeHead(500, isolationHeaders()).end(String(e));
      return;
    }
    if (req.method !== "GET" && req.method !== "HEAD") { res.writeHead(405, isolationHeaders()).end(); return; }
    let rel;
    try { rel = decodeURIComponent(new URL(req.url, "http://localhost").pathname); } catch { res.writeHead(400).end(); return; }
    if (rel.endsWith("/")) rel += "index.html";
    const file = path.resolve(rootDir, "." + path.posix.normalize("/" + rel));
    if (file !== rootDir && !file.startsWith(rootDir + path.sep)) { res.writeHead(403, isolationHeaders()).end(); return; }
    let stat;
    try {
      const real = await fs.realpath(file);
      if (!real.startsWith(rootDir + path.sep)) throw new Error("outside");
      stat = await fs.stat(real);
      if (!stat.isFile()) throw new Error("not a file");
    } catch { res.writeHead(404, { ...isolationHeaders(), "Content-Type": "text/plain" }).end("not found"); return; }
    const ext = path.extname(file);
    const headers = { ...isolationHeaders(), "Content-Type": types[ext] || "application/octet-stream", "Cache-Control": "no-cache",
                      "Last-Modified": stat.mtime.toUTCString(), "Vary": "Accept-Encoding" };
    let data;
    if (compressible.has(ext) && /\bgzip\b/.test(req.headers["accept-encoding"] || "")) {
      let entry = packed.get(file);
      if (!entry || entry.mtime !== stat.mtimeMs) {
        entry = { mtime: stat.mtimeMs, gzip: gzipSync(await fs.readFile(file), { level: 6 }) };
        packed.set(file, entry);
      }
      data = entry.gzip;
      headers["Content-Encoding"] = "gzip";
    } else {
      data = await fs.readFile(file);
    }
    headers["Content-Length"] = data.length;
    res.writeHead(200, headers);
    res.end(req.method === "HEAD" ? undefined : data);
  });
  return new Promise((resolve) => server.listen(port, "127.0.0.1", () => resolve(server)));
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [root, port] = process.argv.slice(2);
  if (!root) { console.error("usage: serve.mjs SITE_DIR [PORT]"); process.exit(2); }
  const server = await serve({ root, port: port ? Number(port) : 8000 });
  console.log(`Quillmere at http://127.0.0.1:${server.address().port}/ (Ctrl-C stops)`);
}
