#include "scenes/GameScenes.h"

#include <functional>
#include <vector>

#include "ads/AdsInitializer.h"
#include "ai/EnemyAi.h"
#include "board/King.h"
#include "board/Map.h"
#include "board/TileCreator.h"
#include "flow/BoardFeedback.h"
#include "flow/CameraHandler.h"
#include "flow/CountdownPlacement.h"
#include "flow/DeviceHooks.h"
#include "flow/DragAndDrop.h"
#include "flow/DragPreview.h"
#include "flow/EffectLooks.h"
#include "flow/ItemAim.h"
#include "flow/LastBoard.h"
#include "flow/GameManager.h"
#include "flow/ThreatView.h"
#include "items/Collectable.h"
#include "items/MiniShop.h"
#include "menus/AudioManager.h"
#include "menus/HudLayout.h"
#include "menus/LazyPanel.h"
#include "menus/LazyPanelFiller.h"
#include "menus/QuitWindow.h"
#include "menus/SaveNotice.h"
#include "types/SpriteNames.h"
#include "menus/UpperBar.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/LayoutRect.h"
#include "engine/Ref.h"
#include "engine/SoundPlayer.h"
#include "engine/UIButton.h"
#include "engine/UIGraphic.h"
#include "engine/WorldSprite.h"
#include "engine/WorldText.h"
#include "scenes/GameTemplates.h"
#include "scenes/HelpPanels.h"
#include "scenes/HouseAdPanels.h"
#include "scenes/ItemPanels.h"
#include "scenes/MainMenuScene.h"
#include "scenes/RunSummaryCard.h"
#include "scenes/SkinCatalog.h"
#include "scenes/UiBuilder.h"

