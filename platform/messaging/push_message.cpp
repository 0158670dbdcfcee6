#include "platform/messaging/push_message.h"

#include <algorithm>

namespace plat {

PushData::PushData(std::initializer_list<Entry> entries) {
    for (const Entry& e : entries) set(e.first, e.second);
}

void PushData::set(std::string key, std::string value) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    if (it != entries_.end())
        it->second = std::move(value);
    else
        entries_.emplace_back(std::move(key), std::move(value));
}

const std::string* PushData::find(const std::string& key) const {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string> PushData::values() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const Entry& e : entries_) out.push_back(e.second);
    return out;
}

}  // namespace plat
