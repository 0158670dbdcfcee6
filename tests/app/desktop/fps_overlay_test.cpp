#include "app/desktop/fps_overlay.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/session/command_line.h"
#include "app/session/game_hooks.h"
#include "app/session/game_session.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/static_state.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/headless_game.h"
#include "support/temp_dir.h"

namespace app {
namespace {

bool overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The overlay over the game as it ships: it must leave every panel, button and word of the gameplay
// HUD in sight, on the ground and in the air.
TEST(FpsOverlay, StaysOnTheCanvasAndCoversNothingOfTheGameplayHud) {
    const eng::Rect box = fpsOverlayBox();
    EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.x + box.width <= eng::RectTransform::kReferenceWidth &&
                box.y + box.height <= eng::RectTransform::kReferenceHeight);

    eng::resetStatics();
    test::TempDir data;
    CommandLine line = test::quietHeadlessLine(data.path());
    std::unique_ptr<eng::Runtime> runtime = makeGameRuntime(line);
    gameHooks().setLevel(5);
    runtime->scenes().loadScene(*runtime->scenes().resolve("Vorn_GamePlay"));
    int checked = 0;
    auto expectClear = [&](const std::string& when) {
        runtime->activeScene()->forEachObject([&](eng::Object& o) {
            const auto* rect = o.getComponent<eng::RectTransform>();
            if (!rect || !o.activeInHierarchy()) return;
            const auto* text = o.getComponent<eng::Text>();
            if (!o.getComponent<eng::Image>() && !o.getComponent<eng::Button>() && !(text && !text->text().empty()))
                return;
            // A panel's shade dims the whole screen: everything lies over it, the overlay too.
            const eng::Rect area = rect->canvasRect();
            if (area.width >= eng::RectTransform::kReferenceWidth &&
                area.height >= eng::RectTransform::kReferenceHeight)
                return;
            ++checked;
            EXPECT_FALSE(overlap(box, rect->canvasRect())) << when << ": the overlay covers " << o.name();
        });
    };
    runtime->step();
    expectClear("at the start");
    runtime->activeScene()->find("onflymode(true)")->getComponent<eng::Button>()->click();
    runtime->step(150);
    expectClear("flying");
    EXPECT_GT(checked, 20);
    runtime.reset();
    eng::resetStatics();
}

}  // namespace
}  // namespace app
