/*
 * Owns one graphic whose kind can change. Each replacement goes through Take, which links the new
 * graphic's change notice to the picture's own and then announces the change. Since Take frees the
 * old graphic, a pointer obtained earlier from the picture is no longer valid after a replacement.
 */
#include "platform/graphics/Picture.h"

#include <algorithm>
#include <cctype>

namespace {
String LowerExtension(const String& name) {
    const auto dot = name.find_last_of('.');
    String ext = dot == String::npos ? String() : name.substr(dot);
    // The unsigned char parameter keeps bytes above 127 from reaching tolower as negative values,
    // for which it is undefined.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext;
}

std::unique_ptr<TGraphic> GraphicFor(const String& name) {
    const String ext = LowerExtension(name);
    if (ext == ".bmp" || ext == ".dib") return std::make_unique<TBitmap>();
    if (ext == ".ico") return std::make_unique<TIcon>();
    if (ext == ".wmf") return std::make_unique<TMetafile>();
    throw EInvalidGraphic(Format("Unknown picture file extension (%s) of \"%s\"", ext.c_str(), name.c_str()));
}
}  // namespace

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::Take(std::unique_ptr<TGraphic> graphic) {
    graphic_ = std::move(graphic);
    // Linking happens after the graphic was loaded or copied, so the filling itself is not
    // announced and listeners get one notice, from the last line. The handler looks up OnChange
    // when called, so a listener set later is heard too.
    if (graphic_)
        graphic_->OnChange = [this] {
            if (OnChange) OnChange();
        };
    if (OnChange) OnChange();
}

TBitmap* TPicture::Bitmap() {
    // The cast gives null for an empty picture as well as for another kind, so both are replaced
    // and announced.
    if (auto* bitmap = dynamic_cast<TBitmap*>(graphic_.get())) return bitmap;
    Take(std::make_unique<TBitmap>());
    return static_cast<TBitmap*>(graphic_.get());
}

TIcon* TPicture::Icon() {
    if (auto* icon = dynamic_cast<TIcon*>(graphic_.get())) return icon;
    Take(std::make_unique<TIcon>());
    return static_cast<TIcon*>(graphic_.get());
}

TMetafile* TPicture::Metafile() {
    if (auto* metafile = dynamic_cast<TMetafile*>(graphic_.get())) return metafile;
    Take(std::make_unique<TMetafile>());
    return static_cast<TMetafile*>(graphic_.get());
}

void TPicture::LoadFromFile(const String& fileName) {
    auto graphic = GraphicFor(fileName);
    graphic->LoadFromFile(fileName);  // the old picture stays if this throws
    Take(std::move(graphic));
}

void TPicture::LoadFromResource(const String& name) {
    auto graphic = GraphicFor(name);
    graphic->LoadFromResource(name);
    Take(std::move(graphic));
}

void TPicture::Assign(const TBitmap* bitmap) {
    if (!bitmap) {
        Clear();
        return;
    }
    // The copy is complete before Take frees the old graphic, so the argument may be the very
    // bitmap this picture holds. The icon and metafile versions keep the same order.
    auto copy = std::make_unique<TBitmap>();
    copy->Assign(*bitmap);
    Take(std::move(copy));
}

void TPicture::Assign(const TIcon* icon) {
    if (!icon) {
        Clear();
        return;
    }
    auto copy = std::make_unique<TIcon>();
    copy->Assign(*icon);
    Take(std::move(copy));
}

void TPicture::Assign(const TMetafile* metafile) {
    if (!metafile) {
        Clear();
        return;
    }
    auto copy = std::make_unique<TMetafile>();
    copy->Assign(*metafile);
    Take(std::move(copy));
}

// Take skips the linking for null but still announces the change, even if the picture was already
// empty.
void TPicture::Clear() { Take(nullptr); }
