/*
 * Works out what a frame must redraw by matching the parts of two frames by key and gathering the
 * bounds of those left unmatched or matched out of order. Compare collects these rectangles, cut
 * to the area, and hands them to Settle, which joins them and grows them round parts that cannot
 * be clipped until a pass changes nothing. Rectangles are half-open, so two that only share an
 * edge do not meet.
 */
#include "image/FrameDamage.h"

#include <algorithm>

namespace eg {
namespace {

int64_t Area(const PixelRect& r) { return int64_t(r.w) * int64_t(r.h); }

// Worth drawing as one: overlapping, or with few pixels between them.
bool Joinable(const PixelRect& a, const PixelRect& b) {
  if (FrameDamage::Meet(a, b)) return true;
  // Two 100 x 100 squares side by side with 20 pixels between them join (22000 <= 20000 + 2304);
  // with 24 between them they stay apart (22400 > 22304).
  return Area(FrameDamage::Union(a, b)) <= Area(a) + Area(b) + FrameDamage::kJoinSlack;
}

}  // namespace

bool FrameDamage::Meet(const PixelRect& a, const PixelRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h && a.w > 0 &&
         a.h > 0 && b.w > 0 && b.h > 0;
}

bool FrameDamage::Holds(const PixelRect& outer, const PixelRect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

PixelRect FrameDamage::Union(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect FrameDamage::Within(const PixelRect& r, int width, int height) {
  const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  const int x1 = std::min(r.x + r.w, width), y1 = std::min(r.y + r.h, height);
  // An empty meeting comes back as all zeros, so callers need to test only the width.
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

void FrameDamage::Compare(const std::vector<DrawnPart>& last, const std::vector<DrawnPart>& now,
                          int width, int height, std::vector<PixelRect>& out) {
  out.clear();
  auto damage = [&](const PixelRect& r) {
    const PixelRect in = Within(r, width, height);
    if (in.w > 0) out.push_back(in);
  };
  byKey_.clear();
  for (size_t i = 0; i < last.size(); ++i) byKey_.emplace_back(last[i].key, uint32_t(i));
  // Pairs sort by key, then by index, so parts with equal keys are matched one to one in last
  // frame's drawing order.
  std::sort(byKey_.begin(), byKey_.end());
  taken_.assign(last.size(), false);
  // The last frame's index of the latest part matched so far: a match
  // before it is a part drawn in another order.
  int64_t latest = -1;
  for (const DrawnPart& part : now) {
    auto it = std::lower_bound(byKey_.begin(), byKey_.end(), std::make_pair(part.key, uint32_t(0)));
    while (it != byKey_.end() && it->first == part.key && taken_[it->second]) ++it;
    if (it == byKey_.end() || it->first != part.key) {
      damage(part.bounds);
      continue;
    }
    taken_[it->second] = true;
    // Last A, B, C and now C, A, B: C matches index 2, then A and B match 0 and 1, lie before it
    // and are damaged; C is not.
    if (int64_t(it->second) < latest)
      damage(part.bounds);
    else
      latest = it->second;
  }
  for (size_t i = 0; i < last.size(); ++i)
    if (!taken_[i]) damage(last[i].bounds);
  Settle(out, now, width, height);
}

void FrameDamage::Settle(std::vector<PixelRect>& rects, const std::vector<DrawnPart>& parts,
                         int width, int height) {
  std::erase_if(rects, [](const PixelRect& r) { return r.w <= 0 || r.h <= 0; });
  for (PixelRect& r : rects) r = Within(r, width, height);
  // This ends because each change either lowers the number of rectangles or enlarges one, and none
  // can outgrow the area.
  for (bool changed = true; changed;) {
    changed = false;
    // Pairs joined until no two are worth joining (so none overlap).
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size();) {
        if (!Joinable(rects[i], rects[j])) {
          ++j;
          continue;
        }
        rects[i] = Union(rects[i], rects[j]);
        rects.erase(rects.begin() + long(j));
        // The grown rectangle may now join one passed over before, so the scan after i starts
        // again; those before i wait for the next pass.
        j = i + 1;
        changed = true;
      }
    if (rects.size() > kMostRects) {
      PixelRect all = rects.front();
      for (const PixelRect& r : rects) all = Union(all, r);
      rects.assign(1, all);
    }
    // A part that does not clip goes whole into one rectangle with every
    // one it touches.
    for (const DrawnPart& part : parts) {
      if (part.clips) continue;
      const PixelRect b = Within(part.bounds, width, height);
      if (b.w <= 0) continue;
      PixelRect grown = b;
      size_t touched = 0;
      bool held = false;
      for (const PixelRect& r : rects)
        if (Meet(r, b)) {
          ++touched;
          held = held || Holds(r, b);
          grown = Union(grown, r);
        }
      if (touched == 0 || (touched == 1 && held)) continue;
      // The grown rectangle may overlap others that did not meet the part, so the outer loop runs
      // again to join them.
      std::erase_if(rects, [&](const PixelRect& r) { return Meet(r, b); });
      rects.push_back(grown);
      changed = true;
    }
  }
}

}  // namespace eg
