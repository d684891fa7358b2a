// The board's shared enumerations. Their member names double as text (sound names, collection and
// localisation keys, log lines), so each has a Name() that returns exactly the member's name.
#pragma once

#include <cstdint>
#include <string_view>

namespace torvane {

// None is the kind a card has until one is set; PaintBackground() leaves the background of such a
// card as it is.
enum class CardType : std::int32_t { Coin = 0, Spear = 1, Shield = 2, None = 3 };
enum class MoveDirection : std::int32_t { Left = 0, Right = 1, Up = 2, Down = 3 };
// The drag and keyboard handlers of CardBase judge a move only in Free; in the other states they
// return early.
enum class BoardState : std::int32_t { Init = 0, Porcessing = 1, Free = 2, End = 3 };
// CreateEffect() also takes these to choose a landing effect, and MaxShield has none there.
enum class PlayUITipType : std::int32_t { MaxSpear = 0, MaxShield = 1, MaxCoin = 2, KMaxCoin = 3, KMaxShield = 4 };

constexpr std::string_view Name(CardType t) {
    switch (t) {
        case CardType::Coin: return "Coin";
        case CardType::Spear: return "Spear";
        case CardType::Shield: return "Shield";
        case CardType::None: return "None";
    }
    // Reached only by a number outside the enumerators, such as a cast from 7. The switch has no
    // default label, so a compiler can warn when a new enumerator lacks its case.
    return "None";
}

constexpr std::string_view Name(MoveDirection d) {
    switch (d) {
        case MoveDirection::Left: return "Left";
        case MoveDirection::Right: return "Right";
        case MoveDirection::Up: return "Up";
        case MoveDirection::Down: return "Down";
    }
    // Here and in the two functions below, an out-of-range value reads as the member numbered 0.
    return "Left";
}

constexpr std::string_view Name(BoardState s) {
    switch (s) {
        case BoardState::Init: return "Init";
        case BoardState::Porcessing: return "Porcessing";
        case BoardState::Free: return "Free";
        case BoardState::End: return "End";
    }
    return "Init";
}

constexpr std::string_view Name(PlayUITipType t) {
    switch (t) {
        case PlayUITipType::MaxSpear: return "MaxSpear";
        case PlayUITipType::MaxShield: return "MaxShield";
        case PlayUITipType::MaxCoin: return "MaxCoin";
        case PlayUITipType::KMaxCoin: return "KMaxCoin";
        case PlayUITipType::KMaxShield: return "KMaxShield";
    }
    return "MaxSpear";
}

}  // namespace torvane