namespace eg {

namespace {

using UI = UiBuilder;

constexpr Rgba kPanel = UI::kPanelColor;
constexpr Rgba kBarText = UI::kTextColor;
constexpr Rgba kBestColor{1.0f, 0.82f, 0.32f, 1};
constexpr Rgba kTrackColor{0.26f, 0.28f, 0.36f, 1};

SceneObject& BuildCamera(Scene& scene) {
  SceneObject& o = scene.CreateObject("Main Camera");
  o.SetTag("MainCamera");
  o.SetPosition({3.5f, 5.25f, -10});
  auto& camera = o.AddBehaviour<Camera>();
  camera.viewSize = 9.5f;
  camera.background = {0.07f, 0.08f, 0.11f, 1};
  return o;
}

void BuildBoard(Scene& scene, GameManager::Parts& parts) {
  scene.CreateObject("TileCreator").AddBehaviour<TileCreator>().tileTemplate =
      GameTemplates::TileTemplate();

  SceneObject& board = scene.CreateObject("Map");
  board.SetPosition({0.5f, 0, 0});
  auto& map = board.AddBehaviour<Map>();
  BoardContent content;
  content.pieceTemplate = GameTemplates::PieceTemplate();
  content.collectablesTemplates.reserve(kCollectableTypeCount);
  for (int kind = 0; kind < kCollectableTypeCount; ++kind)
    content.collectablesTemplates.push_back(
        CollectableType(kind) == CollectableType::None
            ? Template<Collectable>()
            : GameTemplates::ItemTemplate(CollectableType(kind)));
  content.effectsContainer = &scene.CreateObject("EffectsContainer");
  content.effectsSprites = {"effect:freeze", "effect:warm", "effect:explosion1",
                            "effect:explosion2"};
  map.SetContent(std::move(content));
  parts.map = &map;

  SceneObject& kingObject = scene.CreateObject("King");
  kingObject.SetPosition({4, 1, ChessPiece::kRestDepth});
  auto& king = kingObject.AddBehaviour<King>();
  GameTemplates::Dress(king);
  parts.king = &king;

  parts.ai = &scene.CreateObject("EnemyAi").AddBehaviour<EnemyAi>();
}

constexpr UI::Place kUpperBarPlace{{0, 1}, {1, 1}, {0, 0}, {0, HudLayout::kTopBarHeight}, {0.5f, 1}};

// A place in the top bar along the top (portrait), anchored to the bar's
// vertical middle, and one in its column beside the board (landscape),
// anchored to the column's upper left corner.
struct BarPlaces {
  UI::Place portrait;
  UI::Place landscape;
};
BarPlaces InBar(Vec2 anchor, Vec2 at, Vec2 size, Vec2 columnAt) {
  return {UI::At(anchor, at, size), UI::At({0, 1}, columnAt, size)};
}

SceneObject& Placed(HudLayout& layout, SceneObject& o, const BarPlaces& places) {
  layout.entries.push_back({o.FindBehaviour<LayoutRect>(), places.portrait, places.landscape});
  return o;
}

UIText& BarLabel(Scene& scene, SceneObject& bar, HudLayout& layout, const std::string& name,
                 const BarPlaces& places, const std::string& text, float size, Rgba color) {
  UIText& label = UI::Label(scene, bar, name, places.portrait, text, size, color);
  Placed(layout, label.Object(), places);
  return label;
}

void BarIcon(Scene& scene, SceneObject& bar, HudLayout& layout, const std::string& name,
             const BarPlaces& places, const std::string& sprite) {
  Placed(layout, UI::Image(scene, bar, name, places.portrait, Rgba::White(), sprite).Object(), places);
}

// One counter of the bar: its icon, its value and a caption saying what it
// is. x are the portrait places from the anchor (icon, value, caption), y
// the row of the counter in the landscape column.
struct CounterPlaces {
  Vec2 anchor;
  float icon, value, valueWidth, caption, captionWidth;
  float columnY;
};
UIText& Counter(Scene& scene, SceneObject& bar, HudLayout& layout, const std::string& name,
                const std::string& sprite, const std::string& caption, const CounterPlaces& at) {
  BarIcon(scene, bar, layout, name + "Icon",
          InBar(at.anchor, {at.icon, 18}, {64, 64}, {60, at.columnY}), sprite);
  UIText& value = BarLabel(scene, bar, layout, name,
                           InBar(at.anchor, {at.value, 20}, {at.valueWidth, 76}, {230, at.columnY}),
                           "0", 56, kBarText);
  BarLabel(scene, bar, layout, name + "Caption",
           InBar(at.anchor, {at.caption, -42}, {at.captionWidth, 36}, {200, at.columnY - 58}),
           caption, 28, UI::kDim);
  return value;
}

// The bar's three counters with their captions, the best score, the
// settings button, and along its lower edge a thin line that fills as the
// score nears the winning score. Portrait: 1080 units along the top;
// landscape: a column at least 520 wide beside the board.
UpperBar& BuildTopBar(Scene& scene, SceneObject& canvas, HudLayout& layout) {
  Rgba opaque = kPanel;
  opaque.a = 1;  // nothing of the board shows through it
  SceneObject& bar = UI::Image(scene, canvas, "UpperBar", kUpperBarPlace, opaque, "ui:panel").Object();
  layout.topBar = bar.FindBehaviour<LayoutRect>();
  // Over what a phone's system covers above the bar; no height without a safe area.
  layout.topBarInset = UI::Image(scene, bar, "UpperBarInset", {{0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0}},
                                 opaque, "").Object().FindBehaviour<LayoutRect>();
  auto& upper = bar.AddBehaviour<UpperBar>();
  upper.WhitePoints = &Counter(scene, bar, layout, "WhitePoints", "ui:white-point", "Points",
                               {{0, 0.5f}, 55, 175, 170, 140, 220, -310});
  upper.Score = &Counter(scene, bar, layout, "Score", "ui:score", "Score",
                         {{0.5f, 0.5f}, -120, 20, 200, -70, 140, -70});
  upper.Score->bold = true;
  upper.Score->fontSize = 68;
  upper.BestScore = &BarLabel(scene, bar, layout, "BestScore",
                              InBar({0.5f, 0.5f}, {80, -42}, {150, 36}, {400, -128}), "Best 0", 28,
                              kBestColor);
  upper.DarkPoints = &Counter(scene, bar, layout, "DarkPoints", "ui:dark-point", "Dark points",
                              {{1, 0.5f}, -345, -225, 150, -260, 200, -450});
  const BarPlaces gear = InBar({1, 0.5f}, {-70, 24}, {96, 96}, {70, -600});
  UIButton& settings = UI::Button(scene, bar, "SettingsMenuButton", gear.portrait, "", nullptr, "ui:settings");
  Placed(layout, settings.Object(), gear);
  upper.SettingsMenuButton = &settings;
  BarLabel(scene, bar, layout, "GoalCaption", InBar({1, 0.5f}, {-75, -44}, {130, 32}, {400, -222}),
           "Goal 2500", 24, UI::kDim);
  const BarPlaces track{{{0, 0}, {1, 0}, {0, 6}, {-48, 8}, {0.5f, 0}},
                        {{0, 1}, {1, 1}, {0, -185}, {-60, 12}, {0.5f, 1}}};
  UIImage& line = UI::Image(scene, bar, "ProgressTrack", track.portrait, kTrackColor, "");
  Placed(layout, line.Object(), track);
  UIImage& fill = UI::Image(scene, line.Object(), "ProgressFill",
                            {{0, 0}, {0, 1}, {0, 0}, {0, 0}, {0, 0.5f}}, kBestColor, "");
  upper.progressFill = fill.Object().FindBehaviour<LayoutRect>();
  return upper;
}

SceneObject& BuildWindow(Scene& scene, SceneObject& canvas, const std::string& name, Vec2 size,
                         const std::string& title) {
  return UI::Window(scene, canvas, name, size, title);
}

// A button's caption kept clear of an icon at its left end.
void CaptionBesideIcon(Scene& scene, const std::string& button, float iconRoom) {
  if (SceneObject* caption = scene.FindByName(button + "Caption"))
    UI::Rect(*caption, {{0, 0}, {1, 1}, {iconRoom / 2, 0}, {-iconRoom, 0}, {0.5f, 0.5f}});
}

// The menu button moves above the blocker, where the bar has it, so that a
// pause nothing else ends (a rewarded ad closed before its reward) can be
// left through the pause window's Resume.
void RaiseMenuButton(Scene& scene, SceneObject& canvas, const UpperBar* upper) {
  if (!upper || !upper->SettingsMenuButton) return;
  SceneObject& front = UI::Element(scene, canvas, "UpperBarFront", kUpperBarPlace);
  upper->SettingsMenuButton->Object().SetParent(&front, false);
}

// The pause window's switch of the phone's vibration.
void BuildVibrationSwitch(Scene& scene, SceneObject& menu, Vec2 at, Vec2 size) {
  DeviceHooks* hooks = scene.FindFirst<DeviceHooks>(true);
  Ref<DeviceHooks> hooksRef(hooks);
  UI::Button(scene, menu, "VibrationButton", UI::Centered(at, size), "Vibration: on", [hooksRef] {
    if (hooksRef) hooksRef->ToggleVibration();
  });
  if (SceneObject* caption = scene.FindByName("VibrationButtonCaption"); caption && hooks)
    hooks->switchCaption = caption->FindBehaviour<UIText>();
}

// The pause window: back to the run, the help, the threat view, the
// vibration, the music and the way out of the run.
UIButton& BuildMenu(Scene& scene, SceneObject& canvas, GameManager& gm, ThreatView& threats) {
  SceneObject& menu = BuildWindow(scene, canvas, "MenuUI", {860, 1250}, "Paused");
  auto& quit = menu.AddBehaviour<QuitWindow>();
  constexpr Vec2 kButton{600, 130};
  UI::Button(scene, menu, "ResumeButton", UI::Centered({0, 385}, kButton), "Resume",
             [&quit] { quit.Back(); });
  UIButton& help = UI::Button(scene, menu, "HelpButton", UI::Centered({0, 235}, kButton),
                              "How to play", nullptr);
  Ref<ThreatView> threatRef(&threats);
  UI::Button(scene, menu, "ThreatViewButton", UI::Centered({0, 85}, kButton), "Threats: off",
             [threatRef] {
               if (threatRef) threatRef->Toggle();
             });
  if (SceneObject* caption = scene.FindByName("ThreatViewButtonCaption"))
    threats.switchCaption = caption->FindBehaviour<UIText>();
  BuildVibrationSwitch(scene, menu, {0, -65}, kButton);
  // The whole button greys when the music is off.
  auto& sound = UI::Button(scene, menu, "SoundButton", UI::Centered({0, -215}, kButton), "Music",
                           [&gm] { gm.ToggleSound(); });
  gm.Ui().audioIcon = &UI::Image(scene, sound.Object(), "SoundButtonIcon",
                                 UI::At({0, 0.5f}, {80, 0}, {84, 84}), Rgba::White(), sprites::kSoundOn);
  CaptionBesideIcon(scene, "SoundButton", 140);
  UI::Button(scene, menu, "QuitButton", UI::Centered({0, -365}, kButton), "Quit run",
             [&quit] { quit.QuitGame(); });
  UI::Label(scene, menu, "MenuUIHint", UI::Centered({0, -505}, {800, 100}),
            "After Quit run, Play starts again\nfrom your last checkpoint.", 38, kBarText);
  menu.SetActive(false);
  gm.Ui().menuUI = &menu;
  gm.Ui().AudioBtn = &sound.Object();
  return help;
}

// The ghost under the finger and the travel time beside the move marker.
DragPreview& BuildDragPreview(Scene& scene) {
  SceneObject& o = scene.CreateObject("DragPreview");
  auto& preview = o.AddBehaviour<DragPreview>();
  SceneObject& ghost = scene.CreateObject("DragGhost", &o);
  preview.ghost = &ghost.AddBehaviour<WorldSprite>();
  ghost.SetActive(false);
  SceneObject& label = scene.CreateObject("TravelTime", &o);
  preview.travelTime = &label.AddBehaviour<WorldText>();
  preview.travelTime->size = 0.34f;
  preview.travelTime->color = {1, 1, 1, 1};
  label.SetActive(false);
  return preview;
}

std::vector<Sound> ButtonSounds() {
  return {{"Click", "Click", {"ui_click"}, 1, 1}, {"Coin", "Coin", {"item_coin"}, 1, 1}};
}

AudioManager& BuildSounds(Scene& scene) {
  SceneObject& sounds = scene.CreateObject("AudioManager");
  sounds.AddBehaviour<SoundPlayer>();
  auto& audioManager = sounds.AddBehaviour<AudioManager>();
  audioManager.sounds = ButtonSounds();
  return audioManager;
}

// Every button of the scene also plays the named click sound, after what
// it does.
void PlayClickOn(const std::vector<UIButton*>& buttons, AudioManager& sounds) {
  Ref<AudioManager> player(&sounds);
  for (UIButton* button : buttons)
    button->onPressed.Add([player] {
      if (player) player->Play("Click");
    });
}

void BindButtonSounds(Scene& scene, AudioManager& sounds) {
  PlayClickOn(scene.FindAll<UIButton>(true), sounds);
}

// The buttons among the objects made from the first'th on.
std::vector<UIButton*> ButtonsMadeSince(const Scene& scene, size_t first) {
  std::vector<UIButton*> buttons;
  const auto& objects = scene.Objects();
  for (size_t i = first; i < objects.size(); ++i)
    if (UIButton* button = objects[i]->FindBehaviour<UIButton>()) buttons.push_back(button);
  return buttons;
}

// A panel made a part a frame after the start, or when first needed; its
// buttons click as the scene's do.
void Lazily(SceneObject& panel, AudioManager& sounds, LazyPanelFiller& filler,
            std::vector<LazyPanel::Part> parts) {
  Ref<AudioManager> player(&sounds);
  auto& lazy = panel.AddBehaviour<LazyPanel>();
  for (LazyPanel::Part& part : parts)
    lazy.parts.emplace_back([player, part = std::move(part)](SceneObject& o) {
      const size_t first = o.GetScene().Objects().size();
      part(o);
      if (player) PlayClickOn(ButtonsMadeSince(o.GetScene(), first), *player);
    });
  filler.panels.emplace_back(&lazy);
}

// The windows over the board. The shop and the help are made after the
// start, not with the scene: building them was a third of its first frame.
void BuildOverlays(Scene& scene, SceneObject& canvas, GameManager& gm, ThreatView& threats,
                   AudioManager& sounds) {
  auto& filler = scene.CreateObject("LazyPanelFiller").AddBehaviour<LazyPanelFiller>();
  HelpPanels::BuildStart(scene, canvas, gm.Ui());
  // Under the blocker of a paused game, the wheel over the shop: a Roll
  // bought there opens the wheel in front of it.
  SceneObject& shop = ItemPanels::BuildShop(scene, canvas, gm);  // reads the offers the parts show
  Lazily(shop, sounds, filler, ItemPanels::ShopParts(gm));
  gm.parts.fortuneWheel = &ItemPanels::BuildWheel(scene, canvas, gm);
  ItemPanels::BuildPrizeDisplay(scene, canvas, *gm.parts.fortuneWheel, gm);

  auto& blocker = UI::Image(scene, canvas, "Blockade", UI::Fill(), {0, 0, 0, 0.35f}, "ui:blocker");
  gm.Ui().blockadeUI = &blocker.Object();
  RaiseMenuButton(scene, canvas, gm.parts.upperBar);

  UIButton& helpButton = BuildMenu(scene, canvas, gm, threats);
  // Built after the pause window, which opens it, so that it is drawn over it.
  Ref<SceneObject> help(HelpPanels::BuildHelp(scene, canvas));
  Lazily(*help, sounds, filler, HelpPanels::HelpParts());
  helpButton.onPressed.Add([help] {
    if (!help) return;
    LazyPanel::FillAt(*help);
    help->SetActive(true);
  });

  // Over the whole screen: once won, the raised menu button must not resume.
  const auto [win, winPanel] =
      UI::ModalWindow(scene, canvas, "WinGameWindow", {900, 600}, "You won!");
  UI::Label(scene, winPanel, "WinGameText", UI::Centered({0, 20}, {820, 160}),
            "You reached 2500 points.", 50, kBarText);
  UI::Button(scene, winPanel, "WinMenuButton", UI::At({0.5f, 0}, {0, 110}, {420, 130}), "Menu",
             [&gm] { gm.GoToMenu(); });
  win.SetActive(false);
  gm.Ui().winGameWindow = &win;
  gm.parts.runSummary = &RunSummaryCard::Build(scene, canvas);
}

}  // namespace

void GameScenes::BuildGame(Scene& scene, const AdSettings& adSettings) {
  Engine& engine = scene.GetEngine();
  SceneObject& camera = BuildCamera(scene);
  GameManager::Parts parts;
  BuildBoard(scene, parts);

  SceneObject& managerObject = scene.CreateObject("GameManager");
  auto& music = managerObject.AddBehaviour<SoundPlayer>();
  music.clip = {"music_theme"};
  music.loop = true;
  music.volume = 0.5f;
  auto& gm = managerObject.AddBehaviour<GameManager>();
  gm.parts = parts;
  gm.Ui().audioSource = &music;
  const std::vector<SkinCatalog::Entry> skins = SkinCatalog::LoadEntries(engine.resources, engine.log);
  gm.spriteBundles = SkinCatalog::Bundles(skins);
  for (int kind = 0; kind < kCollectableTypeCount; ++kind)
    gm.itemsSpritesBox.push_back(sprites::Item(CollectableType(kind)));
  gm.collectableItemsAudioClips = {
      {"item_bonus"}, {"item_coin"}, {"item_freeze"}, {"item_warm"}, {"item_bomb"}};
  auto& ads = scene.CreateObject("AdsInitializer").AddBehaviour<AdsInitializer>();
  ads.appkey = adSettings.appKey;
  ads.graceRuns = adSettings.graceRuns;
  gm.parts.adsInitializer = &ads;

  SceneObject& marker = scene.CreateObject("MoveDirection");
  auto& markerSprite = marker.AddBehaviour<WorldSprite>();
  markerSprite.sprite = "marker:move";
  markerSprite.width = markerSprite.height = 0.7f;
  marker.SetActive(false);
  auto& drag = scene.CreateObject("DragAndDrop").AddBehaviour<DragAndDrop>();
  drag.moveDirection = &marker;
  drag.preview = &BuildDragPreview(scene);
  // An interstitial ready while a piece is held waits for its release.
  Ref<DragAndDrop> dragging(&drag);
  ads.pieceHeld = [dragging] { return dragging && dragging->Holding(); };
  Ref<AdsInitializer> adsRef(&ads);
  drag.OnReleased.Add([adsRef] {
    if (adsRef) adsRef->ShowWaitingInterstitial();
  });
  scene.CreateObject("BoardFeedback").AddBehaviour<BoardFeedback>();
  scene.CreateObject("EffectLooks").AddBehaviour<EffectLooks>();
  scene.CreateObject("ItemAim").AddBehaviour<ItemAim>();
  scene.CreateObject("LastBoard").AddBehaviour<LastBoard>();
  auto& threats = scene.CreateObject("ThreatView").AddBehaviour<ThreatView>();
  scene.CreateObject("DeviceHooks").AddBehaviour<DeviceHooks>();

  AudioManager& audioManager = BuildSounds(scene);

  SceneObject& canvas = UI::Canvas(scene, "Canvas");
  auto& layout = canvas.AddBehaviour<HudLayout>();
  gm.parts.upperBar = &BuildTopBar(scene, canvas, layout);
  MiniShop& bar = ItemPanels::BuildBar(scene, canvas, gm);
  gm.parts.bottomBar = &bar;
  layout.itemBar = bar.Object().FindBehaviour<LayoutRect>();
  scene.CreateObject("CountdownPlacement").AddBehaviour<CountdownPlacement>().cover = layout.topBar;
  BuildOverlays(scene, canvas, gm, threats, audioManager);
  layout.topBarFront = scene.FindByName("UpperBarFront")->FindBehaviour<LayoutRect>();
  HouseAdPanels::Build(scene, skins);
  BindButtonSounds(scene, audioManager);
  gm.parts.cameraHandler = &camera.AddBehaviour<CameraHandler>();
  gm.parts.cameraHandler->layout = &layout;
  scene.CreateObject("SaveNotice").AddBehaviour<SaveNotice>();
}

void GameScenes::BuildMainMenu(Scene& scene) {
  BuildCamera(scene);
  MainMenuScene::Build(scene);
  BindButtonSounds(scene, BuildSounds(scene));
  scene.CreateObject("SaveNotice").AddBehaviour<SaveNotice>();
}

void GameScenes::Register(Engine& engine, const AdSettings& ads) {
  engine.RegisterScene(kMenu, BuildMainMenu);
  engine.RegisterScene(kGame, [ads](Scene& scene) { BuildGame(scene, ads); });
}

}  // namespace eg
