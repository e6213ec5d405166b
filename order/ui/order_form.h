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

// "Order Owezap": where to send it, how many copies and how it is paid. OK ("Next >")
// takes only details that can be mailed.
class OrderForm : public ModalDialog {
public:
    OrderForm(Handle owner, const OrderOffer& offer, OrderDetails& details)
        : ModalDialog(owner), offer(offer), details(details) {}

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
    int16_t tutorialStep = 1;
};

// "Owezap Customer Survey": one page of questions at a time; every answer optional.
class OrderSurvey : public ModalDialog {
public:
    enum class Outcome { Cancelled, BackToForm, Finished };

    OrderSurvey(Handle owner, std::span<const SurveyPage> pages, SurveyAnswers& answers, size_t page)
        : ModalDialog(owner), pages(pages), answers(answers), page(page) {}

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
    size_t page;
};

}
