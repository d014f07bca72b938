// The browser build's file server hands out the game's four files and nothing else from the
// build folder. Run with: node --test web/serve.test.js
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const test = require('node:test');
const { serve } = require('./serve.js');

function get(port, url) {
  return new Promise((resolve, reject) => {
    http.get({ host: '127.0.0.1', port, path: url }, (res) => {
      let body = '';
      res.on('data', (chunk) => { body += chunk; });
      res.on('end', () => resolve({ status: res.statusCode, type: res.headers['content-type'], body }));
    }).on('error', reject);
  });
}

test('serves the game files and refuses the rest of the build folder', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'siphon-serve-'));
  for (const name of ['siphon.html', 'siphon.js', 'siphon.wasm', 'siphon.data', 'CMakeCache.txt',
    'compile_commands.json']) {
    fs.writeFileSync(path.join(dir, name), name);
  }
  fs.mkdirSync(path.join(dir, 'tests'));
  fs.writeFileSync(path.join(dir, 'tests', 'siphon.js'), 'nested');
  const server = await serve(dir, 0, '127.0.0.1');
  const port = server.address().port;
  try {
    const cases = [
      ['/', 200, 'siphon.html'],
      ['/siphon.html', 200, 'siphon.html'],
      ['/siphon.wasm', 200, 'siphon.wasm'],
      ['/siphon.data?v=2', 200, 'siphon.data'],
      ['/CMakeCache.txt', 404],
      ['/compile_commands.json', 404],
      ['/tests/siphon.js', 404],
      ['/tests/', 404],
      ['/../' + path.basename(dir) + '/CMakeCache.txt', 404],
      ['/%2e%2e/etc/passwd', 404],
      ['/%E0%A4%A', 400],
    ];
    for (const [url, status, body] of cases) {
      const res = await get(port, url);
      assert.strictEqual(res.status, status, url);
      if (body) assert.strictEqual(res.body, body, url);
    }
    assert.strictEqual((await get(port, '/siphon.wasm')).type, 'application/wasm');
  } finally {
    server.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
