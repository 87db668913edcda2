#include "support/MountTable.h"
#include "support/state/LeftoverCheck.h"

#include <QDir>

#include <cstdlib>
#include <set>

namespace fltest {
namespace {

// A mount, or a loop device, a case makes in the temporary folder and leaves
// there: it outlives the run, holds the folder and, for a loop device, a
// device the system has few of. Only a temporary folder of the program's own
// tells its mounts from those of programs running beside it.
class MountsCheck : public LeftoverCheck {
public:
    void Before() override { before_ = Present(); }

    std::vector<std::string> LeftBehind() override
    {
        std::vector<std::string> left;
        for (const std::string& thing : Present()) {
            if (before_.count(thing) == 0)
                left.push_back(thing);
        }
        return left;
    }

private:
    static std::set<std::string> Present()
    {
        std::set<std::string> present;
        const char* own = std::getenv("FOLIMO_TEST_OWN_TMPDIR");
        if (!own || *own != '1')
            return present;
        const std::string folder = QDir(QDir::tempPath()).canonicalPath().toStdString() + "/";
        if (folder.size() < 2)
            return present;
        testmounts::EachMount([&](const std::string&, const std::string& point) {
            if (point.rfind(folder, 0) == 0)
                present.insert("mount at " + point);
        });
        testmounts::EachLoopDevice([&](const std::string& device, const std::string& file) {
            if (file.rfind(folder, 0) == 0)
                present.insert("loop device " + device + " on " + file);
        });
        return present;
    }

    std::set<std::string> before_;
};

const LeftoverCheckRegistration registration("mounts", [] { return std::make_unique<MountsCheck>(); });

}  // namespace
}  // namespace fltest
