// Windows, controls, the message queue and the loop of the window layer, on Qt 6.
#include "platform/platform.h"
#include "platform/list_box_view.h"
#include "platform/qt_internal.h"
#include "platform/window_table.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSessionManager>
#include <QStyledItemDelegate>
#include <QTextOption>
#include <QValidator>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>

namespace owezap::platform {

// ---- The handle table ---------------------------------------------------------------

namespace {
// Never destroyed: static objects of the program (the main window's list box) still
// destroy their windows after main has returned.
std::map<Handle, WindowRecord>& windowTable()
{
    static auto* table = new std::map<Handle, WindowRecord>;
    return *table;
}
Handle lastHandle = 0;
std::deque<Msg>& messageQueue()
{
    static auto* queue = new std::deque<Msg>;
    return *queue;
}
// Set while the layer itself changes a list or combo box: such changes do not notify.
int quietChanges = 0;
struct QuietChange {
    QuietChange() { ++quietChanges; }
    ~QuietChange() { --quietChanges; }
};
}

Handle newHandle()
{
    for (int tries = 0; tries < 65535; ++tries) {
        lastHandle = Handle(lastHandle == 65535 ? 1 : lastHandle + 1);
        if (!windowTable().count(lastHandle))
            return lastHandle;
    }
    return 0;
}

WindowRecord* findWindow(Handle hWnd)
{
    auto found = windowTable().find(hWnd);
    if (found == windowTable().end() || !found->second.widget)
        return nullptr;
    return &found->second;
}

WindowRecord& addWindow(WindowRecord record)
{
    Handle handle = record.handle;
    auto& stored = windowTable()[handle] = std::move(record);
    stored.widget->setProperty("owezapHandle", int(handle));
    if (!stored.client)
        stored.client = stored.widget;
    return stored;
}

void removeWindow(Handle hWnd) { windowTable().erase(hWnd); }

std::vector<Handle> allWindows()
{
    std::vector<Handle> handles;
    for (auto& [handle, record] : windowTable())
        handles.push_back(handle);
    return handles;
}

std::vector<Handle> childrenOf(Handle parent)
{
    std::vector<Handle> handles;
    for (auto& [handle, record] : windowTable())
        if (record.parent == parent && record.kind != WindowKind::Dialog)
            handles.push_back(handle);
    return handles;
}

QWidget* widgetForHandle(Handle hWnd)
{
    WindowRecord* record = findWindow(hWnd);
    return record ? record->widget.data() : nullptr;
}

Handle handleForWidget(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        QVariant handle = widget->property("owezapHandle");
        if (handle.isValid() && findWindow(Handle(handle.toInt())))
            return Handle(handle.toInt());
    }
    return 0;
}

// ---- Texts and fonts ------------------------------------------------------------------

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

std::string programFileName()
{
    std::error_code error;
    auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return "owezap";
    return executable.filename().string();
}

Handle programInstance() { return 1; }

// ---- Widgets ----------------------------------------------------------------------------

namespace {

// Canvases drawn into since they last painted; they paint once the message being
// handled has been handled, when the loop asks for the next one.
std::vector<QPointer<QWidget>>& canvasesToShow()
{
    static std::vector<QPointer<QWidget>> canvases;
    return canvases;
}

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
        QLabel::setText(plainText());
        setAccessibleName(plainText());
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
        canvasesToShow().emplace_back(this);
    }
    void showIfPending()
    {
        if (showPending)
            repaint();
        showPending = false;
    }
    // Windows of this kind show "&" as a mnemonic mark, not as a character.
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

void showDrawnCanvases()
{
    // Swapped out first: a paint may run code that draws again.
    std::vector<QPointer<QWidget>> canvases;
    canvases.swap(canvasesToShow());
    for (const QPointer<QWidget>& canvas : canvases) {
        if (auto* control = dynamic_cast<StaticControl*>(canvas.data()))
            control->showIfPending();
    }
}

// The radio buttons that follow one another up to a control with the Group style,
// the group of the given one: the buttons that uncheck one another and the ones the
// arrow keys walk through.
std::vector<Handle> radioGroupOf(Handle handle)
{
    WindowRecord* self = findWindow(handle);
    if (!self)
        return {};
    std::vector<Handle> group;
    for (Handle sibling : childrenOf(self->parent)) {
        WindowRecord* record = findWindow(sibling);
        bool isRadio = record->kind == WindowKind::Control &&
                       (record->control == ControlKind::AutoRadioButton || record->control == ControlKind::RadioButton);
        if (!isRadio || (record->style & WindowStyle::Group)) {
            if (std::find(group.begin(), group.end(), handle) != group.end())
                break;
            group.clear();
        }
        if (isRadio)
            group.push_back(sibling);
    }
    return group;
}

