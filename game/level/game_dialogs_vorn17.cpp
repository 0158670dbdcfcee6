/*
 * Switches the in-play interface by setting the active flags of its parts, each through one helper
 * that skips an unset reference. Nothing is remembered between calls, so repeating one changes
 * nothing further.
 */
#include "game/level/game_dialogs_vorn17.h"

#include "engine/core/object.h"
#include "engine/core/reference_remap.h"
#include "engine/core/runtime.h"
#include "engine/device/log.h"

namespace {

// A scene may leave any of the four out; the rest of the interface still switches.
void setShown(eng::Object* object, bool shown) {
    if (object) object->setActive(shown);
}

}  // namespace

void GameDialogs_Vorn17::ShowUI() {
    setShown(btn_Paused, true);
    setShown(timebg, true);
    setShown(GameControls, true);
}

void GameDialogs_Vorn17::ClearUI() {
    setShown(GameControls, false);
    setShown(btn_Paused, false);
    setShown(timebg, false);
    setShown(rcccanvas, false);
}

// The other parts keep their state; the next ShowUI brings the button back.
void GameDialogs_Vorn17::ShowAdd() { setShown(btn_Paused, false); }

void GameDialogs_Vorn17::Dia_Failed() { runtime().log().info("misionfail"); }

void GameDialogs_Vorn17::remapReferences(eng::ReferenceRemap& remap) {
    remap(btn_Paused);
    remap(timebg);
    remap(GameControls);
    remap(rcccanvas);
}
