// fuzz_corpus <folder>: writes the inputs the readers' fuzzing starts from,
// small files of every kind our own code makes: bitmaps of each depth and
// compression, icons of each depth with their masks and a PNG one, and
// metafiles with every record the player knows.
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "picgen/IconFile.h"
#include "picgen/PictureSet.h"
#include "picgen/WmfWriter.h"
#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/WmfRecords.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Overwrites a field that is already in the file, low byte first. The bytes from `at` on must
// exist, since nothing here grows the vector or checks it; Append16 and Append32 do the growing.
void Put16(Bytes& b, size_t at, uint32_t v) { b[at] = uint8_t(v), b[at + 1] = uint8_t(v >> 8); }
void Put32(Bytes& b, size_t at, uint32_t v) { Put16(b, at, v & 0xFFFF), Put16(b, at + 2, v >> 16); }
void Append16(Bytes& b, uint32_t v) { b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8)}); }
void Append32(Bytes& b, uint32_t v) { Append16(b, v & 0xFFFF), Append16(b, v >> 16); }

Dib Pattern(int width, int height, int bits) {
    Dib dib;
    dib.width = width;
    dib.height = height;
    dib.bitsPerPixel = bits;
    if (bits <= 8) {
        const int colours = bits == 1 ? 2 : bits == 4 ? 16 : 40;
        // For the 40 entries of an 8-bit picture i * 6 reaches 234, so the first two parts stay
        // within a byte; only i * 37 wraps, from i = 7 on.
        for (int i = 0; i < colours; ++i) dib.palette.push_back({uint8_t(i * 6), uint8_t(255 - i * 6), uint8_t(i * 37), 0});
    }
    dib.pixels.resize(dib.Stride() * size_t(height));
    // Fills whole strides, any padding included. At 4 bits the bytes go 0x00, 0x12, 0x24 up to
    // 0x7E, so both halves stay below the 16 colours.
    for (size_t i = 0; i < dib.pixels.size(); ++i) dib.pixels[i] = uint8_t(bits == 1 ? 0x5A : bits == 4 ? 0x12 * (i % 8) : i * 7);
    return dib;
}

// A run-length bitmap: a header for EncodeBmp's 8- or 4-bit file, its rows
// replaced by runs, escapes and a jump.
Bytes RunLength(int bits) {
    Bytes file = EncodeBmp(Pattern(12, 4, bits));
    // Bytes 10 and 11 are the low half of the pixels' offset, enough for headers and a palette of
    // 54 + 256 * 4 = 1078 bytes at most. Cutting there keeps those and drops the plain rows.
    const uint32_t pixels = uint32_t(file[10] | file[11] << 8);
    file.resize(pixels);
    // A run, an absolute stretch (padded to whole words), the end of a row, a
    // jump across and up, and the end of the bitmap.
    const Bytes runs = bits == 8 ? Bytes{0x04, 0x12, 0x00, 0x03, 0x01, 0x02, 0x03, 0x00, 0x05, 0x07, 0x00, 0x00,
                                         0x00, 0x02, 0x03, 0x01, 0x02, 0x05, 0x00, 0x01}
                                 : Bytes{0x06, 0x12, 0x00, 0x04, 0x34, 0x56, 0x02, 0x77, 0x00, 0x00,
                                         0x00, 0x02, 0x03, 0x01, 0x04, 0x11, 0x00, 0x01};
    // At 8 bits the first row is 4 pixels of 0x12, then 1, 2, 3 with a padding zero, then 5 of
    // 0x07: 12 in all, the picture's width. At 4 bits 6 + 4 + 2 make the same 12.
    file.insert(file.end(), runs.begin(), runs.end());
    // Compression 1 is RLE8 and 2 is RLE4, so it has to agree with the depth. The two sizes after
    // it are right only once the runs are in.
    Put32(file, 30, bits == 8 ? 1 : 2);
    Put32(file, 34, uint32_t(runs.size()));
    Put32(file, 2, uint32_t(file.size()));
    return file;
}

