/*
 * Edits four dpi values, each in a number box tied by index to a row of kResolutions, which
 * supplies the registry value name, control id, default and range. Load fills the boxes from the
 * registry, OnStep and OnEdited correct the text as it changes, Validate checks the ranges and
 * Store writes all four. The box text is the only copy of a value, so the other methods read it
 * through Value.
 */
#include "dialogs/preferences/CFLPgPreferenceQuality.h"

#include "common/RegistryAccess.h"
#include "common/UserMessages.h"
#include "dialogs/DialogStringIds.h"
#include "widgets/NumberSpinBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

// One row of the table below. A row's position is also the index of its box in edits_.
struct CFLPgPreferenceQuality::Resolution {
    const char* value;
    int editId;
    int defaultDpi;
    int minimum;
    int maximum;
};

namespace {

// Enough for the largest maximum, 360.
constexpr int kMaxDigits = 3;

// Indices into kResolutions: the export pair, then the print pair, each the
// papers up to Super B first.
constexpr std::size_t kExportUnder = 0;
constexpr std::size_t kExportOver = 1;
constexpr std::size_t kPrintUnder = 2;
constexpr std::size_t kPrintOver = 3;
// The larger papers' limits are checked first, export before print.
constexpr std::size_t kCheckOrder[] = {kExportOver, kExportUnder, kPrintOver, kPrintUnder};

}  // namespace

// The rows must stand in the order of the index constants above; swapping two would tie a box to
// the wrong registry value and range.
const std::array<CFLPgPreferenceQuality::Resolution, 4> CFLPgPreferenceQuality::kResolutions = {{
    {"ExportUnderA3DPI", 1044, 320, 100, 360},
    {"ExportOverA3DPI", 1045, 180, 100, 220},
    {"PrintUnderA3DPI", 1046, 320, 100, 360},
    {"PrintOverA3DPI", 1047, 180, 100, 220},
}};

CFLPgPreferenceQuality::CFLPgPreferenceQuality(QWidget* parent) : CFLPreferencePage(parent)
{
    auto* layout = new QVBoxLayout(this);
    for (const auto& [title, first] : {std::pair{" Exporteren ", kExportUnder}, std::pair{" Afdrukken ", kPrintUnder}}) {
        auto* group = new QGroupBox(QString::fromLatin1(title), this);
        auto* grid = new QGridLayout(group);
        for (std::size_t row = 0; row < 2; ++row) {
            // Row 0 is the smaller papers, row 1 the larger. kPrintUnder + 1 is 3, kPrintOver, so
            // the two rows of a pair must stay adjacent.
            const std::size_t index = first + row;
            const Resolution& resolution = kResolutions[index];
            auto* edit = new NumberSpinBox(group);
            edit->setObjectName(QString::number(resolution.editId));
            edit->SetAllowedCharacters(QStringLiteral("0123456789"));
            edit->SetMaxLength(kMaxDigits);
            // The index is captured by value, as the loop variable is gone by the time a handler
            // runs.
            edit->SetStepHandler([this, index](int steps) { OnStep(index, steps); });
            connect(edit, &NumberSpinBox::TextEdited, this, [this, index] { OnEdited(index); });
            edits_[index] = edit;
            const char* label = row == 0 ? "Super B (13 x 19 inch) of kleiner:" : "Groter dan Super B (13 x 19 inch):";
            grid->addWidget(new QLabel(QString::fromLatin1(label), group), static_cast<int>(row), 0);
            grid->addWidget(edit, static_cast<int>(row), 1);
            grid->addWidget(new QLabel(QStringLiteral("dpi (%1 - %2)").arg(resolution.minimum).arg(resolution.maximum),
                                       group),
                            static_cast<int>(row), 2);
        }
        layout->addWidget(group);
    }
    layout->addStretch();
}

void CFLPgPreferenceQuality::Load()
{
    for (std::size_t i = 0; i < kResolutions.size(); ++i) {
        std::uint32_t stored = 0;
        // A value that cannot be read shows its default, such as 320 for ExportUnderA3DPI; a
        // stored one is not clamped here.
        const bool read = ReadRegDword(platform::RegHive::User, kRegRootPath, kResolutions[i].value, &stored);
        edits_[i]->SetText(QString::number(read ? stored : static_cast<std::uint32_t>(kResolutions[i].defaultDpi)));
    }
    ClearModified();
}

int CFLPgPreferenceQuality::Value(std::size_t index) const
{
    // atoi answers 0 for an empty text, which is below every minimum.
    return std::atoi(edits_[index]->Text().toStdString().c_str());
}

void CFLPgPreferenceQuality::OnStep(std::size_t index, int steps)
{
    const Resolution& resolution = kResolutions[index];
    // From 355, ten steps up stop at 360; from 0, one step up lands on 100.
    edits_[index]->SetText(QString::number(std::clamp(Value(index) + steps, resolution.minimum, resolution.maximum)));
    MarkModified();
}

// Corrects only an empty text and a number that is too high. A number that is too low has to stay,
// or the 3 of 320 would turn into 100 while the user is still typing; Validate catches it later.
// With a maximum of 360, typing 400 gives 360.
void CFLPgPreferenceQuality::OnEdited(std::size_t index)
{
    NumberSpinBox* edit = edits_[index];
    if (edit->Text().isEmpty())
        edit->SetText(QStringLiteral("0"));
    else if (Value(index) > kResolutions[index].maximum)
        edit->SetText(QString::number(kResolutions[index].maximum));
    MarkModified();
}

bool CFLPgPreferenceQuality::Validate()
{
    for (std::size_t index : kCheckOrder) {
        const int value = Value(index);
        if (value < kResolutions[index].minimum || value > kResolutions[index].maximum) {
            UserMessages::ShowWarning(kStringOutOfRange, nullptr);
            edits_[index]->setFocus();
            edits_[index]->selectAll();
            return false;
        }
    }
    return true;
}

void CFLPgPreferenceQuality::Store()
{
    // All four are written, changed or not, so a default shown by Load becomes a stored value.
    for (std::size_t i = 0; i < kResolutions.size(); ++i)
        WriteRegDword(platform::RegHive::User, kRegRootPath, kResolutions[i].value,
                      static_cast<std::uint32_t>(Value(i)));
    ClearModified();
}
