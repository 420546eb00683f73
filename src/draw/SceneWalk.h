#pragma once
#include <optional>
#include <vector>

#include "draw/ScenePainter.h"
#include "draw/WorldDrawList.h"
#include "engine/Rgba.h"
#include "image/PixelRect.h"

namespace eg {

class LayoutRect;
class PixelView;
class Scene;
class UIImage;
class UIText;
class WorldLine;
class WorldText;

// The one walk of a scene both backends draw by: the main camera's
// background where nothing opaque will cover it, the world drawables far
// to near, then the UI back to front, each placed by ScreenPlacement and
// handed to the backend's painter. Drawing changes nothing in the scene,
// so drawing twice gives the same picture.
class SceneWalk {
 public:
  explicit SceneWalk(ScenePainter& painter) : painter_(painter) {}

  // The scene (none: the background alone) into the game area, as one
  // frame over under when there is one.
  void Draw(const Scene* scene, const PixelRect& area, const Scene* under = nullptr);

 private:
  // A label made and the scale it is copied at.
  struct Sized {
    LabelSize size;
    float k = 1;
  };
  void DrawScene(const Scene* scene);
  void DrawWorld(const Scene& scene, const PixelView& view, Rgba background);
  void PlaceSprites(const std::vector<WorldDrawList::Item>& items, const PixelView& view);
  void FillBackground(Rgba background);
  void DrawLine(const WorldLine& line, const PixelView& view);
  void DrawLabel(const WorldText& text, const PixelView& view);
  std::optional<Sized> WorldLabel(const WorldText& text, float points);
  std::optional<Sized> HeldToWidth(const WorldText& text, Sized label, float points, float widest);
  void DrawImage(const UIImage& image, const LayoutRect& rect);
  void DrawText(const UIText& text, const LayoutRect& rect);

  ScenePainter& painter_;
  PixelRect area_;
  // Kept between frames to spare allocations.
  WorldDrawList world_;
  std::vector<PixelRect> covers_, rects_;
};

}  // namespace eg
