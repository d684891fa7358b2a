// The game from the keyboard in the whole scene: the board's focus and its moves go through the
// drag's judging (a refusal shakes and sounds), the focus runs over the buttons a finger could press
// on the top panel and presses them as a tap does, back closes, pauses and asks before quitting, the
// tutorial's locks hold against the keys, and a player who never presses a key never gets a frame.
#include "app/KeyboardPlay.h"
#include "screens/RecordUI.h"
#include "screens/SceneFixture.h"
#include "tutorial/GuideBoard.h"
#include "tutorial/GuideRealCard.h"
#include "tutorial/GuideUI.h"
#include "ui/FocusFrame.h"
#include "ui/KeyFocus.h"
#include "ui/MessageBoxUI.h"

#include <cmath>
#include <memory>
#include <set>

namespace torvane::test {
namespace {

// Plays the scene through KeyboardPlay and compares the result with what a drag or a tap would do.
// A test builds the scene, sends keys, and then reads the focused node, the board and the count of
// sounds played. The focus has two forms, a cell of the board during a run and a button on the top
// panel elsewhere, and Focused answers for both. The fixture's Press lets a frame pass after the
// key, while keys->Press does not, and tests use the latter to check what happens within the key
// itself.
class KeyboardPlayTest : public SceneFixture {
  protected:
    // The step lets the key's effect reach the screens, and Refresh then moves the focus if its
    // panel was opened, closed or covered. Without it Focused could still name the old button.
    void Press(Key key, bool shift = false) {
        keys->Press({key, shift});
        Step();
        keys->Refresh();
    }
    void BuildWithKeys(bool dealt) {
        if (dealt)
            BuildAndDeal();
        else
            Build();
        // Made after the scene because it works on the scene's finished screens. Without a deal
        // the start screen is on top and the focus runs over its buttons.
        keys = std::make_unique<KeyboardPlay>(world, scene);
    }
    // Walks the cell focus from wherever it is to (row, column) with plain arrows.
    void FocusCell(int row, int column) {
        if (keys->Focused() == nullptr) Press(Key::Up);  // the first arrow only shows the focus
        // Five presses are more than any walk across the grid needs, so a focus that sticks ends
        // in the checks below and not in an endless loop.
        for (int i = 0; i < 5 && keys->CellFocused().row > row; ++i) Press(Key::Up);
        for (int i = 0; i < 5 && keys->CellFocused().row < row; ++i) Press(Key::Down);
        for (int i = 0; i < 5 && keys->CellFocused().column > column; ++i) Press(Key::Left);
        for (int i = 0; i < 5 && keys->CellFocused().column < column; ++i) Press(Key::Right);
        ASSERT_EQ(keys->CellFocused().row, row);
        ASSERT_EQ(keys->CellFocused().column, column);
    }
    Node* CellNode(CardGrid& grid, int row, int column) {
        return &grid.GetEmptyCardByRowColumn(row, column)->GetNode();
    }
    // Writes a card as its type and level, such as "Coin2", and gives an empty text for a cell
    // without a card.
    std::string CardText(int row, int column) {
        RealCard* card = GetBoard().GetEmptyCardByRowColumn(row, column)->realCard.Get();
        return card ? std::string(Name(card->cardType)) + std::to_string(card->level) : "";
    }

