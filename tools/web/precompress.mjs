// Writes a gzip (.gz) and a brotli (.br) copy beside each file of the site a browser takes
// compressed, for a server that sends the copy the browser accepts (tools/web/serve does):
//   node tools/web/precompress.mjs SITE_DIR
// Pictures are compressed already and are left alone; a copy newer than its file is kept.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const site = process.argv[2];
if (!site) {
  console.error('usage: node precompress.mjs SITE_DIR');
  process.exit(2);
}
const compressible = new Set(['.html', '.js', '.wasm', '.data', '.webmanifest', '.json', '.txt', '.ttf']);
const walk = (dir) => fs.readdirSync(dir, { withFileTypes: true }).flatMap((e) => {
  const p = path.join(dir, e.name);
  // The puzzle pictures (a link into the pictures' folder, or a copy) are never compressed.
  if (e.isDirectory() || e.isSymbolicLink()) return e.name === 'fotos' ? [] : walk(p);
  return compressible.has(path.extname(e.name)) ? [p] : [];
});
for (const file of walk(site)) {
  const body = fs.readFileSync(file);
  const mtime = fs.statSync(file).mtimeMs;
  const write = (ext, make) => {
    const out = file + ext;
    if (fs.existsSync(out) && fs.statSync(out).mtimeMs >= mtime) return;
    fs.writeFileSync(out, make());
  };
  write('.gz', () => zlib.gzipSync(body, { level: 9 }));
  write('.br', () => zlib.brotliCompressSync(body, {
    params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: body.length,
      [zlib.constants.BROTLI_PARAM_MODE]: path.extname(file) === '.wasm' || path.extname(file) === '.data'
        ? zlib.constants.BROTLI_MODE_GENERIC : zlib.constants.BROTLI_MODE_TEXT,
    },
  }));
}
