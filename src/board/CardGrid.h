// The 5 x 5 grid of cells that a board is built on, shared by the main board and the tutorial's
// guided board: building the cells once, their neighbour lists, the lookups by row and column and by
// direction, and the board state that guards input. Rows count 1 to 5 from the top, columns 1 to 5
// from the left.
#pragma once

#include "board/BoardPorts.h"
#include "board/BoardTypes.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Templates.h"

#include <optional>
#include <vector>

namespace torvane {

class CardBase;
class EmptyCard;
class Node;

class CardGrid : public Component {
public:
    BoardState bState = BoardState::Init;
    std::vector<EmptyCard*> emptyList;  // row-major: index = (row - 1) * 5 + (column - 1)
    Node* emptyGrid = nullptr;          // parent of the cells, laid out by its GridLayoutGroup
    Node* realCardRoot = nullptr;       // parent of the cards; where new cards start
    int row = 5;
    int col = 5;
    TemplateRef emptyCardPrefab;
    TemplateRef realCardPrefab;
    BoardServices services = BoardServices::Defaults();

    void ChangeBoardState(BoardState bs) { bState = bs; }
    void CreateEmptyCards();
    void InitEmptyCardsOutsideCard();
    EmptyCard* GetEmptyCardByRowColumn(int row, int column) const;
    EmptyCard* GetEmptyCardByDirection(int cRow, int cColumn, MoveDirection dir) const;

    // The card of this board lying on `cell`, or nullptr.
    virtual CardBase* CardLyingOn(const EmptyCard& cell) const = 0;

    void PlaySound(std::string_view name) { services.sound->PlayAudio(name, false, 1.0f); }

    // Scores a collected coin when its flight ends.
    virtual void AddScore(int coinLevel) = 0;
    // The records the rule table raises, each with the level of the card the rule names.
    virtual void UpdateMaxCoinLevel(int level) = 0;
    virtual void UpdateMaxSpearLevel(int level) = 0;
    virtual void UpdateMaxKCoinLevel(int level) = 0;
    virtual void UpdateMaxKShieldLevel(int level) = 0;
    // Where collected coins fly to; nullptr leaves them where they were taken.
    virtual Node* ScoreLabel() const = 0;
    // Where collected coins are drawn while they fly, above the rest of the screen; nullptr draws
    // them inside the score label.
    virtual Node* FlightLayer() const { return nullptr; }

    // Coins flying to the score label; a coin in flight has not scored yet.
    void AddCoinFlight(Node& copy, int coinLevel);
    bool HasCoinInFlight() const;
    // Ends the flight of `copy` and gives its coin's level, once; nothing if it has already landed.
    std::optional<int> TakeCoinFlight(const Node& copy);
    // Every coin still in flight scores now, in the order they were collected, without its arrival
    // effect: the run they belong to is being left, and a collected coin always scores for its run.
    void LandCoinFlights();

protected:
    struct CoinFlight {
        Handle<Node> copy;
        int coinLevel;
    };
    std::vector<CoinFlight> coinFlights_;  // until each one scores, whatever becomes of its copy

    // Links a newly built cell to this board.
    virtual void InitCell(EmptyCard& cell, int row, int column) = 0;
};

}  // namespace torvane
