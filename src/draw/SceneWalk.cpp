/*
 * Draw brackets a frame between the painter's Begin and End and runs DrawScene for the scene
 * under, if there is one, then for the scene on top. The world goes in two passes over one list:
 * PlaceSprites gathers in covers_ the pixels that opaque sprites will hide, and once the
 * background is filled around them the second pass draws by the same indices. The UI follows, its
 * images and texts handed over one by one. Labels are made and copied in turn, because the painter
 * copies the last one made.
 */
#include "draw/SceneWalk.h"

#include <algorithm>
#include <cmath>

#include "draw/PixelView.h"
#include "draw/ScreenPlacement.h"
#include "engine/Camera.h"
#include "engine/LayoutRect.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/UIGraphic.h"
#include "engine/WorldLine.h"
#include "engine/WorldSprite.h"
#include "engine/WorldText.h"
#include "image/PixelRegions.h"

namespace eg {

void SceneWalk::Draw(const Scene* scene, const PixelRect& area, const Scene* under) {
  area_ = area;
  painter_.Begin(area);
  if (under) DrawScene(under);
  DrawScene(scene);
  painter_.End();
}

void SceneWalk::DrawScene(const Scene* scene) {
  const Camera* camera = scene ? scene->MainCamera() : nullptr;
  const Rgba background = camera ? camera->background : Rgba{0, 0, 0, 1};
  // Emptied for each scene: covers left from the scene under would keep the background of the one
  // on top from being filled there. With no world to draw it stays empty, so the fill takes the
  // whole area.
  covers_.clear();
  // PixelView divides by viewSize, so a camera with none must not reach it.
  if (scene && camera && camera->viewSize > 0)
    DrawWorld(*scene, PixelView(*camera, area_.w, area_.h), background);
  else if (background.a > 0)  // a camera that sees nothing and shows what is under it
    FillBackground(background);
  if (scene)
    ScreenPlacement::EachUi(
        *scene, [this](const UIImage& image, const LayoutRect& rect) { DrawImage(image, rect); },
        [this](const UIText& text, const LayoutRect& rect) { DrawText(text, rect); });
}

void SceneWalk::DrawWorld(const Scene& scene, const PixelView& view, Rgba background) {
  const std::vector<WorldDrawList::Item>& items = world_.Collect(scene);
  // Must come before the background, which is filled only around the covers gathered here.
  PlaceSprites(items, view);
  FillBackground(background);
  for (size_t i = 0; i < items.size(); ++i) {
    const WorldDrawList::Item& it = items[i];
    // DrawSprite is called even for sprites PlaceSprites left out, so the painter has to know
    // which indices it was given a place for.
    if (it.kind == WorldDrawList::Kind::Sprite)
      painter_.DrawSprite(i);
    else if (it.kind == WorldDrawList::Kind::Line)
      DrawLine(*static_cast<const WorldLine*>(it.what), view);
    else
      DrawLabel(*static_cast<const WorldText*>(it.what), view);
  }
}

void SceneWalk::PlaceSprites(const std::vector<WorldDrawList::Item>& items, const PixelView& view) {
  painter_.StartWorld(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    // The index still counts lines and texts, so it matches the one DrawWorld passes to
    // DrawSprite.
    if (items[i].kind != WorldDrawList::Kind::Sprite) continue;
    const auto& sprite = *static_cast<const WorldSprite*>(items[i].what);
    SpritePlace at;
    if (!ScreenPlacement::Sprite(sprite, view, at)) continue;
    if (const std::optional<PixelRect> hides = painter_.PlaceSprite(i, sprite, at))
      covers_.push_back(*hides);
  }
}

void SceneWalk::FillBackground(Rgba background) {
  // Only where no opaque tile will be copied: the board hides most of the
  // screen, and every pixel filled is one more to write.
  PixelRegions::Uncovered(area_.w, area_.h, covers_, rects_);
  painter_.FillBackground(background, rects_);
}

void SceneWalk::DrawLine(const WorldLine& line, const PixelView& view) {
  Vec2 quad[4];
  if (ScreenPlacement::LineQuad(line, view, quad)) painter_.FillQuad(quad, line.color);
}

void SceneWalk::DrawLabel(const WorldText& text, const PixelView& view) {
  if (text.text.empty() || text.color.a <= 0) return;
  const SceneObject& o = text.Object();
  const Vec3 p = o.Position();
  const float linePx = text.size * std::fabs(o.WorldScale().y) * view.PixelsPerUnit();
  const float x = view.X(p.x), y = view.Y(p.y);
  // Tested before the label is made, to spare making one off the screen. The width is a generous
  // guess of one line height per byte: 10 bytes at 20 pixels count as 200.
  if (!view.Visible(x, y, linePx * float(text.text.size()), linePx)) return;
  // From line height to font size: 48 pixels at a ratio of 1.2 are 40 points.
  const float points = linePx / painter_.LineHeightRatio();
  std::optional<Sized> label = WorldLabel(text, points);
  if (label && text.maxWidth > 0)
    label = HeldToWidth(text, *label, points, text.maxWidth * view.PixelsPerUnit());
  if (!label) return;
  // The size as copied, so that the label is centred on the object after scaling.
  const float w = float(label->size.width) * label->k, h = float(label->size.height) * label->k;
  painter_.CopyLabel(std::round(x - w / 2), std::round(y - h / 2), label->k, text.color);
}

std::optional<SceneWalk::Sized> SceneWalk::WorldLabel(const WorldText& text, float points) {
  const TextScale scale = ScreenPlacement::TextAt(points);
  // Under one point there is no label. Otherwise the rim is a share of the made size, at least one
  // pixel: 0.02 of size 20 is 0.4, which rounds to 0 and is raised to 1.
  if (scale.size <= 0) return std::nullopt;
  // A dark rim keeps the labels legible on any tile.
  const int rim = std::max(1, int(std::lround(float(scale.size) * text.rim)));
  const std::optional<LabelSize> made = painter_.MakeLabel({.text = text.text,
                                                            .size = scale.size,
                                                            .bold = text.bold,
                                                            .wrap = 0,
                                                            .align = 1,
                                                            .rim = rim,
                                                            .colour = text.color});
  if (!made) return std::nullopt;
  return Sized{*made, scale.k};
}

// Never wider than `widest` pixels: made again at the size that fits where
// the painter does that, else scaled down.
std::optional<SceneWalk::Sized> SceneWalk::HeldToWidth(const WorldText& text, Sized label,
                                                       float points, float widest) {
  const float width = float(label.size.width);
  // A label 200 pixels wide with k 1, held to 150, gets k 0.75; one already narrow enough keeps
  // its k. The width test avoids dividing by zero.
  if (!painter_.RemakesWideLabels()) {
    if (label.size.width > 0) label.k = std::min(label.k, widest / width);
    return label;
  }
  if (width * label.k <= widest) return label;
  // The points shrink by the same ratio, 40 becoming 30 when 200 pixels must fit in 150. This
  // replaces the painter's last label, so the caller must copy the result returned here. Below one
  // point there is none, and nothing is drawn.
  std::optional<Sized> again = WorldLabel(text, points * (widest / (width * label.k)));
  // Rounding to a whole size, or copying unscaled when k is near 1, can leave the new label
  // slightly too wide, so k is capped once more.
  if (again) again->k = std::min(again->k, widest / float(again->size.width));
  return again;
}

void SceneWalk::DrawImage(const UIImage& image, const LayoutRect& rect) {
  if (image.color.a <= 0) return;
  UiPlace at;
  if (!ScreenPlacement::Ui(rect, area_.h, at)) return;
  const std::optional<UiArt> art = painter_.UiArtOf(image.sprite);
  if (!art) return;
  // Sliced art is drawn upright whatever its object's rotation; only art without slices is turned.
  const bool sliced = art->slice > 0;
  // A turned image (the prize wheel's disc) turns about its centre.
  const UiImagePlace place{
      .sprite = image.sprite,
      .at = at,
      .colour = image.color,
      .corner = ScreenPlacement::PanelCorner(art->slice, rect.ScaleFactor(), image.sprite.empty()),
      .angle = sliced ? 0.0f : -rect.Object().WorldRotation(),
      .sliced = sliced};
  // In whole pixels, an image composed or resampled at the exact size is
  // one unscaled copy, where nine scaled pieces cost far more.
  if (painter_.CopyUiExact(place)) return;
  // Unsliced art goes with an empty span. Sliced art has up to nine pieces, as NineSlices drops
  // the empty ones, and only the first `count` entries are filled.
  SlicePiece pieces[9];
  const int count = sliced ? ScreenPlacement::NineSlices(art->width, art->height, art->slice, at,
                                                         place.corner, pieces)
                           : 0;
  painter_.CopyUiScaled(place, std::span<const SlicePiece>(pieces, size_t(count)));
}

void SceneWalk::DrawText(const UIText& text, const LayoutRect& rect) {
  if (text.text.empty() || text.color.a <= 0) return;
  UiPlace at;
  // The result is ignored on purpose: a text in an empty rectangle is still drawn, and with no
  // width it is not wrapped.
  ScreenPlacement::Ui(rect, area_.h, at);
  const TextScale scale = ScreenPlacement::TextAt(text.fontSize * rect.ScaleFactor());
  if (scale.size <= 0) return;
  const int align = ScreenPlacement::AlignIndex(text.align);
  // Made without wrapping first, to learn the text's natural width, which decides whether it needs
  // wrapping at all.
  LabelRequest request{.text = text.text,
                 .size = scale.size,
                 .bold = text.bold,
                 .wrap = 0,
                 .align = align,
                 .rim = 0,
                 .colour = text.color};
  std::optional<LabelSize> label = painter_.MakeLabel(request);
  // Too wide: wrapped in the rectangle.
  request.wrap = label ? ScreenPlacement::WrapWidth(at.w, label->width, scale.k) : 0;
  // This makes the wrapped label the painter's last one, the one CopyLabel will copy. Its new size
  // replaces the unwrapped one, so the placing below uses the wrapped height.
  if (request.wrap) label = painter_.MakeLabel(request);
  if (!label) return;
  const float w = float(label->width) * scale.k, h = float(label->height) * scale.k;
  const Vec2 corner = ScreenPlacement::UiTextAt(at, w, h, align);
  painter_.CopyLabel(corner.x, corner.y, scale.k, text.color);
}

}  // namespace eg
