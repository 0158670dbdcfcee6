/*
 * Packs two functions into a table through which the caller opens the window or makes its frame
 * shooter. A runtime error on the way, from loading settings to running, becomes a line on stderr
 * and exit code 1.
 */
#include "app/desktop/desktop_front_end.h"

#include <cstdio>
#include <stdexcept>

#include "app/desktop/desktop_app.h"
#include "app/desktop/desktop_settings.h"
#include "app/desktop/screenshooter.h"
#include "app/session/window_observer.h"
#include "engine/core/runtime.h"

namespace app {

namespace {

int runWindow(eng::Runtime& runtime, int startScene, WindowObserver* observer) {
    eng::Paths& paths = runtime.device().paths();
    try {
        DesktopApp window(runtime, DesktopSettings::load(paths.persistent(), paths.packaged(), runtime.log()));
        // The observer is attached before `run`, whose result is this function's own.
        if (observer) window.observe(*observer);
        return window.run(startScene);
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "vorn17: cannot open the window: %s (--headless --script FILE plays without one)\n",
                     e.what());
        return 1;
    }
}

std::unique_ptr<FrameShooter> makeShooter(eng::Runtime& runtime) { return std::make_unique<Screenshooter>(runtime); }

}  // namespace

const FrontEnd& desktopFrontEnd() {
    // A function-local static, so the pointer `vorn17FrontEnd` hands out stays valid between
    // calls.
    static const FrontEnd frontEnd{&runWindow, &makeShooter};
    return frontEnd;
}

}  // namespace app

const app::FrontEnd* vorn17FrontEnd() { return &app::desktopFrontEnd(); }
