// Text on a face's cloned engines against Qt's own text drawing in the same
// font: the same advances, metrics, pixels and PDF bytes, both for text the
// face lays out alone and for text that goes through the font; and a face's
// further sizes are made without asking the font database again.
#include <gtest/gtest.h>

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QLoggingCategory>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <string_view>

#include "platform/graphics/SymbolFont.h"
#include "platform/graphics/internal/FaceEngines.h"
#include "platform/graphics/internal/FaceText.h"
#include "testing/WorkFolder.h"

namespace {

// A font as the device canvas makes it: a pixel size, no hinting.
QFont Font(const QString& family, int pixelSize, bool bold = false, bool italic = false, bool underline = false) {
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferDefault);
    return f;
}

// Kerned pairs, ligatures, Cyrillic, a sign and blanks at both ends, laid out
// by the face alone; then text that goes through the font: characters from
// other fonts, a soft hyphen and a tab.
const char* const kTexts[] = {
    "AVATAR Tycoon, To Ty",
    "Отчет по Заказчикам",
    "fi ffl ﬁ",
    "№№ заказов",
    "  Kauai Dive Shoppe  ",
    "中文 and Latin",
    "abc مرحبا def",
    "soft\u00ADhyphen\u00AD",
    "tab\there",
};

struct Style {
    bool bold, italic, underline;
};
const Style kStyles[] = {{false, false, false}, {true, false, false}, {true, true, false}, {false, false, true}};

// Pixel sizes as a report has them: the measuring em, 16, 10 and 6 points at 1200 dots an inch.
const int kSizes[] = {1000, 266, 167, 100};