// Tab stops once in a group of radio buttons, at its checked button (at its first
// while none is checked); the arrow keys move inside the group.
void keepOneTabStopInGroup(Handle handle)
{
    std::vector<Handle> group = radioGroupOf(handle);
    if (group.empty())
        return;
    Handle stop = group.front();
    for (Handle member : group)
        if (auto* button = qobject_cast<QRadioButton*>(widgetForHandle(member)); button && button->isChecked())
            stop = member;
    for (Handle member : group)
        if (QWidget* widget = widgetForHandle(member))
            widget->setFocusPolicy(member == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

// A radio button or check box that changes its own check mark only when it is an
// "auto" kind; the others wait for the program to check them.
template <class Base>
class CheckableControl : public Base {
public:
    CheckableControl(const QString& text, bool isAuto, Handle handle, QWidget* parent)
        : Base(text, parent), isAuto(isAuto), handle(handle)
    {
        // A screen reader calls a checkable button a radio button only when it is
        // exclusive. Its own group container (dialogs.cpp) then holds just its group;
        // elsewhere Qt would make every radio button of the window one group.
        if constexpr (std::is_same_v<Base, QRadioButton>)
            this->setAutoExclusive(parent && parent->property("owezapRadioGroup").toBool());
    }
    std::function<void()> onAutoRadio;

protected:
    // The whole control takes the click, not only its mark and text.
    bool hitButton(const QPoint& position) const override { return this->rect().contains(position); }
    void nextCheckState() override
    {
        if (!isAuto)
            return;
        if constexpr (std::is_same_v<Base, QRadioButton>) {
            this->setChecked(true);
            if (onAutoRadio)
                onAutoRadio();
        } else {
            Base::nextCheckState();
        }
    }
    // As in a dialog of the desktop: the arrow keys move to the next or previous
    // button of the group, wrapping round, and choose it as a click would.
    void keyPressEvent(QKeyEvent* event) override
    {
        if constexpr (std::is_same_v<Base, QRadioButton>) {
            const int key = event->key();
            const bool forward = key == Qt::Key_Down || key == Qt::Key_Right;
            if (forward || key == Qt::Key_Up || key == Qt::Key_Left) {
                moveInGroup(forward);
                return;
            }
        }
        Base::keyPressEvent(event);
    }

private:
    void moveInGroup(bool forward)
    {
        std::vector<Handle> group = radioGroupOf(handle);
        auto at = std::find(group.begin(), group.end(), handle);
        if (at == group.end())
            return;
        const size_t count = group.size();
        size_t index = size_t(at - group.begin());
        for (size_t step = 1; step < count; ++step) {
            index = forward ? (index + 1) % count : (index + count - 1) % count;
            QWidget* next = widgetForHandle(group[index]);
            if (!next || !isWindowVisible(group[index]) || !isWindowEnabled(group[index]))
                continue;
            next->setFocus(Qt::TabFocusReason);
            if (auto* button = qobject_cast<QRadioButton*>(next); button && !button->isChecked())
                button->click();
            return;
        }
    }

    bool isAuto;
    Handle handle;
};

// The user may type at most the edit's limit; text the program sets is not cut.
class LimitValidator : public QValidator {
public:
    LimitValidator(int32_t limit, QObject* parent) : QValidator(parent), limit(limit) {}
    State validate(QString& input, int&) const override
    {
        return input.toUcs4().size() <= limit ? Acceptable : Invalid;
    }

private:
    int32_t limit;
};

// Draws list lines with the list's tab stops (pixels); its lines are as wide as the
// horizontal extent, so the list scrolls over that width.
class TabStopDelegate : public QStyledItemDelegate {
public:
    TabStopDelegate(Handle list, QObject* parent) : QStyledItemDelegate(parent), list(list) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QString text = item.text;
        item.text.clear();
        item.widget->style()->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
        QTextOption textOption;
        textOption.setWrapMode(QTextOption::NoWrap);
        QList<QTextOption::Tab> tabs;
        if (WindowRecord* record = findWindow(list))
            for (int32_t stop : record->tabStopsPixels)
                tabs.append(QTextOption::Tab(stop, QTextOption::LeftTab));
        if (tabs.isEmpty())
            textOption.setTabStopDistance(8 * QFontMetrics(item.font).horizontalAdvance(QLatin1Char('0')));
        else
            textOption.setTabs(tabs);
        painter->save();
        painter->setPen(item.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(item.font);
        painter->drawText(QRectF(item.rect.adjusted(2, 0, 0, 0)), text, textOption);
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        WindowRecord* record = findWindow(list);
        size.setWidth(record ? record->horizontalExtent : 0);
        return size;
    }

private:
    Handle list;
};

QWidget* clientOf(Handle parent)
{
    WindowRecord* record = findWindow(parent);
    return record ? record->client.data() : nullptr;
}

}

namespace {
// The height of a line of a list box in the font: what the list's own lines measure
// (every line of a list has the height of its first).
int lineHeightIn(const QFont& font)
{
    static ListBoxView* probe = nullptr;
    if (!probe) {
        probe = new ListBoxView(false, nullptr);
        probe->insertLine(0, "0");
    }
    probe->setFont(font);
    return probe->sizeHintForRow(0);
}
}

void keepWholeLines(Handle list)
{
    WindowRecord* record = findWindow(list);
    auto* widget = record ? dynamic_cast<ListBoxView*>(record->widget.data()) : nullptr;
    if (!widget || (record->style & ListStyle::NoIntegralHeight) || record->requestedHeight <= 0)
        return;
    const int line = lineHeightIn(widget->font());
    int chrome = 2 * widget->frameWidth();
    const bool scrollsSideways = (record->style & WindowStyle::HScroll) && record->horizontalExtent > widget->width() - chrome;
    if (scrollsSideways)
        chrome += widget->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, widget);
    if (line <= 0 || record->requestedHeight - chrome < line)
        return;
    const int lines = (record->requestedHeight - chrome) / line;
    widget->resize(widget->width(), chrome + lines * line);
}

bool isCanvasStyle(ControlKind kind, const std::string& text, uint32_t style)
{
    return kind == ControlKind::Static && (text.empty() || (style & StaticStyle::Canvas));
}

void setButtonChecked(QAbstractButton* button, bool checked)
{
    // An exclusive button refuses to be unchecked while it is its group's checked
    // one; the program unchecks every button of a group at times.
    if (!checked && button->autoExclusive() && button->isChecked()) {
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
        return;
    }
    button->setChecked(checked);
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

void setAccessibleName(Handle hWnd, const std::string& name)
{
    QWidget* widget = widgetForHandle(hWnd);
    if (!widget)
        return;
    widget->setAccessibleName(toQt(name));
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit())
        combo->lineEdit()->setAccessibleName(toQt(name));
}

QImage* backingImageForHandle(Handle hWnd)
{
    auto* control = dynamic_cast<StaticControl*>(widgetForHandle(hWnd));
    return control ? control->image() : nullptr;
}

