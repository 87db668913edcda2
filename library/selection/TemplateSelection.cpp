#include "library/selection/TemplateSelection.h"

#include "library/selection/TemplateChoice.h"
#include "platform/files/SpecialFolders.h"

#include <QFileDialog>

#include <cctype>
#include <filesystem>

namespace {

TemplateSelectionRunner& Runner()
{
    static TemplateSelectionRunner runner;
    return runner;
}

int ChooseSetTemplateFile(QWidget* owner, TemplateChoice* choice)
{
    const QString start =
        QString::fromStdString(platform::SpecialFolders::Path(platform::SpecialFolders::Folder::Documents))
        + QStringLiteral("/Folimo2/Template/Set Template");
    const QString file = QFileDialog::getOpenFileName(owner, QStringLiteral("Open"), start,
                                                      QStringLiteral("Setsjabloon (*.TOF *.tof)"));
    return !file.isEmpty() && FillSetTemplateChoice(file.toStdString(), choice) ? 1 : 0;
}

bool EndsWithNoCase(const std::string& text, const std::string& end)
{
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

int RunTemplateSelection(QWidget* owner, TemplateChoice* choice)
{
    if (!choice)
        return 0;
    return Runner() ? Runner()(owner, choice) : ChooseSetTemplateFile(owner, choice);
}

void SetTemplateSelectionRunner(TemplateSelectionRunner runner) { Runner() = std::move(runner); }

bool FillSetTemplateChoice(const std::string& templateFile, TemplateChoice* choice)
{
    const std::filesystem::path file(templateFile);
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
