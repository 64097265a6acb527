#pragma once
// Puts each key's keyboard equivalent on the face key as its hover tip.

class CalcContainer;

namespace HelpTags {

// Sets the tip of every key that a labelled character of the table names;
// other keys keep the tip they have.
void UpdHelpTagKeyEq(CalcContainer& face);

}  // namespace HelpTags
