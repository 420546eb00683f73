/*
 * Keeps the row of item icons in step with the scene: the icons are read from the child objects
 * each time, and no separate list is stored. AddUsableItem and the scroll calls end in Layout,
 * which also runs every frame and is where first_ gets its upper bound, the icons their places and
 * the scroll buttons their visibility. RowIcons gives the icons in the row alone, while Icons adds
 * those being dragged, so saving and the empty hint still count them. Loading hands kinds to
 * addItemToMenu and does not create icons itself.
 */
#include "items/MiniShop.h"

#include <algorithm>
#include <cmath>

#include "items/ItemHolder.h"
#include "engine/LayoutRect.h"
#include "engine/NumberCulture.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/UIButton.h"

namespace eg {

std::optional<CollectableType> MiniShop::KindOfLine(const std::string& line) {
  if (line.empty() || line.size() > 3) return std::nullopt;
  // Digits alone are let through, so a sign or a space is refused before parsing; at most three
  // digits also keep the number small.
  for (char c : line)
    if (c < '0' || c > '9') return std::nullopt;
  const std::optional<int32_t> v = NumberCulture::EnUs().ParseInt(line);
  if (!v || !IsValidCollectableType(*v)) return std::nullopt;
  return CollectableType(*v);
}

void MiniShop::OnCreate() {
  Ref<MiniShop> self(this);
  if (scrollBack)
    scrollBack->onPressed.Add([self] {
      if (self) self->Scroll(-1);
    });
  if (scrollOn)
    scrollOn->onPressed.Add([self] {
      if (self) self->Scroll(1);
    });
}

void MiniShop::AddUsableItem(CollectableType item, const std::string& sprite) {
  if (!container || !itemHolderTemplate) return;
  ItemHolder& holder = itemHolderTemplate.Clone(GetScene());
  holder.Object().SetParent(&container->Object());
  // The bar's own rect is passed as nullParent, through which the holder later finds this MiniShop
  // again.
  holder.Initialize(item, sprite, container, Object().FindBehaviour<LayoutRect>());
  holder.Object().SetLocalScale(Vec3::One());
  Layout();
}

std::vector<ItemHolder*> MiniShop::RowIcons() const {
  std::vector<ItemHolder*> row;
  if (!container) return row;
  for (SceneObject* child : container->Object().Children())
    if (auto* holder = child->FindBehaviour<ItemHolder>(); holder && !child->IsDestroyed())
      row.push_back(holder);
  return row;
}

std::vector<ItemHolder*> MiniShop::Icons() const {
  std::vector<ItemHolder*> icons = RowIcons();
  for (SceneObject* child : Object().Children()) {
    auto* holder = child->FindBehaviour<ItemHolder>();
    if (!holder || child->IsDestroyed() || !holder->IsDragged()) continue;
    // With A and C in the row and B lifted from place 1, the result is A, B, C. The limit covers a
    // row that has become shorter than the remembered place.
    const size_t place = std::min(size_t(holder->BarPlace()), icons.size());
    icons.insert(icons.begin() + std::ptrdiff_t(place), holder);
  }
  return icons;
}

std::vector<std::string> MiniShop::SaveItems() const {
  std::vector<std::string> lines;
  for (const ItemHolder* holder : Icons()) lines.push_back(std::to_string(int32_t(holder->Item())));
  return lines;
}

bool MiniShop::LoadItems(size_t itemsIndex, const std::vector<std::string>& lines) {
  // An index equal to the number of lines is valid and means an empty bar was saved: nothing is
  // added and the answer is true.
  if (itemsIndex > lines.size() || !addItemToMenu) return false;
  // All lines are parsed before the first item is handed on, so a bad last line cannot leave half
  // a bar behind.
  std::vector<CollectableType> kinds;
  for (size_t i = itemsIndex; i < lines.size(); ++i) {
    const std::optional<CollectableType> kind = KindOfLine(lines[i]);
    if (!kind) return false;  // nothing added: the bar stays as it was
    kinds.push_back(*kind);
  }
  for (CollectableType kind : kinds) addItemToMenu(kind, 0, 0);
  return true;
}

size_t MiniShop::SlotCount() const {
  if (!container || iconPitch <= 0) return 1;
  // Dividing by the scale factor turns screen pixels into canvas units, the unit of iconPitch. A
  // width of 1000 at pitch 150 gives 6 slots; a row narrower than one pitch still counts as 1.
  const float width = container->ScreenRect().width / container->ScaleFactor();
  return std::max<size_t>(1, size_t(std::floor(width / iconPitch)));
}

void MiniShop::Scroll(int by) {
  // Signed arithmetic, because stepping back from 0 in size_t would wrap to a huge index. The
  // upper end is limited in Layout.
  const long next = long(first_) + by;
  first_ = size_t(std::max(0L, next));
  Layout();
}

void MiniShop::ShowIcon(size_t index) {
  const size_t slots = SlotCount();
  if (index < first_) first_ = index;
  // Moves just far enough to make the icon the last one in view: with 5 slots, first_ 2 and index
  // 9, first_ becomes 5 and icons 5 to 9 show.
  if (index >= first_ + slots) first_ = index + 1 - slots;
  Layout();
}

// Icons stand left to right from the row's left edge; those out of view
// are hidden until the row is scrolled to them.
void MiniShop::Layout() {
  const std::vector<ItemHolder*> row = RowIcons();
  const size_t slots = SlotCount();
  // Keeps the view full after icons have gone: 8 icons in 5 slots allow first_ up to 3, and a row
  // that fits goes back to 0.
  first_ = std::min(first_, row.size() > slots ? row.size() - slots : 0);
  for (size_t i = 0; i < row.size(); ++i) {
    SceneObject& o = row[i]->Object();
    const bool shown = i >= first_ && i < first_ + slots;
    // Layout runs every frame, so SetActive is called only on a real change.
    if (o.ActiveFlag() != shown) o.SetActive(shown);
    if (auto* rect = o.FindBehaviour<LayoutRect>()) {
      rect->SetAnchors({0, 0.5f}, {0, 0.5f});
      // The half pitch puts the first shown icon's centre at 75 for a pitch of 150, the next at
      // 225.
      rect->offset = {iconPitch * (float(i) - float(first_) + 0.5f), 0};
    }
  }
  if (scrollBack && scrollBack->Object().ActiveFlag() != (first_ > 0))
    scrollBack->Object().SetActive(first_ > 0);
  const bool more = first_ + slots < row.size();
  if (scrollOn && scrollOn->Object().ActiveFlag() != more) scrollOn->Object().SetActive(more);
  // Uses Icons rather than the row, so lifting the last icon does not bring up the hint while it
  // is dragged.
  const bool empty = Icons().empty();
  if (emptyHint && emptyHint->ActiveFlag() != empty) emptyHint->SetActive(empty);
}

}  // namespace eg
