#include "platform/messaging/inbox.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/device/log.h"

namespace plat {
namespace {

using Json = nlohmann::ordered_json;  // keeps the data keys in the file's order

bool readWhole(const std::filesystem::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

Inbox::Inbox(std::filesystem::path folder, eng::Log& log) : folder_(std::move(folder)), log_(log) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) log_.error("Messaging: cannot make the inbox folder " + folder_.string() + ": " + ec.message());
}

std::optional<PushMessage> Inbox::parse(std::string_view text, std::string& error) {
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    PushMessage message;
    if (auto it = root.find("sender"); it != root.end()) {
        if (!it->is_string()) {
            error = "\"sender\" is not a string";
            return std::nullopt;
        }
        message.sender = it->get<std::string>();
    }
    if (auto it = root.find("opened"); it != root.end()) {
        if (!it->is_boolean()) {
            error = "\"opened\" is not true or false";
            return std::nullopt;
        }
        message.opened = it->get<bool>();
    }
    if (auto it = root.find("data"); it != root.end()) {
        if (!it->is_object()) {
            error = "\"data\" is not an object";
            return std::nullopt;
        }
        for (const auto& [key, value] : it->items()) {
            if (!value.is_string()) {
                error = "data value \"" + key + "\" is not a string";
                return std::nullopt;
            }
            message.data.set(key, value.get<std::string>());
        }
    }
    return message;
}

std::vector<std::filesystem::path> Inbox::waitingFiles() const {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const auto& path = it->path();
        if (path.extension() == ".json" && it->is_regular_file(ec) && !handled_.contains(path)) files.push_back(path);
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<PushMessage> Inbox::collect() {
    std::vector<PushMessage> messages;
    for (const auto& file : waitingFiles()) {
        std::string text;
        if (!readWhole(file, text)) {
            // A file gone between the listing and the read was taken by someone else: not ours to report.
            std::error_code ec;
            if (std::filesystem::exists(file, ec)) {
                log_.error("Messaging: cannot read the inbox file " + file.filename().string());
                handled_.insert(file);
            }
            continue;
        }
        std::string error;
        std::optional<PushMessage> message = parse(text, error);
        if (!message) {
            setAside(file, error);
            continue;
        }
        std::error_code ec;
        std::filesystem::remove(file, ec);
        if (ec) {
            log_.error("Messaging: cannot delete the inbox file " + file.filename().string() + ": " + ec.message() +
                       "; it will not be delivered again in this run");
            handled_.insert(file);
        }
        messages.push_back(std::move(*message));
    }
    return messages;
}

void Inbox::setAside(const std::filesystem::path& file, const std::string& why) {
    std::filesystem::path aside = file;
    aside += kRejectedSuffix;
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        log_.error("Messaging: inbox file " + file.filename().string() + " is not a message (" + why +
                   ") and cannot be moved aside: " + ec.message());
        handled_.insert(file);
        return;
    }
    log_.error("Messaging: inbox file " + file.filename().string() + " is not a message (" + why + "); moved to " +
               aside.filename().string());
}

}  // namespace plat
