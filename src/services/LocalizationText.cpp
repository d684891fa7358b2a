/*
 * Start keeps a label assigned beforehand, and a key without a text blanks the label, since
 * GetString returns empty.
 */
#include "services/LocalizationText.h"

#include "engine/Node.h"
#include "engine/Singleton.h"
#include "engine/ui/Text.h"
#include "services/Localization.h"

namespace torvane {

void LocalizationText::Start() {
    if (!text) text = GetNode().GetComponent<Text>();
    if (text) text->text = Singleton<Localization>::Instance(GetWorld()).GetString(key);
}

}  // namespace torvane