void showBackingImage(Handle hWnd)
{
    // A chart of hundreds of calls paints once, after the message that drew it.
    if (auto* control = dynamic_cast<StaticControl*>(widgetForHandle(hWnd)))
        control->showLater();
}

int canvasPaintCount(Handle hWnd)
{
    auto* control = dynamic_cast<StaticControl*>(widgetForHandle(hWnd));
    return control ? control->paintCount() : -1;
}

QWidget* makeControlWidget(ControlKind kind, const std::string& text, uint32_t style,
                           QWidget* parent, Handle handle)
{
    const QString label = toQt(text);
    QWidget* widget = nullptr;
    switch (kind) {
    case ControlKind::Static:
        widget = new StaticControl((style & StaticStyle::Canvas) ? QString() : label, style, parent);
        widget->setFocusPolicy(Qt::NoFocus);
        break;
    case ControlKind::PushButton:
    case ControlKind::DefaultButton: {
        auto* button = new QPushButton(label, parent);
        button->setAutoDefault(true);
        button->setDefault(kind == ControlKind::DefaultButton);
        QObject::connect(button, &QPushButton::clicked, [handle] { notifyParent(handle, Notify::Clicked); });
        widget = button;
        break;
    }
    case ControlKind::RadioButton:
    case ControlKind::AutoRadioButton: {
        auto* radio = new CheckableControl<QRadioButton>(label, kind == ControlKind::AutoRadioButton, handle, parent);
        // An automatic radio button unchecks the others of its group.
        radio->onAutoRadio = [handle] {
            for (Handle member : radioGroupOf(handle))
                if (member != handle)
                    if (auto* button = qobject_cast<QRadioButton*>(widgetForHandle(member)))
                        setButtonChecked(button, false);
        };
        QObject::connect(radio, &QRadioButton::clicked, [handle] { notifyParent(handle, Notify::Clicked); });
        QObject::connect(radio, &QRadioButton::toggled, [handle] { keepOneTabStopInGroup(handle); });
        widget = radio;
        break;
    }
    case ControlKind::CheckBox:
    case ControlKind::AutoCheckBox: {
        auto* check = new CheckableControl<QCheckBox>(label, kind == ControlKind::AutoCheckBox, handle, parent);
        QObject::connect(check, &QCheckBox::clicked, [handle] { notifyParent(handle, Notify::Clicked); });
        widget = check;
        break;
    }
    case ControlKind::GroupBox: {
        auto* group = new QGroupBox(label, parent);
        group->setFocusPolicy(Qt::NoFocus);
        group->setAttribute(Qt::WA_TransparentForMouseEvents);
        widget = group;
        break;
    }
    case ControlKind::Edit: {
        auto* edit = new QLineEdit(label, parent);
        switch (style & 0x3) {
        case EditStyle::Center: edit->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter); break;
        case EditStyle::Right: edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter); break;
        default: break;
        }
        edit->setReadOnly(style & EditStyle::ReadOnly);
        edit->setTextMargins(1, 0, 1, 0);
        QObject::connect(edit, &QLineEdit::textChanged, [handle] { notifyParent(handle, Notify::EditChange); });
        widget = edit;
        break;
    }
    case ControlKind::ListBox: {
        auto* list = new ListBoxView(style & ListStyle::Sort, parent);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setUniformItemSizes(true);
        list->setTextElideMode(Qt::ElideNone);
        list->setItemDelegate(new TabStopDelegate(handle, list));
        list->setFrameShape((style & WindowStyle::Border) ? QFrame::StyledPanel : QFrame::NoFrame);
        list->setVerticalScrollBarPolicy((style & WindowStyle::VScroll) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        list->setHorizontalScrollBarPolicy((style & WindowStyle::HScroll) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        // A click makes the line current before it selects it; the notice waits for the
        // selection, so a handler that asks for it gets the new line. Only a list with
        // the Notify style tells its parent.
        if (style & ListStyle::Notify) {
            list->onSelectionChanged = [handle] {
                if (!quietChanges)
                    notifyParent(handle, Notify::SelectionChange);
            };
            QObject::connect(list, &QAbstractItemView::doubleClicked, [handle] { notifyParent(handle, Notify::DoubleClick); });
        }
        if (!label.isEmpty())
            list->setAccessibleName(label);
        widget = list;
        break;
    }
    case ControlKind::ComboBox: {
        auto* combo = new QComboBox(parent);
        const uint32_t kindBits = style & 0x3;
        combo->setEditable(kindBits != ComboStyle::DropDownList);
        combo->setInsertPolicy(QComboBox::NoInsert);
        QObject::connect(combo, qOverload<int>(&QComboBox::activated), [handle] {
            if (!quietChanges)
                notifyParent(handle, Notify::SelectionChange);
        });
        if (combo->lineEdit())
            QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, [handle] { notifyParent(handle, Notify::ComboEditChange); });
        if (!label.isEmpty()) {
            combo->setAccessibleName(label);
            if (combo->lineEdit())
                combo->lineEdit()->setAccessibleName(label);
        }
        widget = combo;
        break;
    }
    }
    if (kind != ControlKind::Static && kind != ControlKind::GroupBox)
        widget->setFocusPolicy(Qt::StrongFocus);
    if ((kind == ControlKind::RadioButton || kind == ControlKind::AutoRadioButton) &&
        !(style & (WindowStyle::Group | WindowStyle::TabStop)))
        widget->setFocusPolicy(Qt::ClickFocus);
    return widget;
}

// ---- Window classes and windows ---------------------------------------------------------

void bringToFront(QWidget* window)
{
    // The offscreen display of the tests has no stacking to change.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        window->raise();
    window->activateWindow();
}

