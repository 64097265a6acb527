#include "input/qt/HelpTags.h"

#include <QToolTip>

#include "engine/SettingsVars.h"
#include "face/CalcContainer.h"
#include "input/core/KeyHelpTags.h"
#include "resources/ArtCommon.h"

namespace HelpTags {

void UpdHelpTagKeyEq(CalcContainer& face) {
    // Return's tag is an arrow that the usual desktop fonts lack.
    QToolTip::setFont(Art::WithSymbols(QToolTip::font()));
    const auto tags = KeyHelpTags::ForTable(Settings_Vars::keyAsciiEquiv);
    for (int64_t i = 0; i < KeyCodes::kKeyCount; ++i) {
        const auto& tag = tags[static_cast<size_t>(i)];
        if (tag) face.Key(i)->setToolTip(QString::fromStdString(*tag));
    }
}

}  // namespace HelpTags
