#include "engine/device/request.h"

#include "engine/device/requests.h"

namespace eng {

Request::~Request() { detach(); }

void Request::detach() {
    if (owner_ == nullptr) return;
    Requests* owner = owner_;
    owner_ = nullptr;
    owner->forget(*this);
}

std::span<const std::uint8_t> Request::bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(body_.data()), body_.size()};
}

void Request::finish(long status, std::string body, std::string error) {
    done_ = true;
    status_ = status;
    body_ = std::move(body);
    error_ = std::move(error);
}

}  // namespace eng
