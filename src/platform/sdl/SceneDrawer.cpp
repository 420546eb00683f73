#include "platform/sdl/SceneDrawer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/RectTransform.h"
#include "platform/SpriteRenderer.h"
#include "platform/UIGraphic.h"
#include "platform/UISystem.h"
#include "platform/WorldText.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SpriteAtlas.h"
#include "platform/sdl/TextCache.h"

namespace eg {
namespace {

Uint8 Byte(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Text sizes are rounded to whole points, coarser when large, so that a
// growing label does not rasterise at every frame; the rest is scaling.
// Within a few percent of its rendered size a text is copied unscaled:
// the difference does not show, and scaling is slow in software.
float NativeOr(float k) { return std::fabs(k - 1) < 0.04f ? 1.0f : k; }

int QuantizedPoints(float points) {
  if (points < 1) return 0;
  if (points <= 40) return int(std::lround(points));
  if (points <= 96) return int(std::lround(points / 4)) * 4;
  return int(std::lround(points / 8)) * 8;
}

bool IsTile(const std::string& sprite) { return sprite.compare(0, 5, "tile:") == 0; }
bool IsTinted(Rgba c) { return c.r < 0.99f || c.g < 0.99f || c.b < 0.99f; }

}  // namespace

void SceneDrawer::Draw(const Engine& engine, const PixelRect& area) {
  area_ = area;
  const Scene* scene = engine.ActiveScene();
  const Camera* camera = scene ? scene->MainCamera() : nullptr;
  const Rgba bg = camera ? camera->background : Rgba{0, 0, 0, 1};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);  // opaque: a plain fill
  SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
  const SDL_Rect full{0, 0, area.w, area.h};
  SDL_RenderFillRect(renderer_, &full);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (!scene) return;
  if (camera && camera->orthographicSize > 0) {
    const Vec3 c = camera->Object().Position();
    const View v{c.x, c.y, float(area.h) / (2 * camera->orthographicSize), float(area.w) / 2,
                 float(area.h) / 2};
    CollectWorld(*scene);
    for (const Item& it : items_) {
      if (it.kind == 0) DrawSprite(*static_cast<const SpriteRenderer*>(it.what), v);
      else if (it.kind == 1) DrawLine(*static_cast<const LineRenderer*>(it.what), v);
      else DrawWorldText(*static_cast<const WorldText*>(it.what), v);
    }
  }
  DrawUi(*scene);
}

void SceneDrawer::CollectWorld(const Scene& scene) {
  items_.clear();
  for (const auto& object : scene.Objects()) {
    if (object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
    for (const auto& b : object->Behaviours()) {
      const Behaviour* p = b.get();
      if (dynamic_cast<const SpriteRenderer*>(p)) {
        items_.push_back({object->Position().z, object->Order(), 0, p});
      } else if (auto* line = dynamic_cast<const LineRenderer*>(p)) {
        // Line points are in world space; their depth is where they are drawn.
        items_.push_back({(line->points[0].z + line->points[1].z) / 2, object->Order(), 1, p});
      } else if (dynamic_cast<const WorldText*>(p)) {
        items_.push_back({object->Position().z, object->Order(), 2, p});
      }
    }
  }
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.z != b.z) return a.z > b.z;  // far first
    return a.order < b.order;
  });
}

bool SceneDrawer::Visible(float x, float y, float w, float h) const {
  const float r = std::max(std::fabs(w), std::fabs(h));  // generous for rotation
  return x + r >= 0 && y + r >= 0 && x - r <= float(area_.w) && y - r <= float(area_.h);
}

void SceneDrawer::Tint(SDL_Texture* t, Rgba c) {
  SDL_SetTextureColorMod(t, Byte(c.r), Byte(c.g), Byte(c.b));
  SDL_SetTextureAlphaMod(t, Byte(c.a));
}

