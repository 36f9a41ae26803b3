#pragma once
// A progress bar: a bar filled in proportion to Position between Min and Max.
#include "platform/forms/WinControl.h"

class TProgressBar : public TWinControl {
public:
    explicit TProgressBar(TComponent* owner);
    String ClassName() const override { return "TProgressBar"; }

    int Min() const { return min_; }
    void SetMin(int min);
    int Max() const { return max_; }
    void SetMax(int max);
    // Kept between Min and Max.
    int Position() const { return position_; }
    void SetPosition(int position);
    int Step = 10;
    void StepIt() { SetPosition(position_ + Step); }
    void StepBy(int delta) { SetPosition(position_ + delta); }

private:
    void UpdateBar();
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
};
