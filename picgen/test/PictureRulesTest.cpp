// The rules the programs rely on in their pictures, checked on the bytes the
// generator writes.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <string>

#include "picgen/Colour.h"
#include "picgen/PictureSet.h"
#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/WmfCodec.h"

namespace {

// Draws a set on first use and keeps it for the tests that follow. A new set may make the vector
// move its entries, so use the returned reference before asking for another set.
const PictureSet& SetNamed(const std::string& name) {
    static std::vector<std::pair<std::string, PictureSet>> drawn;
    for (const auto& [n, set] : drawn)
        if (n == name) return set;
    for (const NamedPictureSet& s : AllPictureSets())
        if (name == s.name) return drawn.emplace_back(name, s.draw()).second;
    // Throwing ends the calling test at once, so callers need no check for a missing set or, in
    // FileIn, a missing file.
    throw std::runtime_error("no picture set " + name);
}

const PictureFile& FileIn(const std::string& set, const std::string& file) {
    for (const PictureFile& f : SetNamed(set))
        if (f.name == file) return f;
    throw std::runtime_error(set + " has no " + file);
}

Dib Bitmap(const std::string& set, const std::string& file) { return DecodeBmp(FileIn(set, file).bytes, file); }

// The palette index (1, 4, 8 bits) of a pixel.
int IndexAt(const Dib& dib, int x, int y) {
    const uint8_t* row = dib.Row(y);
    switch (dib.bitsPerPixel) {
        // The leftmost pixel sits in the highest bit: x = 10 reads byte 1 shifted right by 5.
        case 1: return (row[x / 8] >> (7 - x % 8)) & 1;
        // Even columns are in the upper half of the byte: x = 4 reads the high half of byte 2 and
        // x = 5 the low half.
        case 4: return (row[x / 2] >> (x % 2 ? 0 : 4)) & 15;
        default: return row[x];
    }
}

TRGBQuad ColourAt(const Dib& dib, int x, int y) {
    // The checked at() turns an index beyond the colour table into a failing test instead of a
    // stray read.
    if (dib.bitsPerPixel <= 8) return dib.palette.at(IndexAt(dib, x, y));
    const uint8_t* p = dib.Row(y) + x * dib.bitsPerPixel / 8;
    // Bitmaps store blue, green, red, which is also the field order of TRGBQuad.
    return TRGBQuad{p[0], p[1], p[2], 0};
}

bool IsWhite(const TRGBQuad& c) { return c.rgbRed == 255 && c.rgbGreen == 255 && c.rgbBlue == 255; }
bool IsBlack(const TRGBQuad& c) { return c.rgbRed == 0 && c.rgbGreen == 0 && c.rgbBlue == 0; }

// One row of the table below; colours is the number of palette entries, 0 for the 24-bit pictures,
// which have none.
struct Expected {
    const char* set;
    const char* file;
    int width, height, bits, colours;
};

TEST(Pictures, HaveTheSizesAndFormatsTheProgramsExpect) {
    const Expected table[] = {
        {"TwinSprites", "Sky.bmp", 560, 320, 8, 256},       {"TwinSprites", "Sprites.bmp", 366, 61, 4, 16},
        {"FilmStrip", "Cat&Bird.bmp", 552, 66, 4, 16},      {"StencilDrop", "Earth.bmp", 240, 180, 4, 16},
        {"StencilDrop", "Mask.bmp", 61, 61, 1, 2},          {"StencilDrop", "PlaneGreen.bmp", 61, 61, 4, 16},
        {"StencilDrop", "PlaneBlue.bmp", 61, 61, 4, 16},    {"SeeThrough", "Skyline.bmp", 200, 120, 24, 0},
        {"ColorKeyBlit", "Mount.bmp", 453, 206, 8, 256},    {"ColorKeyBlit", "Plane.bmp", 61, 61, 8, 256},
        {"IndexColors", "ArrowRed.bmp", 15, 15, 4, 16},     {"IndexColors", "ArrowMagenta.bmp", 15, 15, 4, 16},
        {"IndexColors", "Ramp.bmp", 256, 64, 8, 256},       {"IndexColors", "Sunset.bmp", 320, 200, 8, 256},
        {"MdiGallery", "Glyphs.bmp", 18 * 16, 16, 4, 16},   {"MdiGallerySamples", "Lake.bmp", 320, 200, 24, 0},
    };
    for (const Expected& e : table) {
        // Names the picture in the failure message, since every row runs the same lines.
        SCOPED_TRACE(std::string(e.set) + "/" + e.file);
        Dib dib = Bitmap(e.set, e.file);
        EXPECT_EQ(dib.width, e.width);
        EXPECT_EQ(dib.height, e.height);
        EXPECT_EQ(dib.bitsPerPixel, e.bits);
        EXPECT_EQ(dib.palette.size(), static_cast<size_t>(e.colours));
    }
    Dib clouds = Bitmap("SeeThrough", "Clouds.bmp");
    // This picture has to reach a minimum size only, so it stays out of the table.
    EXPECT_GE(clouds.width, 449);
    EXPECT_GE(clouds.height, 205);
}

TEST(Pictures, SixteenColourPicturesUseTheStandardPalette) {
    for (auto [set, file] : {std::pair{"TwinSprites", "Sprites.bmp"}, {"FilmStrip", "Cat&Bird.bmp"},
                             {"StencilDrop", "Earth.bmp"}, {"StencilDrop", "PlaneGreen.bmp"},
                             {"StencilDrop", "PlaneBlue.bmp"}, {"IndexColors", "ArrowRed.bmp"},
                             {"MdiGallery", "Glyphs.bmp"}}) {
        SCOPED_TRACE(file);
        // The whole table is compared, order included, because other tests read raw indices as
        // constants such as kSilver or kFuchsia.
        EXPECT_EQ(Bitmap(set, file).palette, StandardPalette());
    }
}

// A picture cell is black (index 0) exactly where its mask is white.
void ExpectCellFitsMask(const Dib& picture, int px, const Dib& mask, int mx, int size) {
    // Mismatches are counted and reported once, so a mask shifted by a pixel does not print
    // hundreds of failures.
    int mismatches = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            TRGBQuad m = ColourAt(mask, mx + x, y);
            // ASSERT leaves this helper only; the calling test goes on with its next cell.
            ASSERT_TRUE(IsWhite(m) || IsBlack(m)) << "mask pixel " << x << "," << y << " is neither black nor white";
            // Comparing the two conditions catches both errors: picture pixels outside the mask's
            // black shape, and holes of index 0 within it.
            if ((IndexAt(picture, px + x, y) == 0) != IsWhite(m)) ++mismatches;
        }
    EXPECT_EQ(mismatches, 0);
}

