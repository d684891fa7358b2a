// The pictures a card of the main board shows, as the player sees them after a deal, a merge and a
// continue: the face of its kind and level, the background of its kind and its level number.
#include "LaidOutScene.h"

#include "engine/ui/Image.h"
#include "ui/UiTestWorld.h"

namespace torvane::test {
namespace {

// Adds two board-wide helpers to the laid-out scene: one compares each card's pictures with its
// own kind and level, the other counts cards of one face.
class CardPicturesTest : public LaidOutScene {
  protected:
    // Every card shows what it is; each failure names the cell and the moment.
    void ExpectEveryCardPainted(const std::string& when) {
        for (EmptyCard* cell : GetBoard().emptyList) {
            RealCard* card = cell->realCard.Get();
            // An ASSERT here leaves only this helper, so the remaining cells go unchecked while
            // the calling test carries on.
            ASSERT_NE(card, nullptr) << when << ": no card on " << cell->GetNode().Name();
            std::string kind(Name(card->cardType));
            // The expected paths are built from the card's state: a level-3 Spear needs
            // "UI/Art/Card/Spear3" on "UI/Art/Card/SpearBg".
            std::string face = "UI/Art/Card/" + kind + std::to_string(card->level);
            std::string background = "UI/Art/Card/" + kind + "Bg";
            std::string where = when + ", " + kind + std::to_string(card->level) + " on " +
                                std::to_string(cell->row) + "-" + std::to_string(cell->column);
            // Checks the expected files as well, since a card naming the same nonexistent picture
            // would otherwise match.
            ASSERT_TRUE(AssetExists(face) && AssetExists(background)) << where << ": no such picture";
            EXPECT_EQ(card->icon->sprite, face) << where;
            EXPECT_EQ(card->iconBg->sprite, background) << where;
            EXPECT_EQ(card->levelText->text, std::to_string(card->level)) << where;
        }
    }

    int CardsOf(CardType type, int level) {
        int n = 0;
        for (EmptyCard* cell : GetBoard().emptyList)
            if (RealCard* card = cell->realCard.Get(); card && card->cardType == type && card->level == level)
                ++n;
        return n;
    }
};

TEST_F(CardPicturesTest, EveryDealtCardShowsItsFaceAndBackground) {
    BuildAndDeal();
    ExpectEveryCardPainted("after the deal");
    // Makes sure the deal held both kinds, so the check above did not pass on one kind alone.
    EXPECT_GT(CardsOf(CardType::Coin, 1), 0);
    EXPECT_GT(CardsOf(CardType::Spear, 1), 0);
}

struct Merge {
    const char* pair;  // two equal cards on (3, 2) and (3, 3)
    const char* merged;
};

// GoogleTest finds this by name and prints the pair in its messages instead of the raw bytes of
// the struct.
void PrintTo(const Merge& m, std::ostream* os) {
    *os << m.pair;
}

class MergedCardPictures : public CardPicturesTest, public ::testing::WithParamInterface<Merge> {};

TEST_P(MergedCardPictures, TheMergedCardAndTheEnteringOneShowTheirNewPictures) {
    BuildAndDeal();
    auto faces = Checker();
    // Replaces two neighbours of the base layout with the equal pair; the other cells keep their
    // faces.
    faces[At(3, 2)] = faces[At(3, 3)] = GetParam().pair;
    LayOut(faces);
    ExpectEveryCardPainted("as laid out");

    Drag(3, 2, MoveDirection::Right);
    StepSeconds(0.3);

    // Confirms that the drag counted as a move before the merged card is looked for on its target
    // cell (3, 3).
    ASSERT_EQ(GetBoard().stepCount, 1) << "no merge";
    RealCard* merged = GetBoard().GetEmptyCardByRowColumn(3, 3)->realCard.Get();
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(std::string(Name(merged->cardType)) + std::to_string(merged->level), GetParam().merged);
    ExpectEveryCardPainted(std::string("after merging ") + GetParam().pair);
}

// The pair also names each test, which works because names like "Coin1" are unique and hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Pairs, MergedCardPictures,
                         ::testing::Values(Merge{"Coin1", "Coin2"}, Merge{"Spear3", "Spear4"}),
                         [](const auto& info) { return std::string(info.param.pair); });

TEST_F(CardPicturesTest, AContinueRepaintsTheTurnedShieldsAsCoinsAndLeavesTheRestAsTheyWere) {
    BuildAndDeal();
    LayOut(CollectThatEndsTheRunAmongShields());
    Drag(1, 3, MoveDirection::Right);
    StepSeconds(1.5);
    ASSERT_TRUE(scene.gameOverUI->IsShow()) << "the run did not end";
    int shields = CardsOf(CardType::Shield, 9);
    // Seven Shields turn, so at least eight are needed for one to remain and show that the rest
    // are left alone.
    ASSERT_GE(shields, 8);

    Tap(*scene.gameOverUI->adsButton);
    StepSeconds(3.6);

    EXPECT_EQ(CardsOf(CardType::Shield, 9), shields - 7);
    // A lower bound, because level-1 Coins may already lie on the board besides the seven new
    // ones.
    EXPECT_GE(CardsOf(CardType::Coin, 1), 7);
    ExpectEveryCardPainted("after the continue");
}

}  // namespace
}  // namespace torvane::test
