#include "board/CardGrid.h"

#include "board/EmptyCard.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace torvane {

void CardGrid::CreateEmptyCards() {
    emptyList.clear();
    for (int r = 1; r <= row; ++r) {
        for (int c = 1; c <= col; ++c) {
            Node* node = CreateItem(emptyCardPrefab, *emptyGrid);
            EmptyCard* cell = node ? node->GetComponent<EmptyCard>() : nullptr;
            if (!cell) continue;
            InitCell(*cell, r, c);
            emptyList.push_back(cell);
        }
    }
    // Place the cells now, so that anything asking a cell for its position this frame gets its place.
    if (auto* layout = emptyGrid->GetComponent<GridLayoutGroup>()) layout->Arrange();
    for (EmptyCard* cell : emptyList)
        if (auto* rect = cell->GetNode().GetComponent<RectTransform>()) rect->GetRect();
}

void CardGrid::AddCoinFlight(Node& copy, int coinLevel) {
    coinFlights_.push_back({&copy, coinLevel});
}

bool CardGrid::HasCoinInFlight() const {
    return !coinFlights_.empty();
}

std::optional<int> CardGrid::TakeCoinFlight(const Node& copy) {
    auto it = std::find_if(coinFlights_.begin(), coinFlights_.end(),
                           [&](const CoinFlight& f) { return f.copy.Get() == &copy; });
    if (it == coinFlights_.end()) return std::nullopt;
    int coinLevel = it->coinLevel;
    coinFlights_.erase(it);
    return coinLevel;
}

void CardGrid::LandCoinFlights() {
    // Scoring reaches the screens and records, so the list is taken first.
    auto flights = std::move(coinFlights_);
    coinFlights_.clear();
    for (CoinFlight& flight : flights) {
        if (Node* copy = flight.copy.Get()) {
            copy->StopAllSequences();
            GetWorld().Tweens().KillAllOn(*copy);
            copy->Destroy();
        }
        AddScore(flight.coinLevel);
    }
}

void CardGrid::InitEmptyCardsOutsideCard() {
    for (EmptyCard* cell : emptyList) cell->InitOutsideEmptyCardList();
}

EmptyCard* CardGrid::GetEmptyCardByRowColumn(int r, int c) const {
    // The cells are built row-major and each (row, column) once, so look at its index first.
    if (r >= 1 && c >= 1 && c <= col) {
        auto guess = static_cast<std::size_t>((r - 1) * col + (c - 1));
        if (guess < emptyList.size() && emptyList[guess]->row == r && emptyList[guess]->column == c)
            return emptyList[guess];
    }
    for (EmptyCard* cell : emptyList)
        if (cell->row == r && cell->column == c) return cell;
    return nullptr;
}

EmptyCard* CardGrid::GetEmptyCardByDirection(int cRow, int cColumn, MoveDirection dir) const {
    int r = cRow, c = cColumn;
    switch (dir) {
        case MoveDirection::Left: c -= 1; break;
        case MoveDirection::Right: c += 1; break;
        case MoveDirection::Up: r -= 1; break;
        case MoveDirection::Down: r += 1; break;
        default: return nullptr;
    }
    // The bounds are the game's fixed 5 x 5, whatever `row` and `col` say.
    if (r < 1 || r > 5 || c < 1 || c > 5) return nullptr;
    return GetEmptyCardByRowColumn(r, c);
}

}  // namespace torvane
