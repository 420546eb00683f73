/*
 * Puts the menu scene together: one controller object with the music player and the
 * MainMenuManager, then one canvas that holds the whole screen. The helpers share that manager:
 * they store in it pointers to the labels, the sound button and the windows it has to change, and
 * give the buttons callbacks that lead back into it. Later elements lie over earlier ones, so the
 * order of the calls in Build matters: background, header, title and buttons first, then the
 * windows. The windows made here are left hidden, and the manager holds what it needs to show
 * them.
 */
#include "scenes/MainMenuScene.h"

#include "types/PieceType.h"
#include "types/SpriteNames.h"
#include "menus/MainMenuManager.h"
#include "engine/Engine.h"
#include "engine/SoundPlayer.h"
#include "engine/UIButton.h"
#include "engine/UIGraphic.h"
#include "scenes/RemoveAdsOffer.h"
#include "scenes/ReplaysPanel.h"
#include "scenes/RunSummaryCard.h"
#include "scenes/SkinCatalog.h"
#include "scenes/SkinScreen.h"
#include "scenes/UiBuilder.h"

namespace eg {

namespace {

using UI = UiBuilder;

// A pale red for the picture of the two reset buttons; their captions keep their own colour.
constexpr Rgba kResetTint{1, 0.80f, 0.78f, 1};

// The line breaks are part of the text: eight lines, the fourth one empty, set at size 40 in a box
// 900 wide and 700 high. A longer text has to stay inside that box, since the Close button starts
// 45 units below it.
constexpr const char* kCredits =
    "Endless Gambit\n"
    "Game, pieces, tiles, music and sounds:\n"
    "made by the game's developers, in code.\n"
    "\n"
    "Text and chess glyphs: the DejaVu fonts.\n"
    "Copyright (c) 2003 Bitstream, Inc.,\n"
    "under the Bitstream Vera licence;\n"
    "DejaVu changes are in the public domain.";

// The offsets count from the top corners, so a negative x goes left from the right edge. The icon
// covers 308 to 232 units from that edge and the number 230 to 30, so a wider icon would run into
// the number.
void BuildHeader(Scene& scene, SceneObject& canvas, MainMenuManager& manager) {
  manager.AudioBtn = &UI::Button(
                          scene, canvas, "SoundButton", UI::At({0, 1}, {100, -100}, {120, 120}), "",
                          [&manager] { manager.ToggleSound(); }, sprites::kSoundOff)
                          .Object();
  UI::Image(scene, canvas, "DarkPointsIcon", UI::At({1, 1}, {-270, -100}, {76, 76}), Rgba::White(),
            "ui:dark-point");
  manager.darkPointsTxt =
      &UI::Label(scene, canvas, "DarkPoints", UI::At({1, 1}, {-130, -100}, {200, 90}), "0", 60,
                 UI::kTextColor);
}

// The checkpoint and the best score side by side, each with a caption over
// it and a line under it saying what it is.
void BuildRecord(Scene& scene, SceneObject& canvas, MainMenuManager& manager) {
  // Half the distance between the columns: boxes 460 wide, centred at -250 and 250, cover -480 to
  // -20 and 20 to 480, which leaves 40 between them.
  constexpr float kColumn = 250;
  // This and hint capture by reference, which is fine as they are called only before the function
  // returns.
  const auto caption = [&](const char* name, float x, const char* text) {
    UI::Label(scene, canvas, name, UI::Centered({x, 345}, {460, 56}), text, 40, UI::kDim);
  };
  const auto hint = [&](const char* name, float x, const char* text) {
    UI::Label(scene, canvas, name, UI::Centered({x, 212}, {460, 44}), text, 30, UI::kDim);
  };
  caption("CheckpointCaption", -kColumn, "Checkpoint");
  manager.lastScoreTxt = &UI::Label(scene, canvas, "LastScore", UI::Centered({-kColumn, 278}, {460, 86}),
                                    "0/1250", 64, UI::kTextColor);
  hint("CheckpointHint", -kColumn, "where Play starts");
  caption("BestScoreCaption", kColumn, "Best score");
  manager.bestScoreTxt = &UI::Label(scene, canvas, "BestScore", UI::Centered({kColumn, 278}, {460, 86}),
                                    "0", 64, {1, 0.82f, 0.32f, 1});
  hint("BestScoreHint", kColumn, "of all your runs");
}

// Three pieces of the default skin over the title.
void BuildTitle(Scene& scene, SceneObject& canvas, const SpriteBundle& pieces,
                MainMenuManager& manager) {
  // A list too short for the piece gives an empty name instead of a read past its end: with 3
  // entries, a type of value 5 gets the empty one.
  const auto sprite = [](const std::vector<std::string>& list, PieceType type) {
    return size_t(type) < list.size() ? list[size_t(type)] : std::string();
  };
  // The side pieces come from sprites2 and the king from sprites, so the title shows both sets.
  // The king covers -105 to 105 and its neighbours start at 115 on either side, a gap of 10.
  UI::Image(scene, canvas, "HeroRook", UI::Centered({-190, 690}, {150, 150}), Rgba::White(),
            sprite(pieces.sprites2, PieceType::Rook));
  UI::Image(scene, canvas, "HeroKing", UI::Centered({0, 720}, {210, 210}), Rgba::White(),
            sprite(pieces.sprites, PieceType::King));
  UI::Image(scene, canvas, "HeroKnight", UI::Centered({190, 690}, {150, 150}), Rgba::White(),
            sprite(pieces.sprites2, PieceType::Knight));
  UI::Label(scene, canvas, "Title", UI::Centered({0, 510}, {1040, 160}), "Endless Gambit", 104,
            UI::kTextColor)
      .bold = true;
  UI::Label(scene, canvas, "Subtitle", UI::Centered({0, 420}, {1000, 70}),
            "Real-time chess that climbs without end", 40, UI::kDim);
  BuildRecord(scene, canvas, manager);
}

// The callbacks copy the pointer m and so don't depend on this function's parameters, but the
// manager has to live as long as the buttons. The column runs down with 20 to 30 units between
// neighbours: Play covers 175 to 5, Skins -20 to -160. A taller button means moving those below
// it.
void BuildButtons(Scene& scene, SceneObject& canvas, MainMenuManager& manager) {
  MainMenuManager* m = &manager;
  UI::Button(scene, canvas, "PlayButton", UI::Centered({0, 90}, {620, 170}), "Play",
             [m] { m->StartGame(); });
  UI::Button(scene, canvas, "SkinsButton", UI::Centered({0, -90}, {620, 140}), "Skins",
             [m] { m->OpenCustomizationMenu(); });
  UI::Button(scene, canvas, "CreditsButton", UI::Centered({0, -250}, {620, 140}), "Credits",
             [m] { m->ShowCredits(); });
  // The two that take something away look apart from the others.
  for (UIButton* reset :
       {&UI::Button(scene, canvas, "ResetCheckPointButton", UI::Centered({0, -405}, {620, 120}),
                    "Clear checkpoint", [m] { m->AskToResetCheckPoint(); }),
        &UI::Button(scene, canvas, "ResetAllButton", UI::Centered({0, -545}, {620, 120}),
                    "Reset all progress", [m] { m->AskToResetAllGameInfo(); })})
    reset->Object().FindBehaviour<UIImage>()->color = kResetTint;
  UI::Button(scene, canvas, "QuitButton", UI::Centered({0, -705}, {620, 140}), "Quit",
             [m] { m->Quit(); });
}

// The contents go on the panel, while the window around it is what gets shown and hidden. The
// callbacks carry no window, so the manager needs its own pointer to it.
void BuildCredits(Scene& scene, SceneObject& canvas, MainMenuManager& manager) {
  const auto [credits, panel] =
      UI::ModalWindow(scene, canvas, "CreditsMenu", {960, 1060}, "Credits");
  UI::Label(scene, panel, "CreditsText", UI::Centered({0, 40}, {900, 700}), kCredits, 40,
            UI::kTextColor);
  UI::Button(scene, panel, "CreditsCloseButton", UI::At({0.5f, 0}, {0, 110}, {420, 130}), "Close",
             [&manager] { manager.HideCredits(); });
  credits.SetActive(false);
  manager.creditsMenu = &credits;
}

// The second step of the full reset: the menu's button only asks, and ResetAllGameInfo is wired to
// this window's Reset button alone.
void BuildResetConfirmation(Scene& scene, SceneObject& canvas, MainMenuManager& manager) {
  const auto [window, panel] =
      UI::ModalWindow(scene, canvas, "ResetConfirmWindow", {920, 640}, "Reset all?");
  UI::Label(scene, panel, "ResetConfirmText", UI::Centered({0, 30}, {860, 200}),
            "Your dark points, the skins you bought\nand your checkpoint will be lost.", 44,
            UI::kTextColor);
  UI::Button(scene, panel, "ResetConfirmButton", UI::At({0.5f, 0}, {-210, 110}, {360, 130}),
             "Reset", [&manager] { manager.ResetAllGameInfo(); });
  UI::Button(scene, panel, "ResetCancelButton", UI::At({0.5f, 0}, {210, 110}, {360, 130}), "Cancel",
             [&manager] { manager.CancelResetAllGameInfo(); });
  window.SetActive(false);
  manager.resetConfirmWindow = &window;
}

// Works like the full reset's window, except that its text starts empty: the manager gets the
// label and supplies the words.
void BuildClearCheckpointConfirmation(Scene& scene, SceneObject& canvas, MainMenuManager& manager) {
  const auto [window, panel] =
      UI::ModalWindow(scene, canvas, "ResetCheckPointWindow", {920, 640}, "Clear checkpoint?");
  manager.resetCheckPointTxt = &UI::Label(scene, panel, "ResetCheckPointText",
                                          UI::Centered({0, 30}, {860, 220}), "", 44, UI::kTextColor);
  UI::Button(scene, panel, "ResetCheckPointConfirmButton", UI::At({0.5f, 0}, {-210, 110}, {360, 130}),
             "Clear", [&manager] { manager.ResetCheckPoint(); });
  UI::Button(scene, panel, "ResetCheckPointCancelButton", UI::At({0.5f, 0}, {210, 110}, {360, 130}),
             "Cancel", [&manager] { manager.CancelResetCheckPoint(); });
  window.SetActive(false);
  manager.resetCheckPointWindow = &window;
}

}  // namespace

// Fields are set after AddBehaviour has made the object, so the constructors of SoundPlayer and
// MainMenuManager cannot count on them.
void MainMenuScene::Build(Scene& scene) {
  Engine& engine = scene.GetEngine();
  SceneObject& managerObject = scene.CreateObject("MainMenuManager");
  auto& music = managerObject.AddBehaviour<SoundPlayer>();
  music.clip = {"music_theme"};
  music.loop = true;
  music.volume = 0.5f;
  auto& manager = managerObject.AddBehaviour<MainMenuManager>();
  manager.audioSource = &music;
  // Read once for three uses: the manager's bundles, the pieces over the title and the skin screen
  // all come from the same reading.
  const std::vector<SkinCatalog::Entry> skins =
      SkinCatalog::LoadEntries(engine.resources, engine.log);
  manager.spriteBundles = SkinCatalog::Bundles(skins);

  SceneObject& canvas = UI::Canvas(scene, "Canvas");
  UI::Image(scene, canvas, "Background", UI::Fill(), UI::kBackground, "");
  BuildHeader(scene, canvas, manager);
  // The title takes the first entry, so the order of the skins decides which pieces it shows.
  BuildTitle(scene, canvas, skins[0].bundle, manager);
  BuildButtons(scene, canvas, manager);
  RemoveAdsOffer::Build(scene, canvas);  // under the windows built after it
  // Has to follow BuildButtons, so that an open window covers the buttons.
  BuildCredits(scene, canvas, manager);
  BuildResetConfirmation(scene, canvas, manager);
  BuildClearCheckpointConfirmation(scene, canvas, manager);
  ReplaysPanel::Build(scene, canvas);
  manager.customizationUI = &SkinScreen::Build(scene, canvas, skins);
  RunSummaryCard::Build(scene, canvas);
}

}  // namespace eg
