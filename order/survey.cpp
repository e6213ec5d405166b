/*
 * Turns survey answers into text for the written order. Answers are matched to pages by index, and
 * a page adds its heading and the questions answered on it only when at least one answer counts.
 * The heading function also serves the survey dialog, so both number the pages alike.
 */
#include "order/survey.h"

#include "debts/number_text.h"
#include "order/clean_text.h"

namespace owezap {

bool SurveyAnswer::isEmpty() const { return choice < 0 && cleanLine(text).empty(); }

std::string surveyPageHeading(std::span<const SurveyPage> pages, size_t page)
{
    // The index counts from zero and the heading from one: page 2 of 12 pages reads "Page 3 of
    // 12".
    std::string heading = "Page " + formatWhole(static_cast<long long>(page + 1)) + " of " +
                          formatWhole(static_cast<long long>(pages.size()));
    if (page < pages.size() && !pages[page].title.empty())
        heading += ": " + pages[page].title;
    return heading;
}

std::vector<std::string> surveyLines(std::span<const SurveyPage> pages, const SurveyAnswers& answers)
{
    std::vector<std::string> lines;
    // Stops at the shorter list, so missing answers count as unanswered.
    for (size_t page = 0; page < pages.size() && page < answers.size(); ++page) {
        const SurveyPage& questions = pages[page];
        const SurveyAnswer& answer = answers[page];
        const bool isChosen = answer.choice >= 0 && static_cast<size_t>(answer.choice) < questions.choices.size();
        const std::string typed = cleanLine(answer.text);
        const bool isTyped = !questions.shortQuestion.empty() && !typed.empty();
        if (!isChosen && !isTyped)
            continue;
        lines.push_back(surveyPageHeading(pages, page));
        if (isChosen) {
            lines.push_back("  " + questions.choiceQuestion);
            lines.push_back("    " + questions.choices[static_cast<size_t>(answer.choice)]);
        }
        if (isTyped) {
            lines.push_back("  " + questions.shortQuestion);
            lines.push_back("    " + typed);
        }
    }
    return lines;
}

}
