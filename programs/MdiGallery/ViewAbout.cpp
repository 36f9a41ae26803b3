/*
 * Builds the About box in code and makes one of its labels behave like a link. The label's caption
 * is the address itself, read from the settings during construction, so what is shown is what a
 * click opens. Mouse moves drive its look: one over the label turns it red with a hand, one over
 * the form's own surface turns it back.
 */
#include "ViewAbout.h"

#include "platform/shell/OpenDocument.h"
#include "platform/system/Settings.h"

TAboutBox* AboutBox = nullptr;

namespace {
// The address the link shows and opens: "address = …" in MdiGallery.conf of
// the user's configuration folder, or this one.
const char* const kSettingsName = "MdiGallery";
const char* const kAddressKey = "address";
const char* const kDefaultAddress = "https://example.org/";
}  // namespace

TAboutBox::TAboutBox(TComponent* Owner) : TForm(Owner) { Design(); }

void TAboutBox::Design() {
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetClientSize(234, 140);
    SetCaption(" О  программе  MdiGallery");
    SetColor(clBtnFace);
    SetFont({"MS Sans Serif", -11, clBlack});
    OnMouseMove = Handler(this, &TAboutBox::FormMouseMove);

    GroupBox1 = new TGroupBox(this);
    GroupBox1->SetParent(this);
    GroupBox1->SetBounds(0, 0, 234, 104);
    GroupBox1->SetAlign(alTop);
    GroupBox1->SetCaption(" MDI Image Viewer");

    ProgramIcon = new TImage(this);
    ProgramIcon->SetParent(GroupBox1);
    ProgramIcon->SetBounds(7, 20, 32, 32);
    ProgramIcon->SetAutoSize(true);
    ProgramIcon->Picture()->LoadFromResource("MdiGallery/Child.ico");

    Project = DesignLabel(46, 20, "Проект: ");
    Label1 = DesignLabel(98, 20, "MdiGallery");
    Author = DesignLabel(46, 39, "Автор:");
    Label2 = DesignLabel(98, 39, "Ваше имя");
    Version = DesignLabel(46, 59, "Версия:");
    Label3 = DesignLabel(98, 59, "MDI Application, v.1");
    Link = DesignLabel(46, 78, "Ссылка:");
    Link->SetWordWrap(true);

    HyperLink = new TLabel(this);
    HyperLink->SetParent(GroupBox1);
    HyperLink->SetBounds(98, 78, 121, 13);
    HyperLink->SetFont({"MS Sans Serif", -12, clBlue, {fsUnderline}});
    // Read once, here. A settings file with a line that is no setting fails at this point, and the
    // program's start with it.
    HyperLink->SetCaption(ReadSetting(kSettingsName, kAddressKey, kDefaultAddress));
    HyperLink->OnClick = Handler(this, &TAboutBox::HyperLinkClick);
    HyperLink->OnMouseMove = Handler(this, &TAboutBox::HyperLinkMouseMove);

    OKButton = new TButton(this);
    OKButton->SetParent(this);
    OKButton->SetBounds(81, 111, 72, 22);
    OKButton->SetCaption("OK");
    OKButton->SetDefault(true);
    // A button with a modal result closes a form shown modally and hands it that result, so OK
    // needs no click handler.
    OKButton->ModalResult = mrOk;
    SetActiveControl(OKButton);
}

TLabel* TAboutBox::DesignLabel(int left, int top, const char* caption) {
    auto* label = new TLabel(this);
    label->SetParent(GroupBox1);
    // Width and height are passed back as they are: only the place is chosen here.
    label->SetBounds(left, top, label->Width(), label->Height());
    label->SetCaption(caption);
    return label;
}

void TAboutBox::ShowLink(TColor color, TCursor cursor) {
    // Changes the colour in a copy and sets the font whole, so that the height and the underline
    // stay.
    TFont font = HyperLink->Font();
    font.Color = color;
    HyperLink->SetFont(font);
    HyperLink->SetCursor(cursor);
}

void TAboutBox::HyperLinkClick(TObject*) { OpenDocument(HyperLink->Caption()); }

void TAboutBox::HyperLinkMouseMove(TObject*, TShiftState, int, int) { ShowLink(clRed, crHandPoint); }

// Moves over the group box or the button don't arrive here, so the link stays red until the mouse
// reaches the form's bare surface.
void TAboutBox::FormMouseMove(TObject*, TShiftState, int, int) { ShowLink(clBlue, crDefault); }
