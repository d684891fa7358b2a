/*
 * Ties two template paths to the functions that build them; UIManager asks for its panels by such
 * paths.
 */
#include "ui/UiTemplates.h"

#include "engine/Templates.h"
#include "ui/MessageBoxUI.h"
#include "ui/MessageTipUI.h"

namespace torvane {

void RegisterUiTemplates(TemplateRegistry& templates) {
    templates.Register("UI/Panel/MessageBoxUI", MessageBoxUI::BuildTemplate);
    templates.Register("UI/Panel/MessageTipUI", MessageTipUI::BuildTemplate);
}

}  // namespace torvane
