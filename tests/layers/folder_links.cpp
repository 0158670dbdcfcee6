/*
 * Reads the list of folders, targets and links, and answers which folders a folder's target can
 * reach. The constructor follows all links once and stores the result by folder, so later
 * questions are plain map lookups.
 */
#include "folder_links.h"

#include <sstream>

namespace test::layers {

std::vector<FolderTarget> readFolderLinks(std::istream& in) {
    std::vector<FolderTarget> folders;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        FolderTarget f;
        // A line with fewer than two words, a blank one included, is skipped; a target with no
        // links is kept.
        if (!(words >> f.folder >> f.target)) continue;
        for (std::string link; words >> link;) f.links.push_back(link);
        folders.push_back(std::move(f));
    }
    return folders;
}

FolderLinks::FolderLinks(std::vector<FolderTarget> folders) {
    // Holds pointers into `folders`, which must not change while the walk runs; none of them is
    // kept afterwards.
    std::map<std::string, const FolderTarget*> byTarget;
    for (const FolderTarget& f : folders) {
        targetOf_[f.folder] = f.target;
        byTarget[f.target] = &f;
    }
    for (const FolderTarget& f : folders) {
        std::set<std::string>& reached = reachable_[f.folder];
        // A walk over our own targets; a link to anything else (a system library) leads nowhere.
        std::vector<const FolderTarget*> pending{&f};
        // Marking each target when it is queued ends the walk even on circular links. If a links b
        // and b links c, a's set becomes {a, b, c}.
        std::set<std::string> seen{f.target};
        while (!pending.empty()) {
            const FolderTarget* at = pending.back();
            pending.pop_back();
            reached.insert(at->folder);
            for (const std::string& link : at->links) {
                const auto next = byTarget.find(link);
                if (next != byTarget.end() && seen.insert(link).second) pending.push_back(next->second);
            }
        }
    }
}

std::string FolderLinks::targetOf(const std::string& folder) const {
    const auto it = targetOf_.find(folder);
    return it == targetOf_.end() ? std::string() : it->second;
}

bool FolderLinks::links(const std::string& from, const std::string& to) const {
    if (from == to) return true;
    const auto it = reachable_.find(from);
    // A folder that no target builds reaches nothing but itself.
    return it != reachable_.end() && it->second.count(to) != 0;
}

}  // namespace test::layers