// Counts the black pixels of a mask cell, which are the ones the plane covers.
int Coverage(const Dib& mask, int mx, int size) {
    int black = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) black += IsBlack(ColourAt(mask, mx + x, y));
    return black;
}

TEST(SpriteSheet, EveryPlaneCellIsBlackExactlyWhereItsMaskIsWhite) {
    Dib sheet = Bitmap("TwinSprites", "Sprites.bmp");
    constexpr int cell = 61;
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE("cell " + std::to_string(k));
        // Cells 0 and 1 are the first plane, 2 and 3 the second, 4 and 5 the masks. The remainder
        // picks the mask of the same propeller frame: cell 3 is checked against cell 5.
        ExpectCellFitsMask(sheet, k * cell, sheet, (4 + k % 2) * cell, cell);
    }
    // The propeller frames differ, and a plane covers a fair part of its cell.
    EXPECT_NE(Coverage(sheet, 4 * cell, cell), Coverage(sheet, 5 * cell, cell));
    // An empty mask with an empty picture would pass the comparison above; more than 61 * 61 / 8 =
    // 465 covered pixels rules that out.
    EXPECT_GT(Coverage(sheet, 4 * cell, cell), cell * cell / 8);
}

TEST(SpriteSheet, TheTwoPlanesAreColouredDifferently) {
    Dib sheet = Bitmap("TwinSprites", "Sprites.bmp");
    int differing = 0;
    for (int y = 0; y < 61; ++y)
        for (int x = 0; x < 61; ++x) differing += IndexAt(sheet, x, y) != IndexAt(sheet, 2 * 61 + x, y);
    EXPECT_GT(differing, 300);
}