void SceneDrawer::DrawSprite(const SpriteRenderer& s, const View& v) {
  if (s.sprite.empty() || s.color.a <= 0) return;
  const GameObject& o = s.Object();
  const Vec3 p = o.Position(), scale = o.WorldScale();
  const float w = s.width * scale.x * v.ppu, h = s.height * scale.y * v.ppu;
  const float x = v.X(p.x), y = v.Y(p.y);
  if (w == 0 || h == 0 || !Visible(x, y, w, h)) return;
  const float angle = -o.WorldRotation();
  const int flip = (w < 0 ? SDL_FLIP_HORIZONTAL : 0) | (h < 0 ? SDL_FLIP_VERTICAL : 0);
  // At rest (no tween scaling it, no rotation) a sprite is copied from a
  // texture of its exact size: sharper, and far cheaper in software.
  const bool atRest = angle == 0 && flip == 0 && std::fabs(std::fabs(scale.x) - 1) < 1e-3f &&
                      std::fabs(std::fabs(scale.y) - 1) < 1e-3f;
  const int iw = int(std::lround(std::fabs(w))), ih = int(std::lround(std::fabs(h)));
  const SpriteTexture* sized = atRest ? atlas_.Sized(s.sprite, iw, ih) : nullptr;
  const SpriteTexture& tex = sized ? *sized : atlas_.Get(s.sprite);
  if (!tex.texture) return;
  Rgba c = s.color;
  if (IsTile(s.sprite) && (RoundHalfEven(p.x) + RoundHalfEven(p.y)) % 2 != 0) {
    c.r *= kOddTileShade, c.g *= kOddTileShade, c.b *= kOddTileShade;
  }
  Tint(tex.texture, c);
  SDL_FRect dst{x - std::fabs(w) / 2, y - std::fabs(h) / 2, std::fabs(w), std::fabs(h)};
  if (sized) dst = {std::round(x - float(iw) / 2), std::round(y - float(ih) / 2), float(iw), float(ih)};
  if (angle == 0 && flip == 0)
    SDL_RenderCopyF(renderer_, tex.texture, nullptr, &dst);
  else
    SDL_RenderCopyExF(renderer_, tex.texture, nullptr, &dst, angle, nullptr, SDL_RendererFlip(flip));
  if (IsTile(s.sprite) && IsTinted(s.color)) {
    // A tint only darkens; a highlighted cell should also glow in its colour.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(tex.texture, &mode);
    SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_ADD);
    Tint(tex.texture, {s.color.r * kHighlightGlow, s.color.g * kHighlightGlow, s.color.b * kHighlightGlow, s.color.a});
    SDL_RenderCopyF(renderer_, tex.texture, nullptr, &dst);
    SDL_SetTextureBlendMode(tex.texture, mode);
  }
}

void SceneDrawer::DrawLine(const LineRenderer& l, const View& v) {
  if (l.color.a <= 0 || l.width <= 0) return;
  const float ax = v.X(l.points[0].x), ay = v.Y(l.points[0].y);
  const float bx = v.X(l.points[1].x), by = v.Y(l.points[1].y);
  const float len = std::hypot(bx - ax, by - ay);
  if (len <= 0) return;
  const float half = l.width * v.ppu / 2;
  const float nx = -(by - ay) / len * half, ny = (bx - ax) / len * half;
  const SDL_Color col{Byte(l.color.r), Byte(l.color.g), Byte(l.color.b), Byte(l.color.a)};
  const SDL_Vertex quad[4] = {{{ax + nx, ay + ny}, col, {0, 0}},
                              {{bx + nx, by + ny}, col, {0, 0}},
                              {{bx - nx, by - ny}, col, {0, 0}},
                              {{ax - nx, ay - ny}, col, {0, 0}}};
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, nullptr, quad, 4, kIndices, 6);
}

void SceneDrawer::DrawWorldText(const WorldText& t, const View& v) {
  if (t.text.empty() || t.color.a <= 0) return;
  const GameObject& o = t.Object();
  const Vec3 p = o.Position();
  const float linePx = t.size * std::fabs(o.WorldScale().y) * v.ppu;
  const float points = linePx / fonts_.LineHeightRatio();
  const int q = QuantizedPoints(points);
  const float x = v.X(p.x), y = v.Y(p.y);
  if (q <= 0 || !Visible(x, y, linePx * float(t.text.size()), linePx)) return;
  // A black rim keeps small labels legible on any tile.
  const int rim = std::max(1, q / 10);
  const TextTexture* tex = texts_.Get(t.text, q, t.bold, 0, 1, rim);
  if (!tex) return;
  const float k = NativeOr(points / float(q));
  const float w = float(tex->width) * k, h = float(tex->height) * k;
  const SDL_FRect dst{std::round(x - w / 2), std::round(y - h / 2), w, h};
  Tint(tex->texture, t.color);
  SDL_RenderCopyF(renderer_, tex->texture, nullptr, &dst);
}

