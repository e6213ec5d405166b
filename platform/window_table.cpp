// The table behind the handles: every window, dialog and control of the layer.
#include "platform/window_table.h"

#include "platform/qt_internal.h"

#include <map>

namespace owezap::platform {

namespace {
// Never destroyed: static objects of the program (the main window's list box) still
// destroy their windows after main has returned.
std::map<Handle, WindowRecord>& windowTable()
{
    static auto* table = new std::map<Handle, WindowRecord>;
    return *table;
}
Handle lastHandle = 0;
}

Handle newHandle()
{
    // Counts on from the last handle given; after 65535 comes 1, so 0 stays free to mean no
    // handle. Numbers still in the table are skipped, and 65535 tries look at each number once
    // before 0 is answered.
    for (int tries = 0; tries < 65535; ++tries) {
        lastHandle = Handle(lastHandle == 65535 ? 1 : lastHandle + 1);
        if (!windowTable().count(lastHandle))
            return lastHandle;
    }
    return 0;
}

WindowRecord* findWindow(Handle hWnd)
{
    // Qt clears the QPointer when the widget is deleted, so such a record counts as no window even
    // while its entry remains. The pointer answered stays good while other windows come and go,
    // until its own entry is removed.
    auto found = windowTable().find(hWnd);
    if (found == windowTable().end() || !found->second.widget)
        return nullptr;
    return &found->second;
}

WindowRecord& addWindow(Handle handle, WindowKind kind, QWidget* widget, Handle parent, uint32_t style,
                        int32_t baseUnitX, int32_t baseUnitY)
{
    WindowRecord record;
    record.handle = handle;
    record.kind = kind;
    record.widget = widget;
    record.client = widget;
    record.parent = parent;
    record.style = style;
    record.baseUnitX = baseUnitX;
    record.baseUnitY = baseUnitY;
    auto& stored = windowTable()[handle] = std::move(record);
    widget->setProperty("owezapHandle", int(handle));
    return stored;
}

WindowRecord& addControl(Handle handle, ControlKind kind, int16_t id, QWidget* widget, Handle parent, uint32_t style)
{
    // The parent must be a living window, as its base units are read unchecked; createControl
    // ensures this through clientOf.
    const WindowRecord* parentRecord = findWindow(parent);
    WindowRecord& record = addWindow(handle, WindowKind::Control, widget, parent, style, parentRecord->baseUnitX,
                                     parentRecord->baseUnitY);
    record.control = kind;
    record.id = id;
    return record;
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
    // Dialogs are left out even when this window is their parent, so destroyWindow does not take
    // them down with it.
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
    // Climbs from an inner widget, such as a combo box's edit field, to the nearest one with a
    // living window's handle.
    for (; widget; widget = widget->parentWidget()) {
        QVariant handle = widget->property("owezapHandle");
        if (handle.isValid() && findWindow(Handle(handle.toInt())))
            return Handle(handle.toInt());
    }
    return 0;
}

}
