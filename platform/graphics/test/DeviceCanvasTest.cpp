// The device canvas: PDF files read back with poppler's tools, preview pages
// at two resolutions measured in millimetres, a printer's PDF output.
#include <gtest/gtest.h>

#include <QImage>
#include <QPrinter>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/PixelOps.h"
#include "platform/graphics/internal/PageDocument.h"
#include "platform/graphics/internal/PreviewPage.h"
#include "testing/WorkFolder.h"

namespace {

constexpr double kPointsPerMm = 72 / 25.4;

// The standard output of a command.
std::string Output(const std::string& command) {
    // If the command cannot be started, the result is empty. Its exit status and error output are
    // dropped, so a tool that fails shows up as text the caller does not find.
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
    return out;
}

// Rounds instead of cutting off, because a product such as 5.79 × 100 can come out a hair below
// 579 in floating point.
int Mm(double millimetres) { return int(std::lround(millimetres * 100)); }

struct PdfPage {
    double widthPt, heightPt;
    int pages;
};

// pdfinfo's lines read "Page size:      364 x 99 pts" and "Pages:          2".
PdfPage PdfInfo(const std::string& file) {
    std::istringstream lines(Output("pdfinfo '" + file + "'"));
    PdfPage page{0, 0, 0};
    for (std::string line; std::getline(lines, line);) {
        // A blank in the format matches a run of blanks of any length, so the padding after the
        // colon does not matter. Lines that do not match leave the fields alone, and a value that
        // is never found stays 0.
        std::sscanf(line.c_str(), "Page size: %lf x %lf pts", &page.widthPt, &page.heightPt);
        std::sscanf(line.c_str(), "Pages: %d", &page.pages);
    }
    return page;
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Accepts plain decimal digits only; an empty word, a sign or a decimal point makes it false.
bool IsNumber(const std::string& word) {
    return !word.empty() && word.find_first_not_of("0123456789") == std::string::npos;
}

bool EndsWith(const std::string& text, const std::string& end) {
    // The length is compared first, because the unsigned subtraction would wrap round for a text
    // shorter than its end.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Two pages of a report-like sheet on a custom page.
void DrawSheet(PageDocument& document) {
    // Coordinates are hundredths of a millimetre, so the document must count in that unit. The
    // same canvas reference goes on being used after NewPage, and the caller still has to call
    // EndDocument before reading the file.
    TCanvas& c = document.Canvas();
    c.Font->Name = "Arial";
    c.Font->SetSize(16);
    // This style and the plain one set below call for two different faces, which
    // EmbedsTheFontsItsTextUses looks for in the file.
    c.Font->Style = {fsBold, fsItalic};
    c.Font->Color = clNavy;
    c.TextOut(Mm(20), Mm(5.79), "Отчет по Заказчикам");
    c.Font->SetSize(10);
    c.Font->Style = {};
    c.Font->Color = clBlack;
    c.TextOut(Mm(21.93), Mm(16.86), "Kauai Dive Shoppe");
    c.Pen->Width = Mm(0.25);
    c.MoveTo(Mm(21.93), Mm(21.5));
    c.LineTo(Mm(59.39), Mm(21.5));
    document.NewPage();
    c.TextOut(Mm(21.93), Mm(5), "Unisco");
}

class PdfDocumentTest : public testing::Test {
protected:
    WorkFolder folder{"device-canvas"};
    // Must stay declared after folder: members are initialised in the order of declaration, and
    // this one asks folder for its path.
    std::string file = (folder.Path() / "sheet.pdf").string();
};

TEST_F(PdfDocumentTest, KeepsItsCustomPageSizeAndPageCount) {
    auto document = PageDocument::OpenPdf(file, {128.27, 35}, kHundredthsOfMillimetre, "Customers");
    DrawSheet(*document);
    EXPECT_EQ(document->PageCount(), 2);
    EXPECT_EQ(document->PageSize().Width, 128.27);
    // The paper as the file holds it, to the nearest point (0.35 mm).
    const TRect paper = document->Canvas().ClipRect();
    EXPECT_EQ(paper.Left, 0);
    EXPECT_EQ(paper.Top, 0);
    // Half a point is 0.176 mm, or 17.6 units, so 18 allows for rounding to a whole point.
    EXPECT_NEAR(paper.Right, 12827, 18);
    EXPECT_NEAR(paper.Bottom, 3500, 18);
    // The tools read the file from disk, so the document has to be ended before any of them runs.
    document->EndDocument();
    const PdfPage page = PdfInfo(file);
    // The file holds its size in whole points.
    EXPECT_NEAR(page.widthPt, 128.27 * kPointsPerMm, 0.5);
    // 35 mm are 99.2 points, held as 99; 128.27 mm are 363.6, held as 364. Both lie within the
    // half point allowed.
    EXPECT_NEAR(page.heightPt, 35 * kPointsPerMm, 0.5);
    EXPECT_EQ(page.pages, 2);
    EXPECT_NE(Output("pdfinfo '" + file + "'").find("Customers"), std::string::npos) << "the title";
}

TEST_F(PdfDocumentTest, TextStaysTextOnItsPage) {
    auto document = PageDocument::OpenPdf(file, {128.27, 35});
    DrawSheet(*document);
    document->EndDocument();
    // -f and -l pick the first and last page to read, and the final dash sends the text to
    // standard output, where Output collects it.
    const std::string first = Output("pdftotext -f 1 -l 1 '" + file + "' -");
    const std::string second = Output("pdftotext -f 2 -l 2 '" + file + "' -");
    EXPECT_NE(first.find("Отчет по Заказчикам"), std::string::npos) << first;
    EXPECT_NE(first.find("Kauai Dive Shoppe"), std::string::npos) << first;
    EXPECT_EQ(first.find("Unisco"), std::string::npos);
    EXPECT_NE(second.find("Unisco"), std::string::npos) << second;
}

TEST_F(PdfDocumentTest, TextStandsWhereItWasPutInMillimetres) {
    auto document = PageDocument::OpenPdf(file, {128.27, 35});
    DrawSheet(*document);
    document->EndDocument();
    // pdftotext -bbox gives each word's box in points from the top left.
    const std::string boxes = Output("pdftotext -f 1 -l 1 -bbox '" + file + "' -");
    // A word reads <word xMin="62.16" yMin="47.32" xMax="…" yMax="…">Kauai</word>.
    const size_t word = boxes.find(">Kauai<");
    ASSERT_NE(word, std::string::npos) << boxes;
    // Searches backwards from the word, so it finds the xMin of the element that holds this word
    // and not that of a neighbour.
    const size_t box = boxes.rfind("xMin=", word);
    double xMin = 0, yMin = 0;
    // Both numbers must have been read, or the zeros they start with would be compared as if they
    // were a position.
    ASSERT_EQ(std::sscanf(boxes.c_str() + box, "xMin=\"%lf\" yMin=\"%lf\"", &xMin, &yMin), 2) << boxes;
    // With the numbers above, 62.16 points are 21.93 mm, and 47.32 points are 16.69 mm, within the
    // millimetre allowed below.
    EXPECT_NEAR(xMin / kPointsPerMm, 21.93, 0.3);
    // The box starts above the letters' top, below the line's top.
    EXPECT_NEAR(yMin / kPointsPerMm, 16.86, 1.0);
}

TEST_F(PdfDocumentTest, EmbedsTheFontsItsTextUses) {
    auto document = PageDocument::OpenPdf(file, {128.27, 35});
    DrawSheet(*document);
    document->EndDocument();
    const std::string fonts = Output("pdffonts '" + file + "'");
    std::istringstream lines(fonts);
    std::string line;
    int listed = 0;
    bool boldItalic = false, regular = false;
    while (std::getline(lines, line)) {
        // Passes over the heading and its rule. The sheet asks for Arial, and the faces expected
        // in its place are those of Liberation Sans.
        if (line.find("Liberation") == std::string::npos) continue;
        ++listed;
        boldItalic |= line.find("LiberationSans-BoldItalic") != std::string::npos;
        // A line ends "… emb sub uni object ID", as in "yes no yes 12 0".
        const std::vector<std::string> words = Words(line);
        // A subset's name carries a prefix, as in "ABCDEF+LiberationSans", so only its end is
        // compared. That also keeps LiberationSans-BoldItalic from counting as the regular face.
        regular |= EndsWith(words.front(), "LiberationSans");
        const auto yesOrNo = [](const std::string& w) { return w == "yes" || w == "no"; };
        const size_t n = words.size();
        // Columns are counted from the end, because a font type such as "CID TrueType" is itself
        // more than one word. In "yes no yes 12 0" the fifth from last is emb. The length is
        // tested first, so that no index falls below zero.
        EXPECT_TRUE(n >= 6 && words[n - 5] == "yes" && yesOrNo(words[n - 4]) && yesOrNo(words[n - 3]) &&
                    IsNumber(words[n - 2]) && IsNumber(words[n - 1]))
            << "not embedded: " << line;
    }
    EXPECT_GE(listed, 2) << fonts;
    EXPECT_TRUE(boldItalic) << fonts;
    EXPECT_TRUE(regular) << fonts;
}

TEST_F(PdfDocumentTest, AFileThatCannotBeCreatedIsNamedAndNothingIsLeft) {
    const std::string missing = (folder.Path() / "no such folder" / "sheet.pdf").string();
    try {
        // The error has to come from opening itself, before anything is drawn. FAIL leaves the
        // test at once if the call returns.
        PageDocument::OpenPdf(missing, {100, 50});
        FAIL() << "no error";
    } catch (const EFCreateError& e) {
        EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(PdfDocumentTest, APageWithoutAreaIsRefused) {
    // A zero in one dimension is enough to be refused, even when the other is fine; the second
    // call does the same with a negative height.
    EXPECT_THROW(PageDocument::OpenPdf(file, {0, 50}), Exception);
    EXPECT_THROW(PageDocument::OpenPdf(file, {100, -1}), Exception);
}

TEST_F(PdfDocumentTest, DrawingAfterTheEndIsRefused) {
    auto document = PageDocument::OpenPdf(file, {100, 50});
    document->EndDocument();
    // The canvas can still be reached after the end, but drawing on it throws instead of being
    // lost silently.
    EXPECT_THROW(document->Canvas().TextOut(0, 0, "late"), Exception);
    EXPECT_THROW(document->NewPage(), Exception);
    // A page exists from the moment of opening, even with nothing drawn on it, and the refused
    // NewPage has not added another.
    EXPECT_EQ(PdfInfo(file).pages, 1);
}

TEST_F(PdfDocumentTest, APrinterPrintsThroughTheSameDocument) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file));
    // Puts the origin at the corner of the paper instead of inside the printer's margins.
    printer.setFullPage(true);
    {
        // The inner block destroys the document before the file is read, and while the printer it
        // draws on still exists.
        PageDocument document(printer, {128.27, 40});
        DrawSheet(document);
        document.EndDocument();
    }
    const PdfPage page = PdfInfo(file);
    EXPECT_NEAR(page.widthPt, 128.27 * kPointsPerMm, 0.5);
    EXPECT_NEAR(page.heightPt, 40 * kPointsPerMm, 0.5);
    EXPECT_EQ(page.pages, 2);
    EXPECT_NE(Output("pdftotext '" + file + "' -").find("Kauai Dive Shoppe"), std::string::npos);
}

// The smallest rectangle of pixels darker than mid grey, in millimetres.
struct MmBox {
    double left, top, right, bottom;
};

MmBox DarkBox(const QImage& image, int dotsPerInch, const QRect& within) {
    // Starts inside out, so the first dark pixel sets all four sides. If there is none, left stays
    // beyond right and the comparisons fail. Right and bottom are taken one past the last dark
    // pixel: at 254 dots per inch, pixels 10 to 19 give 1.0 to 2.0 mm.
    int l = within.right() + 1, t = within.bottom() + 1, r = within.left() - 1, b = within.top() - 1;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                l = std::min(l, x);
                t = std::min(t, y);
                r = std::max(r, x + 1);
                b = std::max(b, y + 1);
            }
    const double mm = 25.4 / dotsPerInch;
    return {l * mm, t * mm, r * mm, b * mm};
}

QRect PixelsOf(double l, double t, double r, double b, int dotsPerInch) {
    const double px = dotsPerInch / 25.4;
    // A QRect made from two points includes both. On a page 60 mm high at 96 dpi, 60 mm is 226.8
    // pixels: the image has 227 rows, and the area ends on row 226, the last one.
    return QRect(QPoint(int(l * px), int(t * px)), QPoint(int(r * px), int(b * px)));
}

// Draws the same figures on a preview page at this resolution.
const QImage& DrawFigures(PreviewPage& page) {
    TCanvas& c = page.Canvas();
    c.Brush->Color = clBlack;
    c.FillRect(Rect(Mm(10), Mm(5), Mm(60), Mm(25)));
    c.Pen->Width = Mm(1);
    c.MoveTo(Mm(70), Mm(10));
    c.LineTo(Mm(110), Mm(10));
    // Leaves the rectangle hollow, so that only its outline is drawn. The brush is made solid
    // again for the ellipse, and the pen is cleared so that no outline widens it.
    c.Brush->Style = bsClear;
    c.Rectangle(Mm(10), Mm(35), Mm(50), Mm(55));
    c.Brush->Style = bsSolid;
    c.Pen->Style = psClear;
    c.Ellipse(Mm(70), Mm(30), Mm(100), Mm(50));
    return page.Image();
}

TEST(PreviewPage, FiguresKeepTheirMillimetresAtEveryResolution) {
    for (int dpi : {96, 300}) {
        PreviewPage page({128.27, 60}, dpi);
        const QImage& image = DrawFigures(page);
        EXPECT_EQ(image.width(), std::lround(128.27 / 25.4 * dpi));
        EXPECT_EQ(image.height(), std::lround(60 / 25.4 * dpi));
        // The allowance shrinks as the resolution grows: about 0.27 mm at 96 dpi, but 0.09 mm at
        // 300.
        const double onePixel = 25.4 / dpi + 0.01;
        const auto expectBox = [&](const char* what, const QRect& area, MmBox expected) {
            const MmBox box = DarkBox(image, dpi, area);
            EXPECT_NEAR(box.left, expected.left, onePixel) << what << " at " << dpi;
            EXPECT_NEAR(box.top, expected.top, onePixel) << what << " at " << dpi;
            EXPECT_NEAR(box.right, expected.right, onePixel) << what << " at " << dpi;
            EXPECT_NEAR(box.bottom, expected.bottom, onePixel) << what << " at " << dpi;
        };
        // Each area holds one figure only, as DarkBox would otherwise measure two together. The
        // borders at x = 65 and near y = 30 run between the figures.
        expectBox("the filled rectangle", PixelsOf(0, 0, 65, 30, dpi), {10, 5, 60, 25});
        // 1 mm wide, round ends reaching half a millimetre past both points.
        expectBox("the line", PixelsOf(65, 0, 120, 20, dpi), {69.5, 9.5, 110.5, 10.5});
        // The pen, still 1 mm wide, straddles the edge of the rectangle, so half a millimetre
        // falls outside on each side: 10 becomes 9.5 and 50 becomes 50.5.
        expectBox("the outline", PixelsOf(0, 30, 65, 60, dpi), {9.5, 34.5, 50.5, 55.5});
        expectBox("the ellipse", PixelsOf(65, 28, 120, 58, dpi), {70, 30, 100, 50});
        // The outline is hollow, the ellipse is not.
        const double px = dpi / 25.4;
        EXPECT_EQ(qGray(image.pixel(int(30 * px), int(45 * px))), 255);
        EXPECT_EQ(qGray(image.pixel(int(85 * px), int(40 * px))), 0);
    }
}

TEST(PreviewPage, TextKeepsItsSizeInPointsAtEveryResolution) {
    std::vector<int> widths, heights;
    for (int dpi : {96, 300}) {
        PreviewPage page({100, 30}, dpi);
        TCanvas& c = page.Canvas();
        c.Font->Name = "Arial";
        c.Font->SetSize(10);
        EXPECT_EQ(c.Font->Size(), 10);
        // Measured in the canvas's units, not in device pixels, which is why the results at 96 and
        // 300 dpi can be compared directly.
        widths.push_back(c.TextWidth("Компания"));
        heights.push_back(c.TextHeight("Компания"));
        c.Font->SetSize(20);
        EXPECT_NEAR(c.TextWidth("Компания"), 2 * widths.back(), 2);
    }
    // Laid out alike at both, so a preview wraps its lines where the paper does.
    EXPECT_EQ(widths[0], widths[1]);
    EXPECT_EQ(heights[0], heights[1]);
    // A 10-point line of Liberation Sans is about 11.5 points high: 4.06 mm.
    EXPECT_NEAR(heights[1], 406, 25);
}

TEST(PreviewPage, TextIsDrawnInItsColourOnTheBrush) {
    PreviewPage page({60, 20}, 300);
    TCanvas& c = page.Canvas();
    c.Font->Name = "Arial";
    c.Font->SetSize(20);
    c.Font->Color = clNavy;
    c.Brush->Color = clYellow;
    c.TextOut(Mm(5), Mm(5), "III");
    const int w = c.TextWidth("III"), h = c.TextHeight("III");
    const QImage& image = page.Image();
    // Device pixels per unit: the text's corner at 500 units falls on 500 × 300 / 2540 = 59.06, so
    // counting starts at pixel 59.
    const double px = 300 / 2540.0;
    int navy = 0, yellow = 0;
    for (int y = int(Mm(5) * px); y < int((Mm(5) + h) * px); ++y)
        for (int x = int(Mm(5) * px); x < int((Mm(5) + w) * px); ++x) {
            const QRgb c = image.pixel(x, y);
            // Each comparison adds 0 or 1. Only exact colours count, so shades blended along the
            // letters' edges would go to neither sum.
            navy += c == qRgb(0, 0, 128);
            yellow += c == qRgb(255, 255, 0);
        }
    EXPECT_GT(navy, 100);
    // Three narrow strokes cover less of the text's box than the background between and around
    // them.
    EXPECT_GT(yellow, navy);
    // Two pixels up and to the left of the text the page is still white: the brush fills the
    // text's box and no more.
    EXPECT_EQ(image.pixel(int(Mm(5) * px) - 2, int(Mm(5) * px) - 2), qRgb(255, 255, 255)) << "outside the text";
}

TEST(PreviewPage, PensAreAsWideAsTheirWidthInUnitsAndDashLikeAScreenPen) {
    for (int dpi : {96, 192}) {
        PreviewPage page({100, 20}, dpi, kScreenPixels);
        TCanvas& c = page.Canvas();
        c.Pen->Style = psDash;
        c.MoveTo(0, 5);
        c.LineTo(96, 5);  // an inch of 18 on, 6 off
        c.Pen->Style = psSolid;
        c.Pen->Width = 4;
        c.MoveTo(10, 15);
        c.LineTo(80, 15);
        const QImage& image = page.Image();
        // Device pixels per unit, 1 or 2: every length below is given in units and multiplied by
        // this.
        const int scale = dpi / 96;
        std::string row;
        // Reads two full periods of 24 units. At 192 dpi that is 96 pixels, with runs of 36 dark
        // and 12 light.
        for (int x = 0; x < 48 * scale; ++x) row += qGray(image.pixel(x, 5 * scale)) < 128 ? '#' : '.';
        const std::string period = std::string(18 * scale, '#') + std::string(6 * scale, '.');
        EXPECT_EQ(row, period + period) << dpi;
        int thick = 0;
        // Starts below the dashed line at 5, so only the thick line is counted, in a column well
        // inside its span of 10 to 80.
        for (int y = 10 * scale; y < image.height(); ++y) thick += qGray(image.pixel(40 * scale, y)) < 128;
        EXPECT_EQ(thick, 4 * scale) << dpi;
    }
}

TEST(PreviewPage, PicturesAndPixelsFillTheirMillimetres) {
    // A 2 × 2 bitmap: red, lime / blue, white; white is its transparent colour.
    TBitmap bitmap;
    bitmap.SetSize(2, 2);
    const TColor colours[] = {clRed, clLime, clBlue, clWhite};
    for (int i = 0; i < 4; ++i) bitmap.Canvas()->SetPixel(i % 2, i / 2, colours[i]);
    PreviewPage page({40, 40}, 254, kHundredthsOfMillimetre);  // ten pixels a millimetre
    TCanvas& c = page.Canvas();
    c.Brush->Color = clBlack;
    // The page is made black first; on its original white, a transparent pixel could not be told
    // from a white one that was drawn.
    c.FillRect(c.ClipRect());
    // Has to come before Transparent is set, as this copy shows the white pixel drawn and the next
    // shows it left out.
    c.StretchDraw(Rect(Mm(2), Mm(2), Mm(12), Mm(12)), &bitmap);
    bitmap.Transparent = true;
    bitmap.TransparentColor = clWhite;
    c.StretchDraw(Rect(Mm(20), Mm(2), Mm(30), Mm(12)), &bitmap);
    // The source rectangle ends before column 2 and row 1, so it holds the single pixel at (1, 0).
    c.CopyRect(Rect(Mm(2), Mm(20), Mm(4), Mm(22)), bitmap.Canvas(), Rect(1, 0, 2, 1));  // the lime pixel
    c.SetPixel(Mm(30), Mm(30), clAqua);
    EXPECT_EQ(c.Pixel(Mm(4), Mm(4)), clRed);
    EXPECT_EQ(c.Pixel(Mm(10), Mm(10)), clWhite);
    // The second copy runs from 20 to 30 mm, so its white quarter starts at 25 mm; the black fill
    // shows through there.
    EXPECT_EQ(c.Pixel(Mm(28), Mm(10)), clBlack) << "transparent";
    EXPECT_EQ(c.Pixel(Mm(22), Mm(10)), clBlue);
    EXPECT_EQ(c.Pixel(Mm(3), Mm(21)), clLime);
    EXPECT_EQ(c.Pixel(Mm(30), Mm(30)), clAqua);
    EXPECT_EQ(c.ClipRect(), Rect(0, 0, Mm(40), Mm(40)));
    const QImage& image = page.Image();
    // Each source pixel covers 5 × 5 mm: 50 × 50 pixels.
    EXPECT_EQ(image.pixel(20, 20), qRgb(255, 0, 0));
    // The red square starts at 2 mm, pixel 20, and is 50 pixels wide: 69 is its last column and 70
    // the first lime one.
    EXPECT_EQ(image.pixel(69, 20), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(70, 20), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(70, 70), qRgb(255, 255, 255));
}

TEST(PreviewPage, AnExclusiveOrPenCombinesWithThePage) {
    PreviewPage page({20, 20}, 96, kScreenPixels);
    TCanvas& c = page.Canvas();
    c.Pen->Mode = pmXor;
    c.Pen->Color = clYellow;
    c.MoveTo(2, 10);
    c.LineTo(40, 10);
    // In a TColor blue is the high byte: 0xFFFFFF xor 0x00FFFF leaves 0xFF0000.
    EXPECT_EQ(c.Pixel(20, 10), clBlue) << "white xor yellow";
    c.Pen->Mode = pmNop;
    c.MoveTo(2, 20);
    c.LineTo(40, 20);
    EXPECT_EQ(c.Pixel(20, 20), clWhite);
}

TEST_F(PdfDocumentTest, ANopPenDrawsNothingOnPaper) {
    auto document = PageDocument::OpenPdf(file, {20, 20});
    TCanvas& c = document->Canvas();
    c.Pen->Mode = pmNop;
    // Two millimetres are more than five pixels at 72 dpi, so a line drawn by mistake could not be
    // missed in the picture.
    c.Pen->Width = Mm(2);
    c.MoveTo(Mm(2), Mm(10));
    c.LineTo(Mm(18), Mm(10));
    document->EndDocument();
    const std::string image = (folder.Path() / "page").string();
    // Run only for the file it writes: pdftoppm adds the page number to the name, which gives
    // page-1.pgm.
    Output("pdftoppm -r 72 -gray '" + file + "' '" + image + "'");
    std::ifstream pgm(image + "-1.pgm", std::ios::binary);
    std::string magic;
    int w = 0, h = 0, depth = 0;
    pgm >> magic >> w >> h >> depth;
    // A single whitespace byte separates the header from the pixels; left unread, it would shift
    // the data by one.
    pgm.get();
    // Filled with zeros, which are black, so a file that ends too early fails the check for white.
    std::string pixels(size_t(w) * h, '\0');
    pgm.read(pixels.data(), std::streamsize(pixels.size()));
    ASSERT_EQ(magic, "P5");
    // A width of 0 would leave no pixels to search, and the check for white would pass on nothing.
    ASSERT_GT(w, 0);
    EXPECT_EQ(pixels.find_first_not_of('\xff'), std::string::npos) << "the page stays white";
}

TEST(PreviewPage, APageHasNoNextPage) {
    PreviewPage page({20, 20}, 96);
    // A static_cast is not checked at run time, so this relies on the page's canvas really being a
    // DeviceCanvas.
    EXPECT_THROW(static_cast<DeviceCanvas&>(page.Canvas()).NewPage(), Exception);
    EXPECT_THROW(PreviewPage({20, 20}, 0), Exception);
}

// Writes the pixels from "from" up to but not including "to", "#" for darker than mid grey. The
// row and both ends must lie inside the image.
std::string DarkRow(const QImage& image, int y, int from, int to) {
    std::string row;
    for (int x = from; x < to; ++x) row += qGray(image.pixel(x, y)) < 128 ? '#' : '.';
    return row;
}

TEST(PreviewPage, DashesGoOnAcrossLinesAndBeginAfreshAtMoveTo) {
    PreviewPage page({40, 10}, 96, kScreenPixels);
    TCanvas& c = page.Canvas();
    c.Pen->Style = psDashDot;
    c.MoveTo(0, 2);
    // Stops one pixel into the first gap, which runs from 9 to 14. If the pattern began anew at
    // the next LineTo, the row would be dark from 10 on and differ from the unbroken row at 6.
    c.LineTo(10, 2);
    c.LineTo(70, 2);
    c.MoveTo(0, 6);
    c.LineTo(70, 6);
    c.MoveTo(40, 6);  // a fresh start over the same row changes nothing
    const QImage& image = page.Image();
    EXPECT_EQ(DarkRow(image, 2, 0, 70), DarkRow(image, 6, 0, 70));
    EXPECT_EQ(DarkRow(image, 6, 0, 24), std::string(9, '#') + "......###......");
}

TEST(PreviewPage, PolygonsFillByTheEvenOddRuleAndPolylinesStayOpen) {
    PreviewPage page({60, 60}, 96, kScreenPixels);
    TCanvas& c = page.Canvas();
    c.Brush->Color = clBlack;
    std::vector<TPoint> star;
    for (int i = 0; i < 5; ++i) {
        // Steps of 144 degrees from the top visit every second corner: (100, 20), then (147, 165),
        // and so on. The edges cross, and the middle is enclosed twice, an even number, so it
        // stays empty.
        const double a = -M_PI / 2 + i * 4 * M_PI / 5;
        star.push_back({int(std::lround(100 + 80 * std::cos(a))), int(std::lround(100 + 80 * std::sin(a)))});
    }
    c.Polygon(star);
    c.Polyline({{10, 200}, {100, 200}, {100, 220}});
    // Neither Polygon nor Polyline moves the pen position, which is still where it began.
    EXPECT_EQ(c.PenPos, TPoint{});
    const QImage& image = page.Image();
    EXPECT_EQ(qGray(image.pixel(100, 100)), 255) << "the middle is inside twice";
    EXPECT_EQ(qGray(image.pixel(100, 30)), 0) << "the top point";
    EXPECT_EQ(qGray(image.pixel(50, 200)), 0);
    EXPECT_EQ(qGray(image.pixel(100, 210)), 0);
    // (55, 210) is the midpoint between the polyline's two ends, exactly where a closing edge
    // would pass.
    EXPECT_EQ(qGray(image.pixel(55, 210)), 255) << "not closed";
}

TEST(PreviewPage, PolyPolygonsFillByTheCanvasFillMode) {
    // Both rings run the same way round, so the centre has a winding number of 2: filled by
    // fmWinding, but empty by fmAlternate, as 2 is even. With the inner ring reversed the number
    // would be 0, and both modes would leave it empty.
    const std::vector<std::vector<TPoint>> rings = {{{10, 10}, {190, 10}, {190, 190}, {10, 190}},
                                                    {{60, 60}, {140, 60}, {140, 140}, {60, 140}}};
    for (const TFillMode mode : {fmAlternate, fmWinding}) {
        PreviewPage page({60, 60}, 96, kScreenPixels);
        TCanvas& c = page.Canvas();
        c.Brush->Color = clBlack;
        c.PolyFillMode = mode;
        c.PolyPolygon(rings);
        const QImage& image = page.Image();
        EXPECT_EQ(qGray(image.pixel(30, 100)), 0) << mode;
        EXPECT_EQ(qGray(image.pixel(100, 100)), mode == fmAlternate ? 255 : 0) << "the inner ring, " << mode;
        EXPECT_EQ(qGray(image.pixel(195, 100)), 255) << mode;
    }
}

TEST(PreviewPage, TheAscentOfTextReachesItsBaselineInUnits) {
    PreviewPage page({60, 30}, 300, kHundredthsOfMillimetre);
    TCanvas& c = page.Canvas();
    c.Font->SetSize(24);
    c.Brush->Style = bsClear;
    c.TextOut(500, 500, "H");
    const QImage& image = page.Image();
    // Rows are scanned from the top, so the last value stored is the lowest dark row. If nothing
    // was drawn it stays at -1, and the comparison fails.
    int lowest = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) lowest = y;
    // H stands on the baseline, to within a device pixel.
    const double baseline = (500 + c.TextAscent()) * 300 / 2540.0;
    // One is added because the baseline is compared with the lower edge of the last dark row, not
    // with its index.
    EXPECT_NEAR(lowest + 1, baseline, 1.5);
}

