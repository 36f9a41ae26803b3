/*
 * Keeps a QTimer in step with the enabled flag and the interval: the constructor and both setters
 * end in Update, and each timeout runs Tick, which hands OnTimer to the application's Dispatch.
 */
#include "platform/forms/Timer.h"

#include <QTimer>

#include "platform/forms/Application.h"

TTimer::TTimer(TComponent* owner) : TComponent(owner), timer_(std::make_unique<QTimer>()) {
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { Tick(); });
    Update();
}

TTimer::~TTimer() = default;

void TTimer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Update();
}

void TTimer::SetInterval(unsigned milliseconds) {
    interval_ = milliseconds;
    Update();
}

void TTimer::Tick() {
    if (OnTimer) Application->Dispatch([this] { OnTimer(this); });
}

void TTimer::Update() {
    // Starting a running QTimer begins its interval anew. An interval of 0 stops it, where QTimer
    // itself would fire continuously.
    if (enabled_ && interval_ > 0) timer_->start(int(interval_));
    else timer_->stop();
}