namespace {

std::map<std::string, WindowClass>& classTable()
{
    static std::map<std::string, WindowClass> classes;
    return classes;
}

void postPaint(Handle hWnd)
{
    if (WindowRecord* record = findWindow(hWnd))
        record->paintPending = true;
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
}

// The client area of a class window; its children live here.
class ClientArea : public QWidget {
public:
    ClientArea(Handle owner, QWidget* parent, bool isCentral = false) : QWidget(parent), owner(owner), isCentral(isCentral) {}

protected:
    void resizeEvent(QResizeEvent*) override
    {
        sendMessage(owner, Message::Size, 0, makeLong(uint16_t(width()), uint16_t(height())));
    }
    void moveEvent(QMoveEvent*) override
    {
        // A main window's centre only moves within its frame; the frame reports moves.
        if (!isCentral)
            sendMessage(owner, Message::Move, 0, makeLong(uint16_t(x()), uint16_t(y())));
    }
    void paintEvent(QPaintEvent*) override { postPaint(owner); }

private:
    Handle owner;
    bool isCentral;
};

class ProgramWindow : public QMainWindow {
public:
    explicit ProgramWindow(Handle handle) : handle(handle) {}

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // The program decides: Close goes through its queue to its window procedure.
        event->ignore();
        postMessage(handle, Message::Close, 0, 0);
    }
    void moveEvent(QMoveEvent*) override
    {
        const QPoint client = centralWidget() ? centralWidget()->mapToGlobal(QPoint(0, 0)) : pos();
        sendMessage(handle, Message::Move, 0, makeLong(uint16_t(client.x()), uint16_t(client.y())));
    }

private:
    Handle handle;
};

void fillMenu(QWidget* menu, const std::vector<MenuItem>& items, Handle owner)
{
    for (const MenuItem& item : items) {
        switch (item.kind) {
        case MenuItem::Kind::Separator:
            if (auto* popup = qobject_cast<QMenu*>(menu))
                popup->addSeparator();
            break;
        case MenuItem::Kind::Popup: {
            auto* popup = new QMenu(toQt(item.text), menu);
            popup->setAccessibleName(accessibleTextOf(item.text));
            fillMenu(popup, item.items, owner);
            if (auto* bar = qobject_cast<QMenuBar*>(menu))
                bar->addMenu(popup);
            else
                static_cast<QMenu*>(menu)->addMenu(popup);
            break;
        }
        case MenuItem::Kind::Command: {
            auto* action = new QAction(toQt(item.text), menu);
            action->setData(int(item.id));
            const uint16_t id = item.id;
            // A chosen item is posted, as the window system posts it, and carried
            // out by the program's own loop.
            QObject::connect(action, &QAction::triggered, [owner, id] { postMessage(owner, Message::Command, id, 0); });
            menu->addAction(action);
            break;
        }
        }
    }
}

}

bool setMenuCommandsBefore(Handle hWnd, uint16_t anchorId, uint16_t firstId, uint16_t maxCount,
                           const std::vector<std::string>& texts)
{
    auto* window = qobject_cast<QMainWindow*>(widgetForHandle(hWnd));
    if (!window)
        return false;
    QAction* anchor = nullptr;
    for (QAction* action : window->menuBar()->findChildren<QAction*>())
        if (!action->menu() && action->data().isValid() && action->data().toInt() == anchorId)
            anchor = action;
    auto* popup = anchor ? qobject_cast<QMenu*>(anchor->parent()) : nullptr;
    if (!popup)
        return false;
    // The separator of an earlier call carries the first id with a minus sign.
    for (QAction* action : popup->actions()) {
        const int id = action->data().isValid() ? action->data().toInt() : 0;
        if ((id >= firstId && id < firstId + maxCount) || id == -int(firstId)) {
            popup->removeAction(action);
            action->deleteLater();
        }
    }
    for (size_t i = 0; i < texts.size() && i < maxCount; ++i) {
        auto* action = new QAction(toQt(texts[i]), popup);
        const uint16_t id = uint16_t(firstId + i);
        action->setData(int(id));
        QObject::connect(action, &QAction::triggered, [hWnd, id] { postMessage(hWnd, Message::Command, id, 0); });
        popup->insertAction(anchor, action);
    }
    if (!texts.empty()) {
        QAction* separator = popup->insertSeparator(anchor);
        separator->setData(-int(firstId));
    }
    return true;
}

uint16_t registerClass(const WindowClass& windowClass)
{
    if (windowClass.className.empty() || !windowClass.windowProc || classTable().count(windowClass.className))
        return 0;
    classTable()[windowClass.className] = windowClass;
    return uint16_t(classTable().size());
}

bool isClassRegistered(const std::string& className) { return classTable().count(className) != 0; }

void unregisterAllClasses() { classTable().clear(); }

