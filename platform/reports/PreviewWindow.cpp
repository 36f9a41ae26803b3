/*
 * Runs a preview window over a producer that lays pages out step by step. A timer calls LayOutStep
 * until producer_ is done, so the window can be used meanwhile; printing, saving and going to the
 * last page call FinishLayout first. Signals from the toolbar, search box and thumbnails pass
 * through Application->Dispatch to Trigger, Find and GotoPage. Changes of page or zoom end in
 * ShowPage, which draws page_ at zoom_ and then calls Refresh for the buttons, label and selected
 * thumbnail.
 */
#include "platform/reports/PreviewWindow.h"

#include <QAbstractListModel>
#include <QAction>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <map>

#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/FileDialogs.h"
#include "platform/graphics/internal/QtBridge.h"
#include "platform/reports/PdfOutput.h"
#include "platform/reports/ReportTexts.h"
#include "platform/reports/internal/PagePainter.h"
#include "platform/reports/internal/Printing.h"

namespace {
// Zoom is a percentage of the design scale, 96 pixels per inch, so the upper limit draws at 768
// pixels per inch.
constexpr double kMinZoom = 10;
constexpr double kMaxZoom = 800;
constexpr double kZoomStep = 1.25;
constexpr double kThumbnailDotsPerInch = 48;
const QSize kWindowSize(900, 700);
constexpr int kThumbnailsWidth = 150;
constexpr int kThumbnailWidth = 110;
constexpr int kThumbnailPadding = 6;
constexpr int kThumbnailBatch = 64;
// Room the scroll area keeps around the page when fitting it.
constexpr int kFitMargin = 8;

// The pages laid out so far, each drawn small the first time the list shows it.
class ThumbnailModel : public QAbstractListModel {
public:
    // The producer is held by reference and must outlive the model.
    ThumbnailModel(const TReportProducer& producer, QSize size) : producer_(producer), size_(size) {}
    // Gives shown_, not the producer's count: Qt's views need the row count to change only between
    // beginInsertRows and endInsertRows.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : shown_; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= shown_) return {};
        if (role == Qt::DisplayRole) return QString::number(index.row() + 1);
        if (role != Qt::DecorationRole) return {};
        // Row numbers can serve as keys because pages are only added at the end. An entry stays
        // until the model goes, so coming back to a row draws nothing.
        auto found = cache_.find(index.row());
        if (found == cache_.end()) {
            const QImage page = RenderPage(producer_.Page(index.row()), kThumbnailDotsPerInch);
            found = cache_.emplace(index.row(), QPixmap::fromImage(page.scaled(size_, Qt::KeepAspectRatio, Qt::SmoothTransformation))).first;
        }
        return found->second;
    }
    void PagesAdded() {
        const int ready = producer_.PagesReady();
        if (ready <= shown_) return;
        // Qt counts the last row as included: growing from 64 pages to 128 announces rows 64 to
        // 127.
        beginInsertRows(QModelIndex(), shown_, ready - 1);
        shown_ = ready;
        endInsertRows();
    }
    int Drawn() const { return int(cache_.size()); }

private:
    const TReportProducer& producer_;
    QSize size_;
    int shown_ = 0;
    // Mutable because data() is const in Qt's interface yet fills the cache.
    mutable std::map<int, QPixmap> cache_;
};

// Every row is as high as a thumbnail: sizing a row draws no page.
class ThumbnailDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return QSize(option.rect.width(), option.decorationSize.height() + kThumbnailPadding);
    }
};

// Looks within one item at a time, without regard to case; a phrase spread over two items is not
// found.
bool PageHolds(const TReportPage& page, const QString& text) {
    for (const TPlacedBand& band : page.Bands)
        for (const TPlacedItem& item : band.Items)
            if (item.Kind == TPlacedKind::Text && ToQt(item.Text).contains(text, Qt::CaseInsensitive)) return true;
    return false;
}

