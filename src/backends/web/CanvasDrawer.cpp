/*
 * Turns the steps of the scene walk into copies and fills on the page's canvas, choosing for each
 * picture between an exact-size image at whole pixels and a scaled or turned copy of the art.
 * World sprites take two steps: PlaceSprite records image, box and tint in placed_, and DrawSprite
 * copies from the record of the same index. Labels take two as well: MakeLabel leaves its image in
 * label_ for CopyLabel. A tint the atlas has already put into the pixels is left out of the copy,
 * while alpha goes with the copy on either path.
 */
#include "backends/web/CanvasDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/WorldSprite.h"
#include "backends/web/CanvasAtlas.h"

namespace eg {

void CanvasDrawer::Draw(const Engine& engine, const PixelRect& area, const Engine* under) {
  walk_.Draw(engine.ActiveScene(), area, under ? under->ActiveScene() : nullptr);
}

void CanvasDrawer::Begin(const PixelRect& area) {
  // Zero stands for "not asked yet", so the canvas measures its font once and later frames reuse
  // the answer.
  if (lineHeightRatio_ == 0) lineHeightRatio_ = canvas_.LineHeightRatio();
  // Must come before the first lookup of the frame: placed_ holds bare image ids until DrawSprite,
  // and the atlas spares only images used in the current frame.
  atlas_.NextFrame();
  canvas_.Begin(area);
}

void CanvasDrawer::FillBackground(Rgba colour, const std::vector<PixelRect>& rects) {
  Rgba8 c = Rgba8::Of(colour);
  c.a = 255;
  canvas_.FillRects(rects, c);
}

// The rectangle returned is one the sprite hides completely. No rectangle does not mean no sprite:
// a scaled, turned or see-through one is still drawn, it just cannot be counted on to cover what
// lies under it.
std::optional<PixelRect> CanvasDrawer::PlaceSprite(size_t index, const WorldSprite& sprite, const SpritePlace& at) {
  Placed& p = placed_[index];
  if (!Place(sprite, at, p)) {
    // Place may have filled in other fields, even a glow, before it failed; image 0 is what makes
    // DrawSprite skip the whole record.
    p.image = 0;
    return std::nullopt;
  }
  if (p.exact && p.opaque) return PixelRect{int(p.copy.x), int(p.copy.y), int(p.copy.w), int(p.copy.h)};
  return std::nullopt;
}

bool CanvasDrawer::Place(const WorldSprite& s, const SpritePlace& at, Placed& out) {
  const Rgba8 tint = Rgba8::Of(at.tint);
  const PixelRect& box = at.box;
  // A moving sprite does not ask for an exact size, which would make a new image for each size it
  // passes through. One at rest can still get null here and then takes the scaled path below.
  ExactSprite exact = at.atRest ? atlas_.Sized(s.sprite, box.w, box.h, tint) : ExactSprite{};
  CanvasCopy& copy = out.copy;
  if (exact.sprite) {
    out.exact = true;
    copy.x = float(box.x), copy.y = float(box.y);
    copy.w = float(box.w), copy.h = float(box.h);
  } else {
    exact = atlas_.Whole(s.sprite, tint);
    if (!exact.sprite) return false;
    // A negative size means mirrored: a width of -40 becomes a copy 40 wide with flipX set.
    copy.x = at.Left(), copy.y = at.Top(), copy.w = std::fabs(at.w), copy.h = std::fabs(at.h);
    copy.angle = at.angle;
    copy.flipX = at.w < 0, copy.flipY = at.h < 0;
  }
  out.image = exact.sprite->image.id;
  // Opaque art under a see-through tint is blended like any other.
  out.opaque = exact.sprite->opaque && tint.a == 255;
  // White when the colour is in the pixels already, or it would be multiplied in twice. The alpha
  // is not baked, so the next line passes it on in both cases.
  copy.tint = exact.tinted ? Rgba8{} : tint;
  copy.alpha = at.tint.a;
  // Comes after out.exact is settled, because the glow has to follow the same path as the sprite.
  if (s.light.a > 0) PlaceGlow(s, box.w, box.h, out);
  return out.image != 0;
}

void CanvasDrawer::PlaceGlow(const WorldSprite& s, int w, int h, Placed& out) {
  const Rgba8 light = Rgba8::Of(s.light);
  // The glow is the same art in the light's colour. DrawSprite puts it in the sprite's own box, so
  // an exact sprite needs a glow image of exactly that size.
  const ExactSprite glow = out.exact ? atlas_.Sized(s.sprite, w, h, light) : atlas_.Whole(s.sprite, light);
  if (!glow.sprite) return;
  out.glow = glow.sprite->image.id;
  out.glowTint = glow.tinted ? Rgba8{} : light;
  out.glowAlpha = s.light.a;
}

void CanvasDrawer::DrawSprite(size_t index) {
  const Placed& p = placed_[index];
  if (!p.image) return;
  // CopyExact takes no tint, so an exact image whose tint is not baked yet goes through Copy, at
  // the same box.
  if (p.exact && p.copy.tint.ColourIsWhite()) canvas_.CopyExact(p.image, int(p.copy.x), int(p.copy.y), p.copy.alpha);
  else canvas_.Copy(p.image, p.copy);
  if (!p.glow) return;
  // Starting from the sprite's copy keeps box, angle and flips the same, so the light lies exactly
  // over the art.
  CanvasCopy glow = p.copy;
  glow.tint = p.glowTint;
  glow.alpha = p.glowAlpha;
  glow.additive = true;
  if (p.exact && glow.tint.ColourIsWhite()) canvas_.CopyExact(p.glow, int(glow.x), int(glow.y), glow.alpha, true);
  else canvas_.Copy(p.glow, glow);
}

void CanvasDrawer::FillQuad(const Vec2 (&quad)[4], Rgba colour) {
  canvas_.FillPolygon(quad, 4, Rgba8::Of(colour));
}

// Only the last label is kept, so its copies must come before the next MakeLabel.
std::optional<LabelSize> CanvasDrawer::MakeLabel(const LabelRequest& request) {
  // In its colour: the canvas cannot tint a copy.
  label_ = canvas_.Text(request.text, request.size, request.bold, request.wrap, request.align, request.rim, Rgba8::Of(request.colour));
  if (!label_.id) return std::nullopt;
  return LabelSize{label_.width, label_.height};
}

void CanvasDrawer::CopyLabel(float x, float y, float k, Rgba colour) {
  if (!label_.id) return;
  if (k == 1) {
    // The label's pixels have its colour already; only the alpha of the colour given here counts.
    canvas_.CopyExact(label_.id, int(x), int(y), colour.a);
    return;
  }
  CanvasCopy copy;
  copy.x = x, copy.y = y;
  copy.w = float(label_.width) * k, copy.h = float(label_.height) * k;
  copy.alpha = colour.a;
  canvas_.Copy(label_.id, copy);
}

std::optional<UiArt> CanvasDrawer::UiArtOf(const std::string& sprite) {
  const CanvasSprite& base = sprite.empty() ? atlas_.RoundedFill() : atlas_.Get(sprite);
  if (!base.image.id) return std::nullopt;
  return UiArt{base.image.width, base.image.height, base.slice};
}

// Each false comes before anything is drawn, so the caller can draw the image another way without
// doubling it.
bool CanvasDrawer::CopyUiExact(const UiImagePlace& image) {
  const PixelRect& box = image.at.box;
  const Rgba8 tint = Rgba8::Of(image.colour);
  const ExactSprite exact = image.sliced ? atlas_.Panel(image.sprite, box.w, box.h, image.corner, tint)
                                         : atlas_.Sized(image.sprite, box.w, box.h, tint);
  if (!exact.sprite) return false;
  const float alpha = image.colour.a;  // the blocker's opaque art is see-through
  if (!exact.sprite->parts.empty()) {
    if (image.angle != 0) return false;  // parts turn apart
    CopyParts(*exact.sprite, box.x, box.y, exact.tinted ? Rgba8{} : tint, alpha);
    return true;
  }
  // The fast path can neither turn nor tint; any other case needs a full copy, though its box is
  // still the image's own size.
  if (exact.tinted && image.angle == 0) {
    canvas_.CopyExact(exact.sprite->image.id, box.x, box.y, alpha);
    return true;
  }
  CanvasCopy copy;
  copy.x = float(box.x), copy.y = float(box.y), copy.w = float(box.w), copy.h = float(box.h);
  copy.alpha = alpha;
  if (!exact.tinted) copy.tint = tint;
  copy.angle = image.angle;
  canvas_.Copy(exact.sprite->image.id, copy);
  return true;
}

// A panel in parts as its one image would be drawn: each part, and the
// middle filled where the copy would be opaque, else tiled. A tint not in
// the pixels yet is the canvas's, as on the whole image.
void CanvasDrawer::CopyParts(const CanvasSprite& panel, int x, int y, Rgba8 tint, float alpha) {
  const auto copy = [&](const CanvasImage& image, int at_x, int at_y) {
    if (tint.ColourIsWhite()) {
      canvas_.CopyExact(image.id, at_x, at_y, alpha);
      return;
    }
    CanvasCopy c;
    c.x = float(at_x), c.y = float(at_y), c.w = float(image.width), c.h = float(image.height);
    c.alpha = alpha;
    c.tint = tint;
    canvas_.Copy(image.id, c);
  };
  for (const CanvasPart& p : panel.parts) copy(p.image, x + p.at.x, y + p.at.y);
  const PixelRect middle{x + panel.solid.x, y + panel.solid.y, panel.solid.w, panel.solid.h};
  // One flat fill gives the same pixels only if nothing beneath shows through and no tint is left
  // to apply; any of the three failing means tiles.
  if (tint.ColourIsWhite() && alpha == 1 && panel.solidColour.a == 255) {
    canvas_.FillRects({middle}, panel.solidColour);
    return;
  }
  // The loops step by the size of the first tile, so it must not be zero.
  const int tw = panel.tiles[0].width, th = panel.tiles[0].height;
  for (int ty = 0; ty < middle.h; ty += th)
    for (int tx = 0; tx < middle.w; tx += tw) {
      // Picks whole tile 0, last column 1, last row 2 or corner 3. With tiles of 256 and a middle
      // of 600 by 300, tx = 512 reaches 768 and adds 1, and ty = 256 reaches 512 and adds 2, so
      // the last copy is tile 3.
      const int which = (tx + tw > middle.w ? 1 : 0) + (ty + th > middle.h ? 2 : 0);
      copy(panel.tiles[which], middle.x + tx, middle.y + ty);
    }
}

// Bigger than the art, or no exact image: the art itself, scaled.
void CanvasDrawer::CopyUiScaled(const UiImagePlace& image, std::span<const SlicePiece> pieces) {
  const CanvasSprite& base = image.sprite.empty() ? atlas_.RoundedFill() : atlas_.Get(image.sprite);
  CanvasCopy copy;
  copy.tint = Rgba8::Of(image.colour);
  copy.alpha = image.colour.a;
  if (image.sliced) {
    for (const SlicePiece& p : pieces) {
      copy.sx = p.from.x, copy.sy = p.from.y, copy.sw = p.from.w, copy.sh = p.from.h;
      copy.x = p.x, copy.y = p.y, copy.w = p.w, copy.h = p.h;
      canvas_.Copy(base.image.id, copy);
    }
    return;
  }
  // The source part stays at its zeros here, which copies the whole art.
  copy.x = image.at.x, copy.y = image.at.y, copy.w = image.at.w, copy.h = image.at.h;
  copy.angle = image.angle;
  canvas_.Copy(base.image.id, copy);
}

}  // namespace eg
