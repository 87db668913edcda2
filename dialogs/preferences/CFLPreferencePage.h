#pragma once

#include <QWidget>

// One page of the preference sheet. The sheet asks every page to validate
// before any page stores, so a refusal on one page leaves the settings as
// they were.
class CFLPreferencePage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Reads the page's values from the settings; the page is unmodified.
    virtual void Load() = 0;
    // Checks what the user entered. At the first fault it shows its message,
    // puts the focus on the field and answers false; nothing is written.
    virtual bool Validate() = 0;
    // Writes what Validate accepted; the page is unmodified afterwards.
    virtual void Store() = 0;

    bool IsModified() const { return modified_; }

signals:
    // The user changed something on the page.
    void Modified();

protected:
    void MarkModified();
    void ClearModified() { modified_ = false; }

private:
    bool modified_ = false;
};
