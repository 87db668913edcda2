#pragma once

#include "common/UserQuestions.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

// Answers the questions from a queue, in order; a question nobody expected
// fails the test and is cancelled.
struct ScriptedQuestions : UserQuestions {
    ScriptedQuestions() { Register(this); }
    ~ScriptedQuestions() override { Register(nullptr); }
    int Ask(int stringId, const QString& text, Buttons) override
    {
        asked.push_back(stringId);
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
};
