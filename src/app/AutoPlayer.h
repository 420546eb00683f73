#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/AutoItemUser.h"
#include "app/AutoMoveChooser.h"
#include "engine/Ref.h"
#include "engine/Vec3.h"

namespace eg {

class ChessPiece;
class Engine;
class GameManager;
class Map;
class Scene;

// A simple player for long unattended runs. It plays only through the
// pointer, as a person would: it clicks its way into a run, then drags the
// pieces that AutoMoveChooser picks, and uses, buys and wins items as
// AutoItemUser advises. With the king in danger it acts at once: the move
// that saves it, else the icon that does. A house ad it sits out: it closes an interstitial
// as soon as it may and watches a rewarded ad to its end, for the spin.
// Call BeforeFrame before every frame.
class AutoPlayer {
 public:
  enum class Ending { Playing, KingLost, Won };
  struct Summary {
    int32_t score = 0;       // the highest score of the run
    int32_t deepestRow = 0;  // the highest world row the king stood on
    int32_t piecesLost = 0;  // the player's pieces other than the king
    double gameSeconds = 0;
    long frames = 0;
    Ending ending = Ending::Playing;
    AutoItemUser::Counts items;  // bar icons dragged, offers bought, wheel spins
    int32_t adsSeen = 0;         // house ads met: interstitials closed, rewarded ads watched
  };

  explicit AutoPlayer(Engine& engine);

  // Looks at what the last frame did and queues this frame's pointer action.
  void BeforeFrame();
  // Only looks: score, the king's row, pieces lost, the end of the run.
  void Observe();
  // The run is over: the king was lost or the game was won.
  bool Finished() const { return summary_.ending != Ending::Playing; }
  Summary GetSummary() const;
  std::string SummaryLine() const;
  // "playing", "king-lost" or "won", as the summary line says.
  static const char* EndingName(Ending e);

  // Frames between one drag and the next decision.
  static constexpr int kThinkFrames = 6;

 private:
  enum class PointerKind { Press, Move, Release };
  struct PointerStep {
    PointerKind kind;
    Vec3 world;     // aimed at through the camera when sent
    bool isScreen;  // world holds a screen point instead
  };
  struct PendingClick {
    std::string name;
    int framesLeft = -1;  // frames to wait after the release for it to take
    int sceneLoads = 0;
  };

  void ObserveRun(Scene& scene, GameManager& gm, Map& map);
  void Act();
  bool SendPointer();
  bool ClickButton(Scene& scene, const std::string& name);
  void CheckClickTook();
  void PlayMove(Map& map, const std::optional<AutoMoveChooser::Choice>& choice);
  Vec3 VisiblePart(const ChessPiece& piece) const;
  // With danger, only an icon that saves the king.
  bool UseItem(Map& map, GameManager& gm, const AutoMoveChooser::Danger* danger);
  bool WatchAd(Scene& scene);

  Engine& engine_;
  Summary summary_;
  std::deque<PointerStep> pointer_;
  PendingClick click_;
  bool runStarted_ = false;
  bool adUp_ = false;
  int runSceneLoad_ = 0;
  int thinkFrames_ = 0;
  std::vector<Ref<ChessPiece>> ownPieces_;
  std::set<std::string> missedClicks_;
  AutoItemUser items_;
};

}  // namespace eg
