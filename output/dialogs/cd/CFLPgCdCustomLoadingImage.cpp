/*
 * Lets the user choose between no loading picture and an image file, and keeps a preview in step
 * with the choice. The path box holds the path that counts: typing, browsing and switching the
 * choice all end in a fresh look at its text, which decides whether the preview shows a picture or
 * goes empty. ValidatePath tells the user what is wrong, while GetImagePath and the check during
 * typing stay silent.
 */
#include "output/dialogs/cd/CFLPgCdCustomLoadingImage.h"

#include "common/FileFolderHelpers.h"
#include "common/StringTable.h"
#include "common/UserMessages.h"
#include "output/OutputStringIds.h"
#include "output/cd/CdSourcePath.h"
#include "output/dialogs/NameFilters.h"
#include "widgets/CFLThumbnailButton.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Sets the start state from the members, with no picture chosen and the path box disabled, before
// the signals are connected, so that OnChangePath does not run for it.
CFLPgCdCustomLoadingImage::CFLPgCdCustomLoadingImage(QWidget* parent)
    : QWidget(parent), chooseFile_(OpenCdFileDialog)
{
    auto* choiceGroup = new QGroupBox(QStringLiteral(" Aangepaste laadafbeelding"), this);
    none_ = new QRadioButton(QStringLiteral("Geen"), choiceGroup);
    none_->setObjectName(QStringLiteral("1105"));
    useFile_ = new QRadioButton(QStringLiteral("Gebruik afbeeldingsbestand"), choiceGroup);
    useFile_->setObjectName(QStringLiteral("1106"));
    path_ = new QLineEdit(choiceGroup);
    path_->setObjectName(QStringLiteral("1107"));
    // Limits typing and setText alike: longer text is cut off without notice, which is why
    // OnBrowse measures a chosen path first.
    path_->setMaxLength(kMaxPathCharacters);
    browse_ = new QPushButton(QStringLiteral("Bladeren..."), choiceGroup);
    browse_->setObjectName(QStringLiteral("1108"));
    auto* grid = new QGridLayout(choiceGroup);
    grid->addWidget(none_, 0, 0, 1, 2);
    grid->addWidget(useFile_, 1, 0, 1, 2);
    grid->addWidget(path_, 2, 0);
    grid->addWidget(browse_, 2, 1);

    auto* previewGroup = new QGroupBox(QStringLiteral(" Voorbeeld"), this);
    preview_ = new CFLThumbnailButton(previewGroup);
    preview_->setObjectName(QStringLiteral("1304"));
    preview_->setText(QStringLiteral("Voorbeeld"));
    // The button serves as a picture frame only; disabled, it takes no clicks.
    preview_->setEnabled(false);
    preview_->SetWaitCursorMode(true);
    auto* previewLayout = new QVBoxLayout(previewGroup);
    previewLayout->addWidget(preview_, 0, Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(choiceGroup);
    layout->addWidget(previewGroup);
    layout->addStretch();

    none_->setChecked(choice_ == 0);
    useFile_->setChecked(choice_ == 1);
    path_->setText(imagePath_);
    EnablePath(choice_ == 1);
    ShowPreview(imagePath_);

    connect(none_, &QRadioButton::clicked, this, &CFLPgCdCustomLoadingImage::OnNone);
    connect(useFile_, &QRadioButton::clicked, this, &CFLPgCdCustomLoadingImage::OnUseImageFile);
    connect(browse_, &QPushButton::clicked, this, &CFLPgCdCustomLoadingImage::OnBrowse);
    connect(path_, &QLineEdit::textChanged, this, &CFLPgCdCustomLoadingImage::OnChangePath);
}

// Empty text does not get this far, as ValidatePath answers for it beforehand.
int CFLPgCdCustomLoadingImage::CheckPath(const QString& path)
{
    return CheckCdSourcePath(path);
}

bool CFLPgCdCustomLoadingImage::ValidatePath()
{
    // Without an image file chosen the box's text does not matter, so whatever is left in it
    // passes.
    if (choice_ != 1)
        return true;
    const QString text = path_->text();
    // Choosing the image file option with a box still empty is a normal first step, so it fails
    // without a warning.
    if (text.isEmpty())
        return false;
    const int message = CheckPath(text);
    if (message == 0)
        return true;
    UserMessages::ShowWarning(message, nullptr);
    FocusPath();
    return false;
}

void CFLPgCdCustomLoadingImage::FocusPath()
{
    path_->setFocus();
    path_->selectAll();
}

// Applies only the existence test and shows nothing, so it can be called at any time. An empty
// answer covers three cases: no image file chosen, an empty box, or a file that is not there.
QString CFLPgCdCustomLoadingImage::GetImagePath() const
{
    const QString text = path_->text();
    if (choice_ != 1 || text.isEmpty() || !PathExists(text.toStdString().c_str(), true))
        return QString();
    return text;
}

QString CFLPgCdCustomLoadingImage::GetPathText() const { return path_->text(); }

void CFLPgCdCustomLoadingImage::ShowPreview(const QString& path)
{
    if (path.isEmpty())
        preview_->SetEmpty();
    else
        preview_->SetImageFile(path);
    preview_->update();
}

void CFLPgCdCustomLoadingImage::EnablePath(bool on)
{
    path_->setEnabled(on);
    browse_->setEnabled(on);
}

// The text stays in the disabled box, so choosing the image file again brings back both path and
// preview.
void CFLPgCdCustomLoadingImage::OnNone()
{
    choice_ = 0;
    EnablePath(false);
    ShowPreview(QString());
}

void CFLPgCdCustomLoadingImage::OnUseImageFile()
{
    choice_ = 1;
    // The box must be enabled before the check below, since a failed check sets the focus to it
    // and a disabled widget cannot take the focus.
    EnablePath(true);
    // What the box holds now, typed or browsed, is what the CD would get.
    ShowPreview(ValidatePath() ? path_->text() : QString());
}

void CFLPgCdCustomLoadingImage::OnBrowse()
{
    const QString chosen = chooseFile_(this, {QStringLiteral("Open"), path_->text(),
                                              NameFiltersFromTable(LoadString(kStringLoadingImageTypes))});
    if (chosen.isEmpty())
        return;
    // The box cannot hold a longer path, and a cut one would name another
    // file: the choice is refused as it is.
    if (chosen.size() > kMaxPathCharacters) {
        // Both the box and imagePath_ keep their earlier path. A path of exactly
        // kMaxPathCharacters still fits and is not refused.
        UserMessages::ShowWarning(kStringPathTooLong, nullptr);
        FocusPath();
        ShowPreview(QString());
        return;
    }
    imagePath_ = chosen;
    // When the text differs, this already runs OnChangePath, which previews without messages. The
    // line below then applies the full rules, may warn, and has the last word on the preview.
    path_->setText(imagePath_);
    ShowPreview(ValidatePath() ? imagePath_ : QString());
}

// Runs at each change of the text, so a half-typed path must not raise a warning. The preview
// stays empty until the text names an existing file, and empties again once a further character
// breaks the name.
void CFLPgCdCustomLoadingImage::OnChangePath()
{
    const QString text = path_->text();
    ShowPreview(!text.isEmpty() && PathExists(text.toStdString().c_str(), true) ? text : QString());
}
