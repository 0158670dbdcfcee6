#pragma once

#include <istream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace test::layers {

/// One folder of the source tree as the CMake files declare it: the target that builds its sources
/// and the targets that one links (ours and the libraries we call on alike).
struct FolderTarget {
    std::string folder;  // "engine/core", from the source tree's top
    std::string target;  // "engine_core"
    std::vector<std::string> links;
};

/// Reads the lines "folder target link..." the configure step writes.
std::vector<FolderTarget> readFolderLinks(std::istream& in);

/// What each folder's target builds on.
class FolderLinks {
public:
    explicit FolderLinks(std::vector<FolderTarget> folders);

    /// True when a target builds `folder`.
    bool built(const std::string& folder) const { return targetOf_.count(folder) != 0; }
    /// The target that builds `folder`; empty when none does.
    std::string targetOf(const std::string& folder) const;
    /// True when `from`'s target links the target of `to`, directly or through others; a folder may
    /// always use itself.
    bool links(const std::string& from, const std::string& to) const;

private:
    std::map<std::string, std::string> targetOf_;
    std::map<std::string, std::set<std::string>> reachable_;  // by folder: the folders its target reaches
};

}  // namespace test::layers
