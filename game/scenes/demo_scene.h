#pragma once

namespace eng {
class Scene;
}

/// The engine demo: a beacon that blinks on delayed calls and a courier whose routine pauses the game
/// for two seconds of real time, each line told through the game's log.
void buildDemoScene(eng::Scene& scene);
