// Message boxes: real modal windows whose loop keeps the program's messages going.
#include "platform/platform.h"
#include "platform/qt_internal.h"
#include "platform/window_table.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <cstdio>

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
    default: return {{QMessageBox::Ok, ButtonId::Ok}};
    }
}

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

}

int32_t messageBox(Handle owner, const std::string& text, const std::string& caption, uint32_t style)
{
    const auto choices = choicesOf(style);
    const MessageBoxRecordInternal record{owner, text, caption, style};
    if (!qApp) {
        // No window system (yet, or any more): the text still reaches the person.
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        driverLogMessageBox(record, choices.front().answer);
        return choices.front().answer;
    }

    QWidget* ownerWidget = widgetForHandle(owner);
    if (ownerWidget)
        ownerWidget = ownerWidget->window();
    QPointer<QMessageBox> box = new QMessageBox(iconOf(style), toQt(caption), toQt(text), QMessageBox::NoButton, ownerWidget);
    QMessageBox::StandardButtons buttons;
    for (const Choice& choice : choices)
        buttons |= choice.button;
    // A user's text (a debt's name) is shown as typed, never read as markup.
    box->setTextFormat(Qt::PlainText);
    box->setStandardButtons(buttons);
    box->setDefaultButton(choices.front().button);
    box->setAccessibleName(toQt(caption));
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
    if (driverIsActive()) {
        int32_t scripted = driverTakeAnswer();
        const bool isOffered = std::any_of(choices.begin(), choices.end(), [scripted](const Choice& c) { return c.answer == scripted; });
        if (!scripted || !isOffered) {
            driverRecordError("message box \"" + caption + "\": \"" + text + "\" had " +
                              (scripted ? "an answer it does not offer" : "no scripted answer"));
            scripted = choices.front().answer;
        }
        frame.pendingActions = [box, scripted, &choices] {
            for (const Choice& choice : choices)
                if (choice.answer == scripted && box)
                    box->button(choice.button)->click();
        };
    }
    frame.isDone = [&answer] { return answer != 0; };
    frame.forceEnd = [box, &choices] {
        if (box)
            box->button(choices.front().button)->click();
    };
    box->show();
    bringToFront(box);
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
