#include "platform/forms/Form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QScreen>

#include "platform/forms/Application.h"
#include "platform/forms/SurfaceWidget.h"
#include "platform/graphics/QtBridge.h"

namespace {
class FormWidget : public SurfaceWidget {
public:
    explicit FormWidget(TForm& form) : SurfaceWidget(form, nullptr), form_(form) {}

protected:
    void resizeEvent(QResizeEvent* event) override {
        SurfaceWidget::resizeEvent(event);
        form_.ClientResized();
    }
    void closeEvent(QCloseEvent* event) override {
        bool close = false;
        Application->Dispatch([&] { close = form_.CloseRequested(); });
        if (close) event->accept();
        else event->ignore();
    }

private:
    TForm& form_;
};
}  // namespace

TForm::TForm(TComponent* owner) : TWinControl(owner) {
    SetHandle(new FormWidget(*this));
    SetVisible(false);
    icon_.OnChange = [this] { Handle()->setWindowIcon(QPixmap::fromImage(icon_.Image())); };
}

TForm::~TForm() = default;

void TForm::AfterConstruction() {
    if (OnCreate) OnCreate(this);
}

void TForm::BeforeDestruction() {
    if (destroying_) return;
    destroying_ = true;
    if (OnDestroy) Application->Dispatch([this] { OnDestroy(this); });
}

int TForm::ClientWidth() const { return std::max(0, Width() - kFrameWidth); }
int TForm::ClientHeight() const { return std::max(0, Height() - kFrameHeight); }

void TForm::SetClientSize(int width, int height) {
    SetBounds(Left(), Top(), width + kFrameWidth, height + kFrameHeight);
}

void TForm::SetOuterSize(int width, int height) { SetBounds(Left(), Top(), width, height); }

void TForm::ApplyBounds() {
    QWidget* w = Handle();
    if (!w) return;
    const QSize client(ClientWidth(), ClientHeight());
    if (position_ == poDesigned) w->move(Left(), Top());
    ApplyFrame();
    w->resize(client);
    FitSurface();
}

void TForm::ApplyFrame() {
    QWidget* w = Handle();
    const QSize client(ClientWidth(), ClientHeight());
    const bool fixed = borderStyle_ == bsSingle || borderStyle_ == bsDialog || borderStyle_ == bsToolWindow ||
                       borderStyle_ == bsNone;
    if (fixed) w->setFixedSize(client);
    else {
        w->setMinimumSize(0, 0);
        w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    Qt::WindowFlags flags = Qt::Window;
    if (borderStyle_ == bsNone) flags |= Qt::FramelessWindowHint;
    else {
        flags |= Qt::WindowTitleHint | Qt::CustomizeWindowHint;
        if (borderIcons_.count(biSystemMenu)) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (borderIcons_.count(biMinimize) && borderStyle_ != bsDialog) flags |= Qt::WindowMinimizeButtonHint;
        if (borderIcons_.count(biMaximize) && !fixed) flags |= Qt::WindowMaximizeButtonHint;
    }
    if (borderStyle_ == bsToolWindow || borderStyle_ == bsSizeToolWin) flags |= Qt::Tool;
    if (w->windowFlags() != flags) {
        const bool shown = w->isVisible();
        w->setWindowFlags(flags);
        if (shown) w->show();
    }
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
    borderStyle_ = style;
    ApplyFrame();
}

void TForm::SetBorderIcons(const TBorderIcons& icons) {
    borderIcons_ = icons;
    ApplyFrame();
}

TWindowState TForm::WindowState() const {
    const QWidget* w = Handle();
    if (w && w->isVisible()) {
        if (w->isMinimized()) return wsMinimized;
        if (w->isMaximized()) return wsMaximized;
        return wsNormal;
    }
    return windowState_;
}

void TForm::SetWindowState(TWindowState state) {
    windowState_ = state;
    QWidget* w = Handle();
    if (!w->isVisible()) return;
    if (state == wsMinimized) w->showMinimized();
    else if (state == wsMaximized) w->showMaximized();
    else w->showNormal();
}

void TForm::PlaceOnScreen() {
    if (placed_) return;
    placed_ = true;
    if (position_ != poScreenCenter && position_ != poDesktopCenter && position_ != poMainFormCenter &&
        position_ != poOwnerFormCenter)
        return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect area = screen->availableGeometry();
    if ((position_ == poMainFormCenter || position_ == poOwnerFormCenter) && Application->MainForm() &&
        Application->MainForm() != this)
        area = Application->MainForm()->Handle()->frameGeometry();
    const int x = area.x() + (area.width() - Width()) / 2;
    const int y = area.y() + (area.height() - Height()) / 2;
    SetBounds(x, y, Width(), Height());
    Handle()->move(x, y);
}

void TForm::Show() { SetVisible(true); }

void TForm::Hide() { SetVisible(false); }

void TForm::VisibleChanged() {
    QWidget* w = Handle();
    if (!Visible()) {
        w->hide();
        return;
    }
    PlaceOnScreen();
    if (windowState_ == wsMinimized) w->showMinimized();
    else if (windowState_ == wsMaximized) w->showMaximized();
    else w->show();
    if (OnShow) OnShow(this);
}

void TForm::Close() {
    if (CloseRequested()) Handle()->hide();
}

bool TForm::CloseRequested() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    if (!canClose) return false;
    TCloseAction action = caHide;
    if (OnClose) OnClose(this, action);
    if (action == caNone) return false;
    if (this == Application->MainForm()) {
        Application->Terminate();
    } else if (action == caMinimize) {
        Handle()->showMinimized();
        return false;
    } else if (action == caFree) {
        QMetaObject::invokeMethod(Handle(), [this] { Free(this); }, Qt::QueuedConnection);
    }
    SetVisible(false);
    return true;
}

void TForm::ClientResized() {
    const QSize size = Handle()->size();
    if (size.width() != ClientWidth() || size.height() != ClientHeight()) {
        // the user or the window manager resized the window
        SetBounds(Left(), Top(), size.width() + kFrameWidth, size.height() + kFrameHeight);
    }
    Realign();
    if (OnResize) Application->Dispatch([this] { OnResize(this); });
}

void TForm::PaintWindow(TCanvas&) {
    if (OnPaint) OnPaint(this);
}

void TForm::CaptionChanged() { Handle()->setWindowTitle(ToQt(Caption())); }
