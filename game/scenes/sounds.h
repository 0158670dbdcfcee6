#pragma once

#include <string_view>

/// The game's packaged sounds, by the name `eng::soundClip` loads them with (assets/sounds/<name>.wav,
/// made by assets/sounds/generate_sounds.py).
namespace game::sounds {
inline constexpr std::string_view kClick = "click";
inline constexpr std::string_view kTransformation = "transformation";
inline constexpr std::string_view kRocket = "rocket";
inline constexpr std::string_view kExplosion = "explosion";
inline constexpr std::string_view kHit = "hit";
inline constexpr std::string_view kFootsteps = "footsteps";
/// The weapon selector's four weapons.
inline constexpr std::string_view kGun = "gun";
inline constexpr std::string_view kCannon = "cannon";
inline constexpr std::string_view kLaser = "laser";
inline constexpr std::string_view kScatter = "scatter";
inline constexpr std::string_view kLevelComplete = "level_complete";
inline constexpr std::string_view kLevelFail = "level_fail";
/// Below "sounds/music/": the music volume governs it.
inline constexpr std::string_view kLevelMusic = "music/level_loop";
}  // namespace game::sounds
