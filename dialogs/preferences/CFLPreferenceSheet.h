#pragma once

#include <QDialog>

#include <functional>
#include <vector>

class CFLPgPreferenceColorManagement;
class CFLPgPreferenceGeneral;
class CFLPgPreferenceMeasurementUnit;
class CFLPgPreferenceQuality;
class CFLPgPreferenceWriteToCD;
class CFLPreferencePage;
class QPushButton;
class QTabWidget;

// "Voorkeuren": the five preference pages with OK, Annuleren and Toepassen.
// OK and Toepassen first let every page validate, in tab order; the first
// page that refuses is shown and nothing is stored. Only when all pages
// accept does every page store. Annuleren stores nothing.
class CFLPreferenceSheet : public QDialog {
    Q_OBJECT
public:
    // All five pages, or only the CD-writing page, which a CD command opens
    // when no burning program is chosen; the other pages' getters answer
    // null then.
    enum class Pages { kAll, kWriteToCdOnly };

    // `applyUnitToView` is the unit page's hand to the editing view (empty
    // without one).
    CFLPreferenceSheet(QWidget* parent, std::function<void()> applyUnitToView, Pages pages = Pages::kAll);

    // Reads every page from the settings again; Toepassen is disabled until
    // a page is modified.
    void LoadPages();
    // Validates all pages, then stores all; false (nothing stored, the
    // failing page shown) when a page refused.
    bool ApplyPages();

    void accept() override;

    QTabWidget* Tabs() const { return tabs_; }
    QPushButton* ApplyButton() const { return apply_; }
    CFLPgPreferenceGeneral* General() const { return general_; }
    CFLPgPreferenceMeasurementUnit* UnitGrid() const { return unitGrid_; }
    CFLPgPreferenceWriteToCD* WriteToCd() const { return writeToCd_; }
    CFLPgPreferenceColorManagement* ColorManagement() const { return colorManagement_; }
    CFLPgPreferenceQuality* Quality() const { return quality_; }

private:
    QTabWidget* tabs_;
    QPushButton* apply_;
    CFLPgPreferenceGeneral* general_;
    CFLPgPreferenceMeasurementUnit* unitGrid_;
    CFLPgPreferenceWriteToCD* writeToCd_;
    CFLPgPreferenceColorManagement* colorManagement_;
    CFLPgPreferenceQuality* quality_;
    // In tab order.
    std::vector<CFLPreferencePage*> pages_;
};
