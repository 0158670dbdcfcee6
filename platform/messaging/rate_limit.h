#pragma once

#include <cstddef>
#include <deque>

namespace plat {

/// At most `perSecond` permits in any one second, measured over a sliding window so that no burst
/// around a second's edge gets twice the share.
class RateLimit {
public:
    explicit RateLimit(std::size_t perSecond) : perSecond_(perSecond) {}

    /// Takes a permit at `now` (seconds, never going back); false when `perSecond` were taken in the
    /// second before.
    bool take(double now);

private:
    std::size_t perSecond_;
    std::deque<double> taken_;  // the times of the permits of the last second, oldest first
};

}  // namespace plat
