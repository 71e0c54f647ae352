// How the grid's cells turn their texts into what they show.
#include "grid/model/CellTexts.h"

#include "grid/util/QuillUtilHtml.h"

namespace grid {

namespace {

// Tried in this order; the first marker found in the text is anchored.
constexpr const char* UrlMarkers[] = {"HTTP://", "WWW.", "MAILTO:", "HTTPS://", "NNTP://", "FILE://", "FTP://"};

} // namespace

void TCellTexts::AnchorLinks(std::string& Text) const
{
    if (!URLShowInText) return;
    std::string anchored;
    for (const char* marker : UrlMarkers)
        if (WrapURLInAnchor(Text, marker, anchored)) {
            Text = std::move(anchored);
            return;
        }
}

} // namespace grid
