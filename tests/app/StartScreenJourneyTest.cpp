// The start-up screen as a student meets it: without a network, with the network coming and
// going.

#include "tests/journey/Journey.h"

using namespace halden;
using journey::Shown;

namespace {

class StartScreenJourney : public journey::Device {};

constexpr const char* kNotice = "Canvas/PanelErrorConection";

} // namespace

TEST_F(StartScreenJourney, TheNoConnectionNoticeShowsOncePerLossAndGoesByItselfWhenTheNetworkIsBack) {
    SetConfig("network.force", "none");
    StartApp();
    ASSERT_TRUE(WaitUntilShown(kNotice));
    Tap(std::string(kNotice) + "/Card/Understood");
    app->RunFor(3.5f);  // about three more failed checks
    EXPECT_FALSE(Shown(kNotice)) << "closed with \"Entendido\", it stays closed while the network is still gone";

    SetConfig("network.force", "lan");
    ASSERT_TRUE(WaitUntilShown("Canvas/PanelSignUp"));

    SetConfig("network.force", "none");  // a new loss
    ASSERT_TRUE(WaitUntilShown(kNotice));
    SetConfig("network.force", "carrier");
    ASSERT_TRUE(StepUntil([] { return !Shown(kNotice); })) << "the notice goes by itself when the network is back";
    EXPECT_TRUE(Shown("Canvas/PanelSignUp"));
}
