#include "game/player/tranformationplayer.h"

#include "engine/core/reference_remap.h"
#include "engine/media/animator.h"

void Tranformationplayer::awake() { anim = getComponent<eng::Animator>(); }

eng::Animator* Tranformationplayer::animator() {
    if (!anim) anim = getComponent<eng::Animator>();
    return anim;
}

void Tranformationplayer::play_transformation() {
    if (eng::Animator* a = animator()) a->setBool("start", true);
}

void Tranformationplayer::off_transformation() {
    if (eng::Animator* a = animator()) a->setBool("start", false);
}

void Tranformationplayer::remapReferences(eng::ReferenceRemap& remap) { remap(anim); }