// Sixteen bits a pixel, 5-6-5, with the masks after a 40-byte header.
Bytes BitFields16() {
    Dib dib = Pattern(5, 3, 24);
    Bytes file = EncodeBmp(dib);
    const Bytes masks = {0x00, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0};
    // 14 bytes of file header and 40 of bitmap header; a 24-bit file has no palette, so its pixels
    // would start right here.
    Bytes out(file.begin(), file.begin() + 54);
    out.insert(out.end(), masks.begin(), masks.end());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x) Append16(out, uint32_t(x * 0x0841 + y * 0x1000));  // 5 pixels and a padding one
    // Turns the copied 24-bit header into a 16-bit one: compression 3 announces the masks, and the
    // pixels start behind their 12 bytes, at 66.
    Put16(out, 28, 16);
    Put32(out, 30, 3);
    Put32(out, 10, 54 + 12);
    Put32(out, 2, uint32_t(out.size()));
    return out;
}

// The same picture with a 12-byte core header and three-byte palette entries.
Bytes CoreHeader() {
    Bytes out = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // The core header has 16-bit sides: its own size, width 6, height 2, one plane, 4 bits.
    Append32(out, 12), Append16(out, 6), Append16(out, 2), Append16(out, 1), Append16(out, 4);
    for (int i = 0; i < 16; ++i) out.insert(out.end(), {uint8_t(i * 16), uint8_t(200 - i), uint8_t(i)});
    // The end of the palette is where the pixels start: 14 + 12 + 16 * 3 = 74.
    Put32(out, 10, uint32_t(out.size()));
    // Six 4-bit pixels take 3 bytes, padded to 4, so the two rows need 8.
    for (int i = 0; i < 8; ++i) out.push_back(uint8_t(0x31 * i));
    Put32(out, 2, uint32_t(out.size()));
    return out;
}

// An icon directory of one image.
Bytes IconOf(const Bytes& image, int width, int height, int bits) {
    Bytes out;
    Append16(out, 0), Append16(out, 1), Append16(out, 1);
    out.insert(out.end(), {uint8_t(width), uint8_t(height), 0, 0});
    // The image starts at 22, behind the 6-byte directory header and this single 16-byte entry.
    Append16(out, 1), Append16(out, uint32_t(bits)), Append32(out, uint32_t(image.size())), Append32(out, 22);
    out.insert(out.end(), image.begin(), image.end());
    return out;
}

// A bitmap icon image of any depth: the bitmap at twice its height, then the mask.
Bytes BitmapIcon(int bits) {
    const int side = 8;
    const Bytes file = EncodeBmp(Pattern(side, side, bits));
    // An icon's image has no 14-byte file header, so the bitmap's fields lie 14 lower than in a
    // file: the height at 8, not 22.
    Bytes image(file.begin() + 14, file.end());
    Put32(image, 8, 2 * side);
    Put32(image, 20, 0);
    // Eight mask bits fill one byte and three more pad the row to 4. The rows cycle through 0xC3,
    // 0x61 and 0x30.
    for (int y = 0; y < side; ++y) image.insert(image.end(), {uint8_t(0xC3 >> (y % 3)), 0, 0, 0});
    return IconOf(image, side, side, bits);
}

Bytes PngIcon() {
    QImage picture(16, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) picture.setPixel(x, y, qRgba(x * 16, y * 16, 90, (x + y) * 8));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // The PNG goes in whole, without a bitmap header or a mask; its transparency is the alpha set
    // above, from 0 in the first corner to 240 in the last.
    return IconOf(Bytes(png.begin(), png.end()), 16, 16, 32);
}

// The callers ask for 16 and 100 colours, for the 4- and 8-bit files. x + y reaches 18, so 16
// colours wrap round while 100 use just the first 19.
Bytes IndexedIcon(int colours) {
    std::vector<TRGBQuad> palette;
    for (int i = 0; i < colours; ++i) palette.push_back({uint8_t(i * 9), uint8_t(i), uint8_t(255 - i), 0});
    Raster picture(10, 10, palette);
    Raster transparent(10, 10, {{0, 0, 0, 0}, {255, 255, 255, 0}});
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) picture.Set(x, y, uint8_t((x + y) % colours)), transparent.Set(x, y, (x * y) % 3 == 0);
    return EncodeIcon(picture, transparent);
}

