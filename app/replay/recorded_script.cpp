/*
 * Builds a headless script as text while a session runs. Finished lines collect in `text_`, while
 * the frames since the last command and a possible tap are held back until `settle` writes them. A
 * press has to wait because its down alone can't tell whether it will end as `tap` or `hold`.
 */
#include "app/replay/recorded_script.h"

namespace app {

namespace {

const char* verbOf(ButtonTouch touch) {
    switch (touch) {
        case ButtonTouch::Down: return "hold";
        case ButtonTouch::Up: return "release";
        case ButtonTouch::Click: return "click";
    }
    return "";
}

const std::vector<ButtonTouch> kTap = {ButtonTouch::Down, ButtonTouch::Up, ButtonTouch::Click};

}  // namespace

std::optional<std::string> RecordedScript::argument(std::string_view name) {
    if (name.empty() || name.find_first_of("\"\n\r") != std::string_view::npos) return std::nullopt;
    if (name.find_first_of(" \t#") == std::string_view::npos) return std::string(name);
    return "\"" + std::string(name) + "\"";
}

void RecordedScript::comment(std::string_view text) { text_ += "# " + std::string(text) + "\n"; }

void RecordedScript::setup(std::string_view line) { text_ += "setup " + std::string(line) + "\n"; }

void RecordedScript::frameRan() {
    // A touch held across a frame can no longer become a tap.
    if (pending_) settle();
    ++frames_;
}

void RecordedScript::button(std::string_view name, ButtonTouch touch) {
    if (pending_ && pending_->name == name && pending_->touches.size() < kTap.size() &&
        kTap[pending_->touches.size()] == touch) {
        // With a down pending, an up and then a click complete the tap; any other touch, or
        // another name, settles what is pending and starts afresh.
        pending_->touches.push_back(touch);
        if (pending_->touches == kTap) settle();
        return;
    }
    if (pending_) settle();
    pending_ = Touches{std::string(name), {touch}};
    if (touch != ButtonTouch::Down) settle();  // only a down can begin a tap
}

void RecordedScript::command(std::string_view line) {
    settle();
    text_ += std::string(line) + "\n";
}

// Frames go first because `frameRan` settles pending touches before it counts, so the counted
// frames ran before them. A count of -1 is kept, which leaves the run's first frame uncounted even
// after an earlier command.
void RecordedScript::settle() {
    std::string out;
    flushFrames(out);
    flushTouches(out);
    text_ += out;
    pending_.reset();
    if (frames_ > 0) frames_ = 0;
}

void RecordedScript::flushFrames(std::string& out) const {
    if (frames_ > 0) out += "frames " + std::to_string(frames_) + "\n";
}

void RecordedScript::flushTouches(std::string& out) const {
    if (!pending_) return;
    // The name must be one `argument` can spell; SessionRecorder checks that before it calls
    // `button`.
    const std::string name = *argument(pending_->name);
    if (pending_->touches == kTap) {
        out += "tap " + name + "\n";
        return;
    }
    for (ButtonTouch touch : pending_->touches) out += std::string(verbOf(touch)) + " " + name + "\n";
}

std::string RecordedScript::text() const {
    std::string out = text_;
    flushFrames(out);
    flushTouches(out);
    return out;
}

}  // namespace app
