/*
 * Checks the saved game from both ends: the lines a checkpoint writes, and the run that a later
 * StartGame builds from them. Tests either lay out a board, let TakeCheckpoint write the file and
 * start again, or write the file themselves, whole or broken, next to a LastScore. Both parts are
 * needed to resume: LastScore gives the score and LastGame.txt the board, and when the file is
 * missing or unreadable the run falls back to 0. Boards are compared as multisets of pieces and
 * items, so the order in which the map holds them does not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "board/ChessPiece.h"
#include "board/King.h"
#include "board/Map.h"
#include "flow/CameraHandler.h"
#include "flow/GameManager.h"
#include "items/Collectable.h"
#include "items/MiniShop.h"
#include "engine/Camera.h"
#include "engine/UIGraphic.h"
#include "support/QuietBoard.h"
#include "support/SavedGameText.h"
#include "support/TestGame.h"

namespace eg {
namespace {

using test::SavedGameText;

// Written out here, so a change of the file's name in the game shows up as a failure.
constexpr const char* kFile = "LastGame.txt";

// What stands on the board, as the file records it: type, team, resting cell.
using PieceAt = std::tuple<int, int, int, int>;
using ItemAt = std::tuple<int, int, int, int>;  // kind, amount, cell

// Uses OldPos, the cell a piece last rested on, since Pos may differ while it moves. A multiset
// ignores order but still counts two equal pieces twice. The scene's king, for example, is {5, 0,
// 4, 1}: type 5, team 0, cell (4, 1).
std::multiset<PieceAt> Pieces(TestGame& game) {
  std::multiset<PieceAt> out;
  for (const auto& r : game.map().ChessPieces())
    out.insert({int(r->Type()), int(r->GetTeam()), r->OldPos().x, r->OldPos().y});
  return out;
}

std::multiset<ItemAt> Items(TestGame& game) {
  std::multiset<ItemAt> out;
  for (const auto& r : game.map().Collectables())
    out.insert({int(r->Type()), r->Amount(), r->Pos().x, r->Pos().y});
  return out;
}

// The score passes 99: the saved game is written and the checkpoint is 100
// (on the disk when the frame ends: the file, then the checkpoint).
void TakeCheckpoint(TestGame& game) {
  // Setting 98 first gives the score a known value below the mark, whatever the layout did to it.
  // The flush stands in for the end of a frame, so callers can read the file at once.
  game.manager().SetScore(98);
  game.manager().SetScore(99);
  game.engine().files.Flush();
}

// A file that does not exist gives an empty list, the same as an empty file, so callers check the
// size before they index.
std::vector<std::string> FileLines(TestGame& game) {
  return game.engine().files.ReadAllLines(kFile).value_or(std::vector<std::string>{});
}

// The lines after a cell's header, up to the next header or "End".
std::vector<std::string> CellRecords(const std::vector<std::string>& lines,
                                     const std::string& header) {
  // The header must match the whole line, so the king's cell is found only with its suffix, as
  // "Tile[4:1];King".
  auto it = std::find(lines.begin(), lines.end(), header);
  std::vector<std::string> records;
  // Returns a line that names the header, so the failed comparison tells a missing cell from one
  // without records.
  if (it == lines.end()) return {"no header " + header};
  // Steps past the header itself first; rfind with position 0 asks whether the line begins with
  // "Tile[".
  for (++it; it != lines.end() && it->rfind("Tile[", 0) != 0 && *it != "End"; ++it)
    records.push_back(*it);
  return records;
}

// A board with what the file must keep apart: an item and a piece on one
// cell, pieces side by side, and the top-right cell of the window.
void LayOutMixedBoard(TestGame& game) {
  StartQuietBoard(game);
  // The last two numbers are the move and wait times. Pieces placed without them are recorded with
  // 1 and 1, as the knight and the bishop are.
  game.Place(PieceType::Rook, 1, 2, 7, 0.8f, 1.25f);
  game.PlaceItem(CollectableType::Gold, 5, 2, 7);
  game.Place(PieceType::Knight, 1, 5, 9);
  game.Place(PieceType::Bishop, 1, 6, 9);
  game.PlaceItem(CollectableType::Ruby, 2, 7, 20);
  game.Place(PieceType::Queen, 1, 7, 20, 1.5f, 2);
  game.manager().SetWhitePoints(37);
}

TEST(SavedGameFile, EachCellListsItsItemsBeforeItsPiecesAndTheTopRightCellComesBeforeEnd) {
  TestGame game;
  LayOutMixedBoard(game);
  TakeCheckpoint(game);
  const std::vector<std::string> lines = FileLines(game);
  // Guards the four fixed indexes below.
  ASSERT_GT(lines.size(), 3u);
  // The file opens with the white points, the king's row as the camera knows it, and the scroll
  // count; the cells follow.
  EXPECT_EQ(lines[0], "37");
  EXPECT_EQ(lines[1], std::to_string(game.scene().FindFirst<CameraHandler>(true)->OldKingY()));
  EXPECT_EQ(lines[2], "0");
  EXPECT_EQ(lines[3], "Tile[0:0];");
  // An item is a kind and an amount; a piece is type, team, move time and wait time. So 21 and 5
  // are the gold, and 1, 1, 0.8 and 1.25 the rook of team 1.
  EXPECT_EQ(CellRecords(lines, "Tile[2:7];"),
            (std::vector<std::string>{"Collectable", "21", "5", "Piece", "1", "1", "0.8", "1.25"}));
  EXPECT_EQ(CellRecords(lines, "Tile[5:9];"),
            (std::vector<std::string>{"Piece", "2", "1", "1", "1"}));
  EXPECT_EQ(CellRecords(lines, "Tile[6:9];"),
            (std::vector<std::string>{"Piece", "3", "1", "1", "1"}));
  EXPECT_EQ(CellRecords(lines, "Tile[4:1];King"),
            (std::vector<std::string>{"Piece", "5", "0", "1", "1"}));
  // Cell (7, 20) is the last of the board, with no header after it, so its records have to be
  // ended by "End" alone.
  EXPECT_EQ(CellRecords(lines, "Tile[7:20];"),
            (std::vector<std::string>{"Collectable", "22", "2", "Piece", "4", "1", "1.5", "2"}));
  // With an empty bar "End" is the last line.
  EXPECT_EQ(lines.back(), "End");
  // Empty cells get a header too: 8 columns by 21 rows make 168.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.rfind("Tile[", 0) == 0; }),
            8 * 21);
  EXPECT_EQ(game.engine().prefs.GetInteger("LastScore", 0), 100);
}

TEST(SavedGameLoad, TheBoardComesBackCellByCellWithTheCheckpointAsItsScore) {
  TestGame game;
  LayOutMixedBoard(game);
  const auto pieces = Pieces(game);
  const auto items = Items(game);
  TakeCheckpoint(game);
  // These changes come after the checkpoint and must be gone after the restart: 140 goes back to
  // 100, and the white points from 80 to 37.
  game.manager().SetScore(140);  // the score goes on; the checkpoint stays 100
  game.manager().SetWhitePoints(80);

  // A second start on the same game takes the place of closing and opening it: the board is built
  // anew from the file and the stored checkpoint.
  game.StartGame();
  EXPECT_EQ(game.manager().Score(), 100);
  EXPECT_EQ(game.scene().FindByName("Score")->FindBehaviour<UIText>()->text, "100");
  EXPECT_EQ(game.manager().WhitePoints(), 37);
  EXPECT_EQ(Pieces(game), pieces);
  EXPECT_EQ(Items(game), items);
  for (const auto& r : game.map().ChessPieces())
    if (r->Type() == PieceType::Rook) {
      // Exact comparison is meant: 0.8 went through the file as text and must come back as the
      // very same float.
      EXPECT_EQ(r->BasicMoveTime(), 0.8f);
      EXPECT_EQ(r->MoveTime(), 0.8f);
      EXPECT_EQ(r->BasicWaitTime(), 1.25f);
    }
  EXPECT_FALSE(game.manager().Ui().StartGameUI->ActiveFlag());
  EXPECT_TRUE(game.engine().files.Exists(kFile)) << "reading leaves the file";
}

TEST(SavedGameLoad, APieceInMidMoveAndTheKingWhoseMoveSavedComeBackAtRestWhereTheyLeft) {
  TestGame game;
  StartQuietBoard(game);
  ChessPiece& rook = game.Place(PieceType::Rook, 0, 1, 3);
  game.manager().SetScore(98);
  // Sets the rook off on a way of three cells, which it has not finished when the checkpoint
  // comes.
  game.Drag(1, 3, 1, 6);
  ASSERT_TRUE(rook.IsMoving());
  // The king climbs a row: the point makes 99, and the checkpoint is taken
  // as the king sets out.
  game.Drag(4, 1, 4, 2);
  ASSERT_EQ(game.manager().Score(), 99);
  ASSERT_TRUE(rook.IsMoving());
  ASSERT_TRUE(game.king().IsMoving());

  game.StartGame();
  EXPECT_EQ(game.manager().Score(), 100);
  const CameraHandler* camera = game.scene().FindFirst<CameraHandler>(true);
  // The king returns to row 1, yet the row kept for it is 2, the one it had already been given its
  // point for.
  EXPECT_EQ(camera->OldKingY(), 2);
  for (const auto& r : game.map().ChessPieces()) {
    SCOPED_TRACE(int(r->Type()));
    // Both pieces are back on the cell they left: the king on (4, 1), the rook on (1, 3), not on
    // the targets (4, 2) and (1, 6).
    const Int2 expected = r->Type() == PieceType::King ? Int2{4, 1} : Int2{1, 3};
    EXPECT_EQ(r->Pos(), expected);
    EXPECT_EQ(r->OldPos(), expected);
    EXPECT_FALSE(r->IsMoving());
    // The drawn position is checked as well, since a piece could be at rest on the board and still
    // be drawn halfway.
    EXPECT_EQ(r->Object().Position().x, float(expected.x));
    EXPECT_EQ(r->Object().Position().y, float(expected.y));
  }
  // Without this count a lost piece would pass, as the loop only looks at those that are there.
  EXPECT_EQ(game.map().ChessPieces().size(), 2u);
}

// A piece still on its way while another has come to stand where it set
// out: the file keeps them on two cells, the mover at its target, so that
// no resumed run starts with two pieces on one cell.
TEST(SavedGameLoad, APieceThatCameWhereAMovingOneSetOutIsKeptApartFromIt) {
  TestGame game;
  StartQuietBoard(game);
  ChessPiece& rook = game.Place(PieceType::Rook, 0, 1, 3);
  // The short times let the knight arrive within the 0.6 seconds below, while the rook, with the
  // default times and seven rows to go, is still moving.
  ChessPiece& knight = game.Place(PieceType::Knight, 0, 2, 1, 0.2f, 0.2f);
  game.manager().SetScore(98);
  game.Drag(1, 3, 1, 10);
  game.Drag(2, 1, 1, 3);
  game.Seconds(0.6);
  ASSERT_TRUE(rook.IsMoving());
  ASSERT_FALSE(knight.IsMoving());
  // This is the clash: written by resting cell alone, both pieces would land on (1, 3).
  ASSERT_EQ(knight.OldPos(), rook.OldPos()) << "both rest, as far as the board knows, on (1, 3)";
  game.manager().SetScore(99);
  game.engine().files.Flush();

  game.StartGame();
  EXPECT_EQ(game.manager().Score(), 100);
  // The rook, type 1, is resumed at its target (1, 10); the knight, type 2, keeps (1, 3).
  EXPECT_EQ(Pieces(game), (std::multiset<PieceAt>{{5, 0, 4, 1}, {1, 0, 1, 10}, {2, 0, 1, 3}}));
}

TEST(SavedGameLoad, AScrolledBoardIsReplayedToItsRowsAndTheCameraRisesWithoutSpawning) {
  TestGame game;
  SavedGameText text;
  text.scrollCount = 12;
  text.oldKingY = 3;
  // Records are keyed by the cell's place in the file, row * 8 + column: 12 is (4, 1), 1 is (1,
  // 0), and 8 * 20 + 7 = 167 is (7, 20).
  text.records = {{12, SavedGameText::KingRecord()},
                  {1, {"Collectable", "16", "1"}},
                  {8 * 20 + 7, {"Piece", "0", "1", "1.8", "1.8"}}};
  game.engine().prefs.SetInteger("LastScore", 300);
  game.engine().files.WriteAllLines(kFile, text.Lines());
  game.StartGame();
  EXPECT_EQ(game.map().YDisplacement(), 12);
  const CameraHandler* camera = game.scene().FindFirst<CameraHandler>(true);
  EXPECT_EQ(camera->OldKingY(), 3);
  EXPECT_FLOAT_EQ(camera->Object().Position().y, camera->BaseHeight() + 12);
  EXPECT_GT(camera->BaseHeight(), 5.25f) << "raised to stand the board on the item bar";
  // Cells stay relative to the visible rows however far the board has scrolled, so the king is
  // still on (4, 1). Nothing but the file's pieces is there, as replaying the twelve scrolls must
  // not spawn any.
  EXPECT_EQ(Pieces(game), (std::multiset<PieceAt>{{5, 0, 4, 1}, {0, 1, 7, 20}}));
  EXPECT_EQ(Items(game), (std::multiset<ItemAt>{{16, 1, 1, 0}}));
  // The scene's height does count the scroll: row 1 plus 12 rows is 13.
  EXPECT_EQ(game.king().Object().Position().y, 13.0f);
  EXPECT_EQ(game.manager().Score(), 300);
}

std::vector<std::string> BarLines(TestGame& game) {
  return game.manager().BottomBar()->SaveItems();
}

TEST(SavedGameBar, TheBarsIconsFollowEndInBarOrderAndComeBackFreeInThatOrder) {
  using K = CollectableType;
  // The empty bar covers the file that ends with "End", the other one three lines after it, in an
  // order that sorting would change or that a reversed read would show.
  for (const std::vector<K>& bar :
       {std::vector<K>{}, std::vector<K>{K::WarmBoots_S, K::CpRook, K::Bomb_M}}) {
    TestGame game;
    StartQuietBoard(game);
    for (K kind : bar) game.manager().AddItemToMenu(kind, 0, 0);
    game.manager().SetWhitePoints(12);
    TakeCheckpoint(game);
    std::vector<std::string> expected;
    for (K kind : bar) expected.push_back(std::to_string(int(kind)));
    const std::vector<std::string> written = FileLines(game);
    // Keeps the index below from running under zero when the file is short or missing.
    ASSERT_GE(written.size(), bar.size() + 1);
    // Counted from the back: with three icons "End" is the fourth line from the end, with none it
    // is the last.
    EXPECT_EQ(written[written.size() - bar.size() - 1], "End");
    EXPECT_EQ(std::vector<std::string>(written.end() - long(bar.size()), written.end()), expected);

    game.StartGame();
    EXPECT_EQ(BarLines(game), expected);
    EXPECT_EQ(game.manager().WhitePoints(), 12) << "the bar comes back at no price";
  }
}

TEST(SavedGameCulture, TimesWrittenWithADecimalCommaReadBackUnderEveryCulture) {
  struct Case {
    const char* written;
    const char* read;
    const char* moveText;
  };
  // The culture pairs include both directions between comma and point, so a reader cannot get by
  // with its own separator alone.
  for (const Case& c : {Case{"de-DE", "de-DE", "0,8"}, Case{"de-DE", "en-US", "0,8"},
                        Case{"en-US", "de-DE", "0.8"}, Case{"fr-FR", "en-US", "0,8"}}) {
    SCOPED_TRACE(std::string(c.written) + " then " + c.read);
    TestGame::Options writer;
    writer.culture = c.written;
    // The folder has to outlive the first game, because the second one reads it; the test removes
    // it at the end.
    writer.keepDataDir = true;
    std::filesystem::path dir;
    {
      // Lives in its own block, so it is closed before the reader opens the same folder.
      TestGame game(writer);
      dir = game.dataDir();
      StartQuietBoard(game);
      game.Place(PieceType::Knight, 1, 3, 8, 0.8f, 1.25f);
      TakeCheckpoint(game);
      // Index 3 of a piece's records is its move time, after "Piece", the type and the team.
      EXPECT_EQ(CellRecords(FileLines(game), "Tile[3:8];")[3], c.moveText);
    }
    TestGame::Options reader;
    reader.culture = c.read;
    reader.dataDir = dir;
    TestGame again(reader);
    again.StartGame();
    // The checks sit inside a search, so without this flag a knight that never came back would
    // pass unnoticed.
    bool found = false;
    for (const auto& r : again.map().ChessPieces())
      if (r->Type() == PieceType::Knight) {
        found = true;
        EXPECT_EQ(r->BasicMoveTime(), 0.8f);
        EXPECT_EQ(r->BasicWaitTime(), 1.25f);
      }
    EXPECT_TRUE(found);
    std::filesystem::remove_all(dir);
  }
}

// A file that cannot be read as written: the run starts at 0 on the board
// that a start makes, with nothing of the file, and the file is kept aside.
TEST(SavedGameUnreadable, ABrokenFileIsKeptAsideLoggedOnceAndNothingOfItIsRestored) {
  const std::vector<std::string> rook{"Piece", "1", "1", "1", "1"};
  // Puts the record under test at place 40, cell (0, 5), after a sound rook and king. A reader
  // that restored as it went would have placed the rook before meeting the fault, and the check on
  // the pieces would show it.
  const auto withRecord = [&](std::vector<std::string> record) {
    SavedGameText t;
    t.records = {{3, rook}, {12, SavedGameText::KingRecord()}, {40, std::move(record)}};
    return t.Lines();
  };
  // Takes the lines by value, so the good file stays unchanged for the other cases.
  const auto edited = [&](std::vector<std::string> lines, size_t at, std::string to) {
    lines[at] = std::move(to);
    return lines;
  };
  const std::vector<std::string> good = withRecord({"Collectable", "16", "1"});
  std::vector<std::string> cut = good;
  // Takes off the last twenty lines, "End" among them.
  cut.resize(cut.size() - 20);
  std::vector<std::string> tooManyCells = good;
  // The rows run from 0 to 20, so row 21 is one too many; the header goes in before "End", where a
  // cell belongs.
  tooManyCells.insert(tooManyCells.end() - 1, "Tile[0:21];");
  std::vector<std::string> huge = good;
  huge.insert(huge.end(), 25000, "8");
  SavedGameText noKing;
  noKing.records = {{3, rook}};
  // Two records at place 12, each fine by itself, so only their sharing a cell can be the reason
  // to refuse the file.
  SavedGameText queenOnTheKing;
  queenOnTheKing.records = {{12, SavedGameText::KingRecord()}, {12, {"Piece", "4", "1", "1", "1"}}};
  std::vector<std::string> headerLeftOut = good;
  // Leaves the other headers as they are, so the reader has to notice the gap from (1, 0) to (3,
  // 0).
  headerLeftOut.erase(std::find(headerLeftOut.begin(), headerLeftOut.end(), "Tile[2:0];"));
  struct Case {
    const char* what;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"white points not a number", edited(good, 0, "lots")},
      {"a scroll count not a number", edited(good, 2, "1.5")},
      {"no End", cut},
      {"a record cut short", withRecord({"Piece", "2", "1"})},
      {"an unknown kind", withRecord({"Collectable", "99", "1"})},
      {"an unknown piece type", withRecord({"Piece", "9", "1", "1", "1"})},
      {"a time that is not one", withRecord({"Piece", "2", "1", "fast", "1"})},
      {"more cells than the board", tooManyCells},
      {"a bar line that is no kind",
       [&] {
         auto l = good;
         l.push_back("boots");
         return l;
       }()},
      {"a bar line the bar would not take",
       [&] {
         auto l = good;
         // The bar writes plain digits, so a leading sign is not its text, even though many number
         // parsers would accept it.
         l.push_back("+8");
         return l;
       }()},
      {"no king of the player", noKing.Lines()},
      {"an absurd count of lines", huge},
      {"a queen on the king's cell", queenOnTheKing.Lines()},
      {"a header left out", headerLeftOut},
      {"a line of three million bytes", edited(good, 1, std::string(3000000, '7') + "x")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame game;
    Engine& engine = game.engine();
    engine.prefs.SetInteger("LastScore", 300);
    engine.files.WriteAllLines(kFile, c.lines);
    // Occupies the first number, so the broken file must go to the second, and the older one must
    // come through untouched.
    engine.files.WriteAllLines("LastGame.txt.unreadable-1", {"an older one"});
    // Taken just before the start, so only what the start logs is counted.
    const size_t logMark = engine.log.Count();
    game.StartGame();
    EXPECT_EQ(game.manager().Score(), 0);
    // Asks with -1 as the default, so a 0 here means the checkpoint was stored as 0 and not merely
    // absent.
    EXPECT_EQ(engine.prefs.GetInteger("LastScore", -1), 0);
    EXPECT_EQ(Pieces(game), (std::multiset<PieceAt>{{5, 0, 4, 1}})) << "only the scene's king";
    EXPECT_TRUE(Items(game).empty());
    EXPECT_FALSE(engine.files.Exists(kFile));
    // The kept copy must match line for line, the three million byte line included, though the log
    // quotes only a piece of it.
    EXPECT_EQ(engine.files.ReadAllLines("LastGame.txt.unreadable-2"), c.lines);
    EXPECT_EQ(engine.files.ReadAllLines("LastGame.txt.unreadable-1"),
              std::vector<std::string>{"an older one"});
    std::vector<std::string> logged = engine.log.Since(logMark);
    // The ad lines have nothing to do with the file and would upset the count of one.
    std::erase_if(logged, [](const std::string& line) { return line.starts_with("FullAd: "); });
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("\"LastGame.txt\" is unreadable"), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find("LastGame.txt.unreadable-2"), std::string::npos) << logged[0];
    EXPECT_LT(logged[0].size(), 400u) << "the file's text is quoted cut short";
  }
}

TEST(SavedGameMissing, ACheckpointWithoutItsFileStartsAtZeroWithoutTheOpeningLayout) {
  TestGame game;
  game.engine().prefs.SetInteger("LastScore", 300);
  game.StartGame();
  EXPECT_EQ(game.manager().Score(), 0);
  EXPECT_EQ(game.engine().prefs.GetInteger("LastScore", -1), 0);
  EXPECT_TRUE(game.engine().log.Contains(
      "No saved game \"LastGame.txt\" for the checkpoint 300; the run starts at 0"));
  EXPECT_EQ(game.king().Pos(), (Int2{4, 1})) << "the king's cell is where it stands";
  EXPECT_TRUE(Items(game).empty());
  EXPECT_FALSE(game.manager().Ui().StartGameUI->ActiveFlag());
  // Gives anything the start might have put off two seconds to appear before the pieces are
  // counted.
  game.Seconds(2);
  EXPECT_EQ(Pieces(game), (std::multiset<PieceAt>{{5, 0, 4, 1}})) << "no opening pawns";
}

}  // namespace
}  // namespace eg
