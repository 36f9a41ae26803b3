// ClientCards' navigator over a hundred thousand generated clients against
// the same over the sample's twelve: the Next button from the first card,
// and the Last button, each until the memo and the picture have painted.
// Rounds alternate between the two tables, each on a fresh opening of its
// table, so the machine's moods fall on both alike. Prints the medians and
// the goal: at most 1.2 times the sample's per move, the controls reading
// one row, never the table.
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "MemoMain.h"
#include "Timing.h"
#include "platform/forms/Application.h"
#include "platform/forms/internal/FormsNative.h"

namespace {
constexpr int kRounds = 41;
constexpr double kGoal = 1.2;

struct Cards {
    TForm1* form = nullptr;
    std::vector<double> next, last;
};

// The controls that show the record have painted it.
void Painted(TForm1& form) {
    FormsNative::Handle(*form.DBMemo1)->grab();
    FormsNative::Handle(*form.DBImage1)->grab();
}

void Open(Cards& cards, const std::string& database) {
    UseDatabase(database);
    cards.form = new TForm1(nullptr);
    cards.form->Show();
    Application->ProcessMessages();
}

// The move reached the card and showed its photo, or the figures mean nothing.
void Check(TForm1& form, int recNo) {
    if (form.Table1->RecNo() == recNo && form.DBImage1->Picture()) return;
    std::fprintf(stderr, "the navigator did not reach card %d with its photo\n", recNo);
    std::exit(1);
}

// One round: a fresh opening, then Next and Last as the user presses them.
void Round(Cards& cards) {
    TForm1& form = *cards.form;
    form.Table1->Close();
    form.Table1->Open();
    Painted(form);
    cards.next.push_back(Seconds([&] {
        form.DBNavigator1->BtnClick(nbNext);
        Painted(form);
    }));
    Check(form, 2);
    cards.last.push_back(Seconds([&] {
        form.DBNavigator1->BtnClick(nbLast);
        Painted(form);
    }));
    Check(form, form.Table1->RecordCount());
}

void Report(const char* move, double large, double sample) {
    std::printf("  %-5s %9.3f ms over 100 000, %9.3f ms over the sample: %6.2f x  %s\n", move, large * 1e3,
                sample * 1e3, large / sample, Verdict(large <= kGoal * sample));
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <large database> <sample database>\n", argv[0]);
        return 2;
    }
    RunHeadless();
    TApplication application(argc, argv);
    Cards large, sample;
    Open(large, argv[1]);
    Open(sample, argv[2]);
    const int rows = large.form->Table1->RecordCount();
    for (int i = 0; i < kRounds; ++i) {
        Round(i % 2 ? large : sample);
        Round(i % 2 ? sample : large);
    }
    std::printf("ClientCards' navigator, %d clients against %d; median of %d rounds each\n", rows,
                sample.form->Table1->RecordCount(), kRounds);
    std::printf("goal: each move at most %.1f x the sample's\n", kGoal);
    Report("Next", Median(large.next), Median(sample.next));
    Report("Last", Median(large.last), Median(sample.last));
    Free(large.form);
    Free(sample.form);
    return 0;
}