TEST(StencilDrop, BothPlanesAreBlackExactlyWhereTheMaskIsWhite) {
    Dib mask = Bitmap("StencilDrop", "Mask.bmp");
    ASSERT_EQ(mask.palette.size(), 2u);
    // The order of the two entries matters as well as the colours: 0 has to be black and 1 white.
    EXPECT_TRUE(IsBlack(mask.palette[0]));
    EXPECT_TRUE(IsWhite(mask.palette[1]));
    for (const char* plane : {"PlaneGreen.bmp", "PlaneBlue.bmp"}) {
        SCOPED_TRACE(plane);
        // Since both planes are held against one mask, this also proves that their silhouettes are
        // equal.
        ExpectCellFitsMask(Bitmap("StencilDrop", plane), 0, mask, 0, 61);
    }
    EXPECT_GT(Coverage(mask, 0, 61), 61 * 61 / 8);
}

TEST(ColorKeyBlit, BothPicturesShareOneTableWithTheKeyAtIndexZero) {
    Dib mount = Bitmap("ColorKeyBlit", "Mount.bmp");
    Dib plane = Bitmap("ColorKeyBlit", "Plane.bmp");
    EXPECT_EQ(mount.palette, plane.palette);
    // Widths that are no multiple of 4 make the rows of these 8-bit bitmaps end in padding: 453
    // pixels take 456 bytes and 61 take 64.
    EXPECT_NE(mount.width % 4, 0);
    EXPECT_NE(plane.width % 4, 0);
    int keyed = 0, shown = 0;
    // Each pixel raises one of the two counters, depending on whether it holds the key index.
    for (int y = 0; y < plane.height; ++y)
        for (int x = 0; x < plane.width; ++x) (IndexAt(plane, x, y) == 0 ? keyed : shown)++;
    EXPECT_GT(keyed, 0);
    EXPECT_GT(shown, plane.width * plane.height / 8);
    // The landscape never uses the key, so a stamped plane is the only thing keyed.
    for (int y = 0; y < mount.height; ++y)
        for (int x = 0; x < mount.width; ++x) ASSERT_NE(IndexAt(mount, x, y), 0) << x << "," << y;
}

TEST(IndexColors, RampColumnIsItsPaletteIndex) {
    Dib ramp = Bitmap("IndexColors", "Ramp.bmp");
    // ASSERT stops at the first wrong pixel; a shifted ramp would otherwise report every one of
    // them.
    for (int y = 0; y < ramp.height; ++y)
        for (int x = 0; x < ramp.width; ++x) ASSERT_EQ(IndexAt(ramp, x, y), x) << "row " << y;
    // Neighbouring entries differ, so every column is visibly its own colour.
    for (int i = 1; i < 256; ++i) EXPECT_NE(ramp.palette[i], ramp.palette[i - 1]) << i;
}

TEST(IndexColors, ArrowsAreUpwardTrianglesOnSilver) {
    for (auto [file, colour] : {std::pair{"ArrowRed.bmp", kRed}, {"ArrowMagenta.bmp", kFuchsia}}) {
        SCOPED_TRACE(file);
        Dib arrow = Bitmap("IndexColors", file);
        EXPECT_EQ(IndexAt(arrow, 0, 0), kSilver);
        // The apex is the first coloured row, at column 7 alone.
        int apexRow = -1;
        // apexRow is both the result and the stop sign: once it is set, the break ends the row and
        // the outer condition ends the search.
        for (int y = 0; y < 15 && apexRow < 0; ++y)
            for (int x = 0; x < 15; ++x)
                if (IndexAt(arrow, x, y) != kSilver) {
                    EXPECT_EQ(x, 7);
                    apexRow = y;
                    break;
                }
        // Without an apex the row index below would be meaningless, so the test stops here.
        ASSERT_GE(apexRow, 0);
        EXPECT_EQ(IndexAt(arrow, 7, apexRow + 1), colour);
        // Rows widen downwards to a base 13 pixels wide, inside the visible 12 rows.
        int widest = 0, widestRow = 0;
        for (int y = 0; y < 15; ++y) {
            int w = 0;
            for (int x = 0; x < 15; ++x) w += IndexAt(arrow, x, y) != kSilver;
            // The strict comparison keeps the topmost of several equally wide rows.
            if (w > widest) widest = w, widestRow = y;
        }
        EXPECT_EQ(widest, 13);
        EXPECT_LT(widestRow, 12);
    }
}

