// The in-play interface on the 1280 x 720 canvas: nothing a player reads or presses lies under
// anything else, whatever form is played. The level's panels lie over it on purpose, on a shade that
// takes the taps; inside each panel, again nothing covers anything.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/level/game_dialogs_vorn17.h"
#include "gameplay_scene_fixture.h"
#include "support/case_names.h"

namespace {

using test::GamePlayScene;

// Collects the visible interface elements under a root object with their canvas rectangles, then
// compares them pairwise for overlap. The parameterized test loads a level, brings the game to a
// given moment through a callback and examines the whole game canvas. The panel test instead opens
// the dialogs one at a time and examines only what lies inside the card. Rectangles are copied
// when the list is built, so the list has to be made after the state under test is reached.
struct Shown {
    eng::Object* object;
    eng::Rect rect;
};

// The walk starts at the parent, so an object is not its own ancestor. A null `maybe` gives false,
// because the loop ends before null is compared.
bool isAncestor(const eng::Object* maybe, const eng::Object* of) {
    for (const eng::Object* p = of->parent(); p; p = p->parent())
        if (p == maybe) return true;
    return false;
}

bool overlap(const eng::Rect& a, const eng::Rect& b) {
    // The comparisons are strict, so touching edges do not count: an element from 0 to 100 and a
    // neighbour starting at 100 are apart.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// What shows under `root`: panels, buttons and words (groups and canvases themselves show nothing).
std::vector<Shown> shownElements(const eng::Scene& scene, const eng::Object* root) {
    std::vector<Shown> out;
    scene.forEachObject([&](eng::Object& o) {
        const auto* rect = o.getComponent<eng::RectTransform>();
        // The root itself is left out, and so is an object that is switched on but sits under a
        // hidden parent.
        if (!rect || !o.activeInHierarchy() || !isAncestor(root, &o)) return;
        const auto* text = o.getComponent<eng::Text>();
        const bool shows =
            o.getComponent<eng::Image>() || o.getComponent<eng::Button>() || (text && !text->text().empty());
        if (shows) out.push_back({&o, rect->canvasRect()});
    });
    return out;
}

struct Moment {
    const char* name;
    int level;
    // Brings a freshly loaded level to the moment under test. Controller and runtime are passed
    // separately because the fixture keeps them protected, out of reach of a free lambda.
    std::function<void(GamePlayScene&, RoboTransformControler_Vorn17&, eng::Runtime&)> reach;

    friend void PrintTo(const Moment& m, std::ostream* out) { *out << m.name; }
};

class InterfaceLayout : public GamePlayScene, public ::testing::WithParamInterface<Moment> {};

void expectNoOverlaps(const std::vector<Shown>& shown) {
    for (std::size_t i = 0; i < shown.size(); ++i) {
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const Shown& a = shown[i];
            const Shown& b = shown[j];
            // A button on its panel or a label on its button overlaps by design, so related pairs
            // are skipped.
            if (isAncestor(a.object, b.object) || isAncestor(b.object, a.object)) continue;
            EXPECT_FALSE(overlap(a.rect, b.rect)) << a.object->name() << " and " << b.object->name() << " overlap";
        }
    }
}

TEST_P(InterfaceLayout, NothingShownCoversAnythingElseShown) {
    load(GetParam().level);
    GetParam().reach(*this, *controller, *runtime);
    const std::vector<Shown> shown = shownElements(*scene, find("GameCanvas"));
    // Guards against an empty or nearly empty list, which would pass the overlap check without
    // testing anything.
    ASSERT_GT(shown.size(), 10u);
    expectNoOverlaps(shown);
}

TEST_F(GamePlayScene, EveryPanelsCardKeepsItsWordsAndButtonsApart) {
    load(2);
    auto* dialogs = scene->findWithTag("MainCamera")->getComponent<GameDialogs_Vorn17>();
    for (const eng::Ref<eng::Object>* panel :
         {&dialogs->DirectionPanal, &dialogs->DialogMission, &dialogs->success, &dialogs->DiagetHealth,
          &dialogs->GetMoreNitros, &dialogs->failed, &dialogs->timesup, &dialogs->gameover, &dialogs->paused}) {
        SCOPED_TRACE((*panel)->name());
        (*panel)->setActive(true);
        const eng::Object* card = (*panel)->findChild("card");
        ASSERT_NE(card, nullptr);
        // Listing from the card leaves out the card and the shade behind it, so only the contents
        // are compared with one another.
        std::vector<Shown> shown = shownElements(*scene, card);
        EXPECT_GE(shown.size(), 2u) << "a title and at least one button";
        for (const Shown& s : shown) {
            const eng::Rect inside = card->getComponent<eng::RectTransform>()->canvasRect();
            // Two opposite corners are enough, since both rectangles are parallel to the axes.
            EXPECT_TRUE(inside.contains({s.rect.x, s.rect.y}) &&
                        inside.contains({s.rect.x + s.rect.width, s.rect.y + s.rect.height}))
                << s.object->name() << " reaches out of the card";
        }
        expectNoOverlaps(shown);
        (*panel)->setActive(false);
    }
}

// Whole frames at 60 a second, with a fraction cut off: 2.5 s is 150 frames.
void wait(eng::Runtime& runtime, float seconds) { runtime.step(static_cast<int>(seconds * 60)); }

INSTANTIATE_TEST_SUITE_P(
    Moments, InterfaceLayout,
    ::testing::Values(Moment{"level start", 2, [](GamePlayScene&, RoboTransformControler_Vorn17&, eng::Runtime&) {}},
                      Moment{"robot two seconds in", 2,
                             [](GamePlayScene&, RoboTransformControler_Vorn17&, eng::Runtime& r) { wait(r, 2); }},
                      Moment{"plane refused with the notice", 4,
                             [](GamePlayScene&, RoboTransformControler_Vorn17& c, eng::Runtime& r) {
                                 c.start_transformationto_Obj("plane");
                                 wait(r, 0.5f);
                             }},
                      Moment{"robot flying", 5,
                             [](GamePlayScene&, RoboTransformControler_Vorn17& c, eng::Runtime& r) {
                                 c.onflymode(true);
                                 wait(r, 2.5f);
                             }},
                      Moment{"car driven", 5,
                             [](GamePlayScene&, RoboTransformControler_Vorn17& c, eng::Runtime& r) {
                                 c.start_transformationto_Obj("car");
                                 wait(r, 3);
                             }},
                      Moment{"car flying", 5,
                             [](GamePlayScene&, RoboTransformControler_Vorn17& c, eng::Runtime& r) {
                                 c.start_transformationto_Obj("car");
                                 // The 180 frames let the change to the car finish before flight
                                 // is switched on; the next 150 show the interface in the air.
                                 wait(r, 3);
                                 c.onflymode(true);
                                 wait(r, 2.5f);
                             }},
                      Moment{"bike ridden", 5,
                             [](GamePlayScene&, RoboTransformControler_Vorn17& c, eng::Runtime& r) {
                                 c.start_transformationto_Obj("bike");
                                 wait(r, 3);
                             }},
                      Moment{"helicopter flying", 5,
                             [](GamePlayScene&, RoboTransformControler_Vorn17& c, eng::Runtime& r) {
                                 c.start_transformationto_Obj("helicopter");
                                 wait(r, 3);
                                 c.onflymode(true);
                                 wait(r, 2.5f);
                             }}),
    test::caseNames());

}  // namespace
