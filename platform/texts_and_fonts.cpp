// Texts between the program's UTF-8 and Qt, and the fonts of dialogs and title bars.
#include "platform/window_table.h"

#include <QApplication>
#include <QFontMetrics>

#include <algorithm>

namespace owezap::platform {

QString toQt(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }
std::string fromQt(const QString& text) { return text.toUtf8().toStdString(); }

std::string cutCharacters(const std::string& text, size_t maxChars)
{
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (characters == maxChars)
                return text.substr(0, i);
            ++characters;
        }
    }
    return text;
}

DialogFont dialogFontFor(const std::string& name, int pointSize)
{
    if (name.empty() || name == "System")
        return systemDialogFont();
    // Every template font of the program (Helv, MS Sans Serif, Modern) becomes one sans
    // face whose blank is half a digit wide, so padded listings line up. Sizes are set
    // in pixels of a 96-dpi display: a dialog then has the same proportions everywhere.
    DialogFont dialogFont{QFont(QStringLiteral("DejaVu Sans")), 0, 0};
    dialogFont.font.setStyleHint(QFont::SansSerif);
    dialogFont.font.setPixelSize(std::max(6, (pointSize * 96 + 36) / 72));
    QFontMetrics metrics(dialogFont.font);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    dialogFont.baseUnitX = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
    dialogFont.baseUnitY = metrics.height();
    return dialogFont;
}

DialogFont systemDialogFont()
{
    // The system font has fixed cells, as the display drivers of the program's time
    // had: 8 x 16 pixels below 800 pixels across, 10 x 20 from there on. A template
    // without a font (the full-screen About screens) thus covers the display it was
    // made for: 320 x 240 units are 640 x 480 pixels on a VGA, 800 x 600 on an SVGA.
    const bool isLarge = displayCapability(DisplayCapability::Width) >= 800;
    DialogFont dialogFont{QFont(QStringLiteral("DejaVu Sans")), isLarge ? 10 : 8, isLarge ? 20 : 16};
    dialogFont.font.setStyleHint(QFont::SansSerif);
    dialogFont.font.setPixelSize(isLarge ? 16 : 13);
    return dialogFont;
}

int32_t titleBarWidthFor(const std::string& caption)
{
    constexpr int titleBarRoom = 4 * 32;
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    return QFontMetrics(titleFont).horizontalAdvance(toQt(caption)) + titleBarRoom;
}

QString accessibleTextOf(const std::string& text)
{
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&')
                plain += text[++i];
            continue;
        }
        // A menu item's accelerator ("\tF2") is announced by the screen reader itself.
        if (text[i] == '\t')
            break;
        plain += text[i];
    }
    return toQt(plain);
}

}
