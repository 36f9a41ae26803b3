/*
 * Keeps a push button's picture in two forms, the bitmap a program can read back and the icon Qt
 * paints. The picture comes either from a stock image chosen by kind or from the program's own
 * strip of images. SetKind and SetGlyph each replace the bitmap and set custom_, which tells later
 * calls whether the strip logic applies. For a strip, GlyphPart cuts out one state's image, and
 * its key colour then becomes transparency or the button's face colour. Apart from the class, a
 * search of a window's control tree finds the default button and clicks it.
 */
#include "platform/forms/BitBtn.h"

#include <algorithm>

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/internal/FormsNative.h"
#include "platform/forms/internal/KindGlyphs.h"
#include "platform/graphics/internal/QtBridge.h"

namespace {
// The glyphs' ground: a colour none of them draws with.
constexpr TColor kGlyphGround = clFuchsia;

// The kinds but bkCustom, in the same order.
KindGlyph AsKindGlyph(TBitBtnKind kind) {
    // The cast is a plain subtraction, so both enums must run in step: bkOK becomes 0 and bkAll,
    // 10, becomes 9. The assertion compares the last entry alone. bkCustom would give -1, so
    // callers must rule it out first.
    static_assert(static_cast<int>(KindGlyph::All) == bkAll - bkOK);
    return static_cast<KindGlyph>(kind - bkOK);
}
}  // namespace

TBitBtn::TBitBtn(TComponent* owner) : TWinControl(owner) {
    auto* button = new QPushButton;
    button->setIconSize(QSize(kKindGlyphSize, kKindGlyphSize));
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
    const QImage glyph = KindGlyphImage(AsKindGlyph(kind));
    QImage keyed(glyph.size(), QImage::Format_RGB32);
    keyed.fill(ToQColor(kGlyphGround));
    // The painter is a temporary that ends with this statement, so its drawing is finished before
    // DibOf reads the image.
    QPainter(&keyed).drawImage(0, 0, glyph);
    glyph_.SetPixels(DibOf(keyed));
    glyph_.Transparent = true;
    glyph_.TransparentColor = kGlyphGround;
    button->setIcon(QIcon(QPixmap::fromImage(glyph)));
}

void TBitBtn::CaptionChanged() { static_cast<QPushButton*>(FormsNative::Handle(*this))->setText(ToQt(Caption())); }

void TBitBtn::SetGlyph(const TBitmap& glyph) {
    // Set directly, since SetKind(bkCustom) would clear custom_, the bitmap and the icon.
    kind_ = bkCustom;
    custom_ = true;
    glyph_.Assign(glyph);
    const Dib& pixels = glyph_.Pixels();
    glyph_.Transparent = true;
    if (pixels.width > 0 && pixels.height > 0) {
        // Rows count from the top, so in a 36 × 18 strip the lower-left pixel is (0, 17). An empty
        // bitmap has no such pixel and skips this.
        const QColor lowerLeft = ImageOf(pixels).pixelColor(0, pixels.height - 1);
        glyph_.TransparentColor = RGB(lowerLeft.red(), lowerLeft.green(), lowerLeft.blue());
    }
    ShowCustomGlyph();
}

void TBitBtn::SetNumGlyphs(int count) {
    // At least 1, because GlyphPart divides by it.
    numGlyphs_ = std::clamp(count, 1, 4);
    if (custom_) ShowCustomGlyph();
}

Dib TBitBtn::GlyphPart(int index) const {
    const QImage whole = ImageOf(glyph_.Pixels()).convertToFormat(QImage::Format_RGB32);
    const int width = whole.width() / numGlyphs_;
    // A strip 36 wide with two glyphs gives parts 18 wide, and index 1 starts at x = 18. An index
    // the strip does not have falls back to the first image.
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
    // With a single image the disabled state gets that same image; left out, Qt would make a
    // greyed one itself.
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
    // A std::function, because the lambda has to call itself. It looks at a control before its
    // children and stops at the first match.
    std::function<TControl*(TControl*)> find = [&](TControl* control) -> TControl* {
        if (isDefault(control)) return control;
        if (auto* holder = dynamic_cast<TWinControl*>(control))
            for (TControl* child : holder->Controls())
                if (TControl* found = find(child)) return found;
        return nullptr;
    };
    TControl* button = find(window);
    // Called without Dispatch, so an exception from the handler reaches the caller.
    if (button) button->Click();
    return button != nullptr;
}
