/*
 * Lets the user pick no background, a colour or an image file, and works out whether the
 * surrounding dialog may offer OK. Switching the box or a radio button runs UpdateControls and
 * editing the path runs CheckPath; both report through SetOkAllowed, which keeps the answer and
 * signals it. The dialog must read IsOkAllowed once after construction, as the first signal goes
 * out before it can connect. On OK it calls AcceptPathLength, and GetBackgroundInfo gives the
 * result.
 */
#include "dialogs/BackgroundChoiceGroup.h"

#include "common/FileFolderHelpers.h"
#include "common/Preferences.h"
#include "common/StaticTables.h"
#include "common/StringTable.h"
#include "common/UserMessages.h"
#include "dialogs/DialogStringIds.h"
#include "model/records/BgInfo.h"
#include "output/OutputStringIds.h"
#include "widgets/CFLColorButton.h"
#include "widgets/CFLDlgFileSelection.h"
#include "widgets/NameLimits.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The file dialog matches name patterns by case on Linux; the pictures of a
// Windows camera or program are often "IMG_0001.JPG".
QStringList AnyCaseNameFilters(const QString& filter)
{
    QStringList filters = CFLDlgFileSelection::NameFilters(filter);
    for (QString& entry : filters) {
        const qsizetype open = entry.lastIndexOf(u'(');
        QString anyCase;
        // Each letter becomes a set of its two cases, so "(*.jpg)" turns into "(*.[jJ][pP][gG])".
        // The text before the last "(" is the description and stays readable.
        for (const QChar c : entry.mid(open))
            anyCase += c.isLetter() ? QStringLiteral("[%1%2]").arg(c.toLower(), c.toUpper()) : QString(c);
        entry = entry.left(open) + anyCase;
    }
    return filters;
}

}  // namespace

BackgroundChoiceGroup::BackgroundChoiceGroup(QWidget* parent, std::string lastFolderKey)
    : QWidget(parent), lastFolderKey_(std::move(lastFolderKey)),
      runColourDialog_([](QColorDialog& dialog) { return dialog.exec(); }),
      runFileDialog_([](QFileDialog& dialog) { return dialog.exec(); })
{
    BuildLayout();
    // The mode travels as item data, and GetBackgroundInfo reads it back from there, so the order
    // and the wording of the entries carry no meaning.
    for (const PlacementModeEntry& entry : kPlacementModes)
        placementBox_->addItem(LoadString(static_cast<unsigned>(entry.commandId)), entry.mode);
    placementBox_->setCurrentIndex(0);
    colourButton_->SetColor(QColor(255, 255, 255));
    // Nothing has been toggled yet, so the controls must be brought in line with the unticked box
    // by hand.
    UpdateControls();
}

BackgroundChoiceGroup::~BackgroundChoiceGroup() = default;

void BackgroundChoiceGroup::BuildLayout()
{
    useBox_ = new QCheckBox(QStringLiteral(" Ontwerp achter&grond: "), this);
    useBox_->setObjectName(QStringLiteral("backgroundCheck"));
    colourRadio_ = new QRadioButton(QStringLiteral("&Kleur"), this);
    colourRadio_->setObjectName(QStringLiteral("colourRadio"));
    // Checked before the signals are connected: UpdateControls uses controls that do not exist yet
    // at this point.
    colourRadio_->setChecked(true);
    imageRadio_ = new QRadioButton(QStringLiteral("Afbee&lding"), this);
    imageRadio_->setObjectName(QStringLiteral("imageRadio"));
    colourButton_ = new CFLColorButton(this);
    colourButton_->setObjectName(QStringLiteral("colourButton"));
    colourButton_->setText(QStringLiteral("Kleur"));
    fileLabel_ = new QLabel(QStringLiteral("Bestan&d:"), this);
    // Not limited: a longer path, typed or chosen, is refused on OK rather
    // than cut into the name of another file.
    pathEdit_ = new QLineEdit(this);
    pathEdit_->setObjectName(QStringLiteral("imagePath"));
    fileLabel_->setBuddy(pathEdit_);
    browseButton_ = new QPushButton(QStringLiteral("&Bladeren..."), this);
    browseButton_->setObjectName(QStringLiteral("browseButton"));
    placementLabel_ = new QLabel(QStringLiteral("&Indicatie:"), this);
    placementBox_ = new QComboBox(this);
    placementBox_->setObjectName(QStringLiteral("placementCombo"));
    placementLabel_->setBuddy(placementBox_);

    connect(useBox_, &QCheckBox::toggled, this, &BackgroundChoiceGroup::UpdateControls);
    // One of the two radio buttons is enough: they share a parent and exclude each other, so
    // choosing the image also toggles this one.
    connect(colourRadio_, &QRadioButton::toggled, this, &BackgroundChoiceGroup::UpdateControls);
    connect(pathEdit_, &QLineEdit::textChanged, this, &BackgroundChoiceGroup::CheckPath);
    connect(colourButton_, &QPushButton::clicked, this, &BackgroundChoiceGroup::ChooseColour);
    connect(browseButton_, &QPushButton::clicked, this, &BackgroundChoiceGroup::BrowseImage);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(useBox_, 0, 0, 1, 4);
    grid->addWidget(colourRadio_, 1, 0);
    grid->addWidget(colourButton_, 1, 1);
    grid->addWidget(imageRadio_, 2, 0);
    grid->addWidget(fileLabel_, 3, 0);
    grid->addWidget(pathEdit_, 3, 1, 1, 2);
    grid->addWidget(browseButton_, 3, 3);
    grid->addWidget(placementLabel_, 4, 0);
    grid->addWidget(placementBox_, 4, 1, 1, 2);
    grid->setColumnStretch(2, 1);
}

