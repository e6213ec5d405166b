// The About screens: three full-screen templates that show the title picture, one per
// display class, and the small box for displays below 640 x 480.
#include "resources/about_box.h"

#include "platform/resources.h"

namespace owezap::platform {
namespace {

constexpr uint32_t fullScreen = WindowStyle::Popup | WindowStyle::Maximize;

DialogTemplate pictureScreen(const char* name, int16_t width, int16_t height, int16_t okX, int16_t okY)
{
    return DialogTemplate{
        // No caption is shown; the text names the screen for a screen reader.
        name, "About Owezap", fullScreen, "Helv", 8, 0, 0, width, height,
        {
            {ControlKind::Static, AboutId::PictureArea, "", 0, 0, width, height, StaticStyle::Center,
             "Owezap title picture"},
            {ControlKind::DefaultButton, AboutId::Ok, "OK", okX, okY, 20, 20, WindowStyle::TabStop},
        }};
}

const ResourceRegistrar aboutBoxVga{pictureScreen("AboutBoxVGA", 320, 240, 290, 10)};
const ResourceRegistrar aboutBoxSvga{pictureScreen("AboutBoxSVGA", 320, 240, 290, 10)};
const ResourceRegistrar aboutBoxXvga{pictureScreen("AboutBoxXVGA", 410, 310, 378, 13)};

ControlTemplate line(int16_t y, const char* text)
{
    return {ControlKind::Static, -1, text, 5, y, 144, 8, StaticStyle::Center};
}

const ResourceRegistrar aboutBox{DialogTemplate{
    "AboutBox", "About",
    WindowStyle::Popup | WindowStyle::Caption | WindowStyle::SysMenu | WindowStyle::ModalFrame,
    "Helv", 8, 0, 0, 200, 200,
    {
        line(5, "Owezap"),
        line(24, "Debt Acceleration Planner"),
        line(34, "designed to assist in"),
        line(44, "eliminating personal Debt."),
        line(54, "Sorry, this program requires"),
        line(64, "at least 640X480 graphics resolution. "),
        {ControlKind::DefaultButton, AboutId::Ok, "OK", 53, 79, 32, 14, WindowStyle::TabStop},
    }}};

}
}
