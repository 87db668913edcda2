#pragma once

#include "common/RegisteredService.h"

struct BgInfo;

// Where the model sets the background of the open job's current page: the
// job store above it loads the background's picture and keeps the page's
// record. The program registers it over its document's job store.
class PageBackgroundService : public RegisteredService<PageBackgroundService> {
public:
    virtual ~PageBackgroundService() = default;

    // 1; kCmdMissing without document or job store; kCmdNotApplicable when
    // the store refuses the background (no current page, a picture that
    // cannot be loaded).
    virtual int SetCurrentPageBackground(const BgInfo& background) = 0;
};
