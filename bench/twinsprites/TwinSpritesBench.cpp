// TwinSprites: one tick against its 40 ms budget, and the start-up to the first
// painted frame beside a bare window started the same way.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "MoveMain.h"
#include "platform/forms/Application.h"

namespace {

int argc = 1;
char name[] = "TwinSprites";
char* argv[] = {name, nullptr};

// Waits until the widget has been painted once.
class FirstPaint : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted = true;
        return false;
    }
};

void BM_Tick(benchmark::State& state) {
    TApplication app(argc, argv);
    Application->CreateForm(Form1);
    Form1->Show();
    Application->ProcessMessages();
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state) {
        Form1->Timer1->Tick();
        Application->ProcessMessages();  // the frame reaches the window
    }
    const double tickMs = double(clock.nsecsElapsed()) / 1e6 / double(state.iterations());
    state.counters["tick_ms"] = tickMs;
    state.counters["ticks_in_40ms_budget"] = 40.0 / tickMs;
}
BENCHMARK(BM_Tick)->Unit(benchmark::kMillisecond);

// From nothing to the first painted frame, application object included.
double TwinSpritesStart() {
    QElapsedTimer clock;
    clock.start();
    {
        TApplication app(argc, argv);
        Application->SetTitle("TwinSprites");
        Application->CreateForm(Form1);
        FirstPaint watch;
        Form1->Handle()->installEventFilter(&watch);
        Form1->Show();
        while (!watch.painted) QCoreApplication::processEvents(QEventLoop::AllEvents);
        const double elapsed = double(clock.nsecsElapsed());
        Form1->Handle()->removeEventFilter(&watch);
        return elapsed;
    }
}

class BareWindow : public QWidget {
public:
    bool painted = false;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), Qt::lightGray);
        painted = true;
    }
};

double BareStart() {
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    BareWindow window;
    window.resize(455, 260);
    window.setWindowTitle("Form1");
    window.show();
    while (!window.painted) QCoreApplication::processEvents(QEventLoop::AllEvents);
    return double(clock.nsecsElapsed());
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_StartToFirstFrame(benchmark::State& state) {
    // one round of each first, so the process's one-time caches count against neither
    TwinSpritesStart();
    BareStart();
    std::vector<double> ours, bare;
    for (auto _ : state) {
        ours.push_back(TwinSpritesStart());
        bare.push_back(BareStart());
    }
    state.counters["twinsprites_ms"] = Median(ours) / 1e6;
    state.counters["bare_window_ms"] = Median(bare) / 1e6;
    state.counters["ratio"] = Median(ours) / Median(bare);
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(31);

}  // namespace

int main(int argc_, char** argv_) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc_, argv_);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
