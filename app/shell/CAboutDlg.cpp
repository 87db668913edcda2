/*
 * Shows the program name, the installed version and an OK button in a two-column grid. The version
 * is read once, at construction, and GetVersionText returns it from the label.
 */
#include "app/shell/CAboutDlg.h"

#include "app/shell/VersionText.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Versie-informatie Orbeck Folimo"));
    auto* name = new QLabel(QStringLiteral("Orbeck Folimo"), this);
    auto* versionLabel = new QLabel(QStringLiteral("Versie"), this);
    version_ = new QLabel(InstalledVersionText(), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    // Rows 0 and 2 span both columns; row 1 pairs the caption with the version.
    layout->addWidget(name, 0, 0, 1, 2);
    layout->addWidget(versionLabel, 1, 0);
    layout->addWidget(version_, 1, 1);
    layout->addWidget(buttons, 2, 0, 1, 2);
}

CAboutDlg::~CAboutDlg() = default;

QString CAboutDlg::GetVersionText() const { return version_->text(); }
