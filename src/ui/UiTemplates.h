// Registers the panel framework's own templates: "UI/Panel/MessageBoxUI" and
// "UI/Panel/MessageTipUI".
#pragma once

namespace torvane {

class TemplateRegistry;

void RegisterUiTemplates(TemplateRegistry& templates);

}  // namespace torvane
