// The browser build's figures in headless Chromium as a phone (software
// raster, no GPU): a frame of the crowded board drawn by the page
// bench.html, up to its pixels, and the game page's first frame after it
// starts loading, the first load and four reloads.
//   node bench.mjs SITE_DIR
import { firstFrame, openPhone } from "./phone.mjs";

const siteDir = process.argv[2];
if (!siteDir) {
  console.error("usage: node bench.mjs SITE_DIR");
  process.exit(2);
}
const phone = await openPhone(siteDir);
const { page } = phone;
let failed = false;
try {
  await page.goto(phone.base + "bench.html");
  await page.waitForFunction(() => window.benchResult, null, { timeout: 120000 });
  const r = await page.evaluate(() => window.benchResult);
  const f = x => x.toFixed(2);
  console.log(`crowded board at ${r.width}x${r.height}, ${r.raster.frames} frames: with the raster median ` +
              `${f(r.raster.median)} ms, p95 ${f(r.raster.p95)} ms, worst ${f(r.raster.worst)} ms; ` +
              `the script alone median ${f(r.script.median)} ms`);

  const loads = [];
  for (let i = 0; i < 5; ++i) {
    if (i === 0) await page.goto(phone.base + "index.html");
    else await page.reload();
    loads.push(await firstFrame(page));
  }
  const sorted = loads.slice().sort((a, b) => a - b);
  console.log(`game page, first frame after the page starts loading: first load ${loads[0].toFixed(0)} ms, ` +
              `median of five ${sorted[2].toFixed(0)} ms, worst ${sorted[4].toFixed(0)} ms`);
  if (phone.errors.length) {
    failed = true;
    console.log("console errors:\n  " + phone.errors.join("\n  "));
  }
} catch (error) {
  failed = true;
  console.log("the benchmark did not finish: " + (error.stack || error));
} finally {
  await phone.close();
}
process.exit(failed ? 1 : 0);
