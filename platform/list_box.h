// The list box control: a list view over lines kept as the program's own UTF-8 text.
// A line becomes Qt text only when it is shown or asked for, so filling a list with
// tens of thousands of lines costs no more than copying them. Private to platform/*.cpp.
#pragma once

#include "platform/platform.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>

#include <functional>
#include <string>
#include <vector>

namespace owezap::platform {

class ListLines : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    int count() const { return int(lines.size()); }
    const std::string& line(int row) const { return lines[size_t(row)]; }
    void insert(int row, const std::string& text);
    // The lines from first up to last, at the end.
    void append(std::vector<std::string>::const_iterator first, std::vector<std::string>::const_iterator last);
    void remove(int row);
    void clear();

private:
    std::vector<std::string> lines;
};

class ListBoxView : public QListView {
public:
    // A sorted list keeps its lines in the order of their text, wherever they are put.
    ListBoxView(bool isSorted, QWidget* parent);

    ListLines& lines() { return *lineModel; }
    const ListLines& lines() const { return *lineModel; }
    int count() const { return lineModel->count(); }
    // Puts a line at row (count: at the end), or in its place in a sorted list;
    // answers the row it went to.
    int insertLine(int row, const std::string& text);
    void appendLines(std::vector<std::string>::const_iterator first, std::vector<std::string>::const_iterator last);
    // The selected line, or -1.
    int selectedRow() const;
    int currentRow() const;
    void setCurrentRow(int row, QItemSelectionModel::SelectionFlags command = QItemSelectionModel::ClearAndSelect);
    QModelIndex indexOfRow(int row) const { return lineModel->index(row, 0); }
    QRect lineRect(int row) const { return visualRect(indexOfRow(row)); }

    // Called when the selection changes, unless the view's signals are blocked.
    std::function<void()> onSelectionChanged;

private:
    ListLines* lineModel;
    bool isSorted;
};

// Draws list lines with the list's tab stops (pixels); its lines are as wide as the
// horizontal extent, so the list scrolls over that width.
class TabStopDelegate : public QStyledItemDelegate {
public:
    TabStopDelegate(Handle list, QObject* parent) : QStyledItemDelegate(parent), list(list) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    Handle list;
};

}
