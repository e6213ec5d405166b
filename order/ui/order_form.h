// The "&Order" command: the order form, then the survey one page at a time, then the
// file dialog, and the order written to the file chosen. Each dialog ends before the
// next opens, so going back and forth keeps what the user gave in the command's hands.
#pragma once

#include <span>

#include "framework/file_name_question.h"
#include "framework/todowin.h"
#include "order/order.h"
#include "order/survey.h"

namespace owezap {

// Opens the order form owned by owner; returns when the order is written or given up.
// In tutorial mode the form explains itself and ends; nothing follows it. The order
// is written where chooseFileName's answer says.
void runOrder(Handle owner, const ChooseFileName& chooseFileName);

// Escape or Cancel in the form or the survey: true when nothing was given yet, or the
// user agrees to lose what was; No answers false, and the dialog stays as it is.
bool mayGiveUpOrder(Handle hDlg, const OrderDetails& details, const SurveyAnswers& answers);

// "Order Owezap": where to send it, how many copies and how it is paid. OK ("Next >")
// takes only details that can be mailed.
class OrderForm : public ModalDialog {
public:
    // The answers are the survey's so far, which giving up the form would lose too.
    OrderForm(Handle owner, const OrderOffer& offer, OrderDetails& details, const SurveyAnswers& answers)
        : ModalDialog(owner), offer(offer), details(details), answers(answers) {}

    int32_t dispatch(Handle hDlg, Message message, uint16_t wParam, int32_t lParam) override;
    const char* dialogName() const override { return "OrderForm"; }

    // The tutorial's script took the place of the form: nothing was given.
    bool endedByTutorial = false;

private:
    int32_t onOpen(Handle hDlg);
    int32_t onPaint(Handle hDlg);
    int32_t onOk(Handle hDlg);
    int32_t onCancel(Handle hDlg);
    int32_t onPaymentWay(Handle hDlg, int16_t id);
    int32_t onCopiesChanged(Handle hDlg, uint16_t notification);
    void read(Handle hDlg);
    void showTotal(Handle hDlg);

    const OrderOffer& offer;
    OrderDetails& details;
    const SurveyAnswers& answers;
    int16_t tutorialStep = 1;
};

// "Owezap Customer Survey": one page of questions at a time; every answer optional.
class OrderSurvey : public ModalDialog {
public:
    enum class Outcome { Cancelled, BackToForm, Finished };

    // The details are the form's, which giving up the survey would lose too.
    OrderSurvey(Handle owner, std::span<const SurveyPage> pages, SurveyAnswers& answers, size_t page,
                const OrderDetails& details)
        : ModalDialog(owner), pages(pages), answers(answers), details(details), page(page) {}

    int32_t dispatch(Handle hDlg, Message message, uint16_t wParam, int32_t lParam) override;
    const char* dialogName() const override { return "OrderSurvey"; }

    Outcome outcome = Outcome::Cancelled;
    // The page shown when the survey ended.
    size_t shownPage() const { return page; }

private:
    int32_t onOpen(Handle hDlg);
    int32_t onBack(Handle hDlg);
    int32_t onNext(Handle hDlg);
    int32_t onFinish(Handle hDlg);
    int32_t onCancel(Handle hDlg);
    int32_t onChoice(Handle hDlg, int16_t id);
    int32_t onClearChoice(Handle hDlg);
    void keepPage(Handle hDlg);
    void showPage(Handle hDlg);
    int32_t end(Handle hDlg, Outcome how);

    std::span<const SurveyPage> pages;
    SurveyAnswers& answers;
    const OrderDetails& details;
    size_t page;
};

}
