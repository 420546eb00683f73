// The item bar along the bottom of the game scene.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "types/CollectableType.h"
#include "engine/Behaviour.h"
#include "engine/Int3.h"
#include "engine/Template.h"

namespace eg {

class ItemHolder;
class LayoutRect;
class SceneObject;
class UIButton;

// The item bar: one icon per usable item, in the order of the children of
// container. It has no capacity limit: when the icons do not all fit, the
// two scroll buttons move the row by one icon, and only the icons in view
// are shown. The bar carries the scene tag "MiniShop", so a drop on it is
// known; its icons do not.
class MiniShop : public Behaviour {
 public:
  static constexpr const char* kTag = "MiniShop";

  LayoutRect* container = nullptr;
  Template<ItemHolder> itemHolderTemplate;
  UIButton* scrollBack = nullptr;
  UIButton* scrollOn = nullptr;
  SceneObject* emptyHint = nullptr;  // shown while the bar holds no icon
  float iconPitch = 150;  // canvas units from one icon's centre to the next

  // What the game does with the bar's items: use one on a world cell (true
  // when it was used), and receive one, as from the shop.
  std::function<bool(CollectableType, Int3)> useItem;
  std::function<void(CollectableType, int32_t cost, int32_t amount)> addItemToMenu;

  void OnCreate() override;
  void OnFrame() override { Layout(); }

  void AddUsableItem(CollectableType item, const std::string& sprite);
  // Every icon in bar order; an icon being dragged stands at the place it
  // was lifted from.
  std::vector<ItemHolder*> Icons() const;
  // The bar for the saved game: one line per icon, its kind number.
  std::vector<std::string> SaveItems() const;
  // Refills the bar from lines[itemsIndex] to the last line, each kind
  // handed to addItemToMenu free of charge. A line that is not a kind
  // number makes it add nothing and answer false.
  bool LoadItems(size_t itemsIndex, const std::vector<std::string>& lines);
  // A bar line of the saved game: a kind number and nothing else.
  static std::optional<CollectableType> KindOfLine(const std::string& line);

  // The row in view: the first icon shown and how many fit.
  size_t FirstShown() const { return first_; }
  size_t SlotCount() const;
  void Scroll(int by);
  // Scrolls so that the icon at index (bar order, dragged icons aside) shows.
  void ShowIcon(size_t index);
  void Layout();

 private:
  std::vector<ItemHolder*> RowIcons() const;
  size_t first_ = 0;
};

}  // namespace eg
