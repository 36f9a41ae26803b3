#pragma once
// Pages of one size, printed or written to a PDF file, each drawn through a
// device canvas: what the report engine prints through.
#include <memory>

#include "platform/graphics/internal/DeviceCanvas.h"

class QFile;
class QPagedPaintDevice;

class PageDocument {
public:
    // Prints on device (a printer or PDF writer the caller has set up) pages
    // of this size without margins, so (0, 0) is the paper's corner; a printer
    // must be in full-page mode for that.
    PageDocument(QPagedPaintDevice& device, TPageSize size, int unitsPerInch = kHundredthsOfMillimetre);
    // Writes a PDF file of pages of this size (any size, not only the
    // standard ones); its fonts are embedded and its text stays text.
    static std::unique_ptr<PageDocument> OpenPdf(const String& fileName, TPageSize size,
                                                 int unitsPerInch = kHundredthsOfMillimetre, const String& title = {});
    ~PageDocument();
    PageDocument(const PageDocument&) = delete;
    PageDocument& operator=(const PageDocument&) = delete;

    // The canvas of the current page.
    TCanvas& Canvas();
    TPageSize PageSize() const { return size_; }
    int PageCount() const { return pages_; }
    void NewPage();
    // Finishes the last page and the file; drawing after it is refused.
    void EndDocument();

private:
    PageDocument(std::unique_ptr<QFile> file, const String& fileName, TPageSize size, int unitsPerInch,
                 const String& title);
    void Begin(QPagedPaintDevice& device, int unitsPerInch);

    TPageSize size_;
    int pages_ = 1;
    std::unique_ptr<QFile> file_;
    String fileName_;
    std::unique_ptr<QPagedPaintDevice> ownedDevice_;
    std::unique_ptr<DeviceCanvas> canvas_;
};