TEST(PreviewPage, CopyModesCombinePicturesWithThePage) {
    TBitmap mask;
    mask.SetSize(1, 1);
    mask.Canvas()->SetPixel(0, 0, clRed);
    PreviewPage page({20, 20}, 96, kScreenPixels);
    TCanvas& c = page.Canvas();
    c.Brush->Color = clBlue;
    c.FillRect(Rect(0, 0, 80, 20));
    c.CopyMode = cmSrcAnd;
    // The single red pixel is stretched over rows 0 to 39, while the blue ends at row 19, so one
    // call meets both backgrounds. The mode stays in force until CopyMode is set again.
    c.StretchDraw(Rect(0, 0, 40, 40), &mask);  // over blue above, white below
    c.CopyMode = cmSrcPaint;
    c.StretchDraw(Rect(40, 0, 60, 20), &mask);
    EXPECT_EQ(c.Pixel(10, 10), clBlack) << "blue and red";
    EXPECT_EQ(c.Pixel(10, 30), clRed) << "white and red";
    // Or keeps the bits of both: red 0x0000FF and blue 0xFF0000 give 0xFF00FF. They share no bits,
    // which is why the and above gives black.
    EXPECT_EQ(c.Pixel(50, 10), clFuchsia) << "blue or red";
    EXPECT_EQ(c.Pixel(70, 10), clBlue) << "untouched";
}

}  // namespace
