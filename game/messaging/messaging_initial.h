#pragma once

#include <string>

#include "engine/base/signal.h"
#include "engine/core/component.h"
#include "engine/time/routine.h"

namespace plat {
struct PushMessage;
}

/// Push messages: starts the messaging service, logs this install's registration token, reports every
/// message that arrives as an analytics event and, when the player opened the game by tapping it, opens
/// the links its data carries, in order.
///
/// The links come from whoever sent the message, so only those `eng::Links::allowsOutsideLink` accepts
/// are opened; any other gets one warning and nothing else.
///
/// The dependency check starts when the component starts; the subscriptions are made once it says the
/// service is available, and end with the component.
class MessagingInitial : public eng::Component {
public:
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const plat::PushMessage& e);

protected:
    void start() override;
    void onDestroy() override;

private:
    eng::Routine subscribeWhenAvailable();
    void openLink(const std::string& link);

    eng::Connection tokenReceived_;
    eng::Connection messageReceived_;
};
