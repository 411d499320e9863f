// The static server: what it serves, and what it refuses without falling over.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const http = require('http');
const { serve } = require(path.join(__dirname, '../../tools/web/serve.js'));

function get(port, rawPath) {
  return new Promise((resolve, reject) => {
    // A raw path, so the client sends it exactly as written.
    const req = http.request({ host: '127.0.0.1', port, path: rawPath, method: 'GET' }, (res) => {
      let body = '';
      res.on('data', (c) => (body += c));
      res.on('end', () => resolve({ status: res.statusCode, body, type: res.headers['content-type'] }));
    });
    req.on('error', reject);
    req.end();
  });
}

test('serves the folder and refuses odd paths, going on serving after each', async () => {
  const top = fs.mkdtempSync(path.join(os.tmpdir(), 'nt-serve-'));
  const root = path.join(top, 'site');
  fs.mkdirSync(root);
  fs.writeFileSync(path.join(root, 'index.html'), '<p>hi</p>');
  fs.writeFileSync(path.join(top, 'secret.txt'), 'outside');
  const server = await serve(root, 0);
  const port = server.address().port;
  try {
    const cases = [
      ['/%00x', 400],
      ['/index.html%00.png', 400],
      ['/%E0%A4%A', 400],
      ['/../secret.txt', 404],
      ['/%2e%2e/secret.txt', 404],
      ['/missing.js', 404],
    ];
    for (const [p, status] of cases) {
      const r = await get(port, p);
      assert.strictEqual(r.status, status, p);
      assert.ok(!r.body.includes('outside'), `${p} must not reach outside the folder`);
      const ok = await get(port, '/');
      assert.strictEqual(ok.status, 200, `still serving after ${p}`);
      assert.strictEqual(ok.body, '<p>hi</p>');
      assert.match(ok.type, /^text\/html/);
    }
  } finally {
    server.close();
    fs.rmSync(top, { recursive: true, force: true });
  }
});
