// The main window's menu bar "TodoMenu" and its accelerator table "Owezap".
#include "resources/todo_menu.h"

#include "platform/resources.h"

namespace owezap::platform {
namespace {

// An ampersand marks the letter that picks the entry from the keyboard, so it should stay unique
// within its popup. The text after \t is only shown, it binds no key: "&Save\tCtrl+S" works
// because the accelerator table below has its own entry for S with Control. Change both together,
// or the menu promises a key that does something else. "&Order" stands on the bar itself as a
// command, with no popup under it.
const ResourceRegistrar todoMenu{MenuTemplate{
    "TodoMenu",
    {
        menuPopup("&File", {
            menuCommand("Se&lect type...", MenuId::SelectType),
            menuCommand("&New\tCtrl+N", MenuId::New),
            menuCommand("&Open...\tCtrl+O", MenuId::Open),
            menuCommand("&Save\tCtrl+S", MenuId::Save),
            menuCommand("Save &As...\tCtrl+Shift+S", MenuId::SaveAs),
            menuCommand("&Export...", MenuId::Export),
            menuSeparator(),
            menuCommand("E&xit\tCtrl+Q", MenuId::Exit),
        }),
        menuPopup("&Edit", {
            menuCommand("&Edit Plan Entry...", MenuId::EditPlanEntry),
            menuCommand("&Insert Plan Entry...", MenuId::InsertPlanEntry),
            menuCommand("&Delete Plan Entry...", MenuId::DeletePlanEntry),
        }),
        menuPopup("&Debt", {
            menuCommand("Information &Entry...\tF2", MenuId::InformationEntry),
            menuCommand("Information &Modify...\tF3", MenuId::InformationModify),
        }),
        menuPopup("&Run", {
            menuCommand("&Acceleration...\tF4", MenuId::Acceleration),
            menuCommand("A&mortization...\tF5", MenuId::Amortization),
            menuCommand("&Compare Methods...", MenuId::CompareMethods),
        }),
        menuPopup("&Help", {
            menuCommand("&About Owezap", MenuId::About),
            menuPopup("&Tutorial", {
                menuCommand("&Begin\tF1", MenuId::TutorialBegin),
                menuCommand("&Toggle On/Off", MenuId::TutorialToggle),
            }),
        }),
        menuCommand("&Order", MenuId::Order),
    }}};

// Each entry sends the id of a menu command, so key and menu choice arrive as the same command. S
// is listed twice and the modifiers decide: Control alone saves, Control with Shift asks for Save
// As. The letters are key codes, hence capitals even where Shift is not held.
const ResourceRegistrar owezapAccelerators{AcceleratorTable{
    "Owezap",
    {
        {Key::F1, MenuId::TutorialBegin},
        {Key::F2, MenuId::InformationEntry},
        {Key::F3, MenuId::InformationModify},
        {Key::F4, MenuId::Acceleration},
        {Key::F5, MenuId::Amortization},
        // The desktop's own keys for the file commands.
        {Key('N'), MenuId::New, KeyModifier::Control},
        {Key('O'), MenuId::Open, KeyModifier::Control},
        {Key('S'), MenuId::Save, KeyModifier::Control},
        {Key('S'), MenuId::SaveAs, KeyModifier::Control | KeyModifier::Shift},
        {Key('Q'), MenuId::Exit, KeyModifier::Control},
    }}};

}
}
