#pragma once

// Message boxes and questions of the program, answered by the test: the
// texts shown are kept, the questions answered from a queue.

#include "common/StringTable.h"
#include "common/UserMessages.h"
#include "common/UserQuestions.h"

#include <QString>
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace fltest {

// Keeps the texts shown instead of showing them.
struct RecordedMessages : UserMessages {
    RecordedMessages() { UserMessages::Register(this); }
    ~RecordedMessages() override { UserMessages::Register(nullptr); }
    void ShowWarningBox(const QString& text) override { shown.push_back(text); }

    // Whether string `id` was shown.
    bool Showed(int id) const
    {
        const QString text = LoadString(static_cast<unsigned>(id));
        for (const QString& one : shown)
            if (one == text)
                return true;
        return false;
    }
    // Whether exactly one message was shown and it names the path and holds
    // string `reason`.
    bool ShowedOnlyAbout(const std::string& path, int reason) const
    {
        const QString text = LoadString(static_cast<unsigned>(reason));
        return shown.size() == 1 && !text.isEmpty() && shown.front().contains(text)
               && shown.front().contains(QString::fromStdString(path));
    }
    std::vector<QString> shown;
};

// Answers the questions from a queue, in order; a question nobody expected
// fails the test and is cancelled.
struct ScriptedQuestions : UserQuestions {
    ScriptedQuestions() { UserQuestions::Register(this); }
    ~ScriptedQuestions() override { UserQuestions::Register(nullptr); }
    int Ask(int stringId, const QString& text, Buttons) override
    {
        asked.push_back(stringId);
        texts.push_back(text);
        EXPECT_FALSE(text.isEmpty()) << stringId;
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question " << stringId;
            return kCancel;
        }
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<int> answers;
    std::vector<int> asked;
    // The texts of the questions asked, in order.
    std::vector<QString> texts;
};

}  // namespace fltest
