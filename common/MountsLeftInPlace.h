#pragma once

#include <string>
#include <vector>

// A delete never enters another mount below the folder it removes (a
// user's photo folder bound into a job): the mount point stays with what
// it holds. The user is told which folders stayed, so that nothing seems
// removed that is not, and nothing is left where no one looks.
class MountsLeftInPlace {
public:
    // One message naming the folders; nothing when there are none.
    static void Tell(const std::vector<std::string>& mountPoints);
};
