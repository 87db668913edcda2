#pragma once

#include <string>

// A node of the template tree's branch of the previous version's templates:
// the branch root (level 0), a category (1), a paper group (2) or a template
// group (3). Fields that do not apply to the level stay at their defaults.
struct OldTemplateNode {
    static constexpr int kRoot = 0;
    static constexpr int kCategory = 1;
    static constexpr int kPaperGroup = 2;
    static constexpr int kTemplateGroup = 3;

    int level = kRoot;
    int category = 0;     // 1 to 6
    int paperGroup = 0;   // 18 to 22
    std::string groupName;
};
