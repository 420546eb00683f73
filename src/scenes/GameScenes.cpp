#include "scenes/GameScenes.h"

#include "ads/AdsInitializer.h"
#include "ai/EnemyAi.h"
#include "board/King.h"
#include "board/Map.h"
#include "board/TileCreator.h"
#include "flow/CameraHandler.h"
#include "flow/DragAndDrop.h"
#include "flow/GameManager.h"
#include "items/Collectable.h"
#include "menus/AudioManager.h"
#include "menus/QuitWindow.h"
#include "menus/SaveNotice.h"
#include "menus/SpriteNames.h"
#include "menus/UpperBar.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/LayoutRect.h"
#include "platform/Ref.h"
#include "platform/SoundPlayer.h"
#include "platform/UIButton.h"
#include "platform/UIGraphic.h"
#include "platform/WorldSprite.h"
#include "scenes/GameTemplates.h"
#include "scenes/HouseAdPanels.h"
#include "scenes/ItemPanels.h"
#include "scenes/MainMenuScene.h"
#include "scenes/SkinCatalog.h"
#include "scenes/UiBuilder.h"

namespace eg {

namespace {

using UI = UiBuilder;

constexpr Rgba kPanel = UI::kPanelColor;
constexpr Rgba kBarText = UI::kTextColor;

SceneObject& BuildCamera(Scene& scene) {
  SceneObject& o = scene.CreateObject("Main Camera");
  o.SetTag("MainCamera");
  o.SetPosition({3.5f, 5.25f, -10});
  auto& camera = o.AddBehaviour<Camera>();
  camera.viewSize = 9.5f;
  camera.background = {0.07f, 0.08f, 0.11f, 1};
  return o;
}

void BuildBoard(Scene& scene) {
  scene.CreateObject("TileCreator").AddBehaviour<TileCreator>().tileTemplate =
      GameTemplates::TileTemplate();

  SceneObject& board = scene.CreateObject("Map");
  board.SetPosition({0.5f, 0, 0});
  auto& map = board.AddBehaviour<Map>();
  map.pieceTemplate = GameTemplates::PieceTemplate();
  for (int kind = 0; kind < kCollectableTypeCount; ++kind)
    map.CollectablesTemplates.push_back(CollectableType(kind) == CollectableType::None
                                            ? Template<Collectable>()
                                            : GameTemplates::ItemTemplate(CollectableType(kind)));
  map.EffectsContainer = &scene.CreateObject("EffectsContainer");
  map.effectsSprites = {"effect:freeze", "effect:warm", "effect:explosion1", "effect:explosion2"};

  SceneObject& kingObject = scene.CreateObject("King");
  kingObject.SetPosition({4, 1, ChessPiece::kRestDepth});
  GameTemplates::Dress(kingObject.AddBehaviour<King>());

  scene.CreateObject("EnemyAi").AddBehaviour<EnemyAi>();
}

constexpr UI::Place kUpperBarPlace{{0, 1}, {1, 1}, {0, 0}, {0, 150}, {0.5f, 1}};

void BuildTopBar(Scene& scene, SceneObject& canvas) {
  SceneObject& bar =
      UI::Image(scene, canvas, "UpperBar", kUpperBarPlace, kPanel, "ui:panel").Object();
  auto& upper = bar.AddBehaviour<UpperBar>();
  UI::Image(scene, bar, "WhitePointsIcon", UI::At({0, 0.5f}, {70, 0}, {72, 72}), Rgba::White(),
            "ui:white-point");
  upper.WhitePoints = &UI::Label(scene, bar, "WhitePoints", UI::At({0, 0.5f}, {210, 0}, {200, 90}),
                                 "0", 60, kBarText);
  UI::Image(scene, bar, "ScoreIcon", UI::At({0.5f, 0.5f}, {-120, 0}, {72, 72}), Rgba::White(),
            "ui:score");
  upper.Score = &UI::Label(scene, bar, "Score", UI::At({0.5f, 0.5f}, {20, 0}, {220, 100}), "0",
                           72, kBarText);
  upper.Score->bold = true;
  UI::Image(scene, bar, "DarkPointsIcon", UI::At({1, 0.5f}, {-400, 0}, {72, 72}), Rgba::White(),
            "ui:dark-point");
  upper.DarkPoints = &UI::Label(scene, bar, "DarkPoints", UI::At({1, 0.5f}, {-260, 0}, {200, 90}),
                                "0", 60, kBarText);
  upper.SettingsMenuButton = &UI::Button(scene, bar, "SettingsMenuButton",
                                         UI::At({1, 0.5f}, {-85, 0}, {110, 110}), "", nullptr,
                                         "ui:settings");
}

SceneObject& BuildWindow(Scene& scene, SceneObject& canvas, const std::string& name, Vec2 size,
                         const std::string& title) {
  return UI::Window(scene, canvas, name, size, title);
}

// The menu button moves above the blocker, where the bar has it, so that a
// pause nothing else ends (a rewarded ad closed before its reward) can be
// left through the pause window's Resume.
void RaiseMenuButton(Scene& scene, SceneObject& canvas) {
  const UpperBar* upper = scene.FindFirst<UpperBar>(true);
  if (!upper || !upper->SettingsMenuButton) return;
  SceneObject& front = UI::Element(scene, canvas, "UpperBarFront", kUpperBarPlace);
  upper->SettingsMenuButton->Object().SetParent(&front, false);
}

void BuildOverlays(Scene& scene, SceneObject& canvas, GameManager& gm) {
  SceneObject& start = BuildWindow(scene, canvas, "StartGameUI", {900, 560}, "Endless Gambit");
  UI::Label(scene, start, "StartGameHint", UI::Centered({0, 10}, {820, 200}),
            "Drag your pieces to move them.\nClimb as high as you can!", 46, kBarText);
  Ref<SceneObject> startRef(start);
  UI::Button(scene, start, "StartGameButton", UI::At({0.5f, 0}, {0, 110}, {420, 130}), "Play",
             [startRef] {
               if (startRef) startRef->SetActive(false);
             });
  start.SetActive(false);
  gm.StartGameUI = &start;

  ItemPanels::BuildWheel(scene, canvas);

  auto& blocker = UI::Image(scene, canvas, "Blockade", UI::Fill(), {0, 0, 0, 0.35f}, "ui:blocker");
  gm.blockadeUI = &blocker.Object();
  RaiseMenuButton(scene, canvas);

  ItemPanels::BuildShop(scene, canvas, gm);

  SceneObject& menu = BuildWindow(scene, canvas, "MenuUI", {860, 900}, "Paused");
  auto& quit = menu.AddBehaviour<QuitWindow>();
  UI::Button(scene, menu, "ResumeButton", UI::Centered({0, 150}, {560, 140}), "Resume",
             [&quit] { quit.Back(); });
  // The whole button greys when the music is off.
  auto& sound = UI::Button(scene, menu, "SoundButton", UI::Centered({0, -20}, {560, 140}), "Music",
                           [&gm] { gm.ToggleSound(); });
  UI::Image(scene, sound.Object(), "SoundButtonIcon", UI::At({0, 0.5f}, {80, 0}, {90, 90}),
            Rgba::White(), "ui:sound");
  UI::Button(scene, menu, "QuitButton", UI::Centered({0, -190}, {560, 140}), "Quit run",
             [&quit] { quit.QuitGame(); });
  UI::Label(scene, menu, "MenuUIHint", UI::Centered({0, -330}, {800, 110}),
            "After Quit run, Play starts again\nfrom your last checkpoint.", 38, kBarText);
  menu.SetActive(false);
  gm.menuUI = &menu;
  gm.AudioBtn = &sound.Object();

  // Over the whole screen: once won, the raised menu button must not resume.
  const auto [win, winPanel] =
      UI::ModalWindow(scene, canvas, "WinGameWindow", {900, 600}, "You won!");
  UI::Label(scene, winPanel, "WinGameText", UI::Centered({0, 20}, {820, 160}),
            "You reached 2500 points.", 50, kBarText);
  UI::Button(scene, winPanel, "WinMenuButton", UI::At({0.5f, 0}, {0, 110}, {420, 130}), "Menu",
             [&gm] { gm.GoToMenu(); });
  win.SetActive(false);
  gm.winGameWindow = &win;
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

// Every button of the scene also plays the named click sound.
void BindButtonSounds(Scene& scene, AudioManager& sounds) {
  Ref<AudioManager> player(&sounds);
  for (UIButton* button : scene.FindAll<UIButton>(true))
    button->onPressed.Add([player] {
      if (player) player->Play("Click");
    });
}

}  // namespace

void GameScenes::BuildGame(Scene& scene, const std::string& adAppKey) {
  Engine& engine = scene.GetEngine();
  BuildCamera(scene);
  BuildBoard(scene);

  SceneObject& managerObject = scene.CreateObject("GameManager");
  auto& music = managerObject.AddBehaviour<SoundPlayer>();
  music.clip = {"music_theme"};
  music.loop = true;
  music.volume = 0.5f;
  auto& gm = managerObject.AddBehaviour<GameManager>();
  gm.audioSource = &music;
  gm.spriteBundles = SkinCatalog::Load(engine.resources, engine.log);
  for (int kind = 0; kind < kCollectableTypeCount; ++kind)
    gm.itemsSpritesBox.push_back(sprites::Item(CollectableType(kind)));
  gm.collectableItemsAudioClips = {
      {"item_bonus"}, {"item_coin"}, {"item_freeze"}, {"item_warm"}, {"item_bomb"}};
  scene.CreateObject("AdsInitializer").AddBehaviour<AdsInitializer>().appkey = adAppKey;

  SceneObject& marker = scene.CreateObject("MoveDirection");
  auto& markerSprite = marker.AddBehaviour<WorldSprite>();
  markerSprite.sprite = "marker:move";
  markerSprite.width = markerSprite.height = 0.7f;
  marker.SetActive(false);
  scene.CreateObject("DragAndDrop").AddBehaviour<DragAndDrop>().moveDirection = &marker;

  AudioManager& audioManager = BuildSounds(scene);

  SceneObject& canvas = UI::Canvas(scene, "Canvas");
  BuildTopBar(scene, canvas);
  ItemPanels::BuildBar(scene, canvas, gm);
  BuildOverlays(scene, canvas, gm);
  HouseAdPanels::Build(scene);
  BindButtonSounds(scene, audioManager);
  scene.FindByName("Main Camera")->AddBehaviour<CameraHandler>();
  scene.CreateObject("SaveNotice").AddBehaviour<SaveNotice>();
}

void GameScenes::BuildMainMenu(Scene& scene) {
  BuildCamera(scene);
  MainMenuScene::Build(scene);
  BindButtonSounds(scene, BuildSounds(scene));
  scene.CreateObject("SaveNotice").AddBehaviour<SaveNotice>();
}

void GameScenes::Register(Engine& engine, const std::string& adAppKey) {
  engine.RegisterScene(kMenu, BuildMainMenu);
  engine.RegisterScene(kGame, [adAppKey](Scene& scene) { BuildGame(scene, adAppKey); });
}

}  // namespace eg
