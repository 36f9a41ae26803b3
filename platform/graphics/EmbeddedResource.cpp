/*
 * Looks up a resource built into the program and exposes its bytes, in place when stored
 * uncompressed and otherwise from an unpacked copy that the object keeps.
 */
#include "platform/graphics/EmbeddedResource.h"

#include <QResource>

EmbeddedResource::EmbeddedResource(const String& name) {
    const QResource resource(QString::fromStdString(":/" + name));
    if (!resource.isValid() || resource.data() == nullptr)  // a folder has no data
        throw EFOpenError(Format("Picture resource \"%s\" not found", name.c_str()));
    if (resource.compressionAlgorithm() == QResource::NoCompression) {
        bytes_ = {resource.data(), size_t(resource.size())};
        return;
    }
    const QByteArray unpacked = resource.uncompressedData();
    unpacked_.assign(unpacked.begin(), unpacked.end());
    // Set after the vector is filled, because filling it may move its storage.
    bytes_ = unpacked_;
}
