#include "platform/forms/BitBtn.h"

#include <algorithm>

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>

#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/internal/FormsNative.h"
#include "platform/graphics/internal/QtBridge.h"

namespace {
constexpr int kGlyphSize = 18;
// The glyphs' ground: a colour none of them draws with.
constexpr TColor kGlyphGround = clFuchsia;

const QColor kGreen(0, 128, 0);
const QColor kRed(192, 0, 0);
const QColor kNavy(0, 0, 128);
const QColor kDoor(128, 96, 0);
const QColor kKnob(255, 224, 0);

QPen Stroke(const QColor& color, int width) { return QPen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin); }

void Check(QPainter& p, int dx, int dy) {
    p.setPen(Stroke(kGreen, 3));
    p.drawPolyline(QPolygon({QPoint(3 + dx, 9 + dy), QPoint(6 + dx, 12 + dy), QPoint(13 + dx, 4 + dy)}));
}

void Cross(QPainter& p, const QColor& color, int width, const QRect& box) {
    p.setPen(Stroke(color, width));
    p.drawLine(box.topLeft(), box.bottomRight());
    p.drawLine(box.topRight(), box.bottomLeft());
}

void ArrowHead(QPainter& p, const QColor& color, const QPolygon& triangle) {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(triangle);
    p.setBrush(Qt::NoBrush);
}

// Each kind's picture, drawn on a transparent ground without antialiasing.
void DrawGlyph(QPainter& p, TBitBtnKind kind) {
    switch (kind) {
        case bkOK: Check(p, 1, 1); break;
        case bkYes:
            p.setPen(Stroke(kGreen, 1));
            p.drawEllipse(QRect(1, 1, 15, 15));
            Check(p, 1, 1);
            break;
        case bkAll:
            Check(p, -1, 2);
            Check(p, 3, -1);
            break;
        case bkCancel: Cross(p, kRed, 3, QRect(4, 4, 9, 9)); break;
        case bkAbort:
            p.setPen(Qt::NoPen);
            p.setBrush(kRed);
            p.drawEllipse(QRect(1, 1, 15, 15));
            p.setBrush(Qt::NoBrush);
            Cross(p, Qt::white, 2, QRect(5, 5, 7, 7));
            break;
        case bkNo:
            p.setPen(Stroke(kRed, 2));
            p.drawEllipse(QRect(2, 2, 13, 13));
            p.drawLine(QPoint(5, 5), QPoint(13, 13));
            break;
        case bkHelp:
            p.setPen(Stroke(kNavy, 3));
            p.drawArc(QRect(5, 2, 8, 7), 180 * 16, -250 * 16);
            p.drawLine(QPoint(9, 9), QPoint(9, 11));
            p.fillRect(QRect(8, 14, 3, 3), kNavy);
            break;
        case bkClose:
            p.fillRect(QRect(5, 2, 8, 14), kDoor);
            p.setPen(Stroke(Qt::black, 1));
            p.drawRect(QRect(4, 1, 9, 15));
            p.fillRect(QRect(10, 8, 2, 2), kKnob);
            break;
        case bkRetry:
            p.setPen(Stroke(kGreen, 3));
            p.drawArc(QRect(3, 3, 12, 12), 60 * 16, 270 * 16);
            ArrowHead(p, kGreen, QPolygon({QPoint(10, 0), QPoint(16, 3), QPoint(10, 7)}));
            break;
        case bkIgnore:
            // a leap over a bar
            p.fillRect(QRect(8, 8, 3, 9), kRed);
            p.setPen(Stroke(kGreen, 2));
            p.drawArc(QRect(2, 3, 13, 24), 20 * 16, 160 * 16);
            ArrowHead(p, kGreen, QPolygon({QPoint(12, 10), QPoint(17, 9), QPoint(15, 15)}));
            break;
        case bkCustom: break;
    }
}

QImage GlyphImage(TBitBtnKind kind) {
    QImage image(kGlyphSize, kGlyphSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    DrawGlyph(painter, kind);
    return image;
}
}  // namespace

TBitBtn::TBitBtn(TComponent* owner) : TWinControl(owner) {
    auto* button = new QPushButton;
    button->setIconSize(QSize(kGlyphSize, kGlyphSize));
    QObject::connect(button, &QPushButton::clicked, [this] { Application->Dispatch([this] { Click(); }); });
    FormsNative::SetHandle(*this, button);
    SetBounds(0, 0, 75, 25);
    TabStop = true;
}

