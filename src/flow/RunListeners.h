// What the scene's other parts report, and how the run answers.
#pragma once

namespace eg {

class Currencies;
class GameManager;
class GameUi;
class ItemUse;
struct GameParts;

// The board, the item bar, the prize wheel, the ads, the pause window and
// the shop's labels raise events of their own or take a call handed to
// them; this attaches the run's answers, once, at the manager's OnCreate.
// The order of attaching is kept on purpose: handlers run in that order.
class RunListeners {
 public:
  RunListeners(GameManager& gm, const GameParts& parts, const GameUi& ui, Currencies& currencies,
               ItemUse& items)
      : gm_(gm), parts_(parts), ui_(ui), currencies_(currencies), items_(items) {}

  void Attach() const;

 private:
  void ListenToBoard() const;
  void ListenToItems() const;
  void ListenToAds() const;
  void ListenToMenus() const;

  GameManager& gm_;
  const GameParts& parts_;
  const GameUi& ui_;
  Currencies& currencies_;
  ItemUse& items_;
};

}  // namespace eg
