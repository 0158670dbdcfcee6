#include "game/scenes/gameplay_dialogs.h"

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/level/game_dialogs_vorn17.h"
#include "game/opening/startmission_vorn17.h"
#include "game/scenes/cross_promo_icon.h"
#include "game/scenes/ui_parts.h"

namespace game {

namespace {

using eng::Color;
using eng::Object;
using Handler = void (GameDialogs_Vorn17::*)();

const Color kBackdrop{0.05f, 0.07f, 0.11f, 0.93f};
const Color kGoButton{0.2f, 0.62f, 0.3f, 1};
const Color kPlainButton{0.2f, 0.45f, 0.75f, 1};
const Color kLeaveButton{0.45f, 0.45f, 0.5f, 1};
const Color kWon{0.45f, 0.9f, 0.45f, 1};
const Color kLost{1, 0.4f, 0.35f, 1};
const Color kNeutral{1, 0.8f, 0.3f, 1};

// Every panel is the same card in the middle of the screen, clear of the joystick, the form buttons
// along the bottom and the flight buttons at the right, over a shade that covers the whole screen:
// while a panel is up, the play behind it is dimmed and takes no taps.
constexpr float kCardWidth = 600, kCardHeight = 340, kCardRise = 10;
constexpr float kButtonWidth = 170, kButtonHeight = 64, kButtonGap = 20;
const Color kShade{0, 0, 0, 0.35f};

struct ButtonSpec {
    const char* name;
    const char* caption;
    Color color;
};

// The panel (the object the dialogs show and hide) is the shade; its card holds the rest.
Object* card(eng::Scene& scene, Object* canvas, const std::string& name, const std::string& title, Color titleColor) {
    Object* shade = uiGroup(scene, canvas, name);
    shade->addComponent<eng::Image>()->color = kShade;
    Object* panel = uiPanel(scene, shade, "card", {{0.5f, 0.5f}, {0, kCardRise}, {kCardWidth, kCardHeight}}, kBackdrop);
    eng::Text* heading = uiLabel(scene, panel, "title", {{0.5f, 1}, {0, -50}, {kCardWidth - 40, 60}}, 44, title);
    heading->color = titleColor;
    shade->setActive(false);
    return shade;
}

// What goes on a panel goes on its card.
Object* cardOf(Object* panel) { return panel->findChild("card"); }

eng::Text* body(eng::Scene& scene, Object* panel, const std::string& name, std::string text) {
    return uiLabel(scene, cardOf(panel), name, {{0.5f, 0.5f}, {0, 20}, {kCardWidth - 60, 130}}, 28, std::move(text));
}

// A row of buttons along the bottom of a card, centred.
std::vector<eng::Button*> buttonRow(eng::Scene& scene, Object* panel, const std::vector<ButtonSpec>& specs) {
    std::vector<eng::Button*> made;
    const float count = static_cast<float>(specs.size());
    float x = -(count * kButtonWidth + (count - 1) * kButtonGap) / 2 + kButtonWidth / 2;
    for (const ButtonSpec& spec : specs) {
        made.push_back(uiButton(scene, cardOf(panel), spec.name, {{0.5f, 0}, {x, 56}, {kButtonWidth, kButtonHeight}},
                                spec.color, spec.caption, 24));
        x += kButtonWidth + kButtonGap;
    }
    return made;
}

// Buttons named after the GameDialogs_Vorn17 handler each is bound to.
void dialogButtons(eng::Scene& scene, Object* panel, GameDialogs_Vorn17& dialogs,
                   const std::vector<std::pair<ButtonSpec, Handler>>& buttons) {
    std::vector<ButtonSpec> specs;
    for (const auto& [spec, handler] : buttons) specs.push_back(spec);
    const std::vector<eng::Button*> made = buttonRow(scene, panel, specs);
    for (std::size_t i = 0; i < made.size(); ++i) made[i]->onClick.bind(&dialogs, buttons[i].second);
}

const std::pair<ButtonSpec, Handler> kRestart{{"Btn_Restart", "RESTART", kPlainButton},
                                              &GameDialogs_Vorn17::Btn_Restart};
const std::pair<ButtonSpec, Handler> kHome{{"Btn_Main", "HOME", kLeaveButton}, &GameDialogs_Vorn17::Btn_Main};

void buildBriefing(eng::Scene& scene, Object* canvas, GameDialogs_Vorn17& dialogs, startmission_Vorn17& briefing) {
    dialogs.DirectionPanal = card(scene, canvas, "DirectionPanal", "HOW TO PLAY", kNeutral);
    body(scene, dialogs.DirectionPanal, "directions",
         "Steer with the stick, change form with the buttons along the bottom, fly with FLY and shoot the "
         "traffic cars before the time runs out.");
    dialogButtons(scene, dialogs.DirectionPanal, dialogs,
                  {{{"PlayGame", "OK", kGoButton}, &GameDialogs_Vorn17::PlayGame}});

    dialogs.DialogMission = card(scene, canvas, "DialogMission", "MISSION", kNeutral);
    briefing.missionDialoge = dialogs.DialogMission;
    briefing.statementtxt = body(scene, dialogs.DialogMission, "statementtxt", "");
    buttonRow(scene, dialogs.DialogMission, {{"StartMission", "START", kGoButton}})[0]->onClick.bind(
        &briefing, &startmission_Vorn17::StartMission);
}

// The promoted game beside an outcome card, on its shade left of the card: the card itself is full.
void promoteOn(eng::Scene& scene, Object* panel) {
    addCrossPromoIcon(scene, panel, {{0.5f, 0.5f}, {-(kCardWidth / 2 + 110), kCardRise}, {128, 128}});
}

void buildOutcomes(eng::Scene& scene, Object* canvas, GameDialogs_Vorn17& dialogs) {
    dialogs.success = card(scene, canvas, "success", "MISSION COMPLETE", kWon);
    dialogs.finalTime = body(scene, dialogs.success, "finalTime", "");
    dialogButtons(scene, dialogs.success, dialogs,
                  {{{"Btn_Next", "NEXT", kGoButton}, &GameDialogs_Vorn17::Btn_Next}, kRestart, kHome});
    promoteOn(scene, dialogs.success);

    dialogs.failed = card(scene, canvas, "failed", "MISSION FAILED", kLost);
    body(scene, dialogs.failed, "reason", "You left the mission area.");
    dialogButtons(scene, dialogs.failed, dialogs, {kRestart, kHome});
    promoteOn(scene, dialogs.failed);

    dialogs.timesup = card(scene, canvas, "timesup", "TIME'S UP", kLost);
    body(scene, dialogs.timesup, "reason", "The time ran out before enough cars were down.");
    dialogButtons(scene, dialogs.timesup, dialogs, {kRestart, kHome});
    promoteOn(scene, dialogs.timesup);

    dialogs.gameover = card(scene, canvas, "gameover", "GAME OVER", kLost);
    dialogButtons(scene, dialogs.gameover, dialogs, {kRestart, kHome});

    dialogs.paused = card(scene, canvas, "paused", "PAUSED", kNeutral);
    dialogButtons(scene, dialogs.paused, dialogs,
                  {{{"Btn_Resume", "RESUME", kGoButton}, &GameDialogs_Vorn17::Btn_Resume}, kRestart, kHome});
}

void buildOffers(eng::Scene& scene, Object* canvas, GameDialogs_Vorn17& dialogs) {
    dialogs.DiagetHealth = card(scene, canvas, "DiagetHealth", "GET HEALTH", kNeutral);
    body(scene, dialogs.DiagetHealth, "offer", "Refill your health and play on.");
    dialogButtons(scene, dialogs.DiagetHealth, dialogs,
                  {{{"GameResume", "PLAY ON", kGoButton}, &GameDialogs_Vorn17::GameResume},
                   {{"cross", "NO THANKS", kLeaveButton}, &GameDialogs_Vorn17::cross}});

    dialogs.GetMoreNitros = card(scene, canvas, "GetMoreNitros", "GET MORE NITROS", kNeutral);
    body(scene, dialogs.GetMoreNitros, "offer", "Fill up the nitro and play on.");
    dialogButtons(scene, dialogs.GetMoreNitros, dialogs,
                  {{{"GameResume", "PLAY ON", kGoButton}, &GameDialogs_Vorn17::GameResume},
                   {{"Nitrocross", "NO THANKS", kLeaveButton}, &GameDialogs_Vorn17::Nitrocross}});
}

}  // namespace

void buildGameplayDialogs(eng::Scene& scene, GameDialogs_Vorn17& dialogs, startmission_Vorn17& briefing) {
    Object* canvas = scene.createObject("DialogCanvas");
    canvas->addComponent<eng::RectTransform>();
    canvas->addComponent<eng::Canvas>()->sortingOrder = 10;  // over the HUD
    buildBriefing(scene, canvas, dialogs, briefing);
    buildOutcomes(scene, canvas, dialogs);
    buildOffers(scene, canvas, dialogs);
}

}  // namespace game
