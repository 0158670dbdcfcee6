#include "platform/messaging/rate_limit.h"

#include "engine/time/clock.h"

namespace plat {

bool RateLimit::take(double now) {
    while (!taken_.empty() && taken_.front() + 1.0 <= now + eng::Clock::kEpsilon) taken_.pop_front();
    if (taken_.size() >= perSecond_) return false;
    taken_.push_back(now);
    return true;
}

}  // namespace plat
