#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/session/front_end.h"

namespace app {

/// Where the window front end's module may be for the program at `executable`, in the order tried:
/// beside it (the build tree), then where the install puts it (lib/vorn17 beside bin/).
std::vector<std::filesystem::path> frontEndModuleCandidates(const std::filesystem::path& executable);

/// The window front end, from its module (opened on the first call and kept for the whole process);
/// null when it cannot be opened, with `error` saying where it was looked for and why.
const FrontEnd* loadFrontEnd(std::string& error);

/// A shooter maker that opens the module on a run's first `shot`; a module that cannot be opened
/// makes a shooter whose every shot says why.
ShooterMaker moduleShooterMaker();

}  // namespace app
