#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "folder_links.h"

namespace test::layers {

/// An #include that breaks the layers, or a file no target builds.
struct Violation {
    std::string file;     // from the tree's top
    int line = 0;         // 0: the file as a whole
    std::string include;  // as written; empty for the file as a whole
    std::string why;
};

/// "file:line: #include "path": why", or "file: why" for the file as a whole.
std::string describe(const Violation& violation);

/// Why a file of folder `from` may not include a header of folder `to`; nothing when it may. It may
/// when `to` is its own folder, or stands in a lower layer (or in its own layer, where that layer's
/// folders may meet) and is built by a target that `from`'s target links, directly or through others.
std::optional<std::string> refusal(const std::string& from, const std::string& to, const FolderLinks& links);

struct Report {
    std::size_t filesChecked = 0;
    std::vector<Violation> violations;
};

/// Checks every C++ file of the layered folders below `root` (engine/, platform/, game/, app/, tools/):
/// the file's folder must be built by a target, and each include that names a file of the tree must be
/// one `refusal` lets through. Includes of anything else (a library's header) are not ours to judge.
Report checkTree(const std::filesystem::path& root, const FolderLinks& links);

}  // namespace test::layers
