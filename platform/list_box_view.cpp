// The list box control's view and its lines.
#include "platform/list_box_view.h"

#include "platform/window_table.h"

#include <QItemSelectionModel>

#include <algorithm>

namespace owezap::platform {

// Connects a vector of UTF-8 lines to a Qt list view. Each change to the vector runs between the
// model's begin and end calls, so the view's row numbers keep agreeing with it. The view chooses
// where a line goes, by binary search when sorted, and leaves the storing to the model. insert and
// remove use their row unchecked, so callers must pass one in range.
int ListLines::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant ListLines::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return toQt(lines[size_t(index.row())]);
}

void ListLines::insert(int row, const std::string& text)
{
    beginInsertRows({}, row, row);
    lines.insert(lines.begin() + row, text);
    endInsertRows();
}

void ListLines::append(std::vector<std::string>::const_iterator first, std::vector<std::string>::const_iterator last)
{
    if (first == last)
        return;
    // Qt counts the last row in: two lines added to three are announced as rows 3 to 4. An empty
    // range would give a last row before the first, hence the early return.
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
    // Connected after setModel, which gives the view a new selection model. That model is a
    // separate object, so blocking the view's signals does not silence it and the handler has to
    // ask.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (onSelectionChanged && !signalsBlocked())
            onSelectionChanged();
    });
}

int ListBoxView::insertLine(int row, const std::string& text)
{
    if (isSorted) {
        // Where Qt's sorted lists put it: before the first line that is not less.
        const QString key = toQt(text);
        // For "c" in a, c, c, e the range shrinks from 0..4 to 0..2, 0..1 and 1..1, so the line
        // goes to row 1, before its equals.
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
    for (; first != last; ++first)
        insertLine(count(), *first);
}

int ListBoxView::selectedRow() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.front().row();
}

int ListBoxView::currentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void ListBoxView::setCurrentRow(int row, QItemSelectionModel::SelectionFlags command)
{
    selectionModel()->setCurrentIndex(indexOfRow(row), command);
}

}