void TBitBtn::SetKind(TBitBtnKind kind) {
    kind_ = kind;
    custom_ = false;
    auto* button = static_cast<QPushButton*>(FormsNative::Handle(*this));
    if (kind == bkCustom) {
        glyph_.SetPixels(Dib{});
        button->setIcon(QIcon());
        return;
    }
    const QImage glyph = GlyphImage(kind);
    QImage keyed(glyph.size(), QImage::Format_RGB32);
    keyed.fill(ToQColor(kGlyphGround));
    QPainter(&keyed).drawImage(0, 0, glyph);
    glyph_.SetPixels(DibOf(keyed));
    glyph_.Transparent = true;
    glyph_.TransparentColor = kGlyphGround;
    button->setIcon(QIcon(QPixmap::fromImage(glyph)));
}

void TBitBtn::CaptionChanged() { static_cast<QPushButton*>(FormsNative::Handle(*this))->setText(ToQt(Caption())); }

void TBitBtn::SetGlyph(const TBitmap& glyph) {
    kind_ = bkCustom;
    custom_ = true;
    glyph_.Assign(glyph);
    const Dib& pixels = glyph_.Pixels();
    glyph_.Transparent = true;
    if (pixels.width > 0 && pixels.height > 0) {
        const QColor lowerLeft = ImageOf(pixels).pixelColor(0, pixels.height - 1);
        glyph_.TransparentColor = RGB(lowerLeft.red(), lowerLeft.green(), lowerLeft.blue());
    }
    ShowCustomGlyph();
}

void TBitBtn::SetNumGlyphs(int count) {
    numGlyphs_ = std::clamp(count, 1, 4);
    if (custom_) ShowCustomGlyph();
}

Dib TBitBtn::GlyphPart(int index) const {
    const QImage whole = ImageOf(glyph_.Pixels()).convertToFormat(QImage::Format_RGB32);
    const int width = whole.width() / numGlyphs_;
    const int part = index < numGlyphs_ ? index : 0;
    return DibOf(whole.copy(part * width, 0, width, whole.height()));
}

void TBitBtn::ShowCustomGlyph() {
    auto* button = static_cast<QPushButton*>(FormsNative::Handle(*this));
    auto seeThrough = [this](const Dib& part) {
        QImage image = ImageOf(part).convertToFormat(QImage::Format_ARGB32);
        const QRgb key = ToQColor(glyph_.TransparentColor).rgb();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == (key & 0xFFFFFF)) image.setPixel(x, y, qRgba(0, 0, 0, 0));
        return QPixmap::fromImage(image);
    };
    QIcon icon;
    const QPixmap up = seeThrough(GlyphPart(0));
    icon.addPixmap(up, QIcon::Normal);
    icon.addPixmap(seeThrough(GlyphPart(numGlyphs_ >= 2 ? 1 : 0)), QIcon::Disabled);
    button->setIconSize(up.size());
    button->setIcon(icon);
}

Dib TBitBtn::ShownGlyph() const {
    if (!custom_) return glyph_.Pixels();
    QImage image = ImageOf(GlyphPart(Enabled() || numGlyphs_ < 2 ? 0 : 1)).convertToFormat(QImage::Format_RGB32);
    const QRgb key = ToQColor(glyph_.TransparentColor).rgb() & 0xFFFFFF;
    const QRgb face = ToQColor(Color()).rgb();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == key) image.setPixel(x, y, face);
    return DibOf(image);
}

bool PressDefaultButton(TControl* inside) {
    TControl* window = inside;
    while (window->Parent()) window = window->Parent();
    auto isDefault = [](TControl* control) {
        if (!control->Enabled() || !control->Visible()) return false;
        if (auto* button = dynamic_cast<TBitBtn*>(control)) return button->Default();
        if (auto* button = dynamic_cast<TButton*>(control)) return button->Default();
        return false;
    };
    std::function<TControl*(TControl*)> find = [&](TControl* control) -> TControl* {
        if (isDefault(control)) return control;
        if (auto* holder = dynamic_cast<TWinControl*>(control))
            for (TControl* child : holder->Controls())
                if (TControl* found = find(child)) return found;
        return nullptr;
    };
    TControl* button = find(window);
    if (button) button->Click();
    return button != nullptr;
}
