/*
 * Builds an icon file in memory: a directory, then the images it points to. Each image is spliced
 * together from two bitmaps made by the BMP codec, one for the colours and one for the mask, of
 * which only the pixel rows are kept. All images are encoded before the directory is written,
 * because its entries need their sizes and offsets.
 */
#include "picgen/IconFile.h"

#include "platform/graphics/BmpCodec.h"
#include "platform/system/SysUtils.h"

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kHeightField = 8;      // within the info header
constexpr size_t kImageSizeField = 20;  // within the info header
constexpr size_t kPixelOffsetField = 10;  // within the file header

// Little-endian, lowest byte first; the vector must hold four bytes from `at`. The top byte is
// widened to unsigned before the shift so that it cannot land in the sign bit of an int.
uint32_t Read32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24);
}

void Write32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

void Append16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

void Append32(std::vector<uint8_t>& b, uint32_t v) {
    Append16(b, static_cast<uint16_t>(v));
    Append16(b, static_cast<uint16_t>(v >> 16));
}

constexpr size_t kDirectoryHeaderSize = 6;
constexpr size_t kDirectoryEntrySize = 16;

// Used for both the pixel data and the directory entry, so the two agree. A palette of 17 colours
// already takes 8 bits.
int Depth(const Raster& picture) { return picture.Palette().size() <= 16 ? 4 : 8; }

// The image as it follows the directory: the info header, palette, colour
// rows and mask rows.
std::vector<uint8_t> EncodeImage(const Raster& picture, const Raster& transparent) {
    int w = picture.Width(), h = picture.Height();
    if (transparent.Width() != w || transparent.Height() != h)
        throw Exception("icon mask size differs from the picture");
    if (w > 256 || h > 256) throw Exception("icon larger than 256 pixels");

    // Works on a copy because the caller's picture is const. Index 0 is what gets written under
    // the mask, so entry 0 of the palette has to be black.
    Raster colour = picture;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (transparent.At(x, y) != 0) colour.Set(x, y, 0);
    const int depth = Depth(picture);

    // The codec lays out the header, palette and bottom-up rows exactly as an
    // icon image needs them; only the doubled height and the mask are icon-specific.
    std::vector<uint8_t> image = EncodeBmp(colour.ToDib(depth));
    std::vector<uint8_t> mask = EncodeBmp(transparent.ToDib(1));
    // Both offsets are read before the erase below, since this field lies in the file header that
    // it removes.
    size_t maskBits = Read32(mask, kPixelOffsetField);
    size_t colourBits = Read32(image, kPixelOffsetField);
    image.erase(image.begin(), image.begin() + kFileHeaderSize);
    // The height counts colour and mask rows together: 64 for a 32-pixel icon.
    Write32(image, kHeightField, static_cast<uint32_t>(2 * h));
    // Colour bytes plus mask bytes; at 32 × 32 in 4 bits that is 512 + 128 = 640. It is computed
    // before the mask is appended, or the mask would count twice.
    Write32(image, kImageSizeField,
            static_cast<uint32_t>(image.size() - (colourBits - kFileHeaderSize) + mask.size() - maskBits));
    image.insert(image.end(), mask.begin() + static_cast<long>(maskBits), mask.end());
    return image;
}

}  // namespace

std::vector<uint8_t> EncodeIcon(const Raster& picture, const Raster& transparent) {
    return EncodeIcon({IconImage{picture, transparent}});
}

std::vector<uint8_t> EncodeIcon(const std::vector<IconImage>& images) {
    std::vector<std::vector<uint8_t>> encoded;
    for (const IconImage& image : images) encoded.push_back(EncodeImage(image.picture, image.transparent));

    std::vector<uint8_t> file;
    Append16(file, 0);  // reserved
    Append16(file, 1);  // icon
    Append16(file, static_cast<uint16_t>(images.size()));
    // The first image follows the whole directory: with two images, at 6 + 2 * 16 = 38.
    size_t offset = kDirectoryHeaderSize + kDirectoryEntrySize * images.size();
    for (size_t i = 0; i < images.size(); ++i) {
        const Raster& picture = images[i].picture;
        const int w = picture.Width(), h = picture.Height(), depth = Depth(picture);
        // One byte holds at most 255, so 256 is stored as 0.
        file.push_back(static_cast<uint8_t>(w == 256 ? 0 : w));
        file.push_back(static_cast<uint8_t>(h == 256 ? 0 : h));
        file.push_back(static_cast<uint8_t>(depth == 4 ? 16 : 0));
        file.push_back(0);
        Append16(file, 1);  // planes
        Append16(file, static_cast<uint16_t>(depth));
        Append32(file, static_cast<uint32_t>(encoded[i].size()));
        Append32(file, static_cast<uint32_t>(offset));
        offset += encoded[i].size();
    }
    // Same order as the directory entries, or their offsets would point at the wrong images.
    for (const std::vector<uint8_t>& image : encoded) file.insert(file.end(), image.begin(), image.end());
    return file;
}
