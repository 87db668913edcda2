#pragma once

// Comments inside a directive do not hide it; commented-out includes and
// text in strings are no directives.
#include /* the adapter */ "view/CFLViewProxy.h"
# /* spaced */ include "storage/CFLJobMgr.h"
// #include "view/CommentedOut.h"
/* #include "view/CommentedOut.h" */
/*
#include "view/CommentedOut.h"
*/
inline const char* kPattern = "files/*.jpg";
#include "view/AfterAString.h"
#include \
    "view/Continued.h"
