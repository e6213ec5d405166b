// The static control: a label, or a canvas that keeps what is drawn into it. Private
// to platform/*.cpp.
#pragma once

#include "platform/platform.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPointer>

#include <cmath>
#include <vector>

namespace owezap::platform {

// Canvases drawn into since they last painted; they paint once the message being
// handled has been handled, when the loop asks for the next one.
std::vector<QPointer<QWidget>>& canvasesToShow();

// Has the drawn canvases painted as soon as an event loop runs again, whichever loop
// that is: on a real display the loop may wait for the next event without asking for
// a message first.
void showDrawnCanvasesSoon();

// A static control: a label, or, once something draws into it, an image that it
// shows under its text, so that a drawing survives being covered.
class StaticControl : public QLabel {
public:
    StaticControl(const QString& text, uint32_t style, QWidget* parent) : QLabel(parent)
    {
        Qt::Alignment alignment = Qt::AlignTop;
        switch (style & 0x3) {
        case StaticStyle::Center: alignment |= Qt::AlignHCenter; break;
        case StaticStyle::Right: alignment |= Qt::AlignRight; break;
        default: alignment |= Qt::AlignLeft; break;
        }
        setAlignment(alignment);
        setWordWrap(true);
        setTextFormat(Qt::PlainText);
        setControlText(text);
    }
    void setControlText(const QString& newText)
    {
        text = newText;
        QLabel::setText(buddy() ? text : plainText());
        setAccessibleName(plainText());
    }
    // The label of a control: its mnemonic (Alt with the marked letter) goes to it.
    void labelControl(QWidget* control)
    {
        setBuddy(control);
        QLabel::setText(text);
    }
    QString currentText() const { return text; }
    int paintCount() const { return paints; }
    bool isCanvas() const { return !backing.isNull() || text.isEmpty(); }
    QImage* image()
    {
        if (backing.isNull()) {
            backing = blankImage();
            setAttribute(Qt::WA_OpaquePaintEvent);
        }
        return &backing;
    }
    void erase()
    {
        if (backing.isNull()) {
            update();
            return;
        }
        backing.fill(palette().color(QPalette::Window));
        showLater();
    }
    void showLater()
    {
        if (showPending)
            return;
        showPending = true;
        if (canvasesToShow().empty())
            showDrawnCanvasesSoon();
        canvasesToShow().emplace_back(this);
    }
    void showIfPending()
    {
        if (showPending)
            repaint();
        showPending = false;
    }
    // Windows of this kind show "&" as a mnemonic mark, not as a character (Qt does
    // that itself only for a label with a buddy).
    QString plainText() const
    {
        QString plain = text;
        plain.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        plain.remove(QLatin1Char('&'));
        plain.replace(QLatin1Char('\x01'), QLatin1Char('&'));
        return plain;
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        showPending = false;
        if (!backing.isNull()) {
            QPainter painter(this);
            painter.drawImage(0, 0, backing);
        }
        if (!text.isEmpty())
            QLabel::paintEvent(event);
    }
    void resizeEvent(QResizeEvent* event) override
    {
        if (!backing.isNull() && backing.deviceIndependentSize().toSize() != size()) {
            QImage grown = blankImage();
            QPainter(&grown).drawImage(0, 0, backing);
            backing = grown;
        }
        QLabel::resizeEvent(event);
    }

private:
    // As many pixels as the screen shows for the control, drawn into in the control's
    // own units: a picture is as sharp as the text beside it on a scaled screen.
    QImage blankImage() const
    {
        const qreal ratio = devicePixelRatioF();
        QImage image(std::max(1, int(std::ceil(width() * ratio))), std::max(1, int(std::ceil(height() * ratio))),
                     QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(palette().color(QPalette::Window));
        return image;
    }

    QString text;
    QImage backing;
    int paints = 0;
    bool showPending = false;
};

// Paints the canvases that were drawn into since they last painted.
void showDrawnCanvases();

}
