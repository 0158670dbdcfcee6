#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/time/routine.h"

namespace eng {
class Request;
}

namespace QuorelAdSdk {

/// A component that hears the outcome of a promo-server request.
class QuorrelNetworkHandlerDelegate : public eng::Component {
public:
    virtual void NetworkCallFailure(std::string errorMsg) = 0;
    virtual void NetworkCallSuccess(std::string data) = 0;
};

/// One GET of the current stage's document address; it delivers one outcome to its delegate. The wait
/// runs as a routine on the delegate, so the handler must live as long as the delegate does (the
/// delegate owns it).
class NetworkHandler {
public:
    explicit NetworkHandler(QuorrelNetworkHandlerDelegate& delegate) : networkDelegate(&delegate) {}

    /// The address requested; empty until `seturl`.
    std::string url;
    /// Hears the outcome; cleared once it has.
    eng::Ref<QuorrelNetworkHandlerDelegate> networkDelegate;

    /// Takes the address of the current stage: the global document's in `Global`, the account
    /// document's in `AGlobal`, unchanged in `Local`.
    void seturl();
    /// Writing the package name starts the request when the internet is reachable; the value is not kept.
    void setPackage(std::string_view packageName);
    /// Starts the GET of `url`; its outcome arrives in a later frame.
    void SendRequest();

private:
    eng::Routine awaitAnswer(std::unique_ptr<eng::Request> request);
};

}  // namespace QuorelAdSdk