TEST(SeeThrough, SkylineStandsOnPureBlackWithNearBlackPanesInside) {
    Dib skyline = Bitmap("SeeThrough", "Skyline.bmp");
    // The top row must be pure black over its full width, so no building touches the upper edge.
    for (int x = 0; x < skyline.width; ++x) EXPECT_TRUE(IsBlack(ColourAt(skyline, x, 0))) << x;
    int nearBlack = 0;
    for (int y = 0; y < skyline.height; ++y)
        for (int x = 0; x < skyline.width; ++x) {
            TRGBQuad c = ColourAt(skyline, x, y);
            int brightest = std::max({c.rgbRed, c.rgbGreen, c.rgbBlue});
            // Leaves the pixels whose brightest channel is 1 to 3: almost black, yet different
            // from the pure black ground.
            if (brightest == 0 || brightest > 3) continue;
            ++nearBlack;
            // Inside a building: something clearly visible lies above it in its column.
            bool covered = false;
            // Walks up the column until a pixel brighter than 3 turns up. A near-black pixel in
            // row 0 has nothing above it and fails.
            for (int above = y - 1; above >= 0 && !covered; --above) {
                TRGBQuad a = ColourAt(skyline, x, above);
                covered = std::max({a.rgbRed, a.rgbGreen, a.rgbBlue}) > 3;
            }
            EXPECT_TRUE(covered) << "near-black pixel in the open at " << x << "," << y;
        }
    // Without this the test would pass on a picture that has no near-black panes at all.
    EXPECT_GT(nearBlack, 50);
}

TEST(Icons, ReadAsIconsWithTransparentSurroundings) {
    for (auto [set, size] : {std::pair{"TwinSprites", 32}, {"FilmStrip", 32}, {"StarBurst", 32}, {"IndexColors", 16}}) {
        SCOPED_TRACE(set);
        const std::vector<uint8_t>& bytes = FileIn(set, "Icon.ico").bytes;
        // An icon file opens with a 6-byte header and a 16-byte directory entry, 22 bytes
        // together, so the reads below stay inside the data.
        ASSERT_GT(bytes.size(), 22u);
        // Bytes 12 and 13 are the bit depth in the first directory entry, low byte first; 4 bits
        // make 16 colours.
        EXPECT_EQ(bytes[12] | bytes[13] << 8, 4) << "colour image of 16 colours";
        QImage icon = QImage::fromData(QByteArray(reinterpret_cast<const char*>(bytes.data()), bytes.size()), "ICO");
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.width(), size);
        EXPECT_EQ(icon.height(), size);
        // One known format makes the alpha values comparable, however the reader delivered the
        // image.
        icon = icon.convertToFormat(QImage::Format_ARGB32);
        int clear = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) clear += qAlpha(icon.pixel(x, y)) == 0;
        if (std::string(set) == "IndexColors") {
            // This icon fills its whole square, so not a single pixel may be clear.
            EXPECT_EQ(clear, 0);
        } else {
            // For 32 x 32 the clear part must lie between 128 and 896 pixels, both excluded; this
            // catches a missing mask as well as an inverted one.
            EXPECT_GT(clear, size * size / 8);
            EXPECT_LT(clear, size * size * 7 / 8);
        }
    }
}

TEST(Icons, PlaneIconIsOpaqueExactlyWhereThePlaneIs) {
    const std::vector<uint8_t>& bytes = FileIn("TwinSprites", "Icon.ico").bytes;
    QImage icon = QImage::fromData(QByteArray(reinterpret_cast<const char*>(bytes.data()), bytes.size()), "ICO")
                      .convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(icon.isNull());
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            QRgb p = icon.pixel(x, y);
            // Clear pixels are skipped, as their colour is never seen.
            if (qAlpha(p) == 0) continue;
            EXPECT_EQ(qAlpha(p), 255);
            // The plane stands on a black ground, so a mask cut too wide would show up as opaque
            // black. The alpha byte is masked off before comparing.
            EXPECT_NE(p & 0xFFFFFF, 0u) << "opaque black at " << x << "," << y;
        }
}

