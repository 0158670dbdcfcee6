/*
 * Walks the layered folders of a source tree and reports each include that the layer order or the
 * CMake links forbid. checkTree gathers the files, checkFile reads each one line by line and
 * resolves its includes to files of the tree, and refusal judges the pair of folders. Layers come
 * from layerOf, links from FolderLinks, and an include must satisfy both.
 */
#include "include_check.h"

#include <algorithm>
#include <fstream>
#include <regex>

#include "layer_order.h"

namespace test::layers {

namespace fs = std::filesystem;

namespace {

const char* const kLayeredFolders[] = {"engine", "platform", "game", "app", "tools"};
// Forbidden as the goal of an include; files inside these folders are not themselves checked.
const char* const kTestFolders[] = {"tests", "bench"};

bool isSource(const fs::path& file) {
    const std::string ext = file.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".inl";
}

// The added slash keeps a folder like "engine2" from counting as part of "engine".
bool isUnder(const std::string& folder, const std::string& top) {
    return folder == top || folder.starts_with(top + "/");
}

// The file an include names, from the tree's top: a quoted one is looked for beside the including file
// first, as the compiler does, then from the top, where our code is on the include path; nothing when it
// is not a file of the tree.
std::optional<std::string> resolve(const fs::path& root, const fs::path& file, const std::string& include,
                                   bool quoted) {
    std::vector<fs::path> bases{root};
    if (quoted) bases.insert(bases.begin(), file.parent_path());
    for (const fs::path& base : bases) {
        const fs::path candidate = (base / include).lexically_normal();
        std::error_code ec;
        // With the error_code a candidate that can't be examined is passed over instead of
        // throwing.
        if (!fs::is_regular_file(candidate, ec)) continue;
        const std::string relative = candidate.lexically_relative(root).generic_string();
        // The file exists but lies outside the tree: "../../../x.h" in a file of engine/core comes
        // out as "../x.h".
        if (relative.empty() || relative.starts_with("..")) return std::nullopt;
        return relative;
    }
    return std::nullopt;
}

// "engine/core/log.h" gives "engine/core", the form in which FolderLinks knows its folders.
std::string folderOf(const std::string& relativeFile) { return fs::path(relativeFile).parent_path().generic_string(); }

std::vector<fs::path> sourcesBelow(const fs::path& root) {
    std::vector<fs::path> files;
    for (const char* top : kLayeredFolders) {
        std::error_code ec;
        if (!fs::is_directory(root / top, ec)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top))
            if (entry.is_regular_file() && isSource(entry.path())) files.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting gives the same report on each run.
    std::sort(files.begin(), files.end());
    return files;
}

void checkFile(const fs::path& root, const fs::path& file, const FolderLinks& links, Report& report) {
    // Group 1 is the opening quote or bracket, which decides where resolve looks first; group 2 is
    // the path.
    static const std::regex kInclude(R"re(^\s*#\s*include\s*(["<])([^">]+)[">])re");
    const std::string relative = file.lexically_relative(root).generic_string();
    const std::string folder = folderOf(relative);
    ++report.filesChecked;
    if (!links.built(folder)) {
        report.violations.push_back(
            {relative, 0, "", "no target builds " + folder + ", so no link says what it may use"});
        return;
    }
    std::ifstream in(file);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        std::smatch match;
        if (!std::regex_search(line, match, kInclude)) continue;
        const std::string include = match[2];
        const std::optional<std::string> included = resolve(root, file, include, match[1] == "\"");
        if (!included) continue;
        if (std::optional<std::string> why = refusal(folder, folderOf(*included), links))
            report.violations.push_back({relative, lineNumber, include, std::move(*why)});
    }
}

}  // namespace

std::string describe(const Violation& v) {
    if (v.line == 0) return v.file + ": " + v.why;
    return v.file + ":" + std::to_string(v.line) + ": #include \"" + v.include + "\": " + v.why;
}

// The first rule broken gives the reason, so the order of the checks decides the message. A folder
// may always include from itself, even if it stands in no layer.
std::optional<std::string> refusal(const std::string& from, const std::string& to, const FolderLinks& links) {
    if (from == to) return std::nullopt;
    for (const char* top : kTestFolders)
        if (isUnder(to, top)) return to + " is test code, which the game never builds on";
    const std::optional<Layer> above = layerOf(from);
    const std::optional<Layer> below = layerOf(to);
    // Names the folder that lacks a layer, or `to` when both do.
    if (!above || !below) return (below ? from : to) + " stands in no layer";
    // A larger level is a higher layer, and includes may only point down or, where siblings may
    // meet, sideways.
    if (below->level > above->level) return to + " is a layer above " + from;
    if (below->level == above->level && !above->siblingsMayMeet)
        return to + " stands beside " + from + " in its layer, not below it";
    // Asked before the links, so that the message below always has a target to name for `to`.
    if (!links.built(to)) return "no target builds " + to;
    if (!links.links(from, to))
        return links.targetOf(from) + " does not link " + links.targetOf(to) + ", directly or through its links";
    return std::nullopt;
}

Report checkTree(const fs::path& root, const FolderLinks& links) {
    Report report;
    for (const fs::path& file : sourcesBelow(root)) checkFile(root, file, links, report);
    return report;
}

}  // namespace test::layers
