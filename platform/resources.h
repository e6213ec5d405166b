// The data types of the program's resources (dialog templates, menus, accelerator
// tables, bitmaps and icons) and the registry that the resources/ files fill. Each
// file registers its own resources at start with a static ResourceRegistrar:
//
//     namespace {
//     const ResourceRegistrar todoEdit{DialogTemplate{
//         "TodoEdit", "To Do",
//         WindowStyle::Popup | WindowStyle::Caption | WindowStyle::SysMenu | WindowStyle::ModalFrame,
//         "Helv", 8, 10, 10, 200, 80,
//         {
//             {ControlKind::Static, -1, "Payment to make:", 5, 5, 80, 10},
//             {ControlKind::Edit, 133, "", 5, 16, 190, 12, WindowStyle::TabStop | EditStyle::AutoHScroll},
//             {ControlKind::DefaultButton, 1, "OK", 40, 60, 40, 14, WindowStyle::TabStop},
//         }}};
//     }
//
// Positions and sizes are dialog units: x of a quarter, y of an eighth of the
// template font's average character width and height. Tab order is template order.
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace owezap::platform {

struct ControlTemplate {
    ControlKind kind = ControlKind::Static;
    int16_t id = -1;
    std::string text;
    int16_t x = 0, y = 0, width = 0, height = 0;
    // Window styles (Visible is implied unless the control is to start hidden: see
    // Hidden) and the kind's own styles (StaticStyle, EditStyle, ListStyle, ComboStyle).
    uint32_t style = 0;
    // What a screen reader calls a control that no label before it names, or what a
    // picture shows. Empty: its text, or the label before it.
    std::string accessibleName = {};
};
// A control that starts hidden (a style bit of templates only).
namespace ControlFlag {
constexpr uint32_t Hidden = 0x0000'8000;
}

struct DialogTemplate {
    std::string name;
    std::string caption;
    uint32_t style = 0;            // WindowStyle: Popup, Caption, SysMenu, ModalFrame, Maximize...
    // "Helv", "MS Sans Serif" and "Modern" are one sans font. Empty: the system font,
    // whose units are fixed: 4 x 8 units are 8 x 16 pixels below 800 pixels across,
    // 10 x 20 from there on (so 320 x 240 units fill a 640 x 480 or 800 x 600 display).
    std::string fontName;
    int16_t fontPointSize = 8;
    int16_t x = 0, y = 0, width = 0, height = 0;
    std::vector<ControlTemplate> controls;
};

struct MenuItem {
    enum class Kind : uint8_t { Command, Separator, Popup };
    Kind kind = Kind::Command;
    std::string text;              // "&Open...", "Information &Entry...\tF2"
    uint16_t id = 0;               // commands only
    std::vector<MenuItem> items;   // popups only
};
// The menu bar: its items are popups or commands ("&Order").
struct MenuTemplate {
    std::string name;
    std::vector<MenuItem> items;
};
inline MenuItem menuCommand(std::string text, uint16_t id) { return {MenuItem::Kind::Command, std::move(text), id, {}}; }
inline MenuItem menuSeparator() { return {MenuItem::Kind::Separator, "", 0, {}}; }
inline MenuItem menuPopup(std::string text, std::vector<MenuItem> items) { return {MenuItem::Kind::Popup, std::move(text), 0, std::move(items)}; }

struct Accelerator {
    Key key = Key::None;
    uint16_t id = 0;
    uint16_t modifiers = 0;        // KeyModifier bits that must be held
};
struct AcceleratorTable {
    std::string name;
    std::vector<Accelerator> entries;
};

// A picture: either encoded bytes of a format Qt reads (PNG, BMP), or a painter
// that fills width * height pixels (0xAARRGGBB, rows from the top). encodedDouble, where
// there is one, is the same picture drawn at twice the size, for screens with two
// pixels to a unit; the picture keeps its size in units (bitmapSize) on every screen.
struct BitmapResource {
    std::string name;
    std::vector<unsigned char> encoded;
    int32_t width = 0, height = 0;
    std::function<void(uint32_t* pixels)> paint;
    std::vector<unsigned char> encodedDouble = {};
};

struct ResourceRegistrar {
    explicit ResourceRegistrar(DialogTemplate dialog);
    explicit ResourceRegistrar(MenuTemplate menu);
    explicit ResourceRegistrar(AcceleratorTable table);
    // A bitmap (loadBitmap of gdi.h) or, with isIcon, an icon (loadIcon).
    explicit ResourceRegistrar(BitmapResource bitmap, bool isIcon = false);
};

// Lookups by name; nullptr when there is none.
const DialogTemplate* findDialogTemplate(const std::string& name);
const MenuTemplate* findMenu(const std::string& name);
const AcceleratorTable* findAcceleratorTable(const std::string& name);
const BitmapResource* findBitmap(const std::string& name);
const BitmapResource* findIcon(const std::string& name);

// What loadMenu and loadAccelerators handed out, by handle.
const MenuTemplate* menuOfHandle(Handle menu);
const AcceleratorTable* acceleratorsOfHandle(Handle accelerators);

}
