// The customer survey: pages of optional questions, each page a multiple-choice
// question, a short-answer question or both, and what the user answered on them.
// The questions themselves are data (resources/); this is their shape and their text.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace owezap {

struct SurveyPage {
    std::string title;
    std::string choiceQuestion;          // empty: the page has no multiple-choice question
    std::vector<std::string> choices;
    std::string shortQuestion;           // empty: the page has no short-answer question
};

// Nothing is chosen (-1) and nothing typed until the user does it.
struct SurveyAnswer {
    int16_t choice = -1;
    std::string text;

    bool isEmpty() const;
    bool operator==(const SurveyAnswer&) const = default;
};

using SurveyAnswers = std::vector<SurveyAnswer>;

// "Page 3 of 12: Paying each month".
std::string surveyPageHeading(std::span<const SurveyPage> pages, size_t page);

// The answered questions, page by page, as lines of the written order; no lines when
// nothing was answered. A choice outside the page's list counts as unanswered.
std::vector<std::string> surveyLines(std::span<const SurveyPage> pages, const SurveyAnswers& answers);

}
