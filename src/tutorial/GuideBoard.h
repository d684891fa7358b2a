// The tutorial's guided board: the main board's grid, cells, drag handling, rule table and effects,
// without a deal, without sliding or entering cards and without an end-of-run test. The script
// places prepared cards on it (the creation sequences, run by the tutorial screen), and its four
// record hooks, fired when a merge, a collected Coin or a destroyed Shield first reaches the level the
// script waits for, move the script on. A successful move leaves the board busy until the script or
// a hook frees it. Its score is the tutorial's; collected points also grow the lifetime total and
// can become the best score.
#pragma once

#include "board/CardGrid.h"
#include "engine/Handle.h"
#include "engine/Sequence.h"

#include <vector>

namespace torvane {

class GuideRealCard;
class GuideUI;

class GuideBoard : public CardGrid {
  public:
    GuideUI* guideUI = nullptr;
    std::vector<Handle<GuideRealCard>> realList;

    int score = 0;
    int maxCoinLevel = 0;
    int maxSpearLevel = 0;
    int maxKilledCoinLevel = 0;
    int maxKilledShieldLevel = 0;
    int stepCount = 0;

    void RemoveRealCard(GuideRealCard* rc);
    void ClearRealCard();
    void ResetPlayerData();
    // A card from the template under `realCardRoot`, not yet on a cell.
    GuideRealCard* CreateRealCard(CardType ct, int level, bool lockCard);

    // The scripted creations; the tutorial screen runs them.
    Sequence Create2CoinCard();
    Sequence Create2SpearCard();
    Sequence CreateShieldCard();
    Sequence Create2SpearCard2();

    CardBase* CardLyingOn(const EmptyCard& cell) const override;
    void AddScore(int coinLevel) override;
    void UpdateMaxCoinLevel(int level) override;
    void UpdateMaxSpearLevel(int level) override;
    void UpdateMaxKCoinLevel(int level) override;
    void UpdateMaxKShieldLevel(int level) override;

    Node* ScoreLabel() const override;

  protected:
    void InitCell(EmptyCard& cell, int row, int column) override;

  private:
    // Creates a free and a locked card of `ct` at level 1 and lays them on their cells, 0.1 s apart.
    Sequence CreatePair(CardType ct, int freeRow, int freeColumn, int lockedRow, int lockedColumn);
    void PlaceCard(GuideRealCard* card, int row, int column);
    void HideHand();
};

}  // namespace torvane