Handle createWindow(const std::string& className, const std::string& caption, uint32_t style,
                    int32_t x, int32_t y, int32_t width, int32_t height,
                    Handle parent, Handle menu, Handle)
{
    auto found = classTable().find(className);
    if (found == classTable().end() || !qApp)
        return 0;
    const WindowClass& windowClass = found->second;
    if (parent && !findWindow(parent))
        return 0;
    const Handle handle = newHandle();
    if (!handle)
        return 0;

    WindowRecord record;
    record.handle = handle;
    record.kind = WindowKind::ClassWindow;
    record.parent = parent;
    record.style = style;
    record.windowProc = windowClass.windowProc;
    record.className = className;
    const DialogFont windowFont = systemDialogFont();
    record.baseUnitX = windowFont.baseUnitX;
    record.baseUnitY = windowFont.baseUnitY;

    QColor background = Qt::white;
    switch (windowClass.background) {
    case StockBrush::White: background = Qt::white; break;
    case StockBrush::LightGray: background = QColor(192, 192, 192); break;
    case StockBrush::Gray: background = QColor(128, 128, 128); break;
    case StockBrush::Black: background = Qt::black; break;
    case StockBrush::Null: break;
    }

    if (!parent) {
        auto* window = new ProgramWindow(handle);
        auto* client = new ClientArea(handle, window, true);
        client->setFont(windowFont.font);
        QPalette palette = client->palette();
        palette.setColor(QPalette::Window, background);
        client->setPalette(palette);
        client->setAutoFillBackground(true);
        window->setCentralWidget(client);
        window->setWindowTitle(toQt(caption));
        window->setAccessibleName(toQt(caption));
        std::string menuName = windowClass.menuName;
        Handle menuHandle = menu ? menu : (menuName.empty() ? 0 : loadMenu(programInstance(), menuName));
        if (const MenuTemplate* bar = menuOfHandle(menuHandle)) {
            fillMenu(window->menuBar(), bar->items, handle);
            // The menu bar is announced as the window's ("Owezap menu bar").
            window->menuBar()->setAccessibleName(toQt(caption));
        }
        record.menu = menuHandle;
        if (windowClass.icon)
            window->setWindowIcon(iconForHandle(windowClass.icon));
        const int32_t screenWidth = displayCapability(DisplayCapability::Width);
        const int32_t screenHeight = displayCapability(DisplayCapability::Height);
        const int32_t w = width == UseDefault ? screenWidth * 3 / 4 : width;
        const int32_t h = height == UseDefault ? screenHeight * 3 / 4 : height;
        window->resize(std::max(1, w), std::max(1, h));
        if (x != UseDefault)
            window->move(x, y == UseDefault ? 0 : y);
        record.widget = window;
        record.client = client;
    } else {
        auto* child = new ClientArea(handle, clientOf(parent));
        child->setGeometry(x == UseDefault ? 0 : x, y == UseDefault ? 0 : y, std::max(0, width), std::max(0, height));
        record.widget = child;
        record.id = int16_t(menu);
    }
    addWindow(std::move(record));

    if (callWindowProc(handle, Message::Create, 0, 0) == -1) {
        destroyWindow(handle);
        return 0;
    }
    const Rect client = getClientRect(handle);
    sendMessage(handle, Message::Size, 0, makeLong(uint16_t(client.right), uint16_t(client.bottom)));
    sendMessage(handle, Message::Move, 0, 0);
    if (style & WindowStyle::Visible)
        showWindow(handle, ShowCommand::ShowNormal);
    return findWindow(handle) ? handle : 0;
}

Handle createControl(ControlKind kind, const std::string& text, uint32_t style,
                     int32_t x, int32_t y, int32_t width, int32_t height,
                     Handle parent, int16_t id)
{
    QWidget* client = clientOf(parent);
    if (!client)
        return 0;
    const Handle handle = newHandle();
    if (!handle)
        return 0;
    WindowRecord record;
    record.handle = handle;
    record.kind = WindowKind::Control;
    record.control = kind;
    record.parent = parent;
    record.id = id;
    record.style = style;
    const WindowRecord* parentRecord = findWindow(parent);
    record.baseUnitX = parentRecord->baseUnitX;
    record.baseUnitY = parentRecord->baseUnitY;
    QWidget* widget = makeControlWidget(kind, text, style, client, handle);
    widget->setGeometry(x, y, std::max(0, width), std::max(0, height));
    record.widget = widget;
    addWindow(std::move(record));
    if (kind == ControlKind::GroupBox)
        widget->lower();
    widget->setEnabled(!(style & WindowStyle::Disabled));
    widget->setVisible(style & WindowStyle::Visible);
    return handle;
}

bool destroyWindow(Handle hWnd)
{
    WindowRecord* record = findWindow(hWnd);
    if (!record)
        return false;
    callWindowProc(hWnd, Message::Destroy, 0, 0);
    for (Handle child : childrenOf(hWnd))
        destroyWindow(child);
    record = findWindow(hWnd);
    if (!record)
        return true;
    QPointer<QWidget> widget = record->widget;
    removeWindow(hWnd);
    if (widget) {
        widget->hide();
        widget->setParent(nullptr);
        widget->deleteLater();
    }
    return true;
}

bool isWindow(Handle hWnd) { return findWindow(hWnd) != nullptr; }

Handle getParent(Handle hWnd)
{
    WindowRecord* record = findWindow(hWnd);
    return record ? record->parent : 0;
}

bool showWindow(Handle hWnd, ShowCommand command)
{
    QWidget* widget = widgetForHandle(hWnd);
    if (!widget)
        return false;
    const bool wasVisible = widget->isVisible() || (!widget->isWindow() && !widget->isHidden());
    switch (command) {
    case ShowCommand::Hide: widget->hide(); break;
    case ShowCommand::ShowMinimized:
    case ShowCommand::Minimize:
    case ShowCommand::ShowMinNoActive:
        if (widget->isWindow())
            widget->showMinimized();
        else
            widget->show();
        break;
    case ShowCommand::ShowMaximized:
        if (widget->isWindow()) {
            widget->move(0, 0);
            widget->resize(displayCapability(DisplayCapability::Width), displayCapability(DisplayCapability::Height));
        }
        widget->show();
        break;
    case ShowCommand::ShowNoActivate:
    case ShowCommand::ShowNA:
        widget->show();
        break;
    default:
        widget->show();
        if (widget->isWindow())
            bringToFront(widget);
        break;
    }
    return wasVisible;
}

bool isWindowVisible(Handle hWnd)
{
    QWidget* widget = widgetForHandle(hWnd);
    if (!widget)
        return false;
    // A control counts as visible when it is not hidden itself and its window is shown.
    if (widget->isWindow())
        return widget->isVisible();
    return !widget->isHidden() && widget->window()->isVisible();
}

bool enableWindow(Handle hWnd, bool enable)
{
    QWidget* widget = widgetForHandle(hWnd);
    if (!widget)
        return false;
    const bool wasDisabled = !widget->isEnabled();
    widget->setEnabled(enable);
    return wasDisabled;
}

bool isWindowEnabled(Handle hWnd)
{
    QWidget* widget = widgetForHandle(hWnd);
    return widget && widget->isEnabled();
}