void SceneDrawer::DrawUi(const Scene& scene) {
  for (GameObject* o : UISystem::DrawOrder(scene)) {
    const RectTransform* rt = o->GetComponent<RectTransform>();
    if (!rt) continue;
    for (const auto& b : o->Behaviours()) {
      if (auto* image = dynamic_cast<const UIImage*>(b.get())) DrawImage(*image, *rt);
      else if (auto* text = dynamic_cast<const UIText*>(b.get())) DrawText(*text, *rt);
    }
  }
}

void SceneDrawer::DrawSliced(const SpriteTexture& tex, float x, float y, float w, float h, float corner) {
  const float c = std::min({corner, w / 2, h / 2});
  const int s = tex.slice;
  const int sx[4] = {0, s, tex.width - s, tex.width};
  const int sy[4] = {0, s, tex.height - s, tex.height};
  const float dx[4] = {x, x + c, x + w - c, x + w};
  const float dy[4] = {y, y + c, y + h - c, y + h};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      const SDL_Rect src{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
      const SDL_FRect dst{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
      if (dst.w > 0 && dst.h > 0) SDL_RenderCopyF(renderer_, tex.texture, &src, &dst);
    }
}

void SceneDrawer::DrawImage(const UIImage& image, const RectTransform& rt) {
  if (image.color.a <= 0) return;
  const Rect r = rt.ScreenRect();
  if (r.width <= 0 || r.height <= 0) return;
  const float x = r.x, y = float(area_.h) - (r.y + r.height);
  const float scale = rt.ScaleFactor();
  if (image.sprite.empty()) {
    const SpriteTexture& fill = atlas_.RoundedFill();
    if (!fill.texture) return;
    Tint(fill.texture, image.color);
    DrawSliced(fill, x, y, r.width, r.height, 0.5f * float(fill.slice) * scale);
    return;
  }
  const SpriteTexture& tex = atlas_.Get(image.sprite);
  if (!tex.texture) return;
  Tint(tex.texture, image.color);
  if (tex.slice > 0) {
    DrawSliced(tex, x, y, r.width, r.height, float(tex.slice) * scale);
  } else {
    const SDL_FRect dst{x, y, r.width, r.height};
    SDL_RenderCopyF(renderer_, tex.texture, nullptr, &dst);
  }
}

void SceneDrawer::DrawText(const UIText& text, const RectTransform& rt) {
  if (text.text.empty() || text.color.a <= 0) return;
  const Rect r = rt.ScreenRect();
  const float points = text.fontSize * rt.ScaleFactor();
  const int q = QuantizedPoints(points);
  if (q <= 0) return;
  const float k = NativeOr(points / float(q));
  const int align = text.align == TextAlign::Left ? 0 : text.align == TextAlign::Right ? 2 : 1;
  const TextTexture* tex = texts_.Get(text.text, q, text.bold, 0, align);
  if (tex && r.width > 0 && float(tex->width) * k > r.width + 1)  // too wide: wrap in the rectangle
    tex = texts_.Get(text.text, q, text.bold, int(r.width / k), align);
  if (!tex) return;
  const float w = float(tex->width) * k, h = float(tex->height) * k;
  const float top = float(area_.h) - (r.y + r.height);
  float x = r.x + (r.width - w) / 2;
  if (align == 0) x = r.x;
  if (align == 2) x = r.x + r.width - w;
  const SDL_FRect dst{std::round(x), std::round(top + (r.height - h) / 2), w, h};
  Tint(tex->texture, text.color);
  SDL_RenderCopyF(renderer_, tex->texture, nullptr, &dst);
}

}  // namespace eg
