// The width in pixels of a text in the layer's default screen font. The metric is
// fixed so that padded report columns come out the same on every machine; it needs
// no display, so the report code can use it without the window layer.
#pragma once

#include <string_view>

namespace owezap::platform {

constexpr int defaultFontCharWidth(char c)
{
    return c == '.' || c == ',' || c == '-' || c == ' ' ? 4 : 8;
}

constexpr int defaultFontTextWidth(std::string_view text)
{
    int width = 0;
    for (char c : text)
        width += defaultFontCharWidth(c);
    return width;
}

}
