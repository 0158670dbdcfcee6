#include "app/driver/request_settle.h"

#include <thread>

#include "engine/device/requests.h"

namespace app {

bool settleRequests(eng::Requests& requests, std::chrono::seconds limit) {
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    while (requests.pending() > 0) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        requests.pump();
        if (requests.pending() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace app
