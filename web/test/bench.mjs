// The browser build's figures in headless Chromium as a phone (software
// raster, no GPU): a frame of the crowded board drawn by the page
// bench.html (still, drawn whole, and with the game running), up to its
// pixels, and the game page's first frame after it starts loading, the
// first load and four reloads. With --against, another build's site is
// measured in turn with this one, round by round, so that both see the
// same machine.
//   node bench.mjs SITE_DIR [--against OTHER_SITE_DIR] [--rounds N]
import { firstFrame, openPhone } from "./phone.mjs";

const args = process.argv.slice(2);
const sites = [{ name: "this", dir: args[0] }];
let rounds = 1;
for (let i = 1; i < args.length; i += 2) {
  if (args[i] === "--against") sites.push({ name: "other", dir: args[i + 1] });
  else if (args[i] === "--rounds") rounds = Number(args[i + 1]);
  else sites[0].dir = undefined;
}
if (!sites[0].dir || sites.some(s => !s.dir) || !(rounds >= 1)) {
  console.error("usage: node bench.mjs SITE_DIR [--against OTHER_SITE_DIR] [--rounds N]");
  process.exit(2);
}
if (sites.length > 1) sites[1].name = "against";

const f = x => x.toFixed(2);
const median = xs => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// One site: the drawing benchmark and five loads of the game page on a
// fresh profile.
async function measure(site) {
  const phone = await openPhone(site.dir);
  const { page } = phone;
  try {
    await page.goto(phone.base + "bench.html");
    await page.waitForFunction(() => window.benchResult, null, { timeout: 180000 });
    const draw = await page.evaluate(() => window.benchResult);
    const loads = [];
    for (let i = 0; i < 5; ++i) {
      if (i === 0) await page.goto(phone.base + "index.html");
      else await page.reload();
      loads.push(await firstFrame(page));
    }
    if (phone.errors.length) throw new Error("console errors:\n  " + phone.errors.join("\n  "));
    return { draw, loads };
  } finally {
    await phone.close();
  }
}

let failed = false;
const results = sites.map(() => []);
try {
  for (let round = 0; round < rounds; ++round) {
    for (let s = 0; s < sites.length; ++s) {
      const r = await measure(sites[s]);
      results[s].push(r);
      const d = r.draw;
      console.log(`round ${round + 1}, ${sites[s].name} (${sites[s].dir}): crowded board at ${d.width}x${d.height}`);
      for (const mode of Object.keys(d.runs || {})) {
        const m = d.runs[mode];
        console.log(`  ${mode.padEnd(8)} with the raster median ${f(m.raster.median)} ms, p95 ${f(m.raster.p95)} ms, ` +
                    `worst ${f(m.raster.worst)} ms; the script alone median ${f(m.script.median)} ms; ` +
                    `${(100 * m.redrawn).toFixed(0)} % of the area drawn`);
      }
      const sorted = r.loads.slice().sort((a, b) => a - b);
      console.log(`  game page, first frame after the page starts loading: first load ${r.loads[0].toFixed(0)} ms, ` +
                  `median of five ${sorted[2].toFixed(0)} ms, worst ${sorted[4].toFixed(0)} ms`);
    }
  }
  if (rounds > 1 || sites.length > 1) {
    console.log(`medians over ${rounds} round(s):`);
    for (let s = 0; s < sites.length; ++s) {
      const rs = results[s];
      const parts = Object.keys(rs[0].draw.runs).map(mode =>
        `${mode} ${f(median(rs.map(r => r.draw.runs[mode].raster.median)))} ms ` +
        `(script ${f(median(rs.map(r => r.draw.runs[mode].script.median)))})`);
      const first = median(rs.map(r => r.loads[0])), ofFive = median(rs.map(r => median(r.loads)));
      console.log(`  ${sites[s].name.padEnd(8)} ${parts.join(", ")}; first frame: first load ${first.toFixed(0)} ms, ` +
                  `median of five ${ofFive.toFixed(0)} ms`);
    }
  }
} catch (error) {
  failed = true;
  console.log("the benchmark did not finish: " + (error.stack || error));
}
process.exit(failed ? 1 : 0);
