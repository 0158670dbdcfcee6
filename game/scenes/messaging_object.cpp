#include "game/scenes/messaging_object.h"

#include "engine/base/ref.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/static_state.h"
#include "game/messaging/messaging_initial.h"

namespace game {

namespace {

// The run's handler; reads as absent once its object is gone (a new run, or destroyed on purpose), and
// the next scene built makes another.
eng::Ref<MessagingInitial> runHandler;

const eng::StaticReset reset([] { runHandler = nullptr; });

}  // namespace

void addMessaging(eng::Scene& scene) {
    if (runHandler) return;
    eng::Object* object = scene.createObject("MessagingInitial");
    object->setSurvivesSceneChange(true);
    runHandler = object->addComponent<MessagingInitial>();
}

}  // namespace game
