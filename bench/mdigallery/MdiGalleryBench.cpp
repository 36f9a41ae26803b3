// Prints how long MdiGallery takes to open a 4000 × 3000 24-bit bitmap in a
// child window, from the file chosen to the child's first painted frame,
// beside a plain Qt program doing the same: QImage reads the file and a
// widget in a sub-window of an MDI area as large as the frame's paints it.
// The two take turns round after round, the first swapped every round, after
// an unmeasured warm-up; the medians are compared with the goal.
#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "ViewAbout.h"
#include "ViewMain.h"
#include "platform/forms/Application.h"
#include "platform/forms/MdiClient.h"
#include "platform/forms/internal/FormsNative.h"
#include "platform/graphics/BmpCodec.h"
#include "testing/TempFolder.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRounds = 15;
constexpr double kGoal = 1.5;
constexpr int kWidth = 4000, kHeight = 3000;
constexpr int kBitmapsFilter = 2;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A photograph-like 24-bit picture: gradients that no run of rows repeats.
void WritePicture(const std::string& path) {
    Dib dib;
    dib.width = kWidth;
    dib.height = kHeight;
    dib.bitsPerPixel = 24;
    dib.pixels.resize(dib.Stride() * size_t(kHeight));
    for (int y = 0; y < kHeight; ++y) {
        uint8_t* row = dib.Row(y);
        for (int x = 0; x < kWidth; ++x) {
            row[3 * x] = uint8_t(x * 255 / kWidth);
            row[3 * x + 1] = uint8_t(y * 255 / kHeight);
            row[3 * x + 2] = uint8_t((x ^ y) & 0xFF);
        }
    }
    SaveBmpFile(dib, path);
}

// Handles paint events of one widget and tells when the first has been painted.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(std::function<bool(QObject*)> isTarget) : isTarget_(std::move(isTarget)) {
        qApp->installEventFilter(this);
    }
    ~FirstPaint() override { qApp->removeEventFilter(this); }
    bool Painted() const { return painted_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (painted_ || event->type() != QEvent::Paint || !isTarget_(watched)) return false;
        painted_ = true;
        watched->event(event);  // painted now, before the clock is read
        return true;
    }

private:
    std::function<bool(QObject*)> isTarget_;
    bool painted_ = false;
};

// Milliseconds from the file chosen to the new child's first painted frame.
double OpenInGallery(const std::string& file) {
    SetDialogResponder([&](const TDialogRequest&) { return TDialogAnswer(IDOK, file, kBitmapsFilter); });
    FirstPaint paint([](QObject* watched) {
        auto* widget = qobject_cast<QWidget*>(watched);
        return widget && MainForm->MDIChildCount() > 0 && widget == FormsNative::Handle(*MainForm->MDIChildren(0));
    });
    const auto start = Clock::now();
    MainForm->FileOpen1->Execute();
    while (!paint.Painted()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    Free(MainForm->MDIChildren(0));
    Application->ProcessMessages();
    return ms;
}

// The picture as a Qt program would show it: read by QImage, painted at its size.
class PictureWidget : public QWidget {
public:
    explicit PictureWidget(QImage image) : image_(std::move(image)) {}

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(rect(), image_); }

private:
    QImage image_;
};

double OpenInQt(QMdiArea& area, const std::string& file) {
    PictureWidget* widget = nullptr;
    FirstPaint paint([&](QObject* watched) { return widget && watched == widget; });
    const auto start = Clock::now();
    QImage image(QString::fromStdString(file));
    widget = new PictureWidget(std::move(image));
    widget->setMinimumSize(1, 1);
    QMdiSubWindow* window = area.addSubWindow(widget);
    window->resize(kWidth + 8, kHeight + 30);
    widget->resize(kWidth, kHeight);
    window->show();
    while (!paint.Painted()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    delete window;
    QCoreApplication::processEvents();
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TApplication application(argc, argv);
    TempFolder folder("mdigallery-bench");
    const std::string file = (folder.Path() / "Large.bmp").string();
    WritePicture(file);

    Application->CreateForm(MainForm);
    Application->CreateForm(AboutBox);
    MainForm->Show();
    Application->ProcessMessages();
    // the Qt program's frame: an MDI area of the frame's area size
    QWidget qtFrame;
    auto* area = new QMdiArea(&qtFrame);
    const QSize areaSize = static_cast<QMdiArea*>(FormsNative::Handle(*MainForm->MdiClient()))->viewport()->size();
    area->resize(areaSize);
    qtFrame.resize(areaSize);
    qtFrame.show();
    QCoreApplication::processEvents();

    std::vector<double> ours, qt;
    for (int round = -1; round < kRounds; ++round) {
        double a, b;
        if (round % 2 == 0) {
            a = OpenInGallery(file);
            b = OpenInQt(*area, file);
        } else {
            b = OpenInQt(*area, file);
            a = OpenInGallery(file);
        }
        if (round < 0) continue;
        ours.push_back(a);
        qt.push_back(b);
    }
    const double ourMedian = Median(ours), qtMedian = Median(qt), ratio = ourMedian / qtMedian;
    std::printf("%d x %d 24-bit bitmap, file to first painted frame, %d rounds, medians:\n", kWidth, kHeight, kRounds);
    std::printf("  MdiGallery child  %8.1f ms\n", ourMedian);
    std::printf("  QImage and paint  %8.1f ms\n", qtMedian);
    std::printf("  ratio %.2f x, goal at most %.1f x: %s\n", ratio, kGoal, ratio <= kGoal ? "met" : "NOT met");
    SetDialogResponder(nullptr);
    Free(AboutBox);
    Free(MainForm);
    return 0;
}
