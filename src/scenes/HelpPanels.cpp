/*
 * Builds the start window of a run and the help window, both hidden at first. The start window is
 * made whole and handed to GameUi, while the help window begins as a bare shade that the parts
 * from HelpParts fill in order. Its item rows come from one table, ItemRows, which sets both the
 * icons and the text, and the countdown and threat rows are placed below however many rows the
 * table has. The buttons here only hide their window, so what was built stays for the next
 * showing.
 */
#include "scenes/HelpPanels.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "flow/GameUi.h"
#include "flow/ThreatView.h"
#include "types/CollectableType.h"
#include "types/SpriteNames.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/UIButton.h"
#include "engine/UIGraphic.h"
#include "scenes/UiBuilder.h"

namespace eg {

namespace {

using UI = UiBuilder;
using Kind = CollectableType;

// One line of help: the item icons it is about, and what they do.
struct HelpRow {
  // At most eight: Icons has places for two lines of four, and a ninth icon would land on the
  // fifth.
  std::vector<Kind> kinds;
  const char* text;
};

// The table is made on the first call and shared afterwards, so the references handed out stay
// valid. The figures in the texts, such as 30 s or 3, 5 or 7 cells, are plain words not read from
// the item rules, and have to be kept in step with them by hand.
const std::vector<HelpRow>& ItemRows() {
  static const std::vector<HelpRow> rows = {
      {{Kind::FreezeBoots_S, Kind::FreezeBoots_M, Kind::FreezeBoots_B, Kind::FreezeBoots_G},
       "Freezing boots: enemies near the cell move slower for 30 s (gold: for good)"},
      {{Kind::FreezeGears_S, Kind::FreezeGears_M, Kind::FreezeGears_B, Kind::FreezeGears_G},
       "Freezing gears: enemies near the cell cool down longer"},
      {{Kind::WarmBoots_S, Kind::WarmBoots_M, Kind::WarmBoots_B, Kind::WarmBoots_G},
       "Warm boots: your pieces near the cell move faster"},
      {{Kind::WarmGears_S, Kind::WarmGears_M, Kind::WarmGears_B, Kind::WarmGears_G},
       "Warm gears: your pieces near the cell cool down sooner"},
      {{Kind::Bomb_S, Kind::Bomb_M, Kind::Bomb_B},
       "Bombs clear the enemies in a square of 3, 5 or 7 cells"},
      {{Kind::CpPawn, Kind::CpRook, Kind::CpKnight, Kind::CpBishop, Kind::CpQueen, Kind::CpKing,
        Kind::CpElephant, Kind::CpAmazon},
       "Drop on a free cell: a new piece of yours"},
      {{Kind::Gold, Kind::Ruby},
       "Gold: points for the shop. Ruby: a dark point for skins"},
      {{Kind::Teleport}, "Teleport: its number is added to your score"},
      {{Kind::Roll, Kind::Ad}, "The prize wheel spins: at once, or after a short ad"},
  };
  return rows;
}

// Each kind stands in one row of the table only, which keeps these names unique within the help
// window.
std::string IconName(Kind kind) { return "Help_" + std::string(CollectableTypeName(kind)); }

// The icons of a row in a column 400 wide: up to four a line, eight in two.
void Icons(Scene& scene, SceneObject& row, const std::vector<Kind>& kinds) {
  const bool two = kinds.size() > 4;
  const float size = two ? 58 : 88, pitch = two ? 96 : 100;
  for (size_t i = 0; i < kinds.size(); ++i) {
    const size_t column = two ? i % 4 : i, line = two ? i / 4 : 0;
    const float y = two ? (line == 0 ? 32 : -32) : 0;
    UI::Image(scene, row, IconName(kinds[i]),
              UI::At({0, 0.5f}, {50 + pitch * float(column), y}, {size, size}), Rgba::White(),
              sprites::Item(kinds[i]));
  }
}

SceneObject& Row(Scene& scene, SceneObject& window, const std::string& name, float y) {
  return UI::Element(scene, window, name, UI::At({0.5f, 1}, {0, y}, {920, 128}));
}

void Text(Scene& scene, SceneObject& row, const std::string& name, const char* text) {
  UIText& label = UI::Label(scene, row, name, UI::At({0, 0.5f}, {680, 0}, {500, 124}), text, 32,
                            UI::kTextColor);
  label.align = TextAlign::Left;
}

// Offsets from the window's top edge. A row is 128 high, so a pitch of 136 leaves a gap of 8
// between rows.
constexpr float kFirstRowY = -220, kRowPitch = 136;
// Where the table is split between the two parts. It must not exceed the number of rows, since
// ItemRowsFrom indexes the table up to this value without a check.
constexpr size_t kRowsInFirstPart = 5;

// The item rows from the first'th up to end.
void ItemRowsFrom(SceneObject& window, size_t first, size_t end) {
  Scene& scene = window.GetScene();
  for (size_t i = first; i < end; ++i) {
    const HelpRow& r = ItemRows()[i];
    const std::string n = std::to_string(i + 1);
    // The place follows from the index in the whole table, not in the part, so the second part
    // carries on where the first stopped: index 5 lies at -220 - 5 * 136 = -900.
    SceneObject& row = Row(scene, window, "HelpRow" + n, kFirstRowY - kRowPitch * float(i));
    Icons(scene, row, r.kinds);
    Text(scene, row, "HelpText" + n, r.text);
  }
}

void CountdownRowAndClose(SceneObject& shade, SceneObject& window) {
  Scene& scene = window.GetScene();
  // One pitch below the last item row. With nine rows this is -220 - 9 * 136 = -1444, so the
  // countdown row lies at -1464 and the threat row at -1600, in a window 1840 high with the close
  // button at its foot. A longer table pushes both rows down towards that button.
  const float y = kFirstRowY - kRowPitch * float(ItemRows().size());
  SceneObject& countdown = Row(scene, window, "HelpCountdown", y - 20);
  UIText& sample = UI::Label(scene, countdown, "HelpCountdownSample",
                             UI::At({0, 0.5f}, {120, 0}, {200, 90}), "0.90s", 54, {1, 0.35f, 0.3f, 1});
  sample.bold = true;
  Text(scene, countdown, "HelpCountdownText",
       "Countdown: the piece rests. Red as it starts, white near 0; then it may move");
  // The threat view's tint, as the board shows it.
  SceneObject& threat = Row(scene, window, "HelpThreat", y - 20 - kRowPitch);
  // Only the tint's red, green and blue are taken; the sample has an opacity of its own.
  const Rgba tint = ThreatView::kTint;
  UI::Image(scene, threat, "HelpThreatSample", UI::At({0, 0.5f}, {120, 0}, {96, 96}),
            {tint.r, tint.g, tint.b, 0.8f}, "marker:threat");
  Text(scene, threat, "HelpThreatText",
       "Threats on: an enemy could take your piece on a striped cell. Pawns take diagonally");
  // The window is a child of the shade, so hiding the shade hides both. The handler holds a Ref
  // and tests it before use.
  Ref<SceneObject> shadeRef(shade);
  UI::Button(scene, window, "HelpCloseButton", UI::At({0.5f, 0}, {0, 80}, {420, 110}), "Close",
             [shadeRef] {
               if (shadeRef) shadeRef->SetActive(false);
             });
}

}  // namespace

// Opaque, so that the starting items lying on the board behind it do not
// show through next to their own pictures.
void HelpPanels::BuildStart(Scene& scene, SceneObject& canvas, GameUi& ui) {
  SceneObject& start = UI::Window(scene, canvas, "StartGameUI", {980, 1040}, "Endless Gambit");
  start.FindBehaviour<UIImage>()->color.a = 1;
  UI::Label(scene, start, "StartGameHint", UI::At({0.5f, 1}, {0, -310}, {920, 220}),
            "Drag a piece onto a lit cell to move it.\n"
            "It then rests: its countdown shows how long.\n"
            "Step on items, then drag them from the bar.",
            38, UI::kTextColor);
  SceneObject& items = UI::Element(scene, start, "StartGameItems", UI::At({0.5f, 1}, {0, -555}, {900, 170}));
  UI::Image(scene, items, "StartGameItem_CpPawn", UI::At({0, 0.5f}, {80, 0}, {110, 110}),
            Rgba::White(), sprites::Item(Kind::CpPawn));
  UI::Label(scene, items, "StartGameItemPieceText", UI::At({0, 0.5f}, {250, 0}, {210, 150}),
            "a new pawn", 34, UI::kDim);
  UI::Image(scene, items, "StartGameItem_WarmGears_S", UI::At({1, 0.5f}, {-370, 0}, {110, 110}),
            Rgba::White(), sprites::Item(Kind::WarmGears_S));
  UI::Image(scene, items, "StartGameItem_WarmBoots_S", UI::At({1, 0.5f}, {-250, 0}, {110, 110}),
            Rgba::White(), sprites::Item(Kind::WarmBoots_S));
  UI::Label(scene, items, "StartGameItemWarmText", UI::At({1, 0.5f}, {-100, 0}, {180, 150}),
            "faster pieces", 34, UI::kDim);
  // The goal of 2500 is part of the text and is not read from a game rule here.
  UI::Label(scene, start, "StartGameGoal", UI::At({0.5f, 0}, {0, 255}, {900, 60}),
            "Climb, capture, and reach 2500 points to win.", 36, UI::kDim);
  Ref<SceneObject> startRef(start);
  UI::Button(scene, start, "StartGameButton", UI::At({0.5f, 0}, {0, 120}, {420, 130}), "Play",
             [startRef] {
               if (startRef) startRef->SetActive(false);
             });
  // Hidden once complete; GameUi gets the pointer with which to show it.
  start.SetActive(false);
  ui.StartGameUI = &start;
}

SceneObject& HelpPanels::BuildHelp(Scene& scene, SceneObject& canvas) {
  SceneObject& shade = UI::Shade(scene, canvas, "HelpMenu");
  shade.SetActive(false);
  return shade;
}

// The window and the first rows, then the other rows and the countdown's:
// a part is a frame's work.
std::vector<LazyPanel::Part> HelpPanels::HelpParts() {
  // The parts must run in this order, each once. The second finds the window as the shade's first
  // child, so the first must have made it, and nothing else may be put on the shade before it.
  return {[](SceneObject& shade) {
            SceneObject& window = UI::ModalPanel(shade.GetScene(), shade, {1000, 1840}, "How to play");
            ItemRowsFrom(window, 0, kRowsInFirstPart);
          },
          [](SceneObject& shade) {
            SceneObject& window = *shade.Children().front();
            ItemRowsFrom(window, kRowsInFirstPart, ItemRows().size());
            CountdownRowAndClose(shade, window);
          }};
}

}  // namespace eg
