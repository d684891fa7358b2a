/*
 * Switches a component on or off while keeping OnEnable and OnDisable paired.
 */
#include "engine/Component.h"

#include "engine/Node.h"

namespace torvane {

World& Component::GetWorld() const { return node_->GetWorld(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive object only the flag changes, and neither callback runs here.
    if (!node_->ActiveInHierarchy()) return;
    if (enabled && !enableNotified_) {
        enableNotified_ = true;
        OnEnable();
    } else if (!enabled && enableNotified_) {
        enableNotified_ = false;
        OnDisable();
    }
}

}  // namespace torvane
