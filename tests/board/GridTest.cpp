/*
 * Checks the board's cells, with their names, order, neighbours and lookup, and the links between
 * cells and cards. Each test starts from 25 equal Coins laid without a deal, so every cell is
 * filled and the board is Free. A link is stored on both sides, in the cell's realCard and the
 * card's emptyCard, and the tests on moving a card check both.
 */
#include "BoardFixture.h"

namespace torvane::testing {
namespace {

class GridTest : public BoardTest {
protected:
    // Lay also steps 0.3 s, so the cards have reached their cells before a test reads positions.
    void SetUp() override { Lay(std::vector<std::string>(25, "Coin1")); }

    std::vector<std::string> Neighbours(int r, int c) {
        std::vector<std::string> names;
        for (EmptyCard* n : Cell(r, c)->outsideEmptyCardList) names.push_back(n->GetNode().Name());
        return names;
    }
};

TEST_F(GridTest, CellsAreNamedAndListedRowMajor) {
    ASSERT_EQ(board->emptyList.size(), 25u);
    EXPECT_EQ(board->emptyList[0]->GetNode().Name(), "1-1");
    // Index 14 is (3 - 1) * 5 + (5 - 1).
    EXPECT_EQ(board->emptyList[14]->GetNode().Name(), "3-5");
    EXPECT_EQ(board->emptyList[24]->GetNode().Name(), "5-5");
    // Row 1 is at the top and column 1 at the left of the screen.
    EXPECT_GT(Cell(1, 1)->GetNode().Position().y, Cell(2, 1)->GetNode().Position().y);
    EXPECT_LT(Cell(1, 1)->GetNode().Position().x, Cell(1, 2)->GetNode().Position().x);
}

TEST_F(GridTest, NeighboursAreListedUpDownRightLeft) {
    // Directions that leave the board are skipped, not stored as null, so a corner has two
    // entries.
    EXPECT_EQ(Neighbours(1, 1), (std::vector<std::string>{"2-1", "1-2"}));
    EXPECT_EQ(Neighbours(3, 3), (std::vector<std::string>{"2-3", "4-3", "3-4", "3-2"}));
    EXPECT_EQ(Neighbours(1, 3), (std::vector<std::string>{"2-3", "1-4", "1-2"}));
    EXPECT_EQ(Neighbours(5, 5), (std::vector<std::string>{"4-5", "5-4"}));
}

TEST_F(GridTest, LookupByDirectionStaysInsideTheBoard) {
    EXPECT_EQ(board->GetEmptyCardByDirection(1, 4, MoveDirection::Up), nullptr);
    EXPECT_EQ(board->GetEmptyCardByDirection(5, 5, MoveDirection::Right), nullptr);
    EXPECT_EQ(board->GetEmptyCardByDirection(2, 2, MoveDirection::Left), Cell(2, 1));
    EXPECT_EQ(board->GetEmptyCardByDirection(4, 5, MoveDirection::Down), Cell(5, 5));
    // A value outside the enum finds no cell.
    EXPECT_EQ(board->GetEmptyCardByDirection(3, 3, static_cast<MoveDirection>(7)), nullptr);
    // Rows and columns count from 1, so 0 and 6 are both outside.
    EXPECT_EQ(board->GetEmptyCardByRowColumn(0, 1), nullptr);
    EXPECT_EQ(board->GetEmptyCardByRowColumn(3, 6), nullptr);
}

TEST_F(GridTest, MoveToEmptyOnItsOwnCellKeepsTheLinkAndTweensBack) {
    RealCard* card = Card(2, 2);
    // Moved half a unit off its cell, so that the tween back can be seen.
    card->GetNode().SetPosition(Cell(2, 2)->GetNode().Position() + Vec3{0.5f, 0, 0});
    card->MoveToEmpty(Cell(2, 2));
    // Old and new cell are the same here, so unlinking the old one after linking the new would
    // lose the card.
    EXPECT_EQ(Cell(2, 2)->realCard.Get(), card);
    EXPECT_EQ(card->emptyCard, Cell(2, 2));
    world.StepSeconds(0.2);
    EXPECT_TRUE(Near(card->GetNode().Position(), Cell(2, 2)->GetNode().Position()));
}

TEST_F(GridTest, MoveToEmptyNullChangesNothing) {
    RealCard* card = Card(2, 2);
    card->MoveToEmpty(nullptr);
    EXPECT_EQ(card->emptyCard, Cell(2, 2));
    EXPECT_EQ(Cell(2, 2)->realCard.Get(), card);
}

TEST_F(GridTest, ClearRealCardSkipsCardsAlreadyGoneAndUnlinksEveryCell) {
    RealCard* gone = Card(1, 1);
    gone->GetNode().Destroy();
    // The step completes the destruction, leaving a dead handle in realList for ClearRealCard to
    // meet.
    world.Step();
    board->ClearRealCard();
    // Destroyed nodes leave their parent during a step, so the child count is read after it.
    world.Step();
    EXPECT_TRUE(board->realList.empty());
    for (EmptyCard* cell : board->emptyList) EXPECT_FALSE(cell->realCard.WasSet() && cell->realCard.Get());
    EXPECT_EQ(board->realCardRoot->ChildCount(), 0u);
}

}  // namespace
}  // namespace torvane::testing
