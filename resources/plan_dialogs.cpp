// The templates of the "To Do" dialog, the file-type dialog and the file dialog.
#include "resources/plan_dialogs.h"

#include "platform/resources.h"

namespace owezap::platform {
namespace {

constexpr uint32_t dialogFrame = WindowStyle::Popup | WindowStyle::Caption | WindowStyle::SysMenu | WindowStyle::ModalFrame;
// Put on each control that Tab should stop at; the static labels go without. Of the two radio
// buttons of "TypeSel" only the first has it, because the arrow keys move within a group, and the
// Group style on OK ends that group.
constexpr uint32_t tabStop = WindowStyle::TabStop;

const ResourceRegistrar todoEdit{DialogTemplate{
    "TodoEdit", "To Do", dialogFrame, "Helv", 8, 20, 20, 220, 84,
    {
        {ControlKind::Static, -1, "Payment to make:", 8, 8, 100, 8},
        {ControlKind::Edit, TodoId::Text, "", 8, 18, 204, 12, tabStop | WindowStyle::Border | EditStyle::AutoHScroll},
        {ControlKind::Static, -1, "Date Due:", 8, 36, 100, 8},
        {ControlKind::Edit, TodoId::DueDate, "", 8, 46, 100, 12, tabStop | WindowStyle::Border | EditStyle::AutoHScroll},
        {ControlKind::DefaultButton, TodoId::Ok, "OK", 124, 64, 40, 14, tabStop},
        {ControlKind::PushButton, TodoId::Cancel, "Cancel", 172, 64, 40, 14, tabStop},
    }}};

// No Cancel and no close box: OK is the only way out.
const ResourceRegistrar typeSel{DialogTemplate{
    "TypeSel", "Select File Type", WindowStyle::Popup | WindowStyle::Caption | WindowStyle::ModalFrame, "Helv", 8,
    20, 20, 140, 64,
    {
        {ControlKind::RadioButton, TypeSelId::DebtList, "Debt List", 12, 8, 100, 12, tabStop | WindowStyle::Group},
        {ControlKind::RadioButton, TypeSelId::PaymentPlan, "Payment Plan", 12, 22, 100, 12},
        {ControlKind::DefaultButton, TypeSelId::Ok, "OK", 50, 42, 40, 14, tabStop | WindowStyle::Group},
    }}};

// The caption is replaced by "Read from:" or "Write to:" when the dialog opens.
const ResourceRegistrar openFile{DialogTemplate{
    "OpenFile", "Select File", dialogFrame, "Helv", 8, 20, 20, 200, 134,
    {
        {ControlKind::Static, -1, "File Name:", 6, 8, 44, 8},
        {ControlKind::Edit, OpenFileId::FileName, "", 52, 6, 142, 12, tabStop | WindowStyle::Border | EditStyle::AutoHScroll},
        {ControlKind::Static, -1, "Files in", 6, 24, 44, 8},
        {ControlKind::Static, OpenFileId::Directory, "", 52, 24, 142, 8},
        {ControlKind::ListBox, OpenFileId::Files, "", 6, 36, 130, 72,
         tabStop | WindowStyle::VScroll | WindowStyle::Border | ListStyle::Notify},
        {ControlKind::AutoCheckBox, OpenFileId::AddToExisting, "Add to existing list", 6, 114, 120, 12, tabStop},
        {ControlKind::DefaultButton, OpenFileId::Ok, "OK", 146, 36, 48, 14, tabStop},
        {ControlKind::PushButton, OpenFileId::Cancel, "Cancel", 146, 56, 48, 14, tabStop},
    }}};

}
}
