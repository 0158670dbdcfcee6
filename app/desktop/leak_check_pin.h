#pragma once

namespace app {

/// Under the address sanitizer, keeps every shared library loaded now mapped until the process ends;
/// in any other build it does nothing.
///
/// The GL driver keeps its caches in its own globals, so unloading it with the last window orphans
/// them: the leak check at exit then reports them as leaks of a module it can no longer even name, and
/// no suppression can match that. Kept mapped, they stay reachable, as in a run that keeps its window,
/// while a block our own code loses is still reported.
void keepLoadedLibrariesForLeakCheck();

}  // namespace app
