// The frame the keyboard's focus is drawn with: a dark outline with a bright one inside it, so it
// shows on the dark background and on the paper boxes alike. It lies on the root canvas above
// everything else, follows the element it covers every frame (a cell, a button) and catches no
// pointer. It is made the first time a key asks for it, so a player who never touches the keyboard
// never has it in the scene at all.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace torvane {

class Node;
class World;

class FocusFrame : public Behaviour {
  public:
    static FocusFrame& Create(World& world, Node& canvas);

    // Covers `target` (a UI element) from now on; nullptr hides the frame.
    void Cover(Node* target);
    Node* Target() const { return target_.Get(); }
    // Drawn in the warning colour while the next key acts rather than moves the focus.
    void SetArmed(bool armed);
    bool Armed() const { return armed_; }
    bool Visible() const;

  protected:
    void LateUpdate() override { Place(); }

  private:
    void Place();

    Handle<Node> target_;
    bool armed_ = false;
};

}  // namespace torvane
