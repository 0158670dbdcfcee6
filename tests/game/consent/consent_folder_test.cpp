/*
 * Checks which game ids ConsentFolder accepts, and what a run does when the stored id is refused.
 * The table asks the rule directly. The other tests start a whole ConsentWorld with a bad id and
 * look at its requests, pages and log lines.
 */
#include "game/consent/consent_folder.h"

#include <gtest/gtest.h>

#include <string>

#include "consent_world.h"
#include "support/case_names.h"

namespace {

struct GameIdCase {
    const char* name;
    std::string gameId;
    bool staysInside;
};

class ConsentGameIds : public ::testing::TestWithParam<GameIdCase> {};

TEST_P(ConsentGameIds, AreTakenOnlyWhenEveryPathStaysInThePackagedFolder) {
    EXPECT_EQ(game::ConsentFolder::staysInside(GetParam().gameId), GetParam().staysInside);
}

// The rule works on whole path parts: "vorn17/../../" goes one folder down and two up and so ends
// outside, while dots inside a name do no harm. An empty id is accepted and means the packaged
// folder itself. The explicit length keeps the nul inside the string.
INSTANTIATE_TEST_SUITE_P(Values, ConsentGameIds,
                         ::testing::Values(GameIdCase{"sub folder", "vorn17/", true}, GameIdCase{"none", "", true},
                                           GameIdCase{"name prefix", "vorn17", true},
                                           GameIdCase{"nested", "maker/vorn17/", true},
                                           GameIdCase{"dots inside a name", "..vorn17../", true},
                                           GameIdCase{"parent", "../", false}, GameIdCase{"bare parent", "..", false},
                                           GameIdCase{"parent after a folder", "vorn17/../../", false},
                                           GameIdCase{"ends in parent", "vorn17/..", false},
                                           GameIdCase{"absolute", "/etc/", false},
                                           GameIdCase{"new line", "vorn17/\nfake line", false},
                                           GameIdCase{"nul", std::string("vorn17\0/", 8), false}),
                         test::caseNames());

// A stored GameId that leads out of the packaged folder: one line for the run, nothing requested, no
// page shown, and the consent buttons still work.
class ConsentRefusedGameId : public test::ConsentWorld {};

TEST_F(ConsentRefusedGameId, IsLoggedOnceAndNothingIsLoadedFromIt) {
    // The id is set before start(), because the run reads it while starting. Three frames then
    // leave more than enough time for a picture load, which takes one frame, to show up among the
    // requests.
    gameid = "../../";
    start();
    runtime->step(3);

    EXPECT_EQ(linesWith("GameId").size(), 1u) << ::testing::PrintToString(log->texts());
    EXPECT_NE(linesWith("GameId \"../../\" leads out of the packaged folder").size(), 0u);
    EXPECT_TRUE(requests.empty()) << ::testing::PrintToString(requests);
    EXPECT_EQ(controller->imagePath1, "");
    EXPECT_FALSE(untickedPage()->activeSelf());
    EXPECT_EQ(privacyLabelText(), test::kAuthoredLabel);

    // Consent can still be stored although no page was ever shown.
    controller->On_consentokbutton();
    EXPECT_EQ(storedConsent(), 1);
}

TEST_F(ConsentRefusedGameId, HasItsControlCharactersWrittenOutInTheLine) {
    // This id is refused for its parent step as well as its new line. The new line is logged as
    // the four characters \x0a, so an id cannot break the message into two log lines.
    gameid = "x\n/..";
    start();
    ASSERT_EQ(linesWith("leads out").size(), 1u);
    EXPECT_EQ(linesWith("leads out")[0].find('\n'), std::string::npos);
    EXPECT_NE(linesWith("x\\x0a/..").size(), 0u);
}

}  // namespace
