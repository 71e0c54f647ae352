// The desktop's icons of files and file types: GIO names the icon of a file,
// folder or content type, and the GTK icon theme draws it at the size asked.
#include "platform/backend/gtk/GtkBackend.h"

#include <gtk/gtk.h>

#include "platform/backend/gtk/GdkWrappers.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext.h"

namespace backend::gtk {

namespace {

using GIconPtr = rtl::GObjectPtr<GIcon>;
using GFileInfoPtr = rtl::GObjectPtr<GFileInfo>;
using GdkPixbufPtr = rtl::GObjectPtr<GdkPixbuf>;
using GtkIconInfoPtr = rtl::GObjectPtr<GtkIconInfo>;

// The icon and content type of an existing file or folder; false when there is none.
bool ExistingFileIcon(const std::string& name, GIconPtr& icon, std::string& type)
{
    const GFilePtr file(g_file_new_for_path(name.c_str()));
    const GFileInfoPtr info(g_file_query_info(file.get(), G_FILE_ATTRIBUTE_STANDARD_ICON "," G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE,
                                              G_FILE_QUERY_INFO_NONE, nullptr, nullptr));
    if (!info) return false;
    GIcon* found = g_file_info_get_icon(info.get());
    const char* contentType = g_file_info_get_content_type(info.get());
    if (!found || !contentType) return false;
    icon.reset(G_ICON(g_object_ref(found)));
    type = contentType;
    return true;
}

// The icon of a file of the name's type, judged from the name alone.
bool TypeIcon(const std::string& name, GIconPtr& icon, std::string& type)
{
    const rtl::GCharPtr guessed(g_content_type_guess(name.c_str(), nullptr, 0, nullptr));
    if (!guessed) return false;
    icon.reset(g_content_type_get_icon(guessed.get()));
    type = guessed.get();
    return icon != nullptr;
}

} // namespace

bool TGtkBackend::FileIcon(const std::string& Name, int Size, std::string& Key, TBitmap& Image)
{
    if (Name.empty() || Size <= 0) return false;
    GIconPtr icon;
    std::string type;
    if (!ExistingFileIcon(Name, icon, type) && !TypeIcon(Name, icon, type)) return false;
    GtkIconTheme* theme = gtk_icon_theme_get_default();
    if (!theme) return false;
    const GtkIconInfoPtr info(
        gtk_icon_theme_lookup_by_gicon(theme, icon.get(), Size, GTK_ICON_LOOKUP_FORCE_SIZE));
    if (!info) return false;
    const GdkPixbufPtr pixbuf(gtk_icon_info_load_icon(info.get(), nullptr));
    if (!pixbuf) return false;
    rtl::GCharPtr names(g_icon_to_string(icon.get()));
    Key = names ? std::string(names.get()) : type;
    Image.SetPixelFormat(pf32bit);
    Image.SetSize(Size, Size);
    DrawWithCairo(Image.Canvas()->Handle(), [&](cairo_t* cr) {
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(cr, 0, 0, 0, 0);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        const int w = gdk_pixbuf_get_width(pixbuf.get()), h = gdk_pixbuf_get_height(pixbuf.get());
        gdk_cairo_set_source_pixbuf(cr, pixbuf.get(), (Size - w) / 2.0, (Size - h) / 2.0);
        cairo_paint(cr);
    });
    return true;
}

} // namespace backend::gtk
