// Message boxes: real modal windows whose loop keeps the program's messages going.
#include "platform/platform.h"
#include "platform/qt_internal.h"
#include "platform/test_driver.h"
#include "platform/window_table.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QSpacerItem>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <cstdio>
#include <functional>

namespace owezap::platform {

namespace {

struct Choice {
    QMessageBox::StandardButton button;
    int32_t answer;
};

std::vector<Choice> choicesOf(uint32_t style)
{
    switch (style & MessageBoxStyle::ButtonsMask) {
    case MessageBoxStyle::OkCancel: return {{QMessageBox::Ok, ButtonId::Ok}, {QMessageBox::Cancel, ButtonId::Cancel}};
    case MessageBoxStyle::YesNo: return {{QMessageBox::Yes, ButtonId::Yes}, {QMessageBox::No, ButtonId::No}};
    case MessageBoxStyle::YesNoCancel:
        return {{QMessageBox::Yes, ButtonId::Yes}, {QMessageBox::No, ButtonId::No}, {QMessageBox::Cancel, ButtonId::Cancel}};
    default: return {{QMessageBox::Ok, ButtonId::Ok}};
    }
}

// A Yes/No box has no cancel: Escape and the frame's close box leave it open, so a
// slip of the hand never answers No for the user. A box with Cancel keeps Escape as
// Cancel, and a box with OK alone keeps Escape as OK.
class ProgramMessageBox : public QMessageBox {
public:
    ProgramMessageBox(Icon icon, const QString& caption, const QString& text, bool hasNoWayOut, QWidget* owner)
        : QMessageBox(icon, caption, text, QMessageBox::NoButton, owner), hasNoWayOut(hasNoWayOut)
    {
        if (hasNoWayOut)
            setWindowFlag(Qt::WindowCloseButtonHint, false);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (hasNoWayOut && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override
    {
        if (hasNoWayOut) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }

private:
    bool hasNoWayOut;
};

QMessageBox::Icon iconOf(uint32_t style)
{
    switch (style & MessageBoxStyle::IconMask) {
    case MessageBoxStyle::IconStop: return QMessageBox::Critical;
    case MessageBoxStyle::IconQuestion: return QMessageBox::Question;
    case MessageBoxStyle::IconExclamation: return QMessageBox::Warning;
    case MessageBoxStyle::IconInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// A box as narrow as a short text would cut its caption off in the title bar.
void keepCaptionWhole(QMessageBox& box, const std::string& caption)
{
    const int width = titleBarWidthFor(caption);
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

}

int32_t messageBox(Handle owner, const std::string& text, const std::string& caption, uint32_t style)
{
    const auto choices = choicesOf(style);
    MessageBoxRecordInternal record{owner, text, caption, style, 0};
    if (!qApp) {
        // No window system (yet, or any more): the text still reaches the person.
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        driverLogMessageBox(record, choices.front().answer);
        return choices.front().answer;
    }

    QWidget* ownerWidget = widgetForHandle(owner);
    if (ownerWidget)
        ownerWidget = ownerWidget->window();
    const bool isYesNo = (style & MessageBoxStyle::ButtonsMask) == MessageBoxStyle::YesNo;
    QPointer<QMessageBox> box = new ProgramMessageBox(iconOf(style), toQt(caption), toQt(text), isYesNo, ownerWidget);
    QMessageBox::StandardButtons buttons;
    for (const Choice& choice : choices)
        buttons |= choice.button;
    // A user's text (a debt's name) is shown as typed, never read as markup.
    box->setTextFormat(Qt::PlainText);
    box->setStandardButtons(buttons);
    box->setDefaultButton(choices.front().button);
    box->setAccessibleName(toQt(caption));
    keepCaptionWhole(*box, caption);
    box->setWindowModality(Qt::ApplicationModal);
    if (style & MessageBoxStyle::SystemModal)
        box->setWindowFlag(Qt::WindowStaysOnTopHint);

    int32_t answer = 0;
    QObject::connect(box, &QMessageBox::buttonClicked, [&answer, &choices, box](QAbstractButton* clicked) {
        for (const Choice& choice : choices)
            if (box->button(choice.button) == clicked)
                answer = choice.answer;
        postMessage(0, Message::Null, 0, 0);
    });
    // Closed without a button (Escape, the close box): Qt picks the escape button.
    QObject::connect(box, &QMessageBox::finished, [&answer, &choices](int result) {
        if (answer)
            return;
        for (const Choice& choice : choices)
            if (result == choice.button)
                answer = choice.answer;
        if (!answer)
            answer = choices.size() == 1 ? choices.front().answer : choices.back().answer;
        postMessage(0, Message::Null, 0, 0);
    });

    ModalFrame frame;
    frame.name = "message box \"" + caption + "\"";
    // The driver plays the scripted answers; an Escape or a click on the close box is
    // a try that may leave the box open, and the next answer then follows.
    std::function<void()> playNextAnswer = [&] {
        int32_t scripted = driverTakeAnswer();
        if (scripted == driver::PressEscape || scripted == driver::CloseTheBox) {
            if (!box)
                return;
            if (scripted == driver::PressEscape) {
                QWidget* target = box->focusWidget() ? box->focusWidget() : box.data();
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(target, &press);
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(target, &release);
            } else {
                box->close();
            }
            if (!answer && !modalFrames().empty())
                modalFrames().back().pendingActions = playNextAnswer;
            return;
        }
        const bool isOffered = std::any_of(choices.begin(), choices.end(), [scripted](const Choice& c) { return c.answer == scripted; });
        if (!scripted || !isOffered) {
            driverRecordError("message box \"" + caption + "\": \"" + text + "\" had " +
                              (scripted ? "an answer it does not offer" : "no scripted answer"));
            scripted = choices.front().answer;
        }
        for (const Choice& choice : choices)
            if (choice.answer == scripted && box)
                box->button(choice.button)->click();
    };
    if (driverIsActive())
        frame.pendingActions = playNextAnswer;
    frame.isDone = [&answer] { return answer != 0; };
    frame.forceEnd = [box, &choices] {
        if (box)
            box->button(choices.front().button)->click();
    };
    box->show();
    bringToFront(box);
    record.width = box->width();
    runModalLoop(std::move(frame));
    if (!answer)
        answer = choices.front().answer;
    driverLogMessageBox(record, answer);
    if (box) {
        box->hide();
        box->deleteLater();
    }
    if (ownerWidget)
        ownerWidget->activateWindow();
    return answer;
}

}
