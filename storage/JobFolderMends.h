#pragma once

#include <string>

// What a recovery beside a job did on its own, noted for the next open of
// that job to name to the user: a job put back from the folder an
// interrupted save had moved aside, and folders of that save kept because
// a job folder the program did not place stood in the job's place again.
//
// A kept folder takes a plain name of its own beside the job, one no
// recovery reads as its own, so that no later open or save removes it or
// stumbles over it, and the user sees it beside the job.
class JobFolderMends {
public:
    // Notes that the job at `target` was put back as it was last saved.
    static void NotePutBack(const std::string& target);

    // Renames `folder` to "<target>.kept-<kind>" ("-2", "-3" ... after it
    // when taken); the new path, or empty when it could not be renamed.
    static std::string SetAside(const std::string& folder, const std::string& target, const std::string& kind);
    // SetAside, noting the new path for the open of `target` to name.
    // False when the folder could not be renamed.
    static bool Keep(const std::string& folder, const std::string& target, const std::string& kind);

    // Names what was noted for `target` to the user, once.
    static void Report(const std::string& target);
};
