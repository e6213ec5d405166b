/*
 * Shows the survey in a single dialog whose controls are refilled for each page. A choice is
 * stored when clicked, but the short answer stays in its control until the page is left, so each
 * way out stores it before moving or ending. The answers run parallel to the pages and belong to
 * the caller, as does the decision on what follows the outcome.
 */
#include "order/ui/order_form.h"

#include "resources/order_form.h"

namespace owezap {

using namespace platform;

namespace {

// Limits both typing and reading back, so an answer is not cut when it is stored.
constexpr size_t answerCharacters = 120;
constexpr int16_t lastChoice = OrderSurveyId::FirstChoice + OrderSurveyId::Choices - 1;

// Disables as well as hides, so that a control absent from the page cannot be reached from the
// keyboard.
void show(Handle hDlg, int16_t id, bool isShown)
{
    const Handle control = getDlgItem(hDlg, id);
    showWindow(control, isShown ? ShowCommand::ShowNA : ShowCommand::Hide);
    enableWindow(control, isShown);
}

}

int32_t OrderSurvey::dispatch(Handle hDlg, Message message, uint16_t wParam, int32_t lParam)
{
    switch (message) {
    case Message::InitDialog: return onOpen(hDlg);
    case Message::Command:
        switch (wParam) {
        case OrderSurveyId::Back:        return onBack(hDlg);
        case OrderSurveyId::Next:        return onNext(hDlg);
        case OrderSurveyId::Finish:      return onFinish(hDlg);
        case OrderSurveyId::Cancel:      return onCancel(hDlg);
        case OrderSurveyId::ClearChoice: return onClearChoice(hDlg);
        }
        if (wParam >= OrderSurveyId::FirstChoice && wParam <= lastChoice)
            return onChoice(hDlg, static_cast<int16_t>(wParam));
        break;
    default: break;
    }
    return ModalDialog::dispatch(hDlg, message, wParam, lParam);
}

int32_t OrderSurvey::onOpen(Handle hDlg)
{
    // From here on an index valid for pages is valid for answers too, which the other methods rely
    // on. Growing keeps the answers already given.
    if (answers.size() < pages.size())
        answers.resize(pages.size());
    // Brings a page past the end back to the last one: page 12 of 12 pages becomes 11, counted
    // from 0. Without pages it is 0, and later uses must still check it against the size.
    if (page >= pages.size())
        page = pages.empty() ? 0 : pages.size() - 1;
    editLimitText(getDlgItem(hDlg, OrderSurveyId::ShortAnswer), static_cast<int32_t>(answerCharacters));
    showPage(hDlg);
    return 1;
}

// Back from the first page goes back to the order form.
int32_t OrderSurvey::onBack(Handle hDlg)
{
    // Must precede the change of page, or the text would be stored under the wrong one.
    keepPage(hDlg);
    if (page == 0)
        return end(hDlg, Outcome::BackToForm);
    --page;
    showPage(hDlg);
    return 1;
}

int32_t OrderSurvey::onNext(Handle hDlg)
{
    keepPage(hDlg);
    // Adding to page instead of subtracting from the size keeps the test right with no pages,
    // where size() - 1 would wrap around.
    if (page + 1 < pages.size()) {
        ++page;
        showPage(hDlg);
    }
    return 1;
}

int32_t OrderSurvey::onFinish(Handle hDlg)
{
    keepPage(hDlg);
    return end(hDlg, Outcome::Finished);
}

// The page's short answer is kept first, so that No finds it as typed.
int32_t OrderSurvey::onCancel(Handle hDlg)
{
    keepPage(hDlg);
    if (!mayGiveUpOrder(hDlg, details, answers))
        return 1;
    result = 1;
    return end(hDlg, Outcome::Cancelled);
}

int32_t OrderSurvey::onChoice(Handle hDlg, int16_t id)
{
    const size_t choice = static_cast<size_t>(id - OrderSurveyId::FirstChoice);
    // The dialog may have more buttons than the page has choices; an id past the list changes
    // nothing.
    if (page >= pages.size() || choice >= pages[page].choices.size())
        return 1;
    answers[page].choice = static_cast<int16_t>(choice);
    checkRadioButton(hDlg, OrderSurveyId::FirstChoice, lastChoice, id);
    return 1;
}

int32_t OrderSurvey::onClearChoice(Handle hDlg)
{
    if (page < answers.size())
        answers[page].choice = -1;
    // checkRadioButton leaves one button checked, so clearing the group means unchecking each in
    // turn.
    for (int16_t id = OrderSurveyId::FirstChoice; id <= lastChoice; ++id)
        checkDlgButton(hDlg, id, false);
    return 1;
}

void OrderSurvey::keepPage(Handle hDlg)
{
    // On a page without a short question the control is hidden and blank, so its text is not taken
    // as an answer.
    if (page < pages.size() && !pages[page].shortQuestion.empty())
        answers[page].text = getDlgItemText(hDlg, OrderSurveyId::ShortAnswer, answerCharacters);
}

void OrderSurvey::showPage(Handle hDlg)
{
    if (page >= pages.size())
        return;
    const SurveyPage& questions = pages[page];
    const SurveyAnswer& answer = answers[page];
    setDlgItemText(hDlg, OrderSurveyId::Heading, surveyPageHeading(pages, page));

    // The list of choices decides this, not the question's text.
    const bool hasChoices = !questions.choices.empty();
    setDlgItemText(hDlg, OrderSurveyId::ChoiceQuestion, questions.choiceQuestion);
    show(hDlg, OrderSurveyId::ChoiceQuestion, hasChoices);
    show(hDlg, OrderSurveyId::ClearChoice, hasChoices);
    for (int16_t k = 0; k < OrderSurveyId::Choices; ++k) {
        const int16_t id = static_cast<int16_t>(OrderSurveyId::FirstChoice + k);
        const bool isUsed = static_cast<size_t>(k) < questions.choices.size();
        if (isUsed)
            setDlgItemText(hDlg, id, questions.choices[static_cast<size_t>(k)]);
        show(hDlg, id, isUsed);
        // An unanswered page has -1, which equals no k, so every button ends up unchecked. This
        // also clears the marks left by the page shown before.
        checkDlgButton(hDlg, id, isUsed && answer.choice == k);
    }

    const bool hasShortQuestion = !questions.shortQuestion.empty();
    setDlgItemText(hDlg, OrderSurveyId::ShortQuestion, questions.shortQuestion);
    show(hDlg, OrderSurveyId::ShortQuestion, hasShortQuestion);
    show(hDlg, OrderSurveyId::AnswerLabel, hasShortQuestion);
    show(hDlg, OrderSurveyId::ShortAnswer, hasShortQuestion);
    // Set on every page, since the control still holds the previous page's text.
    setDlgItemText(hDlg, OrderSurveyId::ShortAnswer, hasShortQuestion ? answer.text : "");

    // On the last page Finish takes over from Next, also for the keyboard.
    const Handle next = getDlgItem(hDlg, OrderSurveyId::Next);
    const bool isLastPage = page + 1 >= pages.size();
    // The focus moves before Next is disabled, because a disabled control that keeps the focus
    // leaves the keyboard without a target.
    if (isLastPage && getFocus() == next)
        setFocus(getDlgItem(hDlg, OrderSurveyId::Finish));
    enableWindow(next, !isLastPage);
}

int32_t OrderSurvey::end(Handle hDlg, Outcome how)
{
    // Callers tell the endings apart by outcome, as endDialog gets 1 for all of them.
    outcome = how;
    endDialog(hDlg, 1);
    return 1;
}

}
