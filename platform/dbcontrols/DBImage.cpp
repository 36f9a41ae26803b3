#include "platform/dbcontrols/DBImage.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>

#include "platform/forms/Application.h"
#include "platform/forms/internal/FormsNative.h"
#include "platform/forms/internal/WidgetGround.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/IcoCodec.h"
#include "platform/graphics/PixelOps.h"
#include "platform/graphics/WmfPlayer.h"
#include "platform/graphics/internal/QtBridge.h"

namespace {
// Pasted pictures are stored in true colour: every reader takes 24-bit BMP files.
constexpr int kPastedBitsPerPixel = 24;

bool StartsWith(const TBytes& bytes, std::initializer_list<uint8_t> magic) {
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

// A placeable metafile's key, or the start of a standard header: a memory or
// disk metafile whose header is nine words long.
bool IsMetafile(const TBytes& bytes) {
    return StartsWith(bytes, {0xD7, 0xCD, 0xC6, 0x9A}) || StartsWith(bytes, {0x01, 0x00, 0x09, 0x00}) ||
           StartsWith(bytes, {0x02, 0x00, 0x09, 0x00});
}

// The metafile's records played over a ground of one colour, at a size.
Dib Played(const WmfPicture& metafile, int width, int height, TColor ground) {
    TBitmap surface;
    surface.SetPixelFormat(pf32bit);
    surface.SetSize(width, height);
    TCanvas& canvas = *surface.Canvas();
    canvas.Brush->Style = bsSolid;
    canvas.Brush->Color = ground;
    canvas.FillRect(Rect(0, 0, width, height));
    PlayWmf(metafile, canvas, Rect(0, 0, width, height));
    return surface.Pixels();
}

// What the view draws of a raster picture: the pixels, with their opacity where they have one.
QImage Shown(const TDBImage& image) {
    const Dib& pixels = *image.Picture();
    if (!image.Transparent()) return ImageOf(pixels);
    // Blue, green, red and opacity, as the 32-bit image keeps them.
    QImage shown(pixels.width, pixels.height, QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height; ++y) std::copy_n(pixels.Row(y), pixels.Stride(), shown.scanLine(y));
    return shown;
}
}  // namespace

TFieldPicture DecodeFieldPicture(const TBytes& bytes, const String& fieldName) {
    if (StartsWith(bytes, {'B', 'M'})) return {DecodeBmp(bytes, fieldName), false, nullptr};
    if (StartsWith(bytes, {0x00, 0x00, 0x01, 0x00})) return {DecodeIco(bytes, fieldName), true, nullptr};
    if (IsMetafile(bytes)) {
        auto metafile = std::make_shared<const WmfPicture>(DecodeWmf(bytes, fieldName));
        return {Played(*metafile, metafile->Width, metafile->Height, clWhite), false, metafile};
    }
    throw EInvalidGraphic(Format("The field %s holds no picture of a known format", fieldName.c_str()));
}

class TDBImage::View : public QFrame {
public:
    explicit View(TDBImage& image) : image_(image) {
        setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        setFocusPolicy(Qt::StrongFocus);
        setAutoFillBackground(true);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QFrame::paintEvent(event);
        const TFieldPicture* picture = image_.picture_.get();
        if (!picture) return;
        QPainter painter(this);
        const QRect area = contentsRect();
        painter.setClipRect(area);
        QRect dest = area;
        if (!image_.Stretch()) {
            dest.setSize(QSize(picture->Pixels.width, picture->Pixels.height));
            if (image_.Center())
                dest.moveTopLeft(area.topLeft() +
                                 QPoint((area.width() - dest.width()) / 2, (area.height() - dest.height()) / 2));
        }
        // A metafile is played at the size shown, so a stretched one stays sharp.
        if (picture->Metafile)
            painter.drawImage(dest.topLeft(), ImageOf(Played(*picture->Metafile, dest.width(), dest.height(),
                                                             ColorToRGB(image_.Color()))));
        else
            painter.drawImage(dest, Shown(image_));
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Paste)) {
            Application->Dispatch([this] { image_.PasteFromClipboard(); });
            return;
        }
        QFrame::keyPressEvent(event);
    }

private:
    TDBImage& image_;
};

TDBImage::TDBImage(TComponent* owner) : TWinControl(owner) {
    auto* view = new View(*this);
    FormsNative::SetHandle(*this, view);
    color_ = clWindow;
    PaintGround(view, QPalette::Window, color_);
    link_.OnDataChange = [this] { ShowField(); };
    SetBounds(0, 0, 105, 105);
    TabStop = true;
}

TDBImage::~TDBImage() { link_.SetDataSource(nullptr); }

void TDBImage::SetCenter(bool center) {
    center_ = center;
    Invalidate();
}

void TDBImage::SetStretch(bool stretch) {
    stretch_ = stretch;
    Invalidate();
}

void TDBImage::ColorChanged() {
    PaintGround(FormsNative::Handle(*this), QPalette::Window, Color());
    TWinControl::ColorChanged();
}

void TDBImage::ShowField() {
    picture_.reset();
    Invalidate();
    TField* field = link_.Field();
    if (!field || field->IsNull()) return;
    const TBytes bytes = field->AsBytes();
    if (bytes.empty()) return;
    try {
        picture_ = std::make_unique<TFieldPicture>(DecodeFieldPicture(bytes, field->FieldName()));
    } catch (const EInvalidGraphic& e) {
        // The data set is still telling its controls of the move: the error
        // is shown once it has done so, once for the notices of one change,
        // and the area stays empty.
        if (errorPending_) return;
        errorPending_ = true;
        QTimer::singleShot(0, FormsNative::Handle(*this), [this, message = e.Message()] {
            errorPending_ = false;
            Application->Dispatch([&message] { throw EInvalidGraphic(message); });
        });
    }
}

void TDBImage::PasteFromClipboard() {
    const QImage pasted = QApplication::clipboard()->image();
    if (pasted.isNull() || !link_.Edit()) return;
    const Dib dib = pixels::Convert(DibOf(pasted), kPastedBitsPerPixel, {});
    link_.Field()->SetAsBytes(EncodeBmp(dib));
}
