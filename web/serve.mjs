// A static server for the page: the build's site/ folder with the types a
// browser needs (.wasm must be application/wasm to compile as it loads),
// compressed as the browser accepts (brotli or gzip: the game's files are
// a third of their size so), and asked again before the browser uses what
// it kept, so that a rebuild shows at once.
//   node web/serve.mjs SITE_DIR [--host 0.0.0.0] [--port 8000]
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { promisify } from "node:util";
import zlib from "node:zlib";

const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".webmanifest": "application/manifest+json",
  ".svg": "image/svg+xml",
  ".ttf": "font/ttf",
  ".txt": "text/plain; charset=utf-8",
  ".png": "image/png",
};

// The types worth compressing; PNG is compressed already.
const kCompressed = new Set([".html", ".js", ".wasm", ".webmanifest", ".svg", ".ttf", ".txt"]);
const kPacked = new Map();  // file -> {mtimeMs, size, br, gzip}, made once per version of the file

// Whether an Accept-Encoding header takes the coding ("br;q=0" refuses it).
function accepts(header, coding) {
  return (header || "").split(",").some(part => {
    const [name, ...params] = part.trim().split(";").map(t => t.trim());
    const q = params.find(p => p.startsWith("q="));
    return name === coding && (!q || Number(q.slice(2)) > 0);
  });
}

const brotli = data => ({ params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
                                    [zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length } });

// Both encodings of a file, kept until the file changes: brotli at its best
// takes a second or two for a big file, which a first request must not wait.
async function pack(file, stat) {
  const kept = kPacked.get(file);
  if (kept && kept.mtimeMs === stat.mtimeMs && kept.size === stat.size) return kept;
  const data = await fs.promises.readFile(file);
  const packed = { mtimeMs: stat.mtimeMs, size: stat.size,
                   br: await promisify(zlib.brotliCompress)(data, brotli(data)),
                   gzip: await promisify(zlib.gzip)(data, { level: 9 }) };
  kPacked.set(file, packed);
  return packed;
}

// Packs every file of the site that is worth it, all at once.
async function packAll(root) {
  const files = fs.readdirSync(root, { recursive: true }).map(name => path.join(root, name))
    .filter(file => kCompressed.has(path.extname(file)) && fs.statSync(file).isFile());
  await Promise.all(files.map(file => pack(file, fs.statSync(file))));
}

// The file's bytes in the best encoding the request accepts.
async function encoded(file, data, stat, accepted) {
  if (!kCompressed.has(path.extname(file))) return { data };
  if (!accepts(accepted, "br") && !accepts(accepted, "gzip")) return { data };
  const packed = await pack(file, stat);
  return accepts(accepted, "br") ? { data: packed.br, encoding: "br" } : { data: packed.gzip, encoding: "gzip" };
}

// Serves `root` on host:port (0: any free port); resolves to the server.
export async function serve(root, host = "127.0.0.1", port = 0) {
  root = path.resolve(root);
  const server = http.createServer((request, response) => {
    let file = path.normalize(path.join(root, decodeURIComponent(new URL(request.url, "http://page").pathname)));
    if (file !== root && !file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, "index.html");
    fs.readFile(file, async (error, data) => {
      const stat = error ? null : fs.statSync(file, { throwIfNoEntry: false });
      if (error || !stat) {
        response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
        return;
      }
      // Asked again (the service worker keeping the files), an unchanged file is not sent again.
      const tag = `W/"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
      const headers = { "Content-Type": kTypes[path.extname(file)] || "application/octet-stream",
                        "Cache-Control": "no-cache", "Vary": "Accept-Encoding", "ETag": tag };
      if ((request.headers["if-none-match"] || "").split(",").some(t => t.trim() === tag)) {
        response.writeHead(304, headers).end();
        return;
      }
      const body = await encoded(file, data, stat, request.headers["accept-encoding"]);
      if (body.encoding) headers["Content-Encoding"] = body.encoding;
      response.writeHead(200, headers);
      response.end(request.method === "HEAD" ? undefined : body.data);
    });
  });
  await packAll(root);
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => {
    const at = args.indexOf(name);
    return at >= 0 ? args.splice(at, 2)[1] : fallback;
  };
  const host = option("--host", "127.0.0.1");
  const port = Number(option("--port", "8000"));
  const root = args[0] || ".";
  const server = await serve(root, host, port);
  const shown = host === "0.0.0.0" ? "127.0.0.1" : host;
  console.log(`Serving ${root} on http://${shown}:${server.address().port}/ (Ctrl-C stops)`);
}