Handle getFocus()
{
    if (QWidget* focus = QApplication::focusWidget())
        return handleForWidget(focus);
    auto& frames = modalFrames();
    for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame)
        if (QWidget* dialog = widgetForHandle(frame->dialog))
            return handleForWidget(dialog->focusWidget());
    if (QWidget* active = QApplication::activeWindow())
        return handleForWidget(active->focusWidget());
    return 0;
}

Handle setFocus(Handle hWnd)
{
    const Handle previous = getFocus();
    if (QWidget* widget = widgetForHandle(hWnd)) {
        if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit())
            combo->lineEdit()->setFocus(Qt::OtherFocusReason);
        widget->setFocus(Qt::OtherFocusReason);
    }
    return previous;
}

bool moveWindow(Handle hWnd, int32_t x, int32_t y, int32_t width, int32_t height, bool repaint)
{
    QWidget* widget = widgetForHandle(hWnd);
    if (!widget)
        return false;
    QPoint origin(x, y);
    // A radio button lies in its group's container; the program places it in its dialog.
    if (QWidget* group = widget->parentWidget(); group && group->property("owezapRadioGroup").toBool())
        origin -= group->pos();
    widget->setGeometry(origin.x(), origin.y(), std::max(0, width), std::max(0, height));
    if (WindowRecord* record = findWindow(hWnd); record && record->requestedHeight > 0) {
        record->requestedHeight = std::max(0, height);
        keepWholeLines(hWnd);
    }
    if (repaint)
        widget->update();
    return true;
}

Rect getClientRect(Handle hWnd)
{
    WindowRecord* record = findWindow(hWnd);
    if (!record || !record->client)
        return {};
    QWidget* client = record->client;
    return {0, 0, client->width(), client->height()};
}

Rect getWindowRect(Handle hWnd)
{
    QWidget* widget = widgetForHandle(hWnd);
    if (!widget)
        return {};
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    return {origin.x(), origin.y(), origin.x() + widget->width(), origin.y() + widget->height()};
}

void setWindowText(Handle hWnd, const std::string& text)
{
    WindowRecord* record = findWindow(hWnd);
    if (!record)
        return;
    QWidget* widget = record->widget;
    const QString value = toQt(text);
    if (record->kind != WindowKind::Control) {
        widget->setWindowTitle(value);
        widget->setAccessibleName(value);
        if (auto* window = qobject_cast<QMainWindow*>(widget); window && window->menuWidget())
            window->menuWidget()->setAccessibleName(value);
        return;
    }
    // A button or group is announced by the text it shows, whatever the program made it.
    if (auto* control = dynamic_cast<StaticControl*>(widget))
        control->setControlText(value);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(value);
        button->setAccessibleName(accessibleTextOf(text));
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(value);
        group->setAccessibleName(accessibleTextOf(text));
    }
    // A field the program fills shows the start of its text (a long number its
    // first digits), as a field the user has not touched would.
    else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(value);
        edit->setCursorPosition(0);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        if (combo->isEditable()) {
            combo->setEditText(value);
            combo->lineEdit()->setCursorPosition(0);
        }
    }
}

std::string getWindowText(Handle hWnd)
{
    WindowRecord* record = findWindow(hWnd);
    if (!record)
        return {};
    QWidget* widget = record->widget;
    if (record->kind != WindowKind::Control)
        return fromQt(widget->windowTitle());
    if (auto* control = dynamic_cast<StaticControl*>(widget))
        return fromQt(control->currentText());
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return fromQt(button->text());
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        return fromQt(group->title());
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return fromQt(edit->text());
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return fromQt(combo->currentText());
    return {};
}

void invalidateRect(Handle hWnd, bool erase)
{
    WindowRecord* record = findWindow(hWnd);
    if (!record)
        return;
    if (auto* control = dynamic_cast<StaticControl*>(record->widget.data())) {
        if (erase)
            control->erase();
        else
            control->update();
        return;
    }
    record->widget->update();
    if (record->kind != WindowKind::Control)
        postPaint(hWnd);
}

void updateWindow(Handle hWnd)
{
    WindowRecord* record = findWindow(hWnd);
    if (!record)
        return;
    if (record->kind == WindowKind::Control) {
        // A canvas already shows its image at its next paint, with whatever is drawn
        // into it before then; painting it now would show it half drawn.
        auto* control = dynamic_cast<StaticControl*>(record->widget.data());
        if (!control || !control->isCanvas())
            record->widget->repaint();
        return;
    }
    if (record->paintPending && record->widget->isVisible()) {
        record->paintPending = false;
        sendMessage(hWnd, Message::Paint, 0, 0);
    }
}

// ---- Keys through the queue ------------------------------------------------------------

