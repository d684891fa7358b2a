/*
 * Turns queued pointer events into calls on PointerHandler components. Presses, moves and releases
 * wait in queue_ until Dispatch, which raycasts where it needs the node under the pointer; a call
 * then climbs from a node through its parents until one has an active handler. Between press and
 * release, one Pointer entry per id holds the pressed target, the press position, the drag flag
 * and the handler node it is over. Nodes are kept there as handles and resolved again for each
 * event.
 */
#include "engine/Input.h"

#include "engine/Node.h"
#include "engine/World.h"

#include <algorithm>
#include <cmath>

namespace torvane {

// Tests x and y only, with the edges included. The absolute value keeps a mirrored node hittable:
// size.x 2 at scale -1.5 gives a half width of 1.5, so a centre at 4 covers 2.5 to 5.5.
bool PointerArea::Contains(Vec3 p) const {
    const Node& node = GetNode();
    Vec3 centre = node.Position();
    Vec3 scale = node.WorldScale();
    float halfW = std::abs(size.x * scale.x) / 2;
    float halfH = std::abs(size.y * scale.y) / 2;
    return std::abs(p.x - centre.x) <= halfW && std::abs(p.y - centre.y) <= halfH;
}

PointerRouter::PointerRouter(World& world) : world_(world) {
    // Raycast relies on this entry being last, which holds because AddRaycasterFirst inserts at
    // the front. The lambda captures this, so a copied or moved router would still raycast through
    // the old one.
    raycasters_.push_back([this](Vec2 screen) { return RaycastWorld(screen); });
}

void PointerRouter::PointerDown(int id, Vec2 screen) { queue_.push_back({Kind::Down, id, screen}); }
void PointerRouter::PointerMove(int id, Vec2 screen) { queue_.push_back({Kind::Move, id, screen}); }
void PointerRouter::PointerUp(int id, Vec2 screen) { queue_.push_back({Kind::Up, id, screen}); }

void PointerRouter::AddRaycasterFirst(Raycaster raycaster) {
    raycasters_.insert(raycasters_.begin(), std::move(raycaster));
}

namespace {

// The path of sibling indices from the root: drawing order is the lexicographic order of these paths
// (a parent before its children, earlier siblings before later ones).
std::vector<std::size_t> DrawPath(const Node& node) {
    std::vector<std::size_t> path;
    for (const Node* n = &node; n->Parent(); n = n->Parent()) path.push_back(n->SiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

Node* PointerRouter::Raycast(Vec2 screen) const {
    // The UI raycasters (all but the world's, which is last) may overlap, as a canvas raised over the
    // scenes does: the element drawn on top takes the press, whichever canvas was made first.
    Node* top = nullptr;
    std::vector<std::size_t> topPath;
    // Comparing i + 1 with the size leaves out the last entry, and avoids the unsigned wrap that
    // size() - 1 would give on an empty list.
    for (std::size_t i = 0; i + 1 < raycasters_.size(); ++i) {
        Node* hit = raycasters_[i](screen);
        if (!hit) continue;
        auto path = DrawPath(*hit);
        // Vector comparison does the ordering: {1} beats {0, 5}, and {0, 2} beats its parent {0}.
        if (!top || path > topPath) {
            top = hit;
            topPath = std::move(path);
        }
    }
    if (top) return top;
    return raycasters_.empty() ? nullptr : raycasters_.back()(screen);
}

Node* PointerRouter::RaycastWorld(Vec2 screen) const {
    Vec3 point = world_.Camera().ScreenToWorld(Vec3{screen.x, screen.y, 10});
    Node* top = nullptr;
    std::vector<std::size_t> topPath;
    for (PointerArea* area : world_.PointerAreas()) {
        if (!area->IsActiveAndEnabled() || !area->Contains(point)) continue;
        Node& node = area->GetNode();
        if (!top) {
            top = &node;
            continue;
        }
        // Paths are built only once a second area is hit, so the usual single hit costs no walk up
        // the tree.
        if (topPath.empty()) topPath = DrawPath(*top);
        auto path = DrawPath(node);
        if (path > topPath) {
            top = &node;
            topPath = std::move(path);
        }
    }
    return top;
}

// The result points into pointers_, so it is valid only until an entry is added or erased.
PointerRouter::Pointer* PointerRouter::Find(int id) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == id; });
    return it == pointers_.end() ? nullptr : &*it;
}

void PointerRouter::Send(Node* target, void (PointerHandler::*method)(const PointerEvent&),
                         const PointerEvent& e) {
    // The event goes to the first object, from the hit one upward, that has a handler.
    for (Node* n = target; n; n = n->Parent()) {
        // All active handlers on one node get the event before the climb stops; a node whose
        // handlers are all inactive lets it pass to the parent.
        bool handled = false;
        for (auto& c : n->Components()) {
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->IsActiveAndEnabled()) {
                (h->*method)(e);
                handled = true;
            }
        }
        if (handled) return;
    }
}

