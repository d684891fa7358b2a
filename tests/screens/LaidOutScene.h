// The game scene with boards written out by hand: 25 faces row-major such as "Coin3", "Spear2" or
// "Shield9", painted over a dealt board, and the few boards the run tests share.
#pragma once

#include "SceneFixture.h"

#include <string>
#include <vector>

namespace torvane::test {

inline std::size_t At(int row, int column) {
    return static_cast<std::size_t>((row - 1) * 5 + (column - 1));
}

// Coins of levels 3 and 4 in a checkerboard: no two neighbours pair.
inline std::vector<std::string> Checker() {
    std::vector<std::string> faces;
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c) faces.push_back((r + c) % 2 ? "Coin4" : "Coin3");
    return faces;
}

// The Spear on (1, 3) collects the level-2 Coin on (1, 4); whatever card enters (1, 1) then, no
// move is left: the two Coins that slide along row 1 have levels found nowhere near them.
inline std::vector<std::string> CollectThatEndsTheRun() {
    auto faces = Checker();
    faces[At(1, 1)] = "Coin5";
    faces[At(1, 2)] = "Coin6";
    faces[At(1, 3)] = "Spear2";
    faces[At(1, 4)] = "Coin2";
    return faces;
}

// The same board with eight level-9 Shields in its lower half, none beside another: a continue turns
// seven of them into level-1 Coins, which pair with nothing either, and leaves one.
inline std::vector<std::string> CollectThatEndsTheRunAmongShields() {
    auto faces = CollectThatEndsTheRun();
    for (auto [r, c] : {std::pair{3, 1}, {3, 3}, {3, 5}, {4, 2}, {4, 4}, {5, 1}, {5, 3}, {5, 5}})
        faces[At(r, c)] = "Shield9";
    return faces;
}

class LaidOutScene : public SceneFixture {
  protected:
    // Repaints every card of the dealt board as `faces` says, without any report.
    void LayOut(const std::vector<std::string>& faces) {
        ASSERT_EQ(faces.size(), 25u);
        for (int r = 1; r <= 5; ++r)
            for (int c = 1; c <= 5; ++c) {
                const std::string& face = faces[At(r, c)];
                std::size_t digit = face.find_first_of("0123456789");
                ASSERT_NE(digit, std::string::npos) << face;
                std::string kind = face.substr(0, digit);
                CardType type = kind == "Spear"    ? CardType::Spear
                                : kind == "Shield" ? CardType::Shield
                                                   : CardType::Coin;
                ASSERT_TRUE(kind == Name(type)) << "bad face " << face;
                SetCard(r, c, type, std::stoi(face.substr(digit)));
            }
    }
};

}  // namespace torvane::test