namespace {

struct SavedKey {
    QPointer<QWidget> target;   // where Qt meant the key to go
    int qtKey = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;
    bool isPress = true;
};
std::vector<SavedKey> savedKeys(256);
uint16_t nextSavedKey = 0;
bool isReplaying = false;

Key virtualKeyOf(int qtKey)
{
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return Key(uint16_t(Key::F1) + (qtKey - Qt::Key_F1));
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return Key(qtKey);
    switch (qtKey) {
    case Qt::Key_Backspace: return Key::Back;
    case Qt::Key_Tab: return Key::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Key::Return;
    case Qt::Key_Escape: return Key::Escape;
    case Qt::Key_Space: return Key::Space;
    case Qt::Key_PageUp: return Key::PageUp;
    case Qt::Key_PageDown: return Key::PageDown;
    case Qt::Key_End: return Key::End;
    case Qt::Key_Home: return Key::Home;
    case Qt::Key_Left: return Key::Left;
    case Qt::Key_Up: return Key::Up;
    case Qt::Key_Right: return Key::Right;
    case Qt::Key_Down: return Key::Down;
    case Qt::Key_Insert: return Key::Insert;
    case Qt::Key_Delete: return Key::Delete;
    default: return Key::None;
    }
}

uint16_t modifierBits(Qt::KeyboardModifiers modifiers)
{
    return uint16_t(((modifiers & Qt::ShiftModifier) ? KeyModifier::Shift : 0) |
                    ((modifiers & Qt::ControlModifier) ? KeyModifier::Control : 0) |
                    ((modifiers & Qt::AltModifier) ? KeyModifier::Alt : 0));
}

// Keys of the program's own top-level windows (not of dialogs, which the dialog
// manager serves) go through the program's queue, so that its loop can translate
// accelerators before a control sees them.
class KeyRouter : public QObject {
protected:
    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (isReplaying || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
            return false;
        auto* widget = qobject_cast<QWidget*>(target);
        if (!widget || !dynamic_cast<ProgramWindow*>(widget->window()))
            return false;
        // The menu bar keeps its own keys (Alt, arrows through the menus).
        for (QWidget* up = widget; up; up = up->parentWidget())
            if (qobject_cast<QMenuBar*>(up))
                return false;
        const Handle hWnd = handleForWidget(widget);
        if (!hWnd)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const uint16_t slot = nextSavedKey;
        nextSavedKey = uint16_t((nextSavedKey + 1) % savedKeys.size());
        savedKeys[slot] = {widget, key->key(), key->modifiers(), key->text(), event->type() == QEvent::KeyPress};
        postMessage(hWnd, event->type() == QEvent::KeyPress ? Message::KeyDown : Message::KeyUp,
                    uint16_t(virtualKeyOf(key->key())), makeLong(modifierBits(key->modifiers()), slot));
        return true;
    }
};

}

void replayKey(Handle hWnd, int32_t lParam)
{
    const SavedKey& saved = savedKeys[highWord(lParam) % savedKeys.size()];
    QWidget* widget = saved.target ? saved.target.data() : widgetForHandle(hWnd);
    if (!widget || !saved.qtKey)
        return;
    QKeyEvent event(saved.isPress ? QEvent::KeyPress : QEvent::KeyRelease, saved.qtKey, saved.modifiers, saved.text);
    isReplaying = true;
    QApplication::sendEvent(widget, &event);
    isReplaying = false;
}

void installKeyRouter()
{
    static KeyRouter* router = nullptr;
    if (!router && qApp) {
        router = new KeyRouter;
        qApp->installEventFilter(router);
    }
}

// ---- The message queue and the loop ----------------------------------------------------

std::vector<ModalFrame>& modalFrames()
{
    static std::vector<ModalFrame> frames;
    return frames;
}

bool postMessage(Handle hWnd, Message message, uint16_t wParam, int32_t lParam)
{
    if (hWnd && !findWindow(hWnd))
        return false;
    messageQueue().push_back({hWnd, message, wParam, lParam});
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
    return true;
}

void postQuitMessage(int16_t exitCode)
{
    messageQueue().push_back({0, Message::Quit, uint16_t(exitCode), 0});
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
}

namespace {
bool takePaint(Msg& msg, bool remove)
{
    for (auto& [handle, record] : windowTable()) {
        if (record.paintPending && record.widget && record.widget->isVisible()) {
            if (remove)
                record.paintPending = false;
            msg = {handle, Message::Paint, 0, 0};
            return true;
        }
    }
    return false;
}
}

bool peekMessage(Msg& msg, bool remove)
{
    installKeyRouter();
    showDrawnCanvases();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    auto& queue = messageQueue();
    if (!queue.empty()) {
        msg = queue.front();
        if (remove)
            queue.pop_front();
        return true;
    }
    return takePaint(msg, remove);
}

bool getMessage(Msg& msg)
{
    installKeyRouter();
    showDrawnCanvases();
    int idleRounds = 0;
    for (;;) {
        // Widgets of destroyed windows go here, outside the handlers that destroyed them.
        if (qApp)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto& queue = messageQueue();
        if (!queue.empty()) {
            msg = queue.front();
            queue.pop_front();
            return msg.message != Message::Quit;
        }
        if (takePaint(msg, true))
            return true;
        if (!qApp) {
            msg = {0, Message::Quit, 0, 0};
            return false;
        }
        if (!driverIsActive()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            continue;
        }
        // Under the test driver nothing waits for a person: when the program is idle,
        // the driver acts (or reports that the test left the program waiting).
        QCoreApplication::sendPostedEvents();
        bool didWork = QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents);
        if (didWork || !queue.empty()) {
            idleRounds = 0;
            continue;
        }
        if (++idleRounds >= 3) {
            // What the driver did may have ended a modal loop: let its owner look.
            driverOnIdle();
            msg = {0, Message::Null, 0, 0};
            return true;
        }
    }
}

bool translateMessage(const Msg& msg)
{
    if (msg.message != Message::KeyDown)
        return false;
    const SavedKey& saved = savedKeys[highWord(msg.lParam) % savedKeys.size()];
    if (saved.text.isEmpty() || !saved.text.at(0).isPrint())
        return false;
    postMessage(msg.hWnd, Message::Char, saved.text.at(0).unicode(), msg.lParam);
    return true;
}

int32_t dispatchMessage(const Msg& msg)
{
    if (!msg.hWnd || msg.message == Message::Null)
        return 0;
    return callWindowProc(msg.hWnd, msg.message, msg.wParam, msg.lParam);
}

int32_t sendMessage(Handle hWnd, Message message, uint16_t wParam, int32_t lParam)
{
    return callWindowProc(hWnd, message, wParam, lParam);
}

bool translateAccelerator(Handle hWnd, Handle accelerators, const Msg& msg)
{
    if (msg.message != Message::KeyDown || !findWindow(hWnd))
        return false;
    const AcceleratorTable* table = acceleratorsOfHandle(accelerators);
    if (!table)
        return false;
    const uint16_t modifiers = lowWord(msg.lParam);
    for (const Accelerator& entry : table->entries) {
        if (uint16_t(entry.key) == msg.wParam && entry.modifiers == modifiers) {
            sendMessage(hWnd, Message::Command, entry.id, makeLong(0, Notify::Accelerator));
            return true;
        }
    }
    return false;
}

