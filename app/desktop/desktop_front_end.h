#pragma once

#include "app/session/front_end.h"

namespace app {

/// The window front end of this library, for programs that link it (the tests, the benchmarks); the
/// game itself opens it as a module (app/session/front_end_module.h) and reaches it through
/// `vorn17FrontEnd`.
const FrontEnd& desktopFrontEnd();

}  // namespace app

/// The module's one entry point, looked up by name once it is opened.
extern "C" const app::FrontEnd* vorn17FrontEnd();