// The order of the toolbar's buttons. Their texts are looked up by the enum's value, so this order
// can change without mixing up captions.
const TPreviewAction kActions[] = {
    TPreviewAction::First,     TPreviewAction::Prior,      TPreviewAction::Next,   TPreviewAction::Last,
    TPreviewAction::WholePage, TPreviewAction::PageWidth,  TPreviewAction::ActualSize, TPreviewAction::ZoomIn,
    TPreviewAction::ZoomOut,   TPreviewAction::Print,      TPreviewAction::SavePdf, TPreviewAction::Close,
};
}  // namespace

// The bare widget pointers belong to the window through Qt's parent links and are deleted with it.
// Members are destroyed from last to first, so the timer and the model go before the window, whose
// list view still points to that model; Qt's views cope with a model that goes first.
struct TQRPreview::Widgets {
    QWidget window;
    QToolBar* toolBar = nullptr;
    std::map<TPreviewAction, QAction*> actions;
    QLabel* pageLabel = nullptr;
    QLineEdit* search = nullptr;
    QListView* thumbnails = nullptr;
    QScrollArea* scroll = nullptr;
    QLabel* page = nullptr;
    QImage shown;
    std::unique_ptr<ThumbnailModel> model;
    QTimer layout;
};

TQRPreview::TQRPreview(TQuickRep& report, std::unique_ptr<TReportProducer> producer)
    : report_(report), producer_(std::move(producer)), ui_(std::make_unique<Widgets>()) {
    const TReportTexts& texts = ReportTexts();
    ui_->window.setWindowTitle(ToQt(Format(texts.PreviewCaption, report_.ReportTitle.c_str())));
    ui_->window.resize(kWindowSize);
    auto* layout = new QVBoxLayout(&ui_->window);
    layout->setContentsMargins(0, 0, 0, 0);
    ui_->toolBar = new QToolBar;
    for (const TPreviewAction action : kActions) {
        const TActionText& text = texts.PreviewActions[static_cast<int>(action)];
        QAction* a = ui_->toolBar->addAction(ToQt(text.Caption));
        a->setToolTip(ToQt(text.Hint));
        QObject::connect(a, &QAction::triggered, [this, action] {
            Application->Dispatch([this, action] { Trigger(action); });
        });
        ui_->actions[action] = a;
        if (action == TPreviewAction::Last || action == TPreviewAction::ZoomOut) ui_->toolBar->addSeparator();
    }
    ui_->pageLabel = new QLabel;
    ui_->toolBar->addWidget(ui_->pageLabel);
    ui_->toolBar->addSeparator();
    ui_->search = new QLineEdit;
    ui_->search->setPlaceholderText(ToQt(texts.SearchHint));
    ui_->toolBar->addWidget(ui_->search);
    QAction* find = ui_->toolBar->addAction(ToQt(texts.FindNext));
    auto findTyped = [this] { Application->Dispatch([this] { Find(FromQt(ui_->search->text())); }); };
    QObject::connect(find, &QAction::triggered, findTyped);
    QObject::connect(ui_->search, &QLineEdit::returnPressed, findTyped);
    layout->addWidget(ui_->toolBar);

    auto* pages = new QHBoxLayout;
    const TReportPage& first = producer_->Page(0);
    // The first page's shape sets the size of every thumbnail: 210 x 297 mm gives 110 x 156
    // pixels. Its width must not be zero.
    const QSize thumbnail(kThumbnailWidth, int(std::lround(kThumbnailWidth * first.Length / first.Width)));
    ui_->model = std::make_unique<ThumbnailModel>(*producer_, thumbnail);
    ui_->thumbnails = new QListView;
    ui_->thumbnails->setModel(ui_->model.get());
    // One size for every row: the list then asks only the rows it shows for their pictures.
    ui_->thumbnails->setUniformItemSizes(true);
    ui_->thumbnails->setIconSize(thumbnail);
    ui_->thumbnails->setItemDelegate(new ThumbnailDelegate(ui_->thumbnails));
    ui_->thumbnails->setFixedWidth(kThumbnailsWidth);
    QObject::connect(ui_->thumbnails, &QListView::clicked, [this](const QModelIndex& index) {
        // A QModelIndex is meant for immediate use, so only its row number is passed on.
        Application->Dispatch([this, row = index.row()] { GotoPage(row); });
    });
    pages->addWidget(ui_->thumbnails);
    ui_->scroll = new QScrollArea;
    ui_->scroll->setAlignment(Qt::AlignCenter);
    ui_->scroll->setBackgroundRole(QPalette::Dark);
    ui_->page = new QLabel;
    ui_->scroll->setWidget(ui_->page);
    pages->addWidget(ui_->scroll, 1);
    layout->addLayout(pages, 1);

    // Comes before ShowPage, since Refresh selects the row of page_ and the model must already
    // have it.
    ui_->model->PagesAdded();
    QObject::connect(&ui_->layout, &QTimer::timeout, [this] { Application->Dispatch([this] { LayOutStep(); }); });
    // A timer of 0 fires once Qt has dealt with the waiting events, so layout goes on between the
    // user's clicks.
    if (!producer_->Done()) ui_->layout.start(0);
    ShowPage();
}

