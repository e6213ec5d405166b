// The registry of the program's resources and the handles that load them.
#include "platform/resources.h"
#include "platform/window_table.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <map>

namespace owezap::platform {

namespace {

// Each resource type gets its own map, built on the first call. Registrars are static objects in
// other sources, whose start order against this one is not fixed, so a plain global map might not
// exist yet when they fill it.
template <class Resource>
std::map<std::string, Resource>& registry()
{
    static std::map<std::string, Resource> resources;
    return resources;
}

// Icons share the type BitmapResource with bitmaps, so they need a map of their own; an icon and a
// bitmap may then have the same name.
std::map<std::string, BitmapResource>& icons()
{
    static std::map<std::string, BitmapResource> resources;
    return resources;
}

// The pointer leads into the map's own node, so later registrations of other names leave it valid;
// registering the same name again overwrites the object it points to.
template <class Resource>
const Resource* find(const std::map<std::string, Resource>& resources, const std::string& name)
{
    auto found = resources.find(name);
    return found == resources.end() ? nullptr : &found->second;
}

std::map<Handle, std::string>& menuHandles()
{
    static std::map<Handle, std::string> handles;
    return handles;
}
std::map<Handle, std::string>& acceleratorHandles()
{
    static std::map<Handle, std::string> handles;
    return handles;
}
std::map<Handle, std::string>& iconHandles()
{
    static std::map<Handle, std::string> handles;
    return handles;
}

// One handle per resource name: loading a resource twice answers the same handle.
Handle handleFor(std::map<Handle, std::string>& handles, const std::string& name)
{
    for (auto& [handle, loaded] : handles)
        if (loaded == name)
            return handle;
    // A 0 from newHandle is returned but not stored, so a later load of the name tries again.
    const Handle handle = newHandle();
    if (handle)
        handles[handle] = name;
    return handle;
}

}

// A later registration under the same name replaces the earlier one; this holds for all the
// registrars.
ResourceRegistrar::ResourceRegistrar(DialogTemplate dialog)
{
    std::string name = dialog.name;
    registry<DialogTemplate>()[name] = std::move(dialog);
}

ResourceRegistrar::ResourceRegistrar(MenuTemplate menu)
{
    std::string name = menu.name;
    registry<MenuTemplate>()[name] = std::move(menu);
}

ResourceRegistrar::ResourceRegistrar(AcceleratorTable table)
{
    std::string name = table.name;
    registry<AcceleratorTable>()[name] = std::move(table);
}

ResourceRegistrar::ResourceRegistrar(BitmapResource bitmap, bool isIcon)
{
    std::string name = bitmap.name;
    (isIcon ? icons() : registry<BitmapResource>())[name] = std::move(bitmap);
}

const DialogTemplate* findDialogTemplate(const std::string& name) { return find(registry<DialogTemplate>(), name); }
const MenuTemplate* findMenu(const std::string& name) { return find(registry<MenuTemplate>(), name); }
const AcceleratorTable* findAcceleratorTable(const std::string& name) { return find(registry<AcceleratorTable>(), name); }
const BitmapResource* findBitmap(const std::string& name) { return find(registry<BitmapResource>(), name); }
const BitmapResource* findIcon(const std::string& name) { return find(icons(), name); }

// The name is checked first, so an unknown one gives 0 and uses up no handle.
Handle loadMenu(Handle, const std::string& name) { return findMenu(name) ? handleFor(menuHandles(), name) : 0; }

Handle loadAccelerators(Handle, const std::string& name)
{
    return findAcceleratorTable(name) ? handleFor(acceleratorHandles(), name) : 0;
}

Handle loadIcon(Handle, const std::string& name) { return findIcon(name) ? handleFor(iconHandles(), name) : 0; }

// A handle stores only the name, and the template is looked up afresh on each call.
const MenuTemplate* menuOfHandle(Handle menu)
{
    auto found = menuHandles().find(menu);
    return found == menuHandles().end() ? nullptr : findMenu(found->second);
}

const AcceleratorTable* acceleratorsOfHandle(Handle accelerators)
{
    auto found = acceleratorHandles().find(accelerators);
    return found == acceleratorHandles().end() ? nullptr : findAcceleratorTable(found->second);
}

// Encoded bytes take precedence over a painter. The image is null when decoding fails, or when
// there are no bytes and either a size is not positive or no painter is set.
QImage imageOf(const BitmapResource& bitmap)
{
    if (!bitmap.encoded.empty()) {
        QImage image;
        image.loadFromData(bitmap.encoded.data(), int(bitmap.encoded.size()));
        return image;
    }
    if (bitmap.width <= 0 || bitmap.height <= 0 || !bitmap.paint)
        return {};
    QImage image(bitmap.width, bitmap.height, QImage::Format_ARGB32);
    // Pixels the painter leaves alone stay 0, which is fully transparent in ARGB32.
    std::vector<uint32_t> pixels(size_t(bitmap.width) * size_t(bitmap.height), 0);
    bitmap.paint(pixels.data());
    // The painter's rows are packed without gaps: at width 32, row 2 starts at pixel 64. Copying
    // by scanLine leaves the row layout to QImage.
    for (int32_t y = 0; y < bitmap.height; ++y)
        std::copy_n(pixels.data() + size_t(y) * size_t(bitmap.width), bitmap.width,
                    reinterpret_cast<uint32_t*>(image.scanLine(y)));
    return image;
}

// The picture is decoded or painted again on each call. QPixmap needs the Qt GUI application to
// exist already.
QIcon iconForHandle(Handle icon)
{
    auto found = iconHandles().find(icon);
    if (found == iconHandles().end())
        return {};
    const BitmapResource* resource = findIcon(found->second);
    return resource ? QIcon(QPixmap::fromImage(imageOf(*resource))) : QIcon();
}

}
