// The program's pictures: the title picture, the legends of the pie charts and of the
// graph (colour and two-colour forms) and the icon, each picture also drawn at twice
// its size for screens with two pixels to a unit. The files in resources/bitmaps/ are
// painted by tools/make_bitmaps.cpp; the build turns each into an array.
#include "platform/resources.h"

#include <cstddef>

namespace owezap::resources {
extern const unsigned char owezapBitmap[], pielogoBitmap[], bwpieBitmap[], grlogoBitmap[],
    bwgraphBitmap[], oziconBitmap[];
extern const std::size_t owezapBitmapSize, pielogoBitmapSize, bwpieBitmapSize,
    grlogoBitmapSize, bwgraphBitmapSize, oziconBitmapSize;
extern const unsigned char owezap_2xBitmap[], pielogo_2xBitmap[], bwpie_2xBitmap[], grlogo_2xBitmap[],
    bwgraph_2xBitmap[];
extern const std::size_t owezap_2xBitmapSize, pielogo_2xBitmapSize, bwpie_2xBitmapSize,
    grlogo_2xBitmapSize, bwgraph_2xBitmapSize;
}

namespace owezap::platform {
namespace {

BitmapResource embedded(const char* name, const unsigned char* bytes, std::size_t size)
{
    return BitmapResource{name, std::vector<unsigned char>(bytes, bytes + size), 0, 0, {}};
}

BitmapResource embedded(const char* name, const unsigned char* bytes, std::size_t size,
                        const unsigned char* doubleBytes, std::size_t doubleSize)
{
    BitmapResource bitmap = embedded(name, bytes, size);
    bitmap.encodedDouble.assign(doubleBytes, doubleBytes + doubleSize);
    return bitmap;
}

using namespace owezap::resources;
const ResourceRegistrar owezap{embedded("owezap", owezapBitmap, owezapBitmapSize, owezap_2xBitmap, owezap_2xBitmapSize)};
const ResourceRegistrar pielogo{embedded("pielogo", pielogoBitmap, pielogoBitmapSize, pielogo_2xBitmap, pielogo_2xBitmapSize)};
const ResourceRegistrar bwpie{embedded("bwpie", bwpieBitmap, bwpieBitmapSize, bwpie_2xBitmap, bwpie_2xBitmapSize)};
const ResourceRegistrar grlogo{embedded("grlogo", grlogoBitmap, grlogoBitmapSize, grlogo_2xBitmap, grlogo_2xBitmapSize)};
const ResourceRegistrar bwgraph{embedded("bwgraph", bwgraphBitmap, bwgraphBitmapSize, bwgraph_2xBitmap, bwgraph_2xBitmapSize)};
const ResourceRegistrar ozicon{embedded("ozicon", oziconBitmap, oziconBitmapSize), true};

}
}
