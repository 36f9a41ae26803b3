/*
 * Turns the bytes of a metafile into a WmfPicture, throwing where they cannot be played. DecodeWmf
 * reads the headers, then walks the records once with a CheckingSink, which decodes the bitmaps
 * into the picture and remembers the first window. The size comes from the placeable header where
 * there is one and otherwise from that window, so in the second case it is known only after the
 * walk. Bitmaps are stored in the order the walk numbers them, which is how the player finds them
 * again.
 */
#include "platform/graphics/WmfCodec.h"

#include <cstdlib>

#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/WmfReader.h"
#include "platform/system/SysUtils.h"

namespace {

constexpr int kScreenPixelsPerInch = 96;

// Checks what the walk itself cannot: the window that sizes a picture
// without a placeable header, and the bitmaps, decoded once here.
class CheckingSink : public WmfSink {
public:
    // Both arguments are held by reference and must outlive the sink; decoded bitmaps go straight
    // into the caller's vector.
    CheckingSink(const std::string& name, std::vector<std::shared_ptr<const Dib>>& bitmaps)
        : name_(name), bitmaps_(bitmaps) {}

    void WindowOrg(TPoint at) override {
        // An origin counts only until the first extent arrives; windows set after that do not
        // change the picture's size.
        if (!firstExt_) org_ = at;
    }
    void WindowExt(TPoint ext) override {
        if (!firstExt_) firstExt_ = ext;
    }

    void Block(int index, const WmfBlock& block) override {
        Dib dib;
        try {
            dib = DecodePackedDib(block.Dib, name_);
        } catch (const EInvalidGraphic& e) {
            // The bitmap reader's message can open by naming the file, as RefuseWmf does, so that
            // opening is cut to keep the name from appearing twice.
            const String prefix = "\"" + name_ + "\" is not a valid bitmap: ";
            const String& message = e.Message();
            RefuseWmf(name_, Format("the bitmap of block transfer %d does not read: %s", index + 1,
                                    message.compare(0, prefix.size(), prefix) == 0 ? message.c_str() + prefix.size()
                                                                                  : message.c_str()));
        }
        // Bitmaps are bounded together as one bitmap is, so that many small
        // run-length records cannot add up to more than a large one.
        pixels_ += int64_t(dib.width) * dib.height;
        if (pixels_ > kBmpMaxPixels)
            RefuseWmf(name_, Format("its bitmaps hold more than the %lld pixels allowed in all",
                                    static_cast<long long>(kBmpMaxPixels)));
        // In a bottom-up bitmap SrcY counts from the lowest row: with 100 rows, SrcY 10 and
        // SrcHeight 30, the part starts at row 60 from the top.
        const int top = block.BottomUp ? dib.height - block.SrcY - block.SrcHeight : block.SrcY;
        if (block.SrcWidth <= 0 || block.SrcHeight <= 0 || block.SrcX < 0 || top < 0 ||
            block.SrcX + block.SrcWidth > dib.width || top + block.SrcHeight > dib.height)
            RefuseWmf(name_, Format("block transfer %d takes %d × %d pixels at %d, %d of a bitmap of %d × %d", index + 1,
                                    block.SrcWidth, block.SrcHeight, block.SrcX, block.SrcY, dib.width, dib.height));
        bitmaps_.push_back(std::make_shared<const Dib>(std::move(dib)));
    }

    // The window of a picture without a placeable header.
    std::optional<TRect> Window() const {
        if (!firstExt_) return std::nullopt;
        const TRect r = Bounds(org_.x, org_.y, firstExt_->x, firstExt_->y);
        // Extents may be negative: origin 0, 100 with extent 200, -100 becomes the rectangle 0, 0,
        // 200, 100.
        return Rect(std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
                    std::max(r.Top, r.Bottom));
    }

private:
    const std::string& name_;
    std::vector<std::shared_ptr<const Dib>>& bitmaps_;
    TPoint org_;
    std::optional<TPoint> firstExt_;
    int64_t pixels_ = 0;
};

// Rounds to the nearest for values of zero and up. At 1440 units to an inch, 8 units give (768 +
// 720) / 1440 = 1 pixel, but 7 give 0, which CheckSize refuses.
int64_t RoundedRatio(int64_t value, int64_t times, int64_t by) { return (value * times + by / 2) / by; }

void CheckSize(int64_t width, int64_t height, const std::string& sourceName) {
    if (width == 0 || height == 0) RefuseWmf(sourceName, "the picture is smaller than a pixel");
    if (auto problem = BmpLimitProblem(width, height)) RefuseWmf(sourceName, "the picture is too large: " + *problem);
}

}  // namespace

WmfPicture DecodeWmf(std::span<const uint8_t> bytes, const std::string& sourceName) {
    const WmfHeaders headers = ReadWmfHeaders(bytes, sourceName);
    WmfPicture picture;
    int64_t width = 0, height = 0;
    if (headers.Frame) {
        // The size comes first: a picture too large is refused before its records are read.
        picture.Frame = *headers.Frame;
        width = RoundedRatio(picture.Frame.Width(), kScreenPixelsPerInch, headers.UnitsPerInch);
        height = RoundedRatio(picture.Frame.Height(), kScreenPixelsPerInch, headers.UnitsPerInch);
        CheckSize(width, height, sourceName);
    }
    CheckingSink sink(sourceName, picture.Bitmaps);
    WalkWmfRecords(bytes, headers, sourceName, sink);
    if (!headers.Frame) {
        const std::optional<TRect> window = sink.Window();
        if (!window) RefuseWmf(sourceName, "it has neither a placeable header nor a window to give its size");
        picture.Frame = *window;
        width = picture.Frame.Width();
        height = picture.Frame.Height();
        CheckSize(width, height, sourceName);
    }
    picture.Width = int(width);
    picture.Height = int(height);
    picture.Bytes.assign(bytes.begin(), bytes.end());
    return picture;
}
