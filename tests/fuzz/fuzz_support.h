// What the fuzz targets share: a property that fails stops the run with its reason,
// so libFuzzer keeps the input as a crash.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace owezap::fuzzing {

[[noreturn]] inline void propertyFailed(const std::string& what)
{
    std::fprintf(stderr, "property failed: %s\n", what.c_str());
    std::abort();
}

inline void require(bool holds, const std::string& what)
{
    if (!holds)
        propertyFailed(what);
}

inline std::string_view asText(const uint8_t* data, size_t size)
{
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

inline bool showsNonFinite(std::string_view text)
{
    return text.find("inf") != std::string_view::npos || text.find("nan") != std::string_view::npos;
}

}