Node* PointerRouter::HandlerOf(Node* hit) {
    for (Node* n = hit; n; n = n->Parent())
        for (auto& c : n->Components())
            if (dynamic_cast<PointerHandler*>(c.get()) && c->IsActiveAndEnabled()) return n;
    return nullptr;
}

void PointerRouter::TrackOver(Pointer& pointer, Node* hit, const PointerEvent& e) {
    Node* now = HandlerOf(hit);
    Node* before = pointer.over.Get();
    // Handler nodes are compared, not hit nodes, so moving between two children of the same
    // handler sends neither exit nor enter.
    if (now == before) return;
    pointer.over = now;
    if (before) Send(before, &PointerHandler::OnPointerExit, e);
    if (now) Send(now, &PointerHandler::OnPointerEnter, e);
}

void PointerRouter::Dispatch() {
    // Events queued by a handler during this loop land in the fresh queue_ and wait for the next
    // Dispatch, so the loop never walks a vector that is growing.
    auto queue = std::move(queue_);
    queue_.clear();
    for (const Queued& q : queue) {
        switch (q.kind) {
            case Kind::Down: {
                if (Find(q.pointerId)) break;  // a second press of a pointer that is already down
                Node* hit = Raycast(q.position);
                // The entry must exist before any handler is called, as TrackOver records the
                // entered node in it.
                pointers_.push_back(Pointer{q.pointerId, hit, q.position, false, nullptr});
                PointerEvent e{q.pointerId, q.position, q.position};
                TrackOver(pointers_.back(), hit, e);
                if (hit) Send(hit, &PointerHandler::OnPointerDown, e);
                break;
            }
            case Kind::Move: {
                Pointer* p = Find(q.pointerId);
                if (!p) break;
                PointerEvent e{q.pointerId, q.position, p->pressPosition};
                TrackOver(*p, Raycast(q.position), e);
                Node* target = p->target.Get();
                // With a threshold of 10, a press at (100, 100) and a move to (106, 108) is
                // exactly 10 pixels and starts the drag. That same move sends OnBeginDrag at the
                // press position and then OnDrag at (106, 108). Moving back does not end the drag.
                if (!p->dragging && (q.position - p->pressPosition).Length() >= dragThreshold) {
                    p->dragging = true;
                    if (target) Send(target, &PointerHandler::OnBeginDrag, {q.pointerId, p->pressPosition, p->pressPosition});
                }
                // The handle is read again because an OnBeginDrag handler may have run since the
                // last read.
                if (p->dragging && (target = p->target.Get())) Send(target, &PointerHandler::OnDrag, e);
                break;
            }
            case Kind::Up: {
                Pointer* p = Find(q.pointerId);
                if (!p) break;
                // Copied because the erase below invalidates p. Erasing first also means
                // IsPointerDown no longer counts this pointer when its release handlers run.
                Pointer released = *p;
                std::erase_if(pointers_, [&](const Pointer& x) { return x.id == q.pointerId; });
                Node* target = released.target.Get();
                if (!target) break;
                PointerEvent e{q.pointerId, q.position, released.pressPosition};
                Send(target, &PointerHandler::OnPointerUp, e);
                // A release ends a drag or may be a click, but not both. The click needs the very
                // node that was hit at the press, not just one sharing its handler.
                if (released.dragging) {
                    Send(target, &PointerHandler::OnEndDrag, e);
                } else if (Raycast(q.position) == target) {
                    Send(target, &PointerHandler::OnPointerClick, e);
                }
                break;
            }
        }
    }
}

}  // namespace torvane
