// List boxes: the view over the program's lines, how the lines are drawn, whole
// lines in view, and the list box calls.
#include "platform/list_box.h"

#include "platform/qt_internal.h"
#include "platform/window_table.h"

#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStyle>
#include <QTextOption>

#include <algorithm>

namespace owezap::platform {

// The lines form a flat list, so a valid parent, which would be a line, has no rows below it.
int ListLines::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant ListLines::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return toQt(lines[size_t(index.row())]);
}

void ListLines::insert(int row, const std::string& text)
{
    // The begin and end calls must enclose the change to lines, so that views can adjust their
    // selection and layout to the moved rows.
    beginInsertRows({}, row, row);
    lines.insert(lines.begin() + row, text);
    endInsertRows();
}

void ListLines::append(std::vector<std::string>::const_iterator first, std::vector<std::string>::const_iterator last)
{
    // Qt takes the first and last new row, both inclusive, so an empty range cannot be announced.
    // With 3 lines present, 2 more become rows 3 to 4. The range must not point into lines itself,
    // which grows here.
    if (first == last)
        return;
    beginInsertRows({}, count(), count() + int(last - first) - 1);
    lines.insert(lines.end(), first, last);
    endInsertRows();
}

void ListLines::remove(int row)
{
    beginRemoveRows({}, row, row);
    lines.erase(lines.begin() + row);
    endRemoveRows();
}

void ListLines::clear()
{
    beginResetModel();
    lines.clear();
    endResetModel();
}

ListBoxView::ListBoxView(bool isSorted, QWidget* parent)
    : QListView(parent), lineModel(new ListLines(this)), isSorted(isSorted)
{
    setModel(lineModel);
    // This has to follow setModel, which creates the selection model. Blocking the view's signals
    // does not silence that separate object, hence the explicit test of signalsBlocked.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (onSelectionChanged && !signalsBlocked())
            onSelectionChanged();
    });
}

// Answers the row the text really got. A sorted list ignores the row asked for and relies on its
// lines being in order already.
int ListBoxView::insertLine(int row, const std::string& text)
{
    if (isSorted) {
        // Where Qt's sorted lists put it: before the first line that is not less.
        const QString key = toQt(text);
        // Binary search by QString's case-sensitive order, in which "B" comes before "a". Adding
        // "c" to "a", "c", "c" tests row 1, then row 0, and ends at row 1, ahead of its equals.
        int low = 0, high = count();
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (toQt(lineModel->line(middle)).compare(key, Qt::CaseSensitive) < 0)
                low = middle + 1;
            else
                high = middle;
        }
        row = low;
    }
    lineModel->insert(row, text);
    return row;
}

void ListBoxView::appendLines(std::vector<std::string>::const_iterator first,
                              std::vector<std::string>::const_iterator last)
{
    if (!isSorted) {
        lineModel->append(first, last);
        return;
    }
    // Each line finds its own place in a sorted list; the count() passed here has no effect.
    for (; first != last; ++first)
        insertLine(count(), *first);
}

int ListBoxView::selectedRow() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.front().row();
}

// The current row is the one with the keyboard focus and can exist without being selected, so it
// may differ from selectedRow.
int ListBoxView::currentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void ListBoxView::setCurrentRow(int row, QItemSelectionModel::SelectionFlags command)
{
    selectionModel()->setCurrentIndex(indexOfRow(row), command);
}

// ---- Drawing the lines --------------------------------------------------------------

void TabStopDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString text = item.text;
    // The style now draws just the background, selection and focus; with the text left in, it
    // would appear twice, once without the tab stops.
    item.text.clear();
    item.widget->style()->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::NoWrap);
    QList<QTextOption::Tab> tabs;
    if (WindowRecord* record = findWindow(list))
        for (int32_t stop : record->tabStopsPixels)
            tabs.append(QTextOption::Tab(stop, QTextOption::LeftTab));
    // Without stops of its own the list puts one every eight widths of the digit 0 in the line's
    // font.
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

QSize TabStopDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    WindowRecord* record = findWindow(list);
    // The width comes from the extent set for the list, not from the text, so long lines alone do
    // not make the list scroll sideways.
    size.setWidth(record ? record->horizontalExtent : 0);
    return size;
}

// ---- Whole lines in view ------------------------------------------------------------

namespace {
// The height of a line of a list box in the font: what the list's own lines measure
// (every line of a list has the height of its first).
int lineHeightIn(const QFont& font)
{
    // One hidden list, made on first use and kept, does the measuring for every font. It needs a
    // line because sizeHintForRow has nothing to measure in an empty list.
    static ListBoxView* probe = nullptr;
    if (!probe) {
        probe = new ListBoxView(false, nullptr);
        probe->insertLine(0, "0");
    }
    probe->setFont(font);
    return probe->sizeHintForRow(0);
}
}

// Shrinks the list to a whole number of lines. It starts from the requested height, not the
// present one, so repeated calls do not shrink it further and it can grow back when the scroll bar
// goes.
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
    // A list too low for even one line keeps its size.
    if (line <= 0 || record->requestedHeight - chrome < line)
        return;
    // A requested height of 100 with a frame of 1 and lines of 16 gives (100 - 2) / 16 = 6 lines
    // and a height of 98; a scroll bar of 15 leaves 5 lines and 97.
    const int lines = (record->requestedHeight - chrome) / line;
    widget->resize(widget->width(), chrome + lines * line);
}

