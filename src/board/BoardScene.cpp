#include "board/BoardScene.h"

#include "board/Board.h"
#include "board/EmptyCard.h"
#include "board/RealCard.h"
#include "engine/Expire.h"
#include "engine/Node.h"
#include "engine/Renderers.h"
#include "engine/World.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace torvane {
namespace {

constexpr const char* kEmptyCardTemplate = "Board/EmptyCard";
constexpr const char* kRealCardTemplate = "Board/RealCard";

struct EffectArt {
    const char* templatePath;
    const char* sprite;
    Vec2 sizeOnScreen;   // canvas units once the effect's scale is applied
    float scale;         // the scale the board gives the effect
    double seconds;
};

constexpr EffectArt kEffects[] = {
    {"Effect/CombineCoin", "UI/Art/Effect/CombineCoin", {180, 180}, 50, 0.5},
    {"Effect/CombineSpear", "UI/Art/Effect/CombineSpear", {180, 180}, 50, 0.5},
    {"Effect/KillCoin", "UI/Art/Effect/KillCoin", {180, 180}, 50, 0.5},
    {"Effect/KillShield", "UI/Art/Effect/KillShield", {180, 180}, 50, 0.5},
    // Wider than the score label, so that its twinkles ring the digits instead of covering them.
    {"Effect/ScoreGain", "UI/Art/Effect/ScoreGain", {336, 147}, 80, 0.6},
};

// The cell and effect templates are the same for every board of the world; the first board
// registers them.
void RegisterSharedTemplates(World& world) {
    TemplateRegistry& templates = world.Templates();
    if (templates.Has(kEmptyCardTemplate)) return;
    templates.Register(kEmptyCardTemplate, [](World& w, Node& parent) -> Node& {
        Node& cell = w.CreateNode("EmptyCard", &parent);
        cell.AddComponent<RectTransform>(BoardLayout::kCellSize);  // placed by the grid
        cell.AddComponent<Image>("UI/Art/UI/CellBg").raycastTarget = false;
        cell.AddComponent<EmptyCard>();
        return cell;
    });
    for (const EffectArt& art : kEffects) {
        templates.Register(art.templatePath, [art](World& w, Node& parent) -> Node& {
            Node& effect = w.CreateNode(art.templatePath, &parent);
            effect.AddComponent<SpriteRenderer>(art.sprite,
                                                art.sizeOnScreen * (1 / art.scale));  // free of any layout
            effect.AddComponent<Expire>(art.seconds);
            return effect;
        });
    }
}

}  // namespace

// A card's own object has no rect layout: it is placed and moved by world position, and its parts
// are laid out inside it. Its background catches the pointer for the card.
void BuildCardParts(World& world, Node& node, CardBase& card) {
    auto part = [&](const char* name, Vec2 size, Vec3 at) -> Node& {
        Node& n = world.CreateNode(name, &node);
        n.AddComponent<RectTransform>().Pin({0.5f, 0.5f}, size, {at.x, at.y});
        return n;
    };
    card.iconBg = &part("IconBg", BoardLayout::kCardSize, {}).AddComponent<Image>();
    card.icon = &part("Icon", BoardLayout::kFaceSize, {0, -6, 0}).AddComponent<Image>();
    card.icon->raycastTarget = false;
    card.levelText = &part("LevelText", {60, 44}, BoardLayout::kLevelTextPosition)
                          .AddComponent<Text>("", BoardLayout::kLevelFontSize);
    card.levelText->alignment = TextAnchor::MiddleCenter;
    card.levelText->color = ColorFromHex(0xFFF6E0);  // on the card's dark level disc
    card.combineCoinPrefab = {"Effect/CombineCoin"};
    card.combineSpearPrefab = {"Effect/CombineSpear"};
    card.kCoinEffectPrefab = {"Effect/KillCoin"};
    card.kShieldEffectPrefab = {"Effect/KillShield"};
    card.getCoinEffect = {"Effect/ScoreGain"};
}

void BuildCardGrid(World& world, Node& boardNode, CardGrid& board) {
    RegisterSharedTemplates(world);
    Node& grid = world.CreateNode("EmptyGrid", &boardNode);
    Vec2 spacing{BoardLayout::kCellPitch - BoardLayout::kCellSize.x, BoardLayout::kCellPitch - BoardLayout::kCellSize.y};
    float side = 5 * BoardLayout::kCellPitch - spacing.x;
    grid.AddComponent<RectTransform>().Pin({0.5f, 0.5f}, {side, side});
    grid.AddComponent<GridLayoutGroup>(BoardLayout::kCellSize, spacing, 5);
    Node& cardRoot = world.CreateNode("RealCardRoot", &boardNode);
    cardRoot.SetLocalPosition(BoardLayout::kDeckPosition);
    board.emptyGrid = &grid;
    board.realCardRoot = &cardRoot;
    board.emptyCardPrefab = {kEmptyCardTemplate};
}

Board& BuildBoard(World& world, Node& parent) {
    Node& boardNode = world.CreateNode("Board", &parent);
    boardNode.SetLocalPosition(BoardLayout::kBoardPosition);
    auto& board = boardNode.AddComponent<Board>();
    BuildCardGrid(world, boardNode, board);
    board.realCardPrefab = {kRealCardTemplate};
    world.Templates().Register(kRealCardTemplate, [&board](World& w, Node& parent) -> Node& {
        Node& node = w.CreateNode("RealCard", &parent);
        auto& card = node.AddComponent<RealCard>();
        card.board = &board;
        BuildCardParts(w, node, card);
        return node;
    });
    return board;
}

}  // namespace torvane
