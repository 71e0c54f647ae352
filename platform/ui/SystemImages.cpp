// The system image lists over the backend's icon theme.
#include "platform/ui/SystemImages.h"

#include <map>
#include <memory>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/ImageList.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Backend.h"
#include "platform/ui/ScrollBars.h"

namespace ui {

namespace {

struct TSystemList {
    std::unique_ptr<TImageList> Images;
    // Maps the backend's icon key to an index in Images, so names that share a key share one
    // image.
    std::map<std::string, int> IndexOfKey;
};

// Creates the list on first use, with square images of the system's icon width; both lists then
// last as long as the program.
TSystemList& ListOf(bool Large)
{
    static TSystemList lists[2];
    TSystemList& list = lists[Large ? 1 : 0];
    if (!list.Images) {
        const int size = GetSystemMetrics(Large ? SM_CXICON : SM_CXSMICON);
        list.Images = std::make_unique<TImageList>(size, size);
    }
    return list;
}

} // namespace

// The default for a backend without icons; SystemIconIndex then answers -1.
bool TBackend::FileIcon(const std::string&, int, std::string&, TBitmap&) { return false; }

TImageList& SystemImageList(bool Large) { return *ListOf(Large).Images; }

int SystemIconIndex(const std::string& Name, bool Large)
{
    if (Name.empty()) return -1;
    TSystemList& list = ListOf(Large);
    std::string key;
    TBitmap icon;
    try {
        // The key comes from the same call as the icon, so the backend is asked every time, even
        // for an icon already listed.
        if (!Backend().FileIcon(Name, list.Images->Width(), key, icon) || icon.Empty()) return -1;
    } catch (const EInvalidOperation&) {
        return -1;  // a program without a window backend has no icon theme
    }
    if (auto known = list.IndexOfKey.find(key); known != list.IndexOfKey.end()) return known->second;
    const int index = list.Images->Add(&icon, nullptr);
    // Remembered per list, as the same key can have different indexes in the small and large
    // lists.
    list.IndexOfKey[key] = index;
    return index;
}

} // namespace ui