// ---- The list box calls -------------------------------------------------------------

namespace {
ListBoxView* listOf(Handle list) { return dynamic_cast<ListBoxView*>(widgetForHandle(list)); }
}

int32_t listAddString(Handle list, const std::string& text) { return listInsertString(list, -1, text); }

int32_t listAddStrings(Handle list, const std::vector<std::string>& texts)
{
    ListBoxView* widget = listOf(list);
    if (!widget)
        return ListError;
    // Lines beyond ListMaxLines are left out: with room for 3 of 5 texts the first 3 are added and
    // the answer is ListErrorSpace. Otherwise it is the last row of the list, which in a sorted
    // list need not be the row of the last text.
    const std::size_t room = std::size_t(std::max(0, ListMaxLines - widget->count()));
    const std::size_t taken = std::min(room, texts.size());
    Quiet quiet(widget);
    widget->appendLines(texts.begin(), texts.begin() + std::ptrdiff_t(taken));
    return taken < texts.size() ? ListErrorSpace : widget->count() - 1;
}

int32_t listInsertString(Handle list, int32_t index, const std::string& text)
{
    ListBoxView* widget = listOf(list);
    if (!widget)
        return ListError;
    const int32_t row = insertionRow(widget->count(), index);
    // A negative row is insertionRow's error code and goes to the caller as it is.
    if (row < 0)
        return row;
    Quiet quiet(widget);
    return widget->insertLine(row, text);
}

int32_t listDeleteString(Handle list, int32_t index)
{
    ListBoxView* widget = listOf(list);
    if (!widget || index < 0 || index >= widget->count())
        return ListError;
    Quiet quiet(widget);
    widget->lines().remove(index);
    // The answer is the number of lines left.
    return widget->count();
}

void listResetContent(Handle list)
{
    if (ListBoxView* widget = listOf(list)) {
        Quiet quiet(widget);
        widget->lines().clear();
    }
}

int32_t listGetCount(Handle list)
{
    ListBoxView* widget = listOf(list);
    return widget ? widget->count() : ListError;
}

int32_t listGetCurSel(Handle list)
{
    ListBoxView* widget = listOf(list);
    return widget ? widget->selectedRow() : ListError;
}

int32_t listSetCurSel(Handle list, int32_t index)
{
    ListBoxView* widget = listOf(list);
    if (!widget || index < -1 || index >= widget->count())
        return ListError;
    Quiet quiet(widget);
    // -1 removes both the selection and the current row; the answer is ListError although the call
    // did its work.
    if (index == -1) {
        widget->clearSelection();
        widget->setCurrentRow(-1);
        return ListError;
    }
    // Scrolling, and the view's own repaint of the selection, lay out every line
    // first: both wait until the program is idle, so that filling a long list line
    // by line stays linear.
    const bool scrolls = widget->hasAutoScroll();
    widget->setAutoScroll(false);
    {
        // With its signals blocked the selection model tells neither the view nor
        // onSelectionChanged, so the repaint is requested by hand below.
        QSignalBlocker viewStaysOut(widget->selectionModel());
        widget->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    }
    widget->viewport()->update();
    widget->setAutoScroll(scrolls);
    // The property lets one scroll wait at a time. A hundred calls before the program is idle
    // cause a single scroll, to the row that is current by then, because the lambda reads it when
    // it runs. Qt drops the call if the widget is destroyed first.
    if (!widget->property("owezapScrollPending").toBool()) {
        widget->setProperty("owezapScrollPending", true);
        QMetaObject::invokeMethod(widget, [widget] {
            widget->setProperty("owezapScrollPending", false);
            if (const QModelIndex current = widget->currentIndex(); current.isValid())
                widget->scrollTo(current);
        }, Qt::QueuedConnection);
    }
    return index;
}

int32_t listGetTopIndex(Handle list)
{
    ListBoxView* widget = listOf(list);
    if (!widget)
        return ListError;
    // The point lies just inside the view's corner, so it hits the first line in view; an empty
    // list answers 0.
    const QModelIndex top = widget->indexAt(QPoint(2, 2));
    return top.isValid() ? top.row() : 0;
}

std::string listGetText(Handle list, int32_t index)
{
    ListBoxView* widget = listOf(list);
    if (!widget || index < 0 || index >= widget->count())
        return {};
    // As Qt shows it: bytes that are no UTF-8 come back as the replacement character.
    return fromQt(toQt(widget->lines().line(index)));
}

void listSetTabStops(Handle list, const std::vector<int32_t>& dialogUnits)
{
    WindowRecord* record = findWindow(list);
    if (!record || !listOf(list))
        return;
    record->tabStopsPixels.clear();
    // A horizontal dialog unit is a quarter of the base width: 20 units at a base of 8 are 40
    // pixels.
    for (int32_t units : dialogUnits)
        record->tabStopsPixels.push_back(scaled(units, record->baseUnitX, 4));
    record->widget->update();
}

void listSetHorizontalExtent(Handle list, int32_t pixels)
{
    WindowRecord* record = findWindow(list);
    ListBoxView* widget = listOf(list);
    if (!record || !widget)
        return;
    record->horizontalExtent = std::max(0, pixels);
    // A scroll bar that comes or goes changes how many whole lines fit.
    keepWholeLines(list);
    // The view keeps the sizes it has laid out; this signal makes it ask sizeHint again and so
    // take up the new extent.
    emit widget->model()->layoutChanged();
}

}