    // Declared in the derived class and so destroyed before the world and the scene it refers to.
    std::unique_ptr<KeyboardPlay> keys;
};

TEST_F(KeyboardPlayTest, AMoveFromTheKeysIsJudgedAsADragIs) {
    // The ways to ask for a move: Shift with an arrow, Enter to arm the card and then a plain
    // arrow, and Shift with a letter key.
    enum class Ask { Shift, EnterThenArrow, ShiftWasd };
    struct Case {
        const char* name;
        CardType mover;
        int moverLevel;
        CardType target;
        int targetLevel;
        Ask ask;
        bool moves;
        const char* landed;  // on (3, 2) afterwards
        SoundType sound;
    };
    // Equal coins merge into the next level, so two of level 2 give "Coin3". A spear that collects
    // a coin keeps its own level. In a refused case the target stays as it was, which is why
    // "Coin1" is expected there.
    const Case cases[] = {
        {"coins merge, shift", CardType::Coin, 1, CardType::Coin, 1, Ask::Shift, true, "Coin2",
         SoundType::MergeCoin},
        {"coins merge, enter", CardType::Coin, 2, CardType::Coin, 2, Ask::EnterThenArrow, true, "Coin3",
         SoundType::MergeCoin},
        {"spear collects, shift+A", CardType::Spear, 2, CardType::Coin, 1, Ask::ShiftWasd, true, "Spear2",
         SoundType::GetCoin},
        {"shield stays", CardType::Shield, 1, CardType::Coin, 1, Ask::Shift, false, "Coin1",
         SoundType::CanNotDrag},
        {"unequal coins", CardType::Coin, 2, CardType::Coin, 1, Ask::EnterThenArrow, false, "Coin1",
         SoundType::CanNotDrag},
    };
    BuildWithKeys(true);
    Board& board = GetBoard();
    for (const Case& c : cases) {
        // Both cells are set afresh in each case, so what the previous move left behind does not
        // matter.
        SetCard(3, 3, c.mover, c.moverLevel);
        SetCard(3, 2, c.target, c.targetLevel);
        FocusCell(3, 3);
        // Steps and sounds add up over all cases, so the values from before the move are kept and
        // the difference is checked.
        int steps = board.stepCount;
        int sounds = Plays(c.sound);
        Vec3 home = board.GetEmptyCardByRowColumn(3, 3)->GetNode().Position();
        // Taken before the key is sent, while the card is still known to be on this cell. It is
        // used afterwards only in the refused cases, where the card has stayed.
        RealCard* mover = board.GetEmptyCardByRowColumn(3, 3)->realCard.Get();
        switch (c.ask) {
            case Ask::Shift:
                keys->Press({Key::Left, true});
                break;
            case Ask::ShiftWasd:
                keys->Press({Key::A, true});
                break;
            case Ask::EnterThenArrow:
                // Enter arms the focused card and nothing more. The three checks that follow hold
                // it to that: no step is counted, the frame shows the armed state and the focus
                // stays in column 3.
                keys->Press({Key::Return});
                EXPECT_EQ(board.stepCount, steps) << c.name << ": Enter alone moved";
                EXPECT_TRUE(world.FindComponent<FocusFrame>()->Armed())
                    << c.name << ": the frame does not show it";
                EXPECT_EQ(keys->CellFocused().column, 3) << c.name << ": Enter moved the focus";
                keys->Press({Key::Left});
                break;
        }
        // No frame has passed since the key, so the sound, the step and the new card must all come
        // from the key press itself.
        EXPECT_EQ(Plays(c.sound), sounds + 1) << c.name;
        EXPECT_EQ(board.stepCount, steps + (c.moves ? 1 : 0)) << c.name;
        EXPECT_EQ(CardText(3, 2), c.landed) << c.name;
        if (!c.moves) {
            // A short wait puts the card in the middle of its shake, when it is measurably away
            // from home. After the shake there would be nothing to see.
            StepSeconds(0.1);
            Vec3 p = mover->GetNode().Position();
            EXPECT_GT(std::abs(p.x - home.x) + std::abs(p.y - home.y), 0.05f) << c.name << ": no shake";
        }
        // The focus goes with a card that moved and stays with a refused one.
        EXPECT_EQ(keys->CellFocused().column, c.moves ? 2 : 3) << c.name;
        EXPECT_FALSE(keys->CellFocused().armed) << c.name;
        EXPECT_FALSE(world.FindComponent<FocusFrame>()->Armed()) << c.name;
        // The animation must be over before the next case, because a board that is not free takes
        // no move.
        StepSeconds(0.7);
        ASSERT_EQ(board.bState, BoardState::Free) << c.name;
    }
}

TEST_F(KeyboardPlayTest, ABusyBoardTakesNoMoveFromTheKeys) {
    BuildWithKeys(true);
    // A legal move is looked up first so that the test means something: on a free board one of the
    // four arrows below would change the cards.
    std::optional<LegalMove> move = FindLegalMove();
    ASSERT_TRUE(move);
    FocusCell(move->row, move->column);
    GetBoard().ChangeBoardState(BoardState::Porcessing);
    BoardPicture before = Picture();
    int refusals = Plays(SoundType::CanNotDrag);
    for (Key arrow : {Key::Left, Key::Right, Key::Up, Key::Down}) keys->Press({arrow, true});
    EXPECT_EQ(Picture(), before);
    // A busy board ignores the key altogether. It does not judge the move, so the refusal sound
    // must stay silent too.
    EXPECT_EQ(Plays(SoundType::CanNotDrag), refusals);
}

TEST_F(KeyboardPlayTest, TheArrowsWalkTheFrameOverTheCellsAndStopAtTheEdge) {
    BuildWithKeys(true);
    EXPECT_EQ(keys->Focused(), nullptr);
    Press(Key::Right);
    EXPECT_EQ(keys->Focused(), CellNode(GetBoard(), 3, 3)) << "the first key shows the focus in the middle";
    // Column 5 is reached from column 3 with two presses. The other two must leave the focus at
    // the edge and not wrap it to the other side.
    for (int i = 0; i < 4; ++i) Press(Key::D);
    EXPECT_EQ(keys->Focused(), CellNode(GetBoard(), 3, 5));
    for (int i = 0; i < 6; ++i) Press(Key::W);
    EXPECT_EQ(keys->Focused(), CellNode(GetBoard(), 1, 5));
    Press(Key::Down);
    Press(Key::Left);
    EXPECT_EQ(keys->Focused(), CellNode(GetBoard(), 2, 4));
    // Drawn round the cell: the frame's rectangle holds the cell's, with a small margin.
    Node* frame = world.FindNode("KeyFocusFrame");
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->ActiveInHierarchy());
    // The frame must reach beyond the cell on all four sides, yet be less than one and a half
    // times as wide, so it cannot be taken for a frame round several cells.
    Rect outer = frame->GetComponent<RectTransform>()->WorldRect();
    Rect cell = CellNode(GetBoard(), 2, 4)->GetComponent<RectTransform>()->WorldRect();
    EXPECT_LT(outer.x, cell.x);
    EXPECT_LT(outer.y, cell.y);
    EXPECT_GT(outer.x + outer.width, cell.x + cell.width);
    EXPECT_GT(outer.y + outer.height, cell.y + cell.height);
    EXPECT_LT(outer.width, cell.width * 1.5f);
}

TEST_F(KeyboardPlayTest, TabVisitsEveryButtonOfTheTopScreenAndEnterPressesLikeATap) {
    prefs.SetInt("showGuide", 1);
    BuildWithKeys(false);
    StartUI& start = *scene.startUI;
    const std::set<Node*> startButtons = {&start.playBtn->GetNode(),        &start.rankBtn->GetNode(),
                                          &start.recordBtn->GetNode(),      &start.cardCollectBtn->GetNode(),
                                          &start.achievementBtn->GetNode(), &start.helpBtn->GetNode(),
                                          &start.aboutBtn->GetNode(),       &start.otherGameBtn->GetNode()};
    // The set shows that eight presses reached eight different buttons, whatever their order. The
    // vector keeps that order for the wrap checks that follow.
    std::set<Node*> visited;
    std::vector<Node*> order;
    for (std::size_t i = 0; i < startButtons.size(); ++i) {
        Press(Key::Tab);
        visited.insert(keys->Focused());
        order.push_back(keys->Focused());
    }
    EXPECT_EQ(visited, startButtons);
    Press(Key::Tab);
    EXPECT_EQ(keys->Focused(), order.front()) << "Tab wraps round";
    Press(Key::Tab, true);
    EXPECT_EQ(keys->Focused(), order.back()) << "Shift+Tab goes back";

    for (int i = 0; i < 8 && keys->Focused() != &start.recordBtn->GetNode(); ++i) Press(Key::Tab);
    int clicks = Plays(SoundType::ButtonClick2);
    Press(Key::Return);
    EXPECT_TRUE(scene.recordUI->IsShow());
    EXPECT_EQ(Plays(SoundType::ButtonClick2), clicks + 1);
    // The start screen's buttons are covered now: the focus moved onto the records screen.
    EXPECT_EQ(keys->Focused(), &scene.recordUI->backBtn->GetNode());
    int backs = Plays(SoundType::ButtonClick1);
    Press(Key::Escape);
    // Escape does what the screen's own back button does, including its click sound, and the focus
    // has to land on a start button again.
    EXPECT_FALSE(scene.recordUI->IsShow());
    EXPECT_EQ(Plays(SoundType::ButtonClick1), backs + 1);
    EXPECT_TRUE(startButtons.contains(keys->Focused()));
}

TEST_F(KeyboardPlayTest, TheArrowsGoToTheNearestButtonThatWayOnAScreen) {
    prefs.SetInt("showGuide", 1);
    BuildWithKeys(false);
    StartUI& s = *scene.startUI;
    struct Case {
        Button* from;
        Key arrow;
        Button* to;  // the same button: nothing lies that way
    };
    // The expected target follows from where the buttons lie on the screen, not from the Tab
    // order. Moving a button in the layout can therefore change this table.
    const Case cases[] = {
        {s.playBtn, Key::Down, s.helpBtn},        {s.helpBtn, Key::Up, s.playBtn},
        {s.achievementBtn, Key::Down, s.rankBtn}, {s.aboutBtn, Key::Right, s.rankBtn},
        {s.rankBtn, Key::Right, s.otherGameBtn},  {s.otherGameBtn, Key::Right, s.otherGameBtn},
        {s.aboutBtn, Key::Left, s.aboutBtn},      {s.playBtn, Key::Up, s.playBtn},
    };
    for (const Case& c : cases) {
        // Nine presses cover a full turn over the eight buttons and one more, so the starting
        // button is found from wherever the last case left the focus.
        for (int i = 0; i < 9 && keys->Focused() != &c.from->GetNode(); ++i) Press(Key::Tab);
        ASSERT_EQ(keys->Focused(), &c.from->GetNode());
        Press(c.arrow);
        EXPECT_EQ(keys->Focused(), &c.to->GetNode())
            << c.from->GetNode().Name() << " key " << static_cast<int>(c.arrow) << " gave "
            << (keys->Focused() ? keys->Focused()->Name() : "nothing");
    }
}

TEST_F(KeyboardPlayTest, BackPausesAndResumesARun) {
    BuildWithKeys(true);
    FocusCell(2, 4);
    // The second round starts from the run that the first one resumed, so the test also shows that
    // pausing works again afterwards.
    for (Key back : {Key::Escape, Key::Back}) {
        Press(back);
        EXPECT_TRUE(scene.pauseUI->IsShow());
        EXPECT_TRUE(keys->Focused() && keys->Focused()->IsDescendantOf(scene.pauseUI->GetNode()));
        BoardPicture paused = Picture();
        Press(Key::Left, true);  // the board lies under the pause screen
        EXPECT_EQ(Picture(), paused);
        Press(back);
        EXPECT_FALSE(scene.pauseUI->IsShow());
        EXPECT_TRUE(scene.playUI->IsShow());
        EXPECT_EQ(keys->Focused(), CellNode(GetBoard(), 2, 4)) << "the focus is back on its cell";
    }
}

TEST_F(KeyboardPlayTest, BackOnTheStartScreenAsksBeforeQuitting) {
    // Set before the scene is built, because the texts compared below are the English ones.
    language = "English";
    BuildWithKeys(false);
    Press(Key::Escape);
    // The cast gives null if another kind of panel is on top, so the check after it covers both
    // whether a box was opened and whether it is the right one.
    auto* box = dynamic_cast<MessageBoxUI*>(keyfocus::TopPanel(world));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->contentText->text, "Quit the game?");
    EXPECT_EQ(box->okText->text, "Quit");
    EXPECT_EQ(box->cancelText->text, "Stay");
    EXPECT_EQ(keys->Focused(), &box->cancelButton->GetNode()) << "Enter at once must not quit";
    Press(Key::Escape);  // stays
    StepSeconds(0.1);
    EXPECT_FALSE(keys->QuitConfirmed());
    EXPECT_EQ(keyfocus::TopPanel(world), scene.startUI);