// The text drawn at a preview's scale, as the device canvas draws it.
template <typename Draw>
QImage Drawn(Draw draw) {
    QImage image(420, 40, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.translate(3.3, 2.7);
    p.scale(0.08, 0.08);
    p.setPen(Qt::black);
    draw(p);
    return image;
}

// The text measured and drawn on the face and by Qt in the font come out the same.
void ExpectAsQt(const QFont& font, const QString& text) {
    const FaceText faceText(font, text);
    EXPECT_EQ(faceText.Advance(), QFontMetricsF(font).horizontalAdvance(text));
    const QImage byQt = Drawn([&](QPainter& p) {
        p.setFont(font);
        p.drawText(QPointF(0, QFontMetricsF(font).ascent()), text);
    });
    const QImage byFace = Drawn([&](QPainter& p) { faceText.Draw(p, QPointF(0, 0)); });
    EXPECT_TRUE(byFace == byQt);
}

TEST(FaceText, MeasuresAndDrawsAsQtDoesInTheFont) {
    for (const Style& style : kStyles)
        for (int size : kSizes)
            for (const char* utf8 : kTexts) {
                SCOPED_TRACE(testing::Message() << utf8 << " at " << size << " px, bold " << style.bold << " italic "
                                                << style.italic << " underline " << style.underline);
                ExpectAsQt(Font("Liberation Sans", size, style.bold, style.italic, style.underline),
                           QString::fromUtf8(utf8));
            }
}

// A face that has these letters itself: right-to-left letters before
// left-to-right ones, and a line separator, which a text layout breaks at.
TEST(FaceText, RightToLeftTextAndLineSeparatorsAreLeftToQt) {
    for (int size : {284, 120})
        for (const char* utf8 : {"ښi", "ڜiA", "abc مرحبا def", "line\u2028separator"}) {
            SCOPED_TRACE(testing::Message() << utf8 << " at " << size << " px");
            ExpectAsQt(Font("DejaVu Sans", size), QString::fromUtf8(utf8));
        }
}

// The symbol face has one style: Qt makes its bold up, more boldly under 64
// pixels, and its italic by slanting. Such fonts are left to Qt.
TEST(FaceText, AStyleQtMakesUpIsLeftToQt) {
    const QString symbols = QString::fromStdString(SymbolFontFace("Wingdings"));
    for (const Style& style : {Style{true, false, false}, Style{false, true, false}, Style{true, true, false}})
        for (int size : {200, 41}) {
            SCOPED_TRACE(testing::Message() << size << " px, bold " << style.bold << " italic " << style.italic);
            const QFont font = Font(symbols, size, style.bold, style.italic);
            EXPECT_FALSE(FaceAtSize(font).has_value());
            ExpectAsQt(font, "ABC abc");
        }
    EXPECT_TRUE(FaceAtSize(Font(symbols, 41)).has_value()) << "its one style stands for itself";
    ExpectAsQt(Font(symbols, 41), "ABC abc");
}

TEST(FaceText, AnEmptyTextHasNoAdvanceAndDrawsNothing) {
    const FaceText empty(Font("Liberation Sans", 167), QString());
    EXPECT_EQ(empty.Advance(), 0);
    const QImage blank = Drawn([](QPainter&) {});
    EXPECT_TRUE(Drawn([&](QPainter& p) { empty.Draw(p, QPointF(0, 0)); }) == blank);
}

TEST(FaceText, MetricsAreTheFontsAtEverySize) {
    for (const Style& style : kStyles)
        for (int size : {1000, 266, 167, 100, 7}) {
            const QFont font = Font("Liberation Mono", size, style.bold, style.italic);
            SCOPED_TRACE(testing::Message() << size << " px, bold " << style.bold << " italic " << style.italic);
            EXPECT_EQ(FaceAscent(font), QFontMetricsF(font).ascent());
            EXPECT_EQ(FaceHeight(font), QFontMetricsF(font).height());
        }
}

// The PDF written through the painter, without its creation date.
template <typename Draw>
QByteArray Pdf(const String& path, Draw draw) {
    {
        QPdfWriter writer(QString::fromStdString(path));
        writer.setPageSize(QPageSize(QSizeF(128.27, 35), QPageSize::Millimeter));
        writer.setResolution(1200);
        QPainter p(&writer);
        p.scale(0.5, 0.5);
        int y = 0;
        for (int size : kSizes)
            for (const Style& style : kStyles) {
                p.save();
                p.translate(20, y += 250);
                draw(p, Font("Liberation Sans", size, style.bold, style.italic, style.underline));
                p.restore();
            }
    }
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray pdf = file.readAll();
    const qsizetype date = pdf.indexOf("/CreationDate (");
    if (date >= 0) pdf.remove(date, pdf.indexOf(')', date) + 1 - date);
    return pdf;
}

TEST(FaceText, OnPaperItIsTheTextQtWrites) {
    WorkFolder folder;
    const QString text = QString::fromUtf8("Отчет по Заказчикам AVATAR fi №");
    const QByteArray byQt = Pdf((folder.Path() / "qt.pdf").string(), [&](QPainter& p, const QFont& font) {
        p.setFont(font);
        p.drawText(QPointF(0, QFontMetricsF(font).ascent()), text);
    });
    const QByteArray byFace =
        Pdf((folder.Path() / "face.pdf").string(), [&](QPainter& p, const QFont& font) { FaceText(font, text).Draw(p, QPointF(0, 0)); });
    ASSERT_GT(byQt.size(), 1000);
    EXPECT_TRUE(byFace == byQt);
}

// Counts the font database's matches: Qt logs one in this category for every
// font it loads through fontconfig.
class DatabaseMatches {
public:
    DatabaseMatches() {
        count_ = 0;
        QLoggingCategory::setFilterRules("qt.text.font.match.debug=true");
        previous_ = qInstallMessageHandler(&DatabaseMatches::Note);
    }
    ~DatabaseMatches() {
        qInstallMessageHandler(previous_);
        QLoggingCategory::setFilterRules("qt.text.font.match.debug=false");
    }
    int Count() const { return count_; }

private:
    static void Note(QtMsgType, const QMessageLogContext& context, const QString& message) {
        if (context.category && std::string_view(context.category) == "qt.text.font.match" &&
            message.contains("QFontDatabasePrivate::match"))
            ++count_;
    }
    static inline int count_ = 0;
    QtMessageHandler previous_ = nullptr;
};

TEST(FaceEngines, AFacesOtherSizesAreMadeWithoutTheFontDatabase) {
    DatabaseMatches matches;
    ASSERT_TRUE(FaceAtSize(Font("Liberation Serif", 150, false, true)).has_value());
    ASSERT_GT(matches.Count(), 0) << "the face's first size is loaded as Qt loads a font";
    const int loaded = matches.Count();
    for (int size : {40, 97, 333, 1000}) {
        const std::optional<QRawFont> face = FaceAtSize(Font("Liberation Serif", size, false, true, size == 97));
        ASSERT_TRUE(face.has_value());
        EXPECT_EQ(face->pixelSize(), size);
        EXPECT_EQ(face->familyName(), "Liberation Serif");
        EXPECT_EQ(face->styleName(), "Italic");
    }
    EXPECT_EQ(matches.Count(), loaded);
    // Qt's own font at a new size goes to the database again.
    QFontMetricsF(Font("Liberation Serif", 211, false, true)).height();
    EXPECT_GT(matches.Count(), loaded);
}

TEST(FaceEngines, EachStyleIsAFaceOfItsOwn) {
    const std::optional<QRawFont> regular = FaceAtSize(Font("Liberation Sans Narrow", 120));
    const std::optional<QRawFont> bold = FaceAtSize(Font("Liberation Sans Narrow", 120, true));
    const std::optional<QRawFont> boldLarger = FaceAtSize(Font("Liberation Sans Narrow", 240, true));
    ASSERT_TRUE(regular && bold && boldLarger);
    EXPECT_EQ(regular->styleName(), "Regular");
    EXPECT_EQ(bold->styleName(), "Bold");
    EXPECT_EQ(boldLarger->styleName(), "Bold");
    EXPECT_EQ(boldLarger->pixelSize(), 240);
    EXPECT_NE(regular->averageCharWidth(), bold->averageCharWidth());
}

}  // namespace
