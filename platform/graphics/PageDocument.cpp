/*
 * Runs a paged document either on a device the caller supplies or on a PDF writer over a file it
 * owns. Both constructors end in Begin, which sets the page size and then makes the canvas that
 * receives the drawing. EndDocument ends the canvas before it closes the file, so that everything
 * drawn has reached the file when its error state is read.
 */
#include "platform/graphics/internal/PageDocument.h"

#include <QFile>
#include <QPageLayout>
#include <QPdfWriter>

#include "platform/graphics/internal/QtBridge.h"

namespace {

// Fine enough that no printer shows the steps of a line.
constexpr int kPdfDotsPerInch = 1200;

QPageLayout LayoutOf(TPageSize size) {
    // ExactMatch keeps the given size instead of snapping it to a standard page of nearly the same
    // size.
    const QPageSize page(QSizeF(size.Width, size.Height), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    return QPageLayout(page, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void CheckSize(TPageSize size) {
    // Testing for what is allowed and negating it also refuses a NaN, which fails every
    // comparison.
    if (!(size.Width > 0 && size.Height > 0))
        throw Exception(Format("A page of %g × %g mm has no area", size.Width, size.Height));
}

}  // namespace

PageDocument::PageDocument(QPagedPaintDevice& device, TPageSize size, int unitsPerInch) : size_(size) {
    Begin(device, unitsPerInch);
}

PageDocument::PageDocument(std::unique_ptr<QFile> file, const String& fileName, TPageSize size, int unitsPerInch,
                           const String& title)
    : size_(size), file_(std::move(file)), fileName_(fileName) {
    auto writer = std::make_unique<QPdfWriter>(file_.get());
    writer->setResolution(kPdfDotsPerInch);
    writer->setCreator("desklab");
    writer->setTitle(ToQt(title));
    ownedDevice_ = std::move(writer);
    Begin(*ownedDevice_, unitsPerInch);
}

std::unique_ptr<PageDocument> PageDocument::OpenPdf(const String& fileName, TPageSize size, int unitsPerInch,
                                                    const String& title) {
    // The size is checked before the file is opened, because opening truncates: a bad size must
    // not empty an existing file.
    CheckSize(size);
    auto file = std::make_unique<QFile>(ToQt(fileName));
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EFCreateError(Format("Cannot create the file \"%s\": %s", fileName.c_str(),
                                   FromQt(file->errorString()).c_str()));
    return std::unique_ptr<PageDocument>(new PageDocument(std::move(file), fileName, size, unitsPerInch, title));
}

void PageDocument::Begin(QPagedPaintDevice& device, int unitsPerInch) {
    CheckSize(size_);
    // The layout has to be in place before painting begins, or the first page would not have this
    // size.
    if (!device.setPageLayout(LayoutOf(size_)))
        throw Exception(Format("The device does not take pages of %g × %g mm", size_.Width, size_.Height));
    canvas_ = std::make_unique<DeviceCanvas>(device, unitsPerInch);
}

PageDocument::~PageDocument() {
    // A document left unfinished, by an error on the way, still closes its file.
    if (canvas_) canvas_->End();
}

TCanvas& PageDocument::Canvas() { return *canvas_; }

void PageDocument::NewPage() {
    canvas_->NewPage();
    ++pages_;
}

void PageDocument::EndDocument() {
    canvas_->End();
    // Without a file of its own the document runs on the caller's device, and there is nothing to
    // close.
    if (!file_) return;
    file_->close();
    // The test follows close() because the last buffered bytes are written there.
    if (file_->error() != QFileDevice::NoError)
        throw EFCreateError(Format("Cannot write the file \"%s\": %s", fileName_.c_str(),
                                   FromQt(file_->errorString()).c_str()));
}
