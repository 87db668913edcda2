/*
 * Extends the job save dialog with a choice between two template kinds, shown as radio buttons
 * above the customer name and comment. On OK the checked button decides the mode, the mode decides
 * the extension, and the inherited CheckChoice does the rest with the template messages.
 */
#include "dialogs/CFLDlgSaveAsTemplate.h"

#include "dialogs/DialogStringIds.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

CFLDlgSaveAsTemplate::CFLDlgSaveAsTemplate(const std::string& initialPath, const QString& fileName,
                                           const QString& customerName, const QString& comment, int convertMode,
                                           QWidget* parent)
    : CFLDlgSaveAsJob(QStringLiteral("Sjablooninfo"), initialPath, fileName, customerName, comment, parent),
      convertMode_(convertMode),
      setTemplateRadio_(new QRadioButton(QStringLiteral("Alle pagina's naar setsjabloon converteren"))),
      pageTemplateRadio_(new QRadioButton(QStringLiteral("Huidige pagina naar paginasjabloon converteren")))
{
    // Both buttons become children of this group box, which makes them exclude each other.
    auto* format = new QGroupBox(QStringLiteral("Formaat:"));
    auto* radios = new QVBoxLayout(format);
    radios->addWidget(setTemplateRadio_);
    radios->addWidget(pageTemplateRadio_);
    ChildRows()->insertWidget(0, format);
    SetConvertMode(convertMode);
}

void CFLDlgSaveAsTemplate::SetConvertMode(int mode)
{
    // The mode is kept as given: 5 checks the page button and is returned as 5 until OnFileNameOK
    // stores 3.
    convertMode_ = mode;
    (mode == kSetTemplate ? setTemplateRadio_ : pageTemplateRadio_)->setChecked(true);
}

bool CFLDlgSaveAsTemplate::IsContainerPath(const std::string& path) const
{
    return QString::fromStdString(path).endsWith(QLatin1String(".STF"), Qt::CaseInsensitive);
}

int CFLDlgSaveAsTemplate::OnFileNameOK()
{
    // The buttons are read again here because a click on them does not change convertMode_ by
    // itself.
    convertMode_ = setTemplateRadio_->isChecked() ? kSetTemplate : kPageTemplate;
    return CheckChoice({convertMode_ == kSetTemplate ? ".STF" : ".PTF", kStringTemplateNameTooLong,
                        kStringTemplateExists, kStringTemplateExists});
}
