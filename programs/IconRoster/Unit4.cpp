#include "Unit4.h"

#include "platform/forms/Dialogs.h"

TForm4* Form4 = nullptr;

namespace {
const char* const kCaption = " Form4";
const char* const kNamesFile = "Names.txt";
const char* const kIconExtension = ".ico";
constexpr int kExtensionLength = 3;  // the characters after the dot
// The arrow, stored as the letter whose code the symbol font draws as a heavy right arrow.
const char* const kArrow = "и";
const char* const kDestroyedMessage = "Список класса TList уничтожен";
const char* const kNoExtension =
    "Строка %d файла %s (\"%s\") не оканчивается расширением из трех символов после точки";
// The arrow and the icon step down 16 pixels an entry, more than the lines' 13.
constexpr int kStep = 16;
constexpr int kArrowOffset = 8;

// Characters, not bytes, of UTF-8 text.
size_t CharacterCount(const String& text) {
    size_t count = 0;
    for (unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}
}  // namespace

TForm4::TForm4(TComponent* Owner) : TForm(Owner) {
    Design();
    IconList = new TList;
    try {
        LoadIcons();
    } catch (...) {
        FreeIcons();  // a failed constructor leaves nothing behind
        throw;
    }
}

TForm4::~TForm4() { FreeIcons(); }

void TForm4::Design() {
    SetOuterSize(265, 227);
    SetPosition(poScreenCenter);
    SetCaption(kCaption);
    SetBorderIcons({biSystemMenu, biMinimize});
    SetColor(clBtnFace);
    SetFont({"MS Sans Serif", -10});
    OnClose = Handler(this, &TForm4::FormClose);

    ListBox4 = new TListBox(this);
    ListBox4->SetParent(this);
    ListBox4->SetBounds(7, 7, 201, 156);
    ListBox4->SetItemHeight(13);
    ListBox4->OnClick = Handler(this, &TForm4::ListBox4Click);

    // of a fixed size before it has a parent: measured there, it would load a font it never shows
    Label4 = new TLabel(this);
    Label4->SetAutoSize(false);
    Label4->SetParent(this);
    Label4->SetBounds(208, 7, 13, 12);
    Label4->SetFont({"Wingdings", -11, clRed, {fsBold}});
    Label4->SetColor(clBtnFace);
    Label4->SetCaption(kArrow);

    Image4 = new TImage(this);
    Image4->SetParent(this);
    Image4->SetBounds(221, 0, 26, 26);
    Image4->SetAutoSize(true);
    Image4->SetCenter(true);
}

void TForm4::LoadIcons() {
    ListBox4->Items()->LoadFromFile(kNamesFile);
    for (int i = 0; i < ListBox4->Items()->Count(); ++i) {
        String name = ListBox4->Items()->Strings(i);
        const size_t dot = name.rfind('.');
        // Renaming anything else would name a file the entry never meant.
        if (dot == String::npos || CharacterCount(name.substr(dot + 1)) != kExtensionLength)
            throw Exception(Format(kNoExtension, i + 1, kNamesFile, name.c_str()));
        name.erase(dot);
        name += kIconExtension;
        auto* icon = new TIcon;
        IconList->Add(icon);  // in the list before it loads, so a failure frees it too
        icon->LoadFromFile(name);
    }
}

void TForm4::FreeIcons() {
    if (!IconList) return;
    for (int i = 0; i < IconList->Count(); ++i) {
        delete static_cast<TIcon*>(IconList->Items(i));
        IconList->SetItems(i, nullptr);
    }
    IconList->Clear();
    delete IconList;
    IconList = nullptr;
}

void TForm4::ListBox4Click(TObject*) {
    const int i = ListBox4->ItemIndex();
    if (i < 0) return;
    Label4->SetTop(kStep * i + kArrowOffset);
    Image4->SetTop(kStep * i);
    Image4->Picture()->Assign(static_cast<TIcon*>(IconList->Items(i)));
}

void TForm4::FormClose(TObject*, TCloseAction&) {
    if (!IconList) return;
    FreeIcons();
    ShowMessage(kDestroyedMessage);
}