int32_t defDialogProc(Handle hDlg, Message message, uint16_t wParam, int32_t lParam);

int32_t defWindowProc(Handle hWnd, Message message, uint16_t, int32_t lParam)
{
    WindowRecord* record = findWindow(hWnd);
    if (!record)
        return 0;
    switch (message) {
    case Message::Close:
        destroyWindow(hWnd);
        return 0;
    case Message::QueryEndSession:
        return 1;
    case Message::KeyDown:
    case Message::KeyUp:
        replayKey(hWnd, lParam);
        return 0;
    default:
        return 0;
    }
}

int32_t callWindowProc(Handle hWnd, Message message, uint16_t wParam, int32_t lParam)
{
    WindowRecord* record = findWindow(hWnd);
    if (!record)
        return 0;
    switch (record->kind) {
    case WindowKind::ClassWindow:
        return record->windowProc(hWnd, message, wParam, lParam);
    case WindowKind::Dialog: {
        int32_t answer = record->dialogProc ? record->dialogProc(hWnd, message, wParam, lParam) : 0;
        if (answer)
            return answer;
        return defDialogProc(hWnd, message, wParam, lParam);
    }
    case WindowKind::Control:
        return defWindowProc(hWnd, message, wParam, lParam);
    }
    return 0;
}

void notifyParent(Handle control, uint16_t code)
{
    WindowRecord* record = findWindow(control);
    if (!record || !record->parent)
        return;
    sendMessage(record->parent, Message::Command, uint16_t(record->id), makeLong(control, code));
}

// ---- Cursors and the display ---------------------------------------------------------

namespace {
Handle arrowCursor = 0, waitCursor = 0, currentCursor = 0;
}

Handle loadCursor(StandardCursor cursor)
{
    Handle& handle = cursor == StandardCursor::Wait ? waitCursor : arrowCursor;
    if (!handle)
        handle = newHandle();
    return handle;
}

Handle setCursor(Handle cursor)
{
    const Handle previous = currentCursor;
    if (!qApp)
        return previous;
    const bool wantsWait = cursor && cursor == waitCursor;
    const bool showsWait = QGuiApplication::overrideCursor() != nullptr;
    if (wantsWait && !showsWait)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (!wantsWait)
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    currentCursor = cursor;
    return previous;
}

StandardCursor cursorShown() { return currentCursor && currentCursor == waitCursor ? StandardCursor::Wait : StandardCursor::Arrow; }

int32_t displayCapability(DisplayCapability capability)
{
    int32_t width = 0, height = 0, planes = 1, bitsPerPixel = 0;
    if (!driverDisplay(width, height, planes, bitsPerPixel)) {
        QScreen* screen = qApp ? QGuiApplication::primaryScreen() : nullptr;
        if (!screen)
            return 0;
        width = screen->geometry().width();
        height = screen->geometry().height();
        planes = 1;
        bitsPerPixel = screen->depth();
    }
    switch (capability) {
    case DisplayCapability::Width: return width;
    case DisplayCapability::Height: return height;
    case DisplayCapability::Planes: return planes;
    case DisplayCapability::BitsPerPixel: return bitsPerPixel;
    }
    return 0;
}

void messageBeep()
{
    driverCountBeep();
    if (qApp)
        QApplication::beep();
}

namespace {

std::string displayBeingOpened;

// Qt ends a program whose display refuses it (a server that is not there, or that
// does not let this user in) with an abort and a message about its plugins; the
// user is told plainly instead, and the program ends with code 1.
void onStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s: The display %s cannot be reached, or it does not let this program in.\n",
                     programFileName().c_str(), displayBeingOpened.c_str());
        std::fflush(nullptr);
        std::_Exit(1);
    }
    if (context.category && QByteArray(context.category).startsWith("qt.qpa"))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

}

bool startWindowSystem(int& argc, char** argv, std::string& error)
{
    if (qApp)
        return true;
    const bool choosesPlatform = qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
    const bool hasWayland = qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
    const std::string display = qEnvironmentVariable("DISPLAY").toStdString();
    if (!choosesPlatform && !hasWayland) {
        if (display.empty()) {
            error = "There is no display to show the program's windows on (DISPLAY is not set).";
            return false;
        }
        // A display of this machine (":0") has its socket here; without it Qt would
        // only abort with a message about plugins.
        if (display[0] == ':') {
            const std::string number = display.substr(1, display.find('.') == std::string::npos ? std::string::npos : display.find('.') - 1);
            if (!std::filesystem::exists("/tmp/.X11-unix/X" + number)) {
                error = "The display " + display + " cannot be reached: is the X server running?";
                return false;
            }
        }
    }
    displayBeingOpened = hasWayland ? qEnvironmentVariable("WAYLAND_DISPLAY").toStdString() : display;
    const QtMessageHandler previousHandler = qInstallMessageHandler(onStartMessage);
    auto* application = new QApplication(argc, argv);
    qInstallMessageHandler(previousHandler);
    installKeyRouter();
    // The session's end asks every top-level window, as QueryEndSession; a window may
    // ask the user only when the session manager grants the time for it.
    QObject::connect(application, &QGuiApplication::commitDataRequest, [](QSessionManager& manager) {
        const bool mayAsk = manager.allowsInteraction();
        for (Handle hWnd : allWindows())
            if (WindowRecord* record = findWindow(hWnd); record && record->kind == WindowKind::ClassWindow && !record->parent)
                if (!sendMessage(hWnd, Message::QueryEndSession, 0, mayAsk ? 0 : EndSessionWithoutQuestions))
                    manager.cancel();
        if (mayAsk)
            manager.release();
    });
    return true;
}

}
