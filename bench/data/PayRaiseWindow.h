#pragma once
// PayRaise's window as the database benchmarks drive it, over whatever
// BCDEMOS names: a key typed into the limit box to the grid's first painted
// screen, and the raise of every salary through the button.
#include <QWidget>
#include <functional>

#include "Query6.h"
#include "Timing.h"
#include "platform/forms/Application.h"
#include "platform/forms/internal/FormsNative.h"
#include "testing/Keyboard.h"
#include "testing/Mouse.h"

inline constexpr const char* kRaiseEveryone = "1000000";  // above every generated salary

// The last key of "40000" typed into the limit box, until the grid has
// painted: the median of `rounds`, after one that fills the caches.
inline double KeyToFirstScreen(int rounds) {
    std::vector<double> times;
    for (int i = -1; i < rounds; ++i) {
        Application->CreateForm(Form6);
        Form6->Show();
        Form6->Edit1->SetFocus();
        Application->ProcessMessages();
        TypeText("4000");
        FormsNative::Handle(*Form6->DBGrid1)->grab();
        const double seconds = Seconds([] {
            TypeText("0");
            FormsNative::Handle(*Form6->DBGrid1)->grab();
        });
        if (i >= 0) times.push_back(seconds);
        Free(Form6);
        Form6 = nullptr;
    }
    return Median(times);
}

// The button with the limit above every salary and 10 %: the UPDATE, then
// the SELECT again; `prepare` readies each round's database first.
inline double RaiseThroughTheWindow(int rounds, const std::function<void()>& prepare) {
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        prepare();
        Application->CreateForm(Form6);
        Form6->Show();
        Form6->Edit1->SetFocus();
        Application->ProcessMessages();
        TypeText(kRaiseEveryone);
        Form6->Edit2->SetFocus();
        Application->ProcessMessages();
        TypeText("10");
        times.push_back(Seconds([] { ClickAt(Form6->Button1, 10, 10); }));
        Free(Form6);
        Form6 = nullptr;
    }
    return Median(times);
}
