/*
 * Runs a game on the board: deal, card entry after a move, statistics, end, continue and replay.
 * The timed parts are sequences started through StartRunSequence, which records their ids so that
 * StopRunWork can end them together. Cards are created into tempRealList, shuffled into realList
 * and then sent to the cells. bState becomes Free when a deal or an entry is done, and End when no
 * move is left or the cards have been gathered. StopRunWork has to come before the statistics are
 * reset, because coins landing there still score for the old run.
 */
#include "board/Board.h"

#include "board/EmptyCard.h"
#include "board/Rules.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "services/SoundType.h"

#include <algorithm>

namespace torvane {
namespace {

PlayScreen& NullPlayScreen() {
    static PlayScreen none;
    return none;
}

// Where a card enters after a move, relative to the freed cell: from the side the line came from.
Vec3 EntryOffset(MoveDirection md) {
    // For a freed cell at (1, 2), a Left move makes the card start at (3, 2) and slide left into
    // place.
    switch (md) {
        case MoveDirection::Down: return {0, 2, 0};
        case MoveDirection::Up: return {0, -2, 0};
        case MoveDirection::Left: return {2, 0, 0};
        case MoveDirection::Right: return {-2, 0, 0};
    }
    return {};
}

}  // namespace

Board::Board() : playUI(&NullPlayScreen()) {}

void Board::InitCell(EmptyCard& cell, int r, int c) { cell.Init(r, c, this); }

// ---------------------------------------------------------------------------------------------------
// Starting a run and dealing

void Board::InitBoard() {
    StopRunWork();
    bState = BoardState::Init;
    // The cells are built for the first run only; later runs reuse them and just replace the
    // cards.
    if (isFirstInit) {
        isFirstInit = false;
        CreateEmptyCards();
        InitEmptyCardsOutsideCard();
    }
    ResetPlayerData();
    ClearRealCard();
    CreateTempRealCards();
    StartRunSequence(GetNode(), InitRealCardPos());
    adsCount = 3;
}

void Board::ResetPlayerData() {
    stepCount = 0;
    newShieldCardMaxLevel = 4;
    score = spearCardCount = coinCardCount = 0;
    maxShieldLevel = maxCoinLevel = maxSpearLevel = 0;
    maxKilledShieldLevel = maxKilledCoinLevel = 0;
}

void Board::RemoveRealCard(RealCard* rc) {
    // The entry is dropped before the node is destroyed, while its handle still resolves to rc. rc
    // must not be null, and the cell it lay on is not touched here.
    std::erase_if(realList, [&](const Handle<RealCard>& h) { return h.Get() == rc; });
    rc->GetNode().Destroy();
}

void Board::ClearRealCard() {
    for (auto& card : realList)
        if (RealCard* rc = card.Get()) rc->GetNode().Destroy();
    // Cards still waiting to be shuffled belong to a deal that was stopped; they go too.
    for (auto& card : tempRealList)
        if (RealCard* rc = card.Get()) rc->GetNode().Destroy();
    realList.clear();
    tempRealList.clear();
    // Cells must be emptied as well, since a cell without a card is what CreateNewCard looks for.
    for (EmptyCard* cell : emptyList) cell->realCard = nullptr;
}

RealCard* Board::CreateCard() {
    Node* node = CreateItem(realCardPrefab, *realCardRoot);
    RealCard* card = node ? node->GetComponent<RealCard>() : nullptr;
    if (card) card->board = this;
    return card;
}

void Board::CreateTempRealCards() {
    tempRealList.clear();
    RandomSource& random = GetWorld().Random();
    // Range excludes its upper bound, as its use as an index in RandomRealCard shows. That gives 6
    // or 7 Shields, 8 or 9 Coins and 9 to 11 Spears, 25 in all: 7 and 9 leave 9 Spears.
    int shields = random.Range(6, 8);
    int coins = random.Range(8, 10);
    int spears = 25 - shields - coins;
    auto create = [&](CardType type, int count) {
        for (int i = 0; i < count; ++i) {
            RealCard* card = CreateCard();
            if (!card) return;
            // Shields get a random level and the other types start at 1, so newShieldCardMaxLevel
            // must be reset before the cards are created.
            card->Init(type, type == CardType::Shield ? GetRandomShieldLevel() : 1);
            tempRealList.push_back(card);
        }
    };
    create(CardType::Shield, shields);
    create(CardType::Coin, coins);
    create(CardType::Spear, spears);
}

void Board::RandomRealCard() {
    RandomSource& random = GetWorld().Random();
    while (!tempRealList.empty()) {
        // Draws without putting back: with 25 cards the index runs from 0 to 24, and for the last
        // card it can only be 0. The resulting order decides the layout, as card i goes to cell i.
        int i = random.Range(0, static_cast<int>(tempRealList.size()));
        realList.push_back(tempRealList[static_cast<std::size_t>(i)]);
        tempRealList.erase(tempRealList.begin() + i);
    }
}

Sequence Board::InitRealCardPos() {
    co_await Wait(0.02);
    // Drops the handles without destroying any card, so ClearRealCard must have run before the
    // deal starts.
    realList.clear();
    RandomRealCard();
    std::size_t n = realList.size();
    if (n > 0) {
        co_await Wait(0.08);
        for (std::size_t i = 0; i < n; ++i) {
            PlaySound(Name(SoundType::Card));
            // The handle is resolved anew after each wait, because the card may be gone by then.
            if (RealCard* card = realList[i].Get(); card && i < emptyList.size()) card->MoveToEmpty(emptyList[i]);
            // For 25 cards the waits add up to 0.02 + 0.08 + 24 * 0.08 + 0.25 = 2.27 s before the
            // board becomes Free.
            co_await Wait(i + 1 < n ? 0.08 : 0.25);
        }
    } else {
        co_await Wait(0.25);
    }
    bState = BoardState::Free;
    co_await NextFrame();
}

// ---------------------------------------------------------------------------------------------------
// Entering cards and Shield escalation

Sequence Board::CreateNewCard(MoveDirection md) {
    co_await Wait(0.02);
    if (RealCard* card = CreateCard()) {
        double v = GetWorld().Random().Value();
        // The shares are 38% Shield, 28% Coin and 34% Spear; 0.5, for example, gives a Coin.
        if (v < 0.38) {
            card->Init(CardType::Shield, GetRandomShieldLevel());
        } else if (v < 0.66) {
            card->Init(CardType::Coin, 1);
        } else {
            card->Init(CardType::Spear, 1);
        }
        realList.push_back(card);
        // Takes the first cell without a card, so the move must have vacated its cell by now.
        auto freed = std::find_if(emptyList.begin(), emptyList.end(), [](EmptyCard* c) { return !c->realCard; });
        if (freed != emptyList.end()) {
            // The card is placed outside the cell first, so that MoveToEmpty starts from there.
            card->GetNode().SetPosition((*freed)->GetNode().Position() + EntryOffset(md));
            card->MoveToEmpty(*freed);
        }
    }
    co_await Wait(0.22);
    FreeAndCheckGameOver();
}

int Board::GetRandomShieldLevel() {
    int m = newShieldCardMaxLevel;
    // Drawn even when the flag below decides the level, so each call uses up one random number
    // either way.
    double v = GetWorld().Random().Value();
    if (CreateMaxLevelShieldCard) {
        CreateMaxLevelShieldCard = false;
        return m;
    }
    // The chances are 15%, 35%, 30% and 20% for m - 3 up to m. With the starting maximum of 4 that
    // means levels 1 to 4; a maximum below 4 would give levels under 1.
    if (v < 0.15) return m - 3;
    if (v < 0.5) return m - 2;
    if (v < 0.8) return m - 1;
    return m;
}

void Board::AddCardCount(CardType ct) {
    if (ct == CardType::Coin) {
        coinCardCount += 1;
    } else if (ct == CardType::Spear) {
        spearCardCount += 1;
        UpdateNewShieldCardMaxLevel(spearCardCount);
    }
}

void Board::UpdateNewShieldCardMaxLevel(int n) {
    struct Step {
        int base, jitterFrom, jitterTo, ceilingAtMost;
    };
    // The jitter is drawn anew on each call. The first threshold lies between 16 and 25, so spear
    // 17 is the earliest that can raise the maximum to 5 and spear 26 is certain to. The last lies
    // between 176 and 195 and raises it to 9. A step already taken is passed over because the
    // maximum is above its ceiling.
    static constexpr Step steps[] = {
        {16, 0, 10, 4}, {32, 5, 15, 5}, {64, 5, 15, 6}, {128, -5, 10, 7}, {256, -80, -60, 8},
    };
    RandomSource& random = GetWorld().Random();
    for (const Step& s : steps) {
        int threshold = s.base + random.Range(s.jitterFrom, s.jitterTo);
        if (threshold < n && newShieldCardMaxLevel <= s.ceilingAtMost) {
            newShieldCardMaxLevel = s.ceilingAtMost + 1;
            // Makes the next Shield come out at the new maximum; GetRandomShieldLevel clears the
            // flag when it uses it.
            CreateMaxLevelShieldCard = true;
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Score, statistics, end of run

void Board::ReportAchievements(AchievementType first, int count, int value) {
    // Passes the same raw value to `count` achievements counted from `first`; no goal is compared
    // here.
    for (int i = 0; i < count; ++i) services.achievements->UpdateAchievementData(Offset(first, i), value);
}

CardBase* Board::CardLyingOn(const EmptyCard& cell) const {
    return cell.realCard.Get();
}

void Board::AddScore(int coinLevel) {
    int points = CoinScore(coinLevel);
    score += points;
    // The total takes the increment, while the high score takes the run's sum. Gains of 10 and
    // then 30 send 10 and 30 to the total, but 10 and 40 to the high score.
    services.records->AddTotalScore(points);
    playUI->UpdateScore(score);
    services.records->UpdateHightScore(score);
    ReportAchievements(AchievementType::HightScore1, 3, score);
}

void Board::AddStep() {
    stepCount += 1;
    playUI->UpdateStep(stepCount);
    ReportAchievements(AchievementType::StepCount1, 3, stepCount);
}

void Board::RaiseMaximum(int& field, int level, void (PlayScreen::*report)(int), AchievementType first) {
    // Only a strict rise is reported: with 3 stored, another 3 does nothing, and a 5 is stored and
    // reported once.
    if (field >= level) return;
    field = level;
    (playUI->*report)(level);
    ReportAchievements(first, 5, level);
}

void Board::UpdateMaxSpearLevel(int level) {
    RaiseMaximum(maxSpearLevel, level, &PlayScreen::UpdateSpearCardLevel, AchievementType::SpearLevel5);
}
void Board::UpdateMaxCoinLevel(int level) {
    RaiseMaximum(maxCoinLevel, level, &PlayScreen::UpdateCoinCardLevel, AchievementType::CoinLevel5);
}
void Board::UpdateMaxKCoinLevel(int level) {
    RaiseMaximum(maxKilledCoinLevel, level, &PlayScreen::UpdateCoinKCardLevel, AchievementType::KCoinLevel5);
}
void Board::UpdateMaxShieldLevel(int level) {
    RaiseMaximum(maxShieldLevel, level, &PlayScreen::UpdateShieldCardLevel, AchievementType::ShieldLevel5);
}
void Board::UpdateMaxKShieldLevel(int level) {
    RaiseMaximum(maxKilledShieldLevel, level, &PlayScreen::UpdateShieldKCardLevel, AchievementType::KShieldLevel5);
}

bool Board::CheckGameOver() const {
    for (const auto& handle : realList) {
        const RealCard* card = handle.Get();
        // Cards that are gone or not yet on a cell are skipped. A board without cards therefore
        // counts as over, so this must run after the entering card has its cell.
        if (!card || !card->emptyCard) continue;
        for (const EmptyCard* neighbour : card->emptyCard->outsideEmptyCardList) {
            const RealCard* other = neighbour->realCard.Get();
            if (other && PairHasMove(card->cardType, card->level, other->cardType, other->level)) return false;
        }
    }
    return true;
}

// The last step of a move's entry, and of a continue: free the board, then end the run if no move is
// left, so the player is never left on a board without a move.
void Board::FreeAndCheckGameOver() {
    bState = BoardState::Free;
    if (!CheckGameOver()) {
        Log::Info("board", "游戏没有结束，继续");
        return;
    }
    playUI->UpdateTipText(services.texts->GetString(kNoMovesLeftTip), PlayUITipType::KMaxCoin);
    Log::Info("board", "游戏结束，没步数了");
    bState = BoardState::End;
    // The name is the key StopRunWork cancels by, so the two must match. Without the cancel, a
    // replay begun within this second would still get the old run's game-over screen.
    GetNode().Invoke("ShowGameOverUI", 1.0, [this] { ShowGameOverUI(); });
}

void Board::ShowGameOverUI() { services.records->ShowGameOverUI(); }

// ---------------------------------------------------------------------------------------------------
// Continue and replay

Sequence Board::ShieldToCoin() {
    // Counted before the first wait, so a continue that is stopped midway is still used up.
    adsCount -= 1;
    std::size_t n = realList.size();
    int changed = 0;
    // `changed` runs from 0 to 6, so up to seven Shields turn into level 1 Coins, one every half
    // second. The size is checked again inside because the list may shrink during a wait.
    for (std::size_t i = 0; i < n && changed <= 6; ++i) {
        RealCard* card = i < realList.size() ? realList[i].Get() : nullptr;
        if (!card || card->cardType != CardType::Shield) continue;
        PlaySound(Name(SoundType::MergeCoin));
        Log::Info("board", "change {}", changed);
        card->ChangeCardType(CardType::Coin, 1);
        changed += 1;
        co_await Wait(0.5);
    }
    FreeAndCheckGameOver();
    co_await NextFrame();
}

Sequence Board::RecoveryCard() {
    std::size_t n = emptyList.size();
    PlaySound(kGatherCardsSound);
    if (n == 0) {
        co_await Wait(0.1);
    } else {
        co_await Wait(0.005);
        for (std::size_t i = 0; i < n; ++i) {
            // A replay may interrupt a move, whose freed cell has no card yet.
            if (RealCard* card = emptyList[i]->realCard.Get()) {
                card->GetNode().SetAsLastSibling();
                GetWorld().Tweens().Move(card->GetNode(), realCardRoot->Position(), 0.2);
            }
            co_await Wait(i + 1 < n ? 0.005 : 0.1);
        }
    }
    bState = BoardState::End;
    co_await NextFrame();
}

Sequence Board::Replay() {
    ResetPlayerData();
    playUI->ResetPlayUI();
    StartRunSequence(GetNode(), RecoveryCard());
    // Outlasts RecoveryCard, whose waits for 25 cells come to about 0.23 s and whose last tween
    // ends about 0.1 s later. The cards must exist until then, and its final End must be set
    // before the new deal sets Free.
    co_await Wait(1.5);
    ClearRealCard();
    CreateTempRealCards();
    StartRunSequence(GetNode(), InitRealCardPos());
    co_await NextFrame();
}

void Board::StartShieldToCoin(Node& runner) { StartRunSequence(runner, ShieldToCoin()); }

void Board::StartReplay(Node& runner) {
    // Whatever the old run was doing (a move's entry, a deal, a continue, a gathering) must not touch
    // the new one, and no drag may start a move while the cards gather.
    StopRunWork();
    // Only Free is changed; a board still in Init or already in End keeps its state.
    if (bState == BoardState::Free) bState = BoardState::Porcessing;
    StartRunSequence(runner, Replay());
}

void Board::StartRunSequence(Node& runner, Sequence sequence) {
    // Finished ids are dropped at each start, so the list does not grow over a long run.
    std::erase_if(runSequences_, [&](SequenceId id) { return !GetWorld().Sequences().IsRunning(id); });
    if (SequenceId id = runner.StartSequence(std::move(sequence))) runSequences_.push_back(id);
}

void Board::StopRunWork() {
    // The ids are moved out first, so the member is already empty while the sequences are being
    // stopped.
    auto running = std::move(runSequences_);
    runSequences_.clear();
    for (SequenceId id : running) GetWorld().Sequences().Stop(id);
    GetNode().CancelInvoke("ShowGameOverUI");
    LandCoinFlights();
}

void Board::OnDisable() {
    if (GetNode().IsDestroying()) return;  // the scene is going; nothing is left to report to
    StopRunWork();
}

bool Board::HasPendingWork() const {
    World& world = GetWorld();
    // A replay or a continue runs on the caller's node, which need not lie under the board, so the
    // ids are checked as well as the activity under this node.
    for (SequenceId id : runSequences_)
        if (world.Sequences().IsRunning(id)) return true;
    return HasCoinInFlight() || world.HasActivityUnder(GetNode());
}

}  // namespace torvane
