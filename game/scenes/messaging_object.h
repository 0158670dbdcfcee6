#pragma once

namespace eng {
class Scene;
}

namespace game {

/// Gives the run its push-message handler: the first scene built makes the object "MessagingInitial"
/// with `MessagingInitial`, kept across scene changes; every later scene finds it already there and adds
/// nothing. So the service is checked once a run, the token logged once, and every screen hears every
/// message exactly once, with no gap at a scene change for one to fall into.
void addMessaging(eng::Scene& scene);

}  // namespace game
