// A small static file server for the browser build: scripts/serve-web.sh runs it for people,
// web/page-check.js for CI. Serves the game's own files from one folder (the page, its
// script, the WebAssembly and the packed data), with the types a browser needs to stream
// WebAssembly. Anything else is a 404: the build folder also holds the build's cache, object
// files and the test binary, which have no business on the local network.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};
const GAME_FILES = new Set(['siphon.html', 'siphon.js', 'siphon.wasm', 'siphon.data']);

function serve(folder, port, host) {
  const root = path.resolve(folder);
  const server = http.createServer((req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch (e) {
      res.writeHead(400).end('bad request');
      return;
    }
    if (name === '/') name = '/siphon.html';
    const file = path.join(root, path.normalize(name));
    if (path.dirname(file) !== root || !GAME_FILES.has(path.basename(file))) {
      res.writeHead(404).end('not found');
      return;
    }
    fs.stat(file, (err, stat) => {
      if (err || !stat.isFile()) {
        res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
        return;
      }
      res.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Content-Length': stat.size,
        'Cache-Control': 'no-cache',
      });
      if (req.method === 'HEAD') res.end();
      else fs.createReadStream(file).pipe(res);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

module.exports = { serve };

if (require.main === module) {
  const folder = process.argv[2] || 'build-web';
  const port = parseInt(process.argv[3] || '8080', 10);
  const host = process.argv[4] || '0.0.0.0';
  serve(folder, port, host).then(() => {
    console.log(`Serving ${path.resolve(folder)} on http://${host}:${port}/siphon.html`);
  }, (err) => {
    console.error(`Cannot serve on port ${port}: ${err.message}`);
    process.exit(1);
  });
}
