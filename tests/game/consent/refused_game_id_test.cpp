#include <gtest/gtest.h>

#include <string>

#include "consent_world.h"

namespace {

// A stored GameId that leads out of the packaged folder: one line for the run, nothing requested, no
// page shown, and the consent buttons still work.
class ConsentRefusedGameId : public test::ConsentWorld {};

TEST_F(ConsentRefusedGameId, IsLoggedOnceAndNothingIsLoadedFromIt) {
    gameid = "../../";
    start();
    runtime->step(3);

    EXPECT_EQ(linesWith("GameId").size(), 1u) << ::testing::PrintToString(log->texts());
    EXPECT_NE(linesWith("GameId \"../../\" leads out of the packaged folder").size(), 0u);
    EXPECT_TRUE(requests.empty()) << ::testing::PrintToString(requests);
    EXPECT_EQ(controller->imagePath1, "");
    EXPECT_FALSE(untickedPage()->activeSelf());
    EXPECT_EQ(privacyLabelText(), test::kAuthoredLabel);

    controller->On_consentokbutton();
    EXPECT_EQ(storedConsent(), 1);
}

TEST_F(ConsentRefusedGameId, HasItsControlCharactersWrittenOutInTheLine) {
    gameid = "x\n/..";
    start();
    ASSERT_EQ(linesWith("leads out").size(), 1u);
    EXPECT_EQ(linesWith("leads out")[0].find('\n'), std::string::npos);
    EXPECT_NE(linesWith("x\\x0a/..").size(), 0u);
}

}  // namespace
