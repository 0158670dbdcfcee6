#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/desktop/desktop_settings.h"
#include "app/desktop/ui_draw_list.h"

namespace app {

/// One line of the controls help: what an action does, and the keys and gamepad controls that do it.
struct HelpRow {
    std::string what;
    std::string keys;
    std::string gamepad;

    friend bool operator==(const HelpRow&, const HelpRow&) = default;
};

/// What `action` does, as the help names it ("Fire", "Change into the car").
std::string_view actionCaption(Action action);

/// The rows of the actions `listed` picks, in the order of Action, with their bindings in `settings`:
/// the keys and gamepad buttons of the file, and for the steering actions also the gamepad's stick and
/// triggers, which are not rebindable. An action bound to nothing that works is left out.
std::vector<HelpRow> controlsHelpRows(const DesktopSettings& settings, const std::function<bool(Action)>& listed);

/// The overlay listing the controls of what is on screen: a card in the middle of the canvas, one line
/// a row, sized to what it lists. A click outside the card closes it (see WindowPanels).
class ControlsHelp {
public:
    /// Shows `rows`, with `footer` (how to close it) along the bottom.
    void open(std::vector<HelpRow> rows, std::string footer) {
        rows_ = std::move(rows);
        footer_ = std::move(footer);
        open_ = true;
    }
    void close() { open_ = false; }
    bool isOpen() const { return open_; }
    const std::vector<HelpRow>& rows() const { return rows_; }

    /// The card's place on the canvas for the rows it shows.
    eng::Rect card() const;
    std::vector<UiQuad> draw(const UiDrawContext& context) const;

private:
    float rowHeight() const;

    std::vector<HelpRow> rows_;
    std::string footer_;
    bool open_ = false;
};

}  // namespace app
