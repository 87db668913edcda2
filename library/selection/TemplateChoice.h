#pragma once

#include <string>

// What the set-template selection window chose, in a record its caller owns.
// The caller sets `mode` before the window runs; the window fills the rest
// when it ends with 1.
struct TemplateChoice {
    // 0 offers the previous version's templates as well; any other value
    // does not.
    int mode = 0;
    // 1: a template of the previous version, of which only `name` is set.
    int oldVersion = 0;
    // The chosen set template's ".STF" folder.
    std::string folder;
    // The chosen template's file inside `folder`.
    std::string path;
    // The entry of the chosen previous-version template.
    std::string name;
};
