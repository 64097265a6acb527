#include "input/qt/HelpTags.h"

#include "engine/SettingsVars.h"
#include "face/CalcContainer.h"
#include "input/core/KeyHelpTags.h"

namespace HelpTags {

void UpdHelpTagKeyEq(CalcContainer& face) {
    const auto tags = KeyHelpTags::ForTable(Settings_Vars::keyAsciiEquiv);
    for (int64_t i = 0; i < KeyCodes::kKeyCount; ++i) {
        const auto& tag = tags[static_cast<size_t>(i)];
        if (tag) face.Key(i)->setToolTip(QString::fromStdString(*tag));
    }
}

}  // namespace HelpTags
