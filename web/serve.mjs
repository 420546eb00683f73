// A static server for the page: the build's site/ folder with the types a
// browser needs (.wasm must be application/wasm to compile as it loads),
// and nothing kept by the browser's HTTP cache, so a rebuild shows at once.
//   node web/serve.mjs SITE_DIR [--host 0.0.0.0] [--port 8000]
import fs from "node:fs";
import http from "node:http";
import path from "node:path";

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

// Serves `root` on host:port (0: any free port); resolves to the server.
export function serve(root, host = "127.0.0.1", port = 0) {
  root = path.resolve(root);
  const server = http.createServer((request, response) => {
    let file = path.normalize(path.join(root, decodeURIComponent(new URL(request.url, "http://page").pathname)));
    if (file !== root && !file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, "index.html");
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
        return;
      }
      response.writeHead(200, { "Content-Type": kTypes[path.extname(file)] || "application/octet-stream",
                                "Cache-Control": "no-cache" });
      response.end(data);
    });
  });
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
