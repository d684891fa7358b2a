// Test fixture: a world on a portrait phone screen with the root canvas and its panel manager, the
// framework's templates, and "UI/Panel/Probe" (a PanelProbe) counting how often it is built.
#pragma once

#include <gtest/gtest.h>

#include "PanelProbe.h"
#include "UiTestWorld.h"
#include "engine/World.h"
#include "ui/UIManager.h"
#include "ui/UiTemplates.h"

namespace torvane::test {

class ManagerFixture : public ::testing::Test {
  protected:
    UIManager& Create(float width, float height) {
        world.Camera().SetScreenSize(width, height);
        RegisterUiTemplates(world.Templates());
        world.Templates().Register("UI/Panel/Probe", [this](World& w, Node& parent) -> Node& {
            ++probeBuilds;
            return PanelProbe::Build(w, parent).GetNode();
        });
        return UIManager::CreateRootCanvas(world);
    }
    Node& CanvasNode() { return manager.rootCanvas->GetNode(); }

    World world;
    int probeBuilds = 0;
    UIManager& manager = Create(750, 1334);
};

}  // namespace torvane::test
