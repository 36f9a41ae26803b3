// Kept apart from Qt: GLib's headers and Qt's keywords do not mix.
#include "platform/shell/GStreamerFacts.h"

#include <gst/gst.h>

namespace {
void InitGStreamer() { gst_init_check(nullptr, nullptr, nullptr); }
}  // namespace

bool GStreamerHasElement(const char* name) {
    InitGStreamer();
    GstElementFactory* factory = gst_element_factory_find(name);
    if (!factory) return false;
    gst_object_unref(factory);
    return true;
}

bool IsMissingPluginMessage(const String& message) {
    InitGStreamer();
    gchar* own = gst_error_get_message(GST_CORE_ERROR, GST_CORE_ERROR_MISSING_PLUGIN);
    const bool same = own && message == own;
    g_free(own);
    return same;
}