    Press(Key::Escape);
    // The box is looked up again, since the one from the first question has been closed and the
    // old pointer must not be relied on.
    box = dynamic_cast<MessageBoxUI*>(keyfocus::TopPanel(world));
    ASSERT_NE(box, nullptr);
    for (int i = 0; i < 3 && keys->Focused() != &box->okButton->GetNode(); ++i) Press(Key::Tab);
    // Bringing the focus onto the quit button is not yet an answer. It takes the press that
    // follows.
    EXPECT_FALSE(keys->QuitConfirmed());
    Press(Key::Space);
    EXPECT_TRUE(keys->QuitConfirmed());
}

TEST_F(KeyboardPlayTest, TheTutorialsLocksHoldAgainstTheKeys) {
    BuildWithKeys(false);
    for (int i = 0; i < 8 && keys->Focused() != &scene.startUI->playBtn->GetNode(); ++i) Press(Key::Tab);
    ASSERT_EQ(keys->Focused(), &scene.startUI->playBtn->GetNode());
    Press(Key::Return);
    ASSERT_TRUE(scene.guideUI->IsShow());
    GuideBoard& guide = *scene.guideUI->guideBoard;
    // While the first lines are typed the board is not free: no key moves anything.
    Press(Key::Left);
    FocusCell(3, 3);
    // Tries all four directions while the guide is still typing. The step count of 0 shows that
    // none of them got through.
    for (Key arrow : {Key::Left, Key::Right, Key::Up, Key::Down}) Press(arrow, true);
    EXPECT_EQ(guide.stepCount, 0);
    for (int i = 0; i < 30 * 20 && guide.bState != BoardState::Free; ++i) Step();
    ASSERT_EQ(guide.bState, BoardState::Free);
    FocusCell(3, 4);
    int refusals = Plays(SoundType::CanNotDrag);
    // Here the board is free, so the key is judged and refused with the sound, unlike on a busy
    // board, where nothing is heard. The refused try must not count as a step.
    Press(Key::Left, true);  // the locked card
    EXPECT_EQ(Plays(SoundType::CanNotDrag), refusals + 1);
    EXPECT_EQ(guide.stepCount, 0);
    StepSeconds(0.7);
    // The moves the guide asks for, each asked again until the board is free for it; the focus goes
    // with the card.
    struct GuideMove {
        int row, column;
        Key arrow;
    };
    // Each entry gives the cell to start from and the way to go. The moves build on one another:
    // the second brings a card from (3, 2) to (3, 3), and the third takes it on to (3, 4).
    const GuideMove script[] = {{3, 3, Key::Right}, {3, 2, Key::Right}, {3, 3, Key::Right},
                                {1, 4, Key::Down},  {2, 4, Key::Down},  {3, 4, Key::Left}};
    int done = 0;
    for (const GuideMove& m : script) {
        FocusCell(m.row, m.column);
        // Each press also lets a frame pass, so this both waits and asks. It stops as soon as the
        // step is counted, which keeps the focus on the cell where the card landed.
        for (int i = 0; i < 30 * 30 && guide.stepCount == done; ++i) Press(m.arrow, true);
        // The count of moves done is raised inside the check, so the messages below already name
        // the move just made.
        ASSERT_EQ(guide.stepCount, ++done) << "the guide did not take move " << done;
        EXPECT_EQ(keys->CellFocused().row, m.row + (m.arrow == Key::Down ? 1 : 0)) << "move " << done;
        EXPECT_EQ(keys->CellFocused().column, m.column + (m.arrow == Key::Right  ? 1
                                                          : m.arrow == Key::Left ? -1
                                                                                 : 0))
            << "move " << done;
    }
    // The button appears some time after the last move, so the wait is bounded by 600 steps and
    // the check after it reports a button that never came.
    for (int i = 0; i < 30 * 20 && !scene.guideUI->startGameButton->GetNode().ActiveInHierarchy(); ++i)
        Step();
    ASSERT_TRUE(scene.guideUI->startGameButton->GetNode().ActiveInHierarchy());
    Press(Key::Tab);
    EXPECT_EQ(keys->Focused(), &scene.guideUI->startGameButton->GetNode());
}

TEST_F(KeyboardPlayTest, APlayerWhoNeverPressesAKeyNeverGetsAFrame) {
    BuildWithKeys(true);
    std::optional<LegalMove> move = FindLegalMove();
    ASSERT_TRUE(move);
    Drag(move->row, move->column, move->direction);
    StepSeconds(0.5);
    Tap(*scene.playUI->menuButton);
    // Called by hand because no key went through Press here. It gives the keyboard code the chance
    // to show a focus, which it must not take.
    keys->Refresh();
    // Before the first key the frame's node does not exist at all. After a key and then a touch it
    // exists but is inactive, as the last check expects.
    EXPECT_EQ(world.FindNode("KeyFocusFrame"), nullptr);
    Press(Key::Tab);
    ASSERT_NE(keys->Focused(), nullptr);
    keys->PointerUsed();
    Step();
    EXPECT_EQ(keys->Focused(), nullptr);
    EXPECT_FALSE(world.FindNode("KeyFocusFrame")->ActiveInHierarchy());
}

}  // namespace
}  // namespace torvane::test
