#include "platform/messaging/inbox.h"

#include <algorithm>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/base/whole_file.h"
#include "engine/device/log.h"

namespace plat {
namespace {

using Json = nlohmann::ordered_json;  // keeps the data keys in the file's order

// Stops at the first bracket past `limit`, so a file of ten million openings costs as much as a valid one.
bool nestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > limit) return true;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return false;
}

std::string fileName(const std::filesystem::path& file) { return eng::printable(file.filename().string()); }

// True while the entry itself is still there (a dangling link counts): only then is a failed read ours
// to report.
bool stillThere(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(file, ec));
}

}  // namespace

Inbox::Inbox(std::filesystem::path folder, eng::Log& log) : folder_(std::move(folder)), log_(log) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) log_.error("Messaging: cannot make the inbox folder " + folder_.string() + ": " + ec.message());
}

std::optional<PushMessage> Inbox::parse(std::string_view text, std::string& error) {
    if (nestsDeeperThan(text, kMaxNesting)) {
        error = "nested deeper than " + std::to_string(kMaxNesting);
        return std::nullopt;
    }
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

std::vector<std::filesystem::path> Inbox::waitingFiles() {
    // The folder is listed again only once the last listing is used up: a backlog of thousands drains
    // without a full listing on every look, and whatever came meanwhile is newer than all of it.
    if (listed_.empty()) listed_ = listFolder();
    std::vector<std::filesystem::path> files;
    while (!listed_.empty() && files.size() < kMaxFilesPerPoll) {
        files.push_back(std::move(listed_.front()));
        listed_.pop_front();
    }
    return files;
}

std::deque<std::filesystem::path> Inbox::listFolder() const {
    // Folders, pipes and links named like a message are listed too: the read refuses them and they are
    // set aside, instead of being skipped quietly on every look for the rest of the game's life.
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const auto& path = it->path();
        if (path.extension() == ".json" && !handled_.contains(path)) files.push_back(path);
    }
    std::sort(files.begin(), files.end());
    return {std::make_move_iterator(files.begin()), std::make_move_iterator(files.end())};
}

std::vector<PushMessage> Inbox::collect() {
    std::vector<PushMessage> messages;
    for (const auto& file : waitingFiles())
        if (std::optional<PushMessage> message = take(file)) messages.push_back(std::move(*message));
    return messages;
}

std::optional<PushMessage> Inbox::take(const std::filesystem::path& file) {
    std::string error;
    const std::optional<std::string> text =
        eng::readWholeFile(file, error, {.maxBytes = kMaxMessageBytes, .regularFilesOnly = true});
    if (!text) {
        // A file gone between the listing and the read was taken by someone else: not ours to report.
        if (stillThere(file)) setAside(file, "cannot be read (" + error + ")");
        return std::nullopt;
    }
    std::optional<PushMessage> message = parse(*text, error);
    if (!message) {
        setAside(file, "is not a message (" + eng::printable(error) + ")");
        return std::nullopt;
    }
    std::error_code ec;
    std::filesystem::remove(file, ec);
    if (ec) {
        log_.error("Messaging: cannot delete the inbox file " + fileName(file) + ": " + ec.message() +
                   "; it will not be delivered again in this run");
        handled_.insert(file);
    }
    return message;
}

void Inbox::setAside(const std::filesystem::path& file, const std::string& problem) {
    std::filesystem::path aside = file;
    aside += kRejectedSuffix;
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        log_.error("Messaging: inbox file " + fileName(file) + " " + problem +
                   " and cannot be moved aside: " + ec.message() + "; it is left alone for the rest of this run");
        handled_.insert(file);
        return;
    }
    log_.error("Messaging: inbox file " + fileName(file) + " " + problem + "; moved to " + fileName(aside));
}

}  // namespace plat
