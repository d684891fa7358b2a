#include "board/BoardScene.h"

#include "board/Board.h"
#include "board/EmptyCard.h"
#include "board/RealCard.h"
#include "engine/Expire.h"
#include "engine/GridLayout.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Renderers.h"
#include "engine/World.h"

namespace torvane {
namespace {

constexpr const char* kEmptyCardTemplate = "Board/EmptyCard";
constexpr const char* kRealCardTemplate = "Board/RealCard";

struct EffectArt {
    const char* templatePath;
    const char* sprite;
    float sizeOnScreen;  // canvas units once the effect's scale is applied
    float scale;         // the scale the board gives the effect
    double seconds;
};

constexpr EffectArt kEffects[] = {
    {"Effect/CombineCoin", "UI/Art/Effect/CombineCoin", 180, 50, 0.5},
    {"Effect/CombineSpear", "UI/Art/Effect/CombineSpear", 180, 50, 0.5},
    {"Effect/KillCoin", "UI/Art/Effect/KillCoin", 180, 50, 0.5},
    {"Effect/KillShield", "UI/Art/Effect/KillShield", 180, 50, 0.5},
    {"Effect/ScoreGain", "UI/Art/Effect/ScoreGain", 120, 80, 0.6},
};

void RegisterTemplates(World& world, Board& board) {
    TemplateRegistry& templates = world.Templates();
    templates.Register(kEmptyCardTemplate, [](World& w, Node& parent) -> Node& {
        Node& cell = w.CreateNode("EmptyCard", &parent);
        cell.AddComponent<SpriteRenderer>("UI/Art/UI/CellBg", BoardLayout::kCellSize);
        cell.AddComponent<EmptyCard>();
        return cell;
    });
    templates.Register(kRealCardTemplate, [&board](World& w, Node& parent) -> Node& {
        Node& node = w.CreateNode("RealCard", &parent);
        node.AddComponent<PointerArea>(BoardLayout::kCardSize);
        auto& card = node.AddComponent<RealCard>();
        card.board = &board;
        card.iconBg = &w.CreateNode("IconBg", &node).AddComponent<SpriteRenderer>("", BoardLayout::kCardSize);
        card.icon = &w.CreateNode("Icon", &node).AddComponent<SpriteRenderer>("", BoardLayout::kFaceSize);
        Node& label = w.CreateNode("LevelText", &node);
        label.SetLocalPosition(BoardLayout::kLevelTextPosition);
        card.levelText = &label.AddComponent<TextRenderer>(BoardLayout::kLevelFontSize);
        card.combineCoinPrefab = {"Effect/CombineCoin"};
        card.combineSpearPrefab = {"Effect/CombineSpear"};
        card.kCoinEffectPrefab = {"Effect/KillCoin"};
        card.kShieldEffectPrefab = {"Effect/KillShield"};
        card.getCoinEffect = {"Effect/ScoreGain"};
        return node;
    });
    for (const EffectArt& art : kEffects) {
        templates.Register(art.templatePath, [art](World& w, Node& parent) -> Node& {
            Node& effect = w.CreateNode(art.templatePath, &parent);
            float size = art.sizeOnScreen / art.scale;
            effect.AddComponent<SpriteRenderer>(art.sprite, Vec2{size, size});
            effect.AddComponent<Expire>(art.seconds);
            return effect;
        });
    }
}

}  // namespace

Board& BuildBoard(World& world, Node& parent) {
    Node& boardNode = world.CreateNode("Board", &parent);
    boardNode.SetLocalPosition(BoardLayout::kBoardPosition);
    auto& board = boardNode.AddComponent<Board>();

    Node& grid = world.CreateNode("EmptyGrid", &boardNode);
    Vec2 spacing{BoardLayout::kCellPitch - BoardLayout::kCellSize.x, BoardLayout::kCellPitch - BoardLayout::kCellSize.y};
    grid.AddComponent<GridLayout>(BoardLayout::kCellSize, spacing, 5);
    Node& cardRoot = world.CreateNode("RealCardRoot", &boardNode);
    cardRoot.SetLocalPosition(BoardLayout::kDeckPosition);

    board.emptyGrid = &grid;
    board.realCardRoot = &cardRoot;
    board.emptyCardPrefab = {kEmptyCardTemplate};
    board.realCardPrefab = {kRealCardTemplate};
    RegisterTemplates(world, board);
    return board;
}

}  // namespace torvane
