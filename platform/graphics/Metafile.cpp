/*
 * Holds a decoded metafile behind a shared pointer and plays its records when drawn; a null
 * pointer stands for the empty metafile. Load decodes completely before it replaces the pointer,
 * so an exception from the reader leaves the old picture in place.
 */
#include "platform/graphics/Metafile.h"

#include <fstream>

#include "platform/graphics/EmbeddedResource.h"
#include "platform/graphics/WmfCodec.h"
#include "platform/graphics/WmfPlayer.h"
#include "platform/system/Files.h"

TMetafile::TMetafile() = default;
TMetafile::~TMetafile() = default;

int TMetafile::Width() const { return picture_ ? picture_->Width : 0; }
int TMetafile::Height() const { return picture_ ? picture_->Height : 0; }

void TMetafile::Load(std::span<const uint8_t> bytes, const String& shownName) {
    picture_ = std::make_shared<const WmfPicture>(DecodeWmf(bytes, shownName));
    Changed();
}

void TMetafile::LoadFromFile(const String& fileName) { Load(ReadWholeFile(fileName, kWmfMaxFileSize), fileName); }

void TMetafile::LoadFromResource(const String& name) { Load(EmbeddedResource(name).Bytes(), name); }

void TMetafile::SaveToFile(const String& fileName) const {
    if (!picture_) throw EInvalidGraphic(Format("An empty metafile cannot be saved to \"%s\"", fileName.c_str()));
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(picture_->Bytes.data()), std::streamsize(picture_->Bytes.size()));
    // A failed open or write leaves the stream in a failed state, and the flush forces out what is
    // still buffered, so this one test covers all three.
    if (!out.flush()) throw EFCreateError(Format("Cannot write file \"%s\": %s", fileName.c_str(), SystemReason().c_str()));
}

void TMetafile::Assign(const TMetafile& other) {
    // Only the pointer is shared, so loading or clearing one metafile later does not touch the
    // other.
    picture_ = other.picture_;
    Changed();
}

void TMetafile::Clear() {
    picture_.reset();
    Changed();
}

void TMetafile::DrawOn(TCanvas& canvas, const TRect& dest) const {
    if (picture_) PlayWmf(*picture_, canvas, dest);
}
