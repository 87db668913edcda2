#pragma once

// Preference pages and the sheet over settings of the test's own, with
// folders in a short temporary folder on a disk (the work-folder rules
// refuse one held in memory, and count the path's characters) and the
// messages kept.

#include "common/RegistryAccess.h"
#include "common/TestSettings.h"
#include "support/ScriptFile.h"
#include "support/ShortTempDir.h"
#include "support/UserServiceDoubles.h"
#include "widgets/NumberSpinBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTest>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

class PreferenceFixture : public TestSettings {
protected:
    void SetUp() override
    {
        TestSettings::SetUp();
        folders_ = std::make_unique<ShortTempDir>();
        ASSERT_TRUE(folders_->isValid());
        ASSERT_EQ(folders_->Unusable(), "");
    }

    std::string Folder(const std::string& relative = {}) const
    {
        return folders_->filePath(QString::fromStdString(relative)).toStdString();
    }
    // A small shell script; `executable` sets its execute permission.
    std::string MakeProgram(const std::string& relative, bool executable = true) const
    {
        const QString path = QString::fromStdString(Folder(relative));
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(WriteScript(path, executable)) << path.toStdString();
        return path.toStdString();
    }

    // Exactly one message was shown, string `id`.
    ::testing::AssertionResult ShowedOnly(int id) const
    {
        if (messages_.shown.size() == 1 && messages_.Showed(id))
            return ::testing::AssertionSuccess();
        auto failure = ::testing::AssertionFailure() << "expected only " << id << ", shown:";
        for (const QString& text : messages_.shown)
            failure << " \"" << text.toStdString() << "\"";
        return failure;
    }

    static std::uint32_t UserDword(const std::string& key, const std::string& name, bool* exists = nullptr)
    {
        std::uint32_t value = 0;
        const bool read = ReadRegDword(platform::RegHive::User, key, name, &value);
        if (exists)
            *exists = read;
        return value;
    }

    // Numbers as the user types them, with the system's separator.
    static QString Typed(const char* number)
    {
        return QString::fromLatin1(number).replace(u'.', QLocale::system().decimalPoint());
    }

    template <class Widget>
    static Widget* Control(const QWidget& parent, int id)
    {
        auto* control = parent.findChild<Widget*>(QString::number(id));
        EXPECT_NE(control, nullptr) << "control " << id;
        return control;
    }
    static QLineEdit* EditOf(const NumberSpinBox* box) { return box->findChild<QLineEdit*>(); }
    // The user selects the box's text and types over it; an empty text
    // deletes it.
    static void TypeInto(NumberSpinBox* box, const QString& text) { TypeInto(EditOf(box), text); }
    static void TypeInto(QLineEdit* edit, const QString& text)
    {
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, text);
    }

    fltest::RecordedMessages messages_;

private:
    std::unique_ptr<ShortTempDir> folders_;
};
