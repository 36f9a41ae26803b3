// A windowed program whose start-up the tests steer through its environment:
// PROBE_PROGRAM names its row of the start-up table, PROBE_THROW what its
// form's constructor throws ("exception", "foreign" or nothing), and with
// PROBE_CLOSE the form closes itself once the loop runs; with PROBE_COVER a
// panel covers the whole form. The form says on standard error when it paints.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frame/Startup.h"
#include "platform/forms/Panel.h"
#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"

class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* owner) : TForm(owner) {
        SetCaption("Probe window");
        OnPaint = [](TObject*) { std::fprintf(stderr, "window painted\n"); };
        if (std::getenv("PROBE_COVER")) {
            auto* panel = new TPanel(this);
            panel->SetParent(this);
            panel->SetAlign(alClient);
        }
        const char* what = std::getenv("PROBE_THROW");
        if (what && std::strcmp(what, "exception") == 0) throw Exception("Cannot open the table Customer");
        if (what && std::strcmp(what, "foreign") == 0) throw 42;
        if (std::getenv("PROBE_CLOSE")) {
            auto* timer = new TTimer(this);
            timer->SetInterval(10);
            timer->OnTimer = [this](TObject*) {
                std::fprintf(stderr, "window shown=%d\n", int(Visible()));
                Close();
            };
        }
    }
};

TForm1* Form1 = nullptr;

int main(int argc, char** argv) {
    const char* program = std::getenv("PROBE_PROGRAM");
    return RunWindowedProgram(argc, argv, program ? program : "PayAbove", {CreatesForm("Form1", Form1)});
}