QImage IconImage(const std::vector<uint8_t>& bytes) {
    // Unreadable data gives a null image of size 0 x 0, which callers notice when they check the
    // size.
    return QImage::fromData(QByteArray(reinterpret_cast<const char*>(bytes.data()), bytes.size()), "ICO")
        .convertToFormat(QImage::Format_ARGB32);
}

int ClearPixels(const QImage& image) {
    int clear = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) clear += qAlpha(image.pixel(x, y)) == 0;
    return clear;
}

// Every glyph of the strip draws something and leaves some of its ground,
// the key colour, to be left out.
TEST(MdiGallery, EachOfTheEighteenGlyphsHasAShapeOnTheKeyColour) {
    const Dib strip = Bitmap("MdiGallery", "Glyphs.bmp");
    for (int glyph = 0; glyph < 18; ++glyph) {
        int ground = 0;
        // Glyph n takes the columns from 16 * n to 16 * n + 15 of the strip.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) ground += IndexAt(strip, 16 * glyph + x, y) == kFuchsia;
        EXPECT_GT(ground, 16) << "glyph " << glyph;
        // Fewer than 216 of the 256 pixels may be ground, so each glyph has to draw more than 40.
        EXPECT_LT(ground, 256 - 40) << "glyph " << glyph;
    }
}

TEST(MdiGallery, TheWindowIconsAreSixteenColoursOfThirtyTwoPixelsOnAClearGround) {
    for (const char* file : {"Frame.ico", "Child.ico"}) {
        SCOPED_TRACE(file);
        const std::vector<uint8_t>& bytes = FileIn("MdiGallery", file).bytes;
        ASSERT_GT(bytes.size(), 22u);
        EXPECT_EQ(bytes[12] | bytes[13] << 8, 4) << "colour image of 16 colours";
        const QImage icon = IconImage(bytes);
        ASSERT_EQ(icon.size(), QSize(32, 32));
        EXPECT_GT(ClearPixels(icon), 0);
        // Less than a quarter of the 1024 pixels may be clear, so these icons nearly fill their
        // square.
        EXPECT_LT(ClearPixels(icon), 32 * 8);
    }
}

TEST(MdiGallery, TheSampleIconHoldsASixteenAndAThirtyTwoPixelImage) {
    const std::vector<uint8_t>& bytes = FileIn("MdiGallerySamples", "Picture.ico").bytes;
    QByteArray data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The buffer works on data and the reader on the buffer, so they are declared in this order
    // and destroyed in the reverse one.
    QBuffer buffer(&data);
    QImageReader reader(&buffer, "ICO");
    ASSERT_EQ(reader.imageCount(), 2);
    std::vector<QSize> sizes;
    for (int i = 0; i < 2; ++i) {
        // The position is set before each read, so the sizes are collected in file order.
        ASSERT_TRUE(reader.jumpToImage(i));
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        sizes.push_back(image.size());
    }
    // The order counts too: the small image has to come first.
    EXPECT_EQ(sizes, (std::vector<QSize>{{16, 16}, {32, 32}}));
}

TEST(Pictures, AreTheSameBytesEveryTime) {
    for (const NamedPictureSet& set : AllPictureSets()) {
        SCOPED_TRACE(set.name);
        // Calls draw directly instead of going through SetNamed, whose stored copy would only be
        // compared with itself. A picture that depended on the clock or on random state kept
        // between calls would fail here.
        PictureSet first = set.draw(), second = set.draw();
        // Equal counts are required first, because the loop indexes both sets by the length of
        // one.
        ASSERT_EQ(first.size(), second.size());
        for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].bytes, second[i].bytes) << first[i].name;
    }
}

// The gallery's sample metafile reads at its size.
TEST(Pictures, TheSampleMetafileIsALandscapeOf320By216Pixels) {
    // The file is read back with the platform's own decoder, so the test fails if writer and
    // reader disagree about the format.
    const WmfPicture picture = DecodeWmf(FileIn("SampleMetafile", "Sample.wmf").bytes, "Sample.wmf");
    EXPECT_EQ(picture.Width, 320);
    EXPECT_EQ(picture.Height, 216);
    EXPECT_EQ(picture.Bitmaps.size(), 1u) << "the flag";
}

}  // namespace