void BackgroundChoiceGroup::UpdateControls()
{
    const bool on = useBox_->isChecked();
    const bool image = on && imageRadio_->isChecked();
    colourRadio_->setEnabled(on);
    imageRadio_->setEnabled(on);
    colourButton_->setEnabled(on && !image);
    for (QWidget* control : {static_cast<QWidget*>(fileLabel_), static_cast<QWidget*>(pathEdit_),
                             static_cast<QWidget*>(browseButton_), static_cast<QWidget*>(placementLabel_),
                             static_cast<QWidget*>(placementBox_)})
        control->setEnabled(image);
    // For an image the path decides about OK; in the other cases a bad path left in the field must
    // not keep OK disabled.
    if (image)
        CheckPath();
    else
        SetOkAllowed(true);
}

void BackgroundChoiceGroup::CheckPath()
{
    // The path can be set while it is not in use, and must then leave the OK state alone.
    if (!useBox_->isChecked() || !imageRadio_->isChecked())
        return;
    const QString path = pathEdit_->text();
    // The isFile test also refuses a folder, which may exist under the name of a picture.
    SetOkAllowed(IsSupportedImageFile(path.toStdString().c_str()) && QFileInfo(path).isFile());
}

void BackgroundChoiceGroup::SetOkAllowed(bool allowed)
{
    // Stored before the signal, because a receiver such as CFLDlgAddPages::UpdateOk asks
    // IsOkAllowed while handling it. The signal is sent even when the value has not changed.
    okAllowed_ = allowed;
    emit OkAllowedChanged(allowed);
}

// Meant to be called from the dialog's accept(), which stays open on false. It is separate from
// CheckPath, so an overlong path does not disable OK but gets a message when OK is pressed.
bool BackgroundChoiceGroup::AcceptPathLength()
{
    // Characters, not UTF-16 units: a name with an emoji is no longer for it.
    if (!useBox_->isChecked() || !imageRadio_->isChecked() || pathEdit_->text().toUcs4().size() <= kMaxTypedPathLength)
        return true;
    UserMessages::ShowWarning(kStringPathTooLong, nullptr);
    pathEdit_->setFocus();
    pathEdit_->selectAll();
    return false;
}

void BackgroundChoiceGroup::GetBackgroundInfo(BgInfo* out) const
{
    if (!out)
        return;
    *out = BgInfo{};
    // The reset record already stands for no background, so nothing more is filled in. Likewise an
    // image leaves the colour at its default, and a colour leaves the path and placement at
    // theirs.
    if (!useBox_->isChecked())
        return;
    if (imageRadio_->isChecked()) {
        out->bgType = kBgImage;
        out->imgPath = pathEdit_->text().toStdString();
        out->indicate = placementBox_->currentData().toInt();
        return;
    }
    const QColor colour = colourButton_->GetColor();
    out->bgType = kBgColor;
    // The components of a QColor run from 0 to 255, so the narrowing to 16 bits loses nothing.
    out->color = ColorRGB{static_cast<std::int16_t>(colour.red()), static_cast<std::int16_t>(colour.green()),
                          static_cast<std::int16_t>(colour.blue())};
}

void BackgroundChoiceGroup::ChooseColour()
{
    // Solid colours only: the background has no transparency.
    QColorDialog dialog(colourButton_->GetColor(), this);
    if (runColourDialog_(dialog) != QDialog::Accepted)
        return;
    // currentColor holds the choice even when a replaced runner returns Accepted without closing
    // the dialog; selectedColor is set on closing.
    colourButton_->SetColor(dialog.currentColor());
    colourButton_->update();
}

void BackgroundChoiceGroup::BrowseImage()
{
    std::string lastFolder;
    LoadLastFolder(lastFolderKey_, &lastFolder);
    QFileDialog dialog(this, QStringLiteral("Open"), QString::fromStdString(lastFolder));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(AnyCaseNameFilters(LoadString(kStringImageFilter)));
    dialog.setDefaultSuffix(QStringLiteral("bmp"));
    // Just the file name is preselected, so the dialog still opens in the last folder used and not
    // in the folder of the typed path.
    if (!pathEdit_->text().isEmpty())
        dialog.selectFile(QFileInfo(pathEdit_->text()).fileName());
    if (runFileDialog_(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().front();
    // The text change runs the full path check, as typing does: an existing
    // file of another kind must not enable OK.
    pathEdit_->setText(path);
    // Setting the same path again sends no textChanged, so this call repeats the check; the file
    // may have appeared since the last one.
    UpdateControls();
    // "/data/img/a.png" stores "/data/img" as the folder to start in next time.
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash >= 0)
        SaveLastFolder(lastFolderKey_, path.left(slash).toStdString());
}
