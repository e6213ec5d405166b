// The program's pictures: the title picture, the legends of the pie charts and of the
// graph (colour and two-colour forms) and the icon. The files in resources/bitmaps/
// are painted by tools/make_bitmaps.cpp; the build turns each into an array.
#include "platform/resources.h"

#include <cstddef>

namespace owezap::resources {
extern const unsigned char owezapBitmap[], pielogoBitmap[], bwpieBitmap[], grlogoBitmap[],
    bwgraphBitmap[], oziconBitmap[];
extern const std::size_t owezapBitmapSize, pielogoBitmapSize, bwpieBitmapSize,
    grlogoBitmapSize, bwgraphBitmapSize, oziconBitmapSize;
}

namespace owezap::platform {
namespace {

BitmapResource embedded(const char* name, const unsigned char* bytes, std::size_t size)
{
    return BitmapResource{name, std::vector<unsigned char>(bytes, bytes + size), 0, 0, {}};
}

using namespace owezap::resources;
const ResourceRegistrar owezap{embedded("owezap", owezapBitmap, owezapBitmapSize)};
const ResourceRegistrar pielogo{embedded("pielogo", pielogoBitmap, pielogoBitmapSize)};
const ResourceRegistrar bwpie{embedded("bwpie", bwpieBitmap, bwpieBitmapSize)};
const ResourceRegistrar grlogo{embedded("grlogo", grlogoBitmap, grlogoBitmapSize)};
const ResourceRegistrar bwgraph{embedded("bwgraph", bwgraphBitmap, bwgraphBitmapSize)};
const ResourceRegistrar ozicon{embedded("ozicon", oziconBitmap, oziconBitmapSize), true};

}
}
