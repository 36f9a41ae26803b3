// TwinSprites: one tick against its 40 ms budget (bench/startup times its start).
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <cstdlib>

#include "MoveMain.h"
#include "platform/forms/Application.h"

namespace {

// File-scope and writable because the benchmark body gets no command line of its own, yet the
// application needs a count and a null-terminated argument array.
int argc = 1;
char name[] = "TwinSprites";
char* argv[] = {name, nullptr};

void BM_Tick(benchmark::State& state) {
    TApplication app(argc, argv);
    Application->CreateForm(Form1);
    Form1->Show();
    // The events from showing the form are handled before the clock starts, so they do not count
    // towards the ticks.
    Application->ProcessMessages();
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state) {
        Form1->Timer1->Tick();
        Application->ProcessMessages();  // the frame reaches the window
    }
    // Nanoseconds become milliseconds per iteration: 100 iterations in 250 ms give 2.5 ms a tick,
    // so 16 ticks fit the budget.
    const double tickMs = double(clock.nsecsElapsed()) / 1e6 / double(state.iterations());
    state.counters["tick_ms"] = tickMs;
    state.counters["ticks_in_40ms_budget"] = 40.0 / tickMs;
}
BENCHMARK(BM_Tick)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc_, char** argv_) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc_, argv_);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