// One of every record the player knows, in a small picture.
Bytes EveryRecord() {
    WmfWriter w(Rect(0, 0, 400, 300), 400);
    w.SetWindowOrg(0, 0);
    w.SetWindowExt(400, 300);
    w.SetBkMode(true);
    w.SetBkColor(RGB(250, 240, 200));
    w.SetTextColor(RGB(10, 20, 30));
    w.SetPolyFillMode(fmWinding);
    w.SetRop2(pmXor);
    // The numbers these calls return are what SelectObject and DeleteObject take, so each object
    // is created before it is used.
    const int pen = w.CreatePen(psDash, 3, RGB(200, 0, 0));
    const int brush = w.CreateBrush(bsSolid, RGB(0, 100, 0));
    const int font = w.CreateFont({-20, 700, true, true, false, 204, "Arial"});
    w.SelectObject(pen);
    w.SelectObject(brush);
    w.SelectObject(font);
    w.SaveDC();
    w.MoveTo(10, 10);
    w.LineTo(390, 290);
    w.Polyline({{5, 5}, {100, 50}, {30, 200}});
    w.Polygon({{200, 10}, {300, 200}, {100, 100}, {350, 80}});
    w.PolyPolygon({{{10, 10}, {90, 10}, {90, 90}}, {{30, 30}, {60, 30}, {60, 60}}});
    w.RestoreDC(-1);
    w.Rectangle(20, 220, 120, 280);
    w.Ellipse(150, 150, 250, 260);
    w.SetTextAlign(kWmfAlignCenter | kWmfAlignBaseline | kWmfAlignUpdateCurrent);
    w.TextOut(200, 40, "Текст");
    w.ExtTextOut(30, 120, kWmfTextOpaque | kWmfTextClipped, Rect(20, 110, 180, 140), "clipped");
    w.StretchDib(Rect(260, 200, 380, 280), Pattern(6, 4, 8));
    w.DibStretchBlt(Rect(300, 10, 390, 60), Pattern(5, 3, 24), cmSrcPaint);
    w.RecordObject(wmfCreatePalette, WmfWords({0x0300, 1, 0, 0}));
    w.DeleteObject(pen);
    w.DeleteObject(brush);
    return w.Bytes();
}

Bytes WithoutPlaceableHeader() {
    WmfWriter w;
    w.SetWindowOrg(-50, -50);
    // The writer got no bounds, unlike the one in EveryRecord, so the window alone gives the
    // extent: x from -50 to 50, y from -50 to 30, with the ellipse inside.
    w.SetWindowExt(100, 80);
    w.SelectObject(w.CreateBrush(bsSolid, RGB(30, 60, 90)));
    w.Ellipse(-40, -40, 40, 20);
    return w.Bytes();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_corpus <folder>\n");
        return 2;
    }
    const fs::path folder = argv[1];
    // Makes missing parent folders too and accepts a folder that is there already; a failure
    // throws.
    fs::create_directories(folder);
    std::vector<std::pair<std::string, Bytes>> files = {
        {"depth1.bmp", EncodeBmp(Pattern(9, 3, 1))},   {"depth4.bmp", EncodeBmp(Pattern(7, 4, 4))},
        {"depth8.bmp", EncodeBmp(Pattern(6, 5, 8))},   {"depth24.bmp", EncodeBmp(Pattern(5, 3, 24))},
        {"depth32.bmp", EncodeBmp(Pattern(4, 3, 32))}, {"rle8.bmp", RunLength(8)},
        {"rle4.bmp", RunLength(4)},                    {"bitfields16.bmp", BitFields16()},
        {"core.bmp", CoreHeader()},                    {"depth1.ico", BitmapIcon(1)},
        {"depth4.ico", IndexedIcon(16)},               {"depth8.ico", IndexedIcon(100)},
        {"depth24.ico", BitmapIcon(24)},               {"depth32.ico", BitmapIcon(32)},
        {"png.ico", PngIcon()},                        {"every-record.wmf", EveryRecord()},
        {"window-only.wmf", WithoutPlaceableHeader()}, {"sample.wmf", SampleMetafile()},
    };
    for (const auto& [name, bytes] : files) {
        std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // A failed open or write leaves its error set in the stream, so one test after the flush
        // catches those as well. Files written before the failure stay.
        if (!out.flush()) {
            std::fprintf(stderr, "fuzz_corpus: cannot write %s\n", (folder / name).c_str());
            return 1;
        }
    }
    return 0;
}
