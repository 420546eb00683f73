// Lighthouse on the served page, as a phone: its mobile profile (a
// mid-range phone's screen, a CPU four times slower, a slow 4G network),
// in Debian's Chromium, with no network but this machine's. Three runs
// that give a performance score, simulated as Lighthouse scores by
// default, and the median one (by that score) counts; then one run that really throttles, for the
// game's first frame on such a phone (its "eg-first-frame" mark). Prints
// the performance, accessibility and best-practices scores, the page's
// transfer size and the first frame, writes the median report, and fails
// below the goal in any of the three.
//   node audit.mjs SITE_DIR REPORT.json [GOAL]
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import * as chromeLauncher from "chrome-launcher";
import lighthouse from "lighthouse";
import { chromiumPath } from "./phone.mjs";
import { serve } from "../serve.mjs";

const [siteDir, reportPath, goalText] = process.argv.slice(2);
if (!siteDir || !reportPath) {
  console.error("usage: node audit.mjs SITE_DIR REPORT.json [GOAL]");
  process.exit(2);
}
const goal = Number(goalText || 90);
const kRuns = 3;
const kCategories = ["performance", "accessibility", "best-practices"];
const kFlags = ["--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--disable-quic", "--disable-default-apps",
                "--disable-extensions", "--mute-audio"];
if (process.getuid && process.getuid() === 0) kFlags.push("--no-sandbox");

// One Lighthouse run in a Chromium of its own, on a fresh profile.
async function audit(url, settings) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "endless-gambit-audit-"));
  const chrome = await chromeLauncher.launch({ chromePath: chromiumPath(), chromeFlags: kFlags, userDataDir: profile,
                                               logLevel: "silent" });
  try {
    const result = await lighthouse(url, { port: chrome.port, output: "json", logLevel: "error", ...settings });
    if (result.lhr.runtimeError)
      throw new Error(`Lighthouse could not audit the page: ${result.lhr.runtimeError.code} ${result.lhr.runtimeError.message}`);
    return result;
  } finally {
    await chrome.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

const score = (lhr, category) => Math.round(100 * (lhr.categories[category].score || 0));
const firstFrame = lhr => (lhr.audits["user-timings"].details?.items || []).find(t => t.name === "eg-first-frame");

const server = await serve(siteDir);
const url = `http://127.0.0.1:${server.address().port}/index.html`;
const runs = [];
let throttled;
try {
  // A run now and then finds no largest paint (Lighthouse's NO_LCP) and so
  // no performance score: another run takes its place.
  for (let tries = 0; runs.length < kRuns && tries < 2 * kRuns; ++tries) {
    const run = await audit(url, { onlyCategories: kCategories });
    if (run.lhr.categories.performance.score !== null) runs.push(run);
    else console.log(`a run without a performance score: ${run.lhr.audits["largest-contentful-paint"].errorMessage || "?"}`);
  }
  if (runs.length < kRuns) throw new Error(`only ${runs.length} of ${2 * kRuns} runs gave a performance score`);
  throttled = await audit(url, { onlyCategories: ["performance"], throttlingMethod: "devtools" });
} finally {
  server.close();
}
runs.sort((a, b) => score(a.lhr, "performance") - score(b.lhr, "performance"));
const median = runs[Math.floor(kRuns / 2)];
const lhr = median.lhr;
fs.writeFileSync(reportPath, median.report);

const audits = lhr.audits;
const scores = Object.fromEntries(kCategories.map(c => [c, score(lhr, c)]));
const frame = firstFrame(throttled.lhr);
console.log(`Lighthouse ${lhr.lighthouseVersion}, ${lhr.configSettings.formFactor} profile, ` +
            `${lhr.environment.hostUserAgent.match(/Chrome\/[\d.]+/)}; the median of ${kRuns} runs ` +
            `(performance ${runs.map(r => score(r.lhr, "performance")).join(", ")})`);
for (const c of kCategories) console.log(`  ${c.padEnd(15)} ${String(scores[c]).padStart(3)}  (goal ${goal})`);
console.log(`  transfer size   ${(audits["total-byte-weight"].numericValue / 1024).toFixed(0)} KiB ` +
            `in ${audits["network-requests"].details.items.length} requests`);
for (const [id, name] of [["first-contentful-paint", "first paint"], ["largest-contentful-paint", "largest paint"],
                          ["speed-index", "speed index"], ["total-blocking-time", "blocking time"],
                          ["interactive", "interactive"]])
  console.log(`  ${name.padEnd(15)} ${audits[id].displayValue}`);
console.log(`  first frame     ${frame ? (frame.startTime / 1000).toFixed(2) + " s" : "not seen"} ` +
            "(throttled for real: CPU 4x slower, slow 4G)");
// What keeps a category below its goal: its audits that failed.
for (const c of kCategories) {
  if (scores[c] >= goal) continue;
  const failed = lhr.categories[c].auditRefs
    .filter(r => r.weight > 0 && audits[r.id].score !== null && audits[r.id].score < 0.9)
    .map(r => `${r.id} (${audits[r.id].displayValue || audits[r.id].score})`);
  console.log(`  ${c} is held down by: ${failed.join(", ") || "nothing listed"}`);
}
const low = kCategories.filter(c => scores[c] < goal);
console.log(low.length ? `FAIL: below ${goal}: ${low.join(", ")}` : `PASS: each at ${goal} or more`);
process.exit(low.length || !frame ? 1 : 0);
