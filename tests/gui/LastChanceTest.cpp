// A failure no handler caught is shown, and the application goes on.

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/LastChance.h"
#include "tests/gui/MessageBoxes.h"

namespace {

TEST(LastChance, ShowsTheFailureAndCountsItHandled) {
    EXPECT_EQ(LastChance::Text("R", "M"), "R\n\nM");
    bool result = false;
    const QStringList shown = AnsweringMessages([&] {
        result = LastChance::Deliver([]() -> bool { throw std::out_of_range("index 120 is past the registers"); });
    });
    EXPECT_TRUE(result);
    EXPECT_EQ(shown, QStringList{"std::out_of_range\n\nindex 120 is past the registers"});
    // Nothing failing: the delivery's own answer, and no message.
    EXPECT_TRUE(AnsweringMessages([&] { result = LastChance::Deliver([] { return false; }); }).isEmpty());
    EXPECT_FALSE(result);
}

}  // namespace