TQRPreview::~TQRPreview() = default;

void TQRPreview::Show() {
    ui_->window.show();
    ui_->window.raise();
}

bool TQRPreview::Visible() const { return ui_->window.isVisible(); }

String TQRPreview::Caption() const { return FromQt(ui_->window.windowTitle()); }

void TQRPreview::LayOutStep() {
    ui_->layout.stop();  // a step that fails is not taken again
    producer_->Step();
    if (!producer_->Done()) ui_->layout.start(0);
    // The list of thumbnails grows by batches: each growth lays the list out
    // and may draw the rows that come into view.
    if (producer_->Done() || producer_->PagesReady() - ui_->model->rowCount({}) >= kThumbnailBatch)
        ui_->model->PagesAdded();
    // The page on screen has not changed, so it is not drawn again; only the label, buttons and
    // selection can be out of date.
    Refresh();
}

// Returns only when the layout is complete, then announces the remaining pages whatever the batch
// size.
void TQRPreview::FinishLayout() {
    producer_->Finish();
    ui_->layout.stop();
    ui_->model->PagesAdded();
    Refresh();
}

void TQRPreview::GotoPage(int index) {
    if (!producer_->HasPage(index)) return;
    // The page's row may still be waiting for its batch to fill, and Refresh can select only rows
    // the model has.
    ui_->model->PagesAdded();
    page_ = index;
    ShowPage();
}

String TQRPreview::PageLabel() const {
    // Until the layout is done the count is only that of the pages so far, hence the separate
    // format.
    const char* format = producer_->Done() ? ReportTexts().PageOf : ReportTexts().PageOfMore;
    return Format(format, page_ + 1, producer_->PagesReady());
}

bool TQRPreview::Enabled(TPreviewAction action) const {
    // While layout goes on, the last page ready may not be the report's last, so Next and Last
    // stay enabled.
    const bool atLast = producer_->Done() && page_ + 1 >= producer_->PagesReady();
    switch (action) {
        case TPreviewAction::First:
        case TPreviewAction::Prior: return page_ > 0;
        case TPreviewAction::Next:
        case TPreviewAction::Last: return !atLast;
        case TPreviewAction::ZoomIn: return zoom_ < kMaxZoom;
        case TPreviewAction::ZoomOut: return zoom_ > kMinZoom;
        default: return true;
    }
}

void TQRPreview::Trigger(TPreviewAction action) {
    // Holds for callers other than the buttons too: Prior on the first page stops here and never
    // asks for page -1.
    if (!Enabled(action)) return;
    switch (action) {
        case TPreviewAction::First: GotoPage(0); break;
        case TPreviewAction::Prior: GotoPage(page_ - 1); break;
        case TPreviewAction::Next: GotoPage(page_ + 1); break;
        case TPreviewAction::Last:
            // The last page's index is known only once the layout is complete.
            FinishLayout();
            GotoPage(producer_->PagesReady() - 1);
            break;
        case TPreviewAction::WholePage: SetZoom(FitZoom(true)); break;
        case TPreviewAction::PageWidth: SetZoom(FitZoom(false)); break;
        case TPreviewAction::ActualSize: SetZoom(100); break;
        case TPreviewAction::ZoomIn: SetZoom(zoom_ * kZoomStep); break;
        case TPreviewAction::ZoomOut: SetZoom(zoom_ / kZoomStep); break;
        case TPreviewAction::Print:
            // The whole report is to be printed, not just the pages laid out so far.
            FinishLayout();
            PrintReport(producer_->Pages(), report_.PrinterSettings, report_.ReportTitle, SystemPrinters());
            break;
        case TPreviewAction::SavePdf: SavePdf(); break;
        case TPreviewAction::Close: ui_->window.close(); break;
    }
}

