/*
 * Gets a set template chosen, by a modal window or by the runner installed in its place, and fills
 * the same kind of record straight from a template file's path when no window is needed. The
 * runner is kept in one static shared by the setter and the run function, so it must be set before
 * the run it is meant for.
 */
#include "library/selection/TemplateSelection.h"

#include "library/selection/CFLFrmSelectTmplt.h"
#include "library/selection/TemplateChoice.h"

#include <cctype>
#include <filesystem>

namespace {

TemplateSelectionRunner& Runner()
{
    static TemplateSelectionRunner runner;
    return runner;
}

bool EndsWithNoCase(const std::string& text, const std::string& end)
{
    // Without this check the unsigned subtraction below would wrap for a text shorter than the
    // ending.
    if (text.size() < end.size())
        return false;
    for (std::size_t i = 0; i < end.size(); ++i) {
        const char a = text[text.size() - end.size() + i];
        if (std::tolower(static_cast<unsigned char>(a)) != std::tolower(static_cast<unsigned char>(end[i])))
            return false;
    }
    return true;
}

}  // namespace

int RunTemplateSelection(QWidget* owner, TemplateChoice* choice, CFLJobController* openJob)
{
    if (!choice)
        return 0;
    if (Runner())
        return Runner()(owner, choice);
    // The window deletes itself before RunModal answers.
    return (new CFLFrmSelectTmplt(owner, choice, openJob))->RunModal();
}

void SetTemplateSelectionRunner(TemplateSelectionRunner runner) { Runner() = std::move(runner); }

bool FillSetTemplateChoice(const std::string& templateFile, TemplateChoice* choice)
{
    const std::filesystem::path file(templateFile);
    // "/t/A.STF/B.TOF" gives "/t/A.STF"; a bare "B.TOF" gives an empty folder, which the ending
    // check below refuses.
    const std::string folder = file.parent_path().string();
    // The job store derives the template's name and file from its folder.
    if (!choice || !EndsWithNoCase(templateFile, ".TOF") || !EndsWithNoCase(folder, ".STF"))
        return false;
    choice->oldVersion = 0;
    choice->folder = folder;
    choice->path = templateFile;
    choice->name.clear();
    return true;
}