bool TQRPreview::Find(const String& text) {
    if (text.empty()) return false;
    const QString wanted = ToQt(text);
    // Starts after the current page and comes back to it last: with page_ at 2 of five pages the
    // order is 3, 4, 0, 1, 2. Repeated searches thus move from hit to hit, and a text found only
    // on the current page still counts as found.
    for (int i = page_ + 1; producer_->HasPage(i); ++i)
        if (PageHolds(producer_->Page(i), wanted)) {
            GotoPage(i);
            return true;
        }
    for (int i = 0; i <= page_; ++i)
        if (PageHolds(producer_->Page(i), wanted)) {
            GotoPage(i);
            return true;
        }
    Refresh();
    MessageBoxA(nullptr, Format(ReportTexts().NotFound, text.c_str()).c_str(), Caption().c_str(), MB_OK | MB_ICONINFORMATION);
    return false;
}

Dib TQRPreview::ShownPage() const { return DibOf(ui_->shown); }

int TQRPreview::ThumbnailsDrawn() const { return ui_->model->Drawn(); }

void TQRPreview::Refresh() {
    for (const auto& [action, qaction] : ui_->actions) qaction->setEnabled(Enabled(action));
    ui_->pageLabel->setText(ToQt(PageLabel()));
    // Setting the current index does not emit clicked, so this does not lead back into GotoPage.
    ui_->thumbnails->setCurrentIndex(ui_->model->index(page_, 0));
}

void TQRPreview::ShowPage() {
    // 100 percent gives 96 pixels per inch, 125 percent gives 120.
    ui_->shown = RenderPage(producer_->Page(page_), kDesignPixelsPerInch * zoom_ / 100);
    ++drawn_;
    ui_->page->setPixmap(QPixmap::fromImage(ui_->shown));
    // A scroll area leaves its widget's size alone by default, so the label must be resized to the
    // new image for the scroll bars to fit it.
    ui_->page->resize(ui_->shown.size());
    Refresh();
}

void TQRPreview::SetZoom(double percent) {
    // Clamping can make a step in and a step out unequal: from 700 a step in stops at 800, and a
    // step back out gives 640.
    zoom_ = std::clamp(percent, kMinZoom, kMaxZoom);
    ShowPage();
}

double TQRPreview::FitZoom(bool wholePage) const {
    const TReportPage& page = producer_->Page(page_);
    const QSize room = ui_->scroll->viewport()->size() - QSize(kFitMargin, kFitMargin);
    // A page 210 mm wide is about 794 design pixels, so 397 pixels of room give about 50 percent.
    // SetZoom applies the limits to the result.
    const double byWidth = room.width() / MmToDesignPixels(page.Width) * 100;
    const double byLength = room.height() / MmToDesignPixels(page.Length) * 100;
    // The smaller zoom fits both width and length; by width alone, a long page may need scrolling.
    return wholePage ? std::min(byWidth, byLength) : byWidth;
}

void TQRPreview::SavePdf() {
    TSaveDialog dialog(nullptr);
    dialog.Title = ReportTexts().SavePdfCaption;
    dialog.Filter = ReportTexts().PdfFilter;
    dialog.DefaultExt = "pdf";
    dialog.FileName = report_.ReportTitle + ".pdf";
    dialog.Options.insert(ofOverwritePrompt);
    // Cancelling leaves before FinishLayout, so the rest of the report is laid out only once a
    // file has been chosen.
    if (!dialog.Execute()) return;
    FinishLayout();
    WriteReportPdf(producer_->Pages(), dialog.FileName, report_.ReportTitle);
}
