/*
 * Pastes an irregular plane onto a picture with two raster operations, AND with a mask and then OR
 * with the sprite, when the user drags an image onto the result. The form is built in code, and
 * the result picture is filled from the background before any drop can darken it. Both pictures
 * keep what is drawn on them, so successive drops add up.
 */
#include "MaskMain.h"

TForm1* Form1 = nullptr;

namespace {
const TFont kLabelFont{"MS Sans Serif", -15};
}  // namespace

TForm1::TForm1(TComponent* Owner) : TForm(Owner) {
    // Has to come first: it creates the two images that the copy below uses.
    Design();
    // The result starts as the visible part of the background.
    DestImage->Canvas()->Draw(0, 0, BackImage->Picture()->Bitmap());
}

void TForm1::Design() {
    SetClientSize(449, 349);
    SetBorderStyle(bsSingle);
    SetPosition(poDesktopCenter);
    SetColor(clBtnFace);
    SetFont({"MS Sans Serif", -10});
    SetCaption(" Bitmap Masking");

    auto image = [this](int left, int top, int width, int height, const char* picture) {
        auto* control = new TImage(this);
        control->SetParent(this);
        control->SetBounds(left, top, width, height);
        // The result image passes null and stays empty here; the constructor draws its first
        // content.
        if (picture) control->Picture()->LoadFromResource(picture);
        return control;
    };
    BackImage = image(228, 20, 195, 146, "StencilDrop/Earth.bmp");
    MaskImage = image(72, 65, 49, 50, "StencilDrop/Mask.bmp");
    PlaneGreen = image(72, 202, 49, 49, "StencilDrop/PlaneGreen.bmp");
    PlaneGreen->DragMode = dmAutomatic;
    PlaneBlue = image(72, 273, 49, 50, "StencilDrop/PlaneBlue.bmp");
    PlaneBlue->DragMode = dmAutomatic;
    DestImage = image(228, 189, 195, 146, nullptr);
    DestImage->OnDragOver = Handler(this, &TForm1::DestImageDragOver);
    DestImage->OnDragDrop = Handler(this, &TForm1::DestImageDragDrop);

    // Centred labels keep their size; the others take the size of their text.
    auto label = [this](int left, int top, int width, int height, const char* caption, bool centred) {
        auto* control = new TLabel(this);
        control->SetParent(this);
        control->SetBounds(left, top, width, height);
        if (centred) {
            control->SetAutoSize(false);
            control->SetAlignment(taCenter);
        }
        control->SetFont(kLabelFont);
        control->SetCaption(caption);
        return control;
    };
    Label3 = label(228, 0, 195, 16, "Изображение фона", true);
    Label1 = label(26, 33, 130, 16, "Маска AND (силуэт)", false);
    Label2 = label(156, 85, 39, 16, "AND", true);
    Label2->SetColor(clYellow);
    Label4 = label(26, 169, 121, 16, "Маска OR (спрайт)", false);
    Label5 = label(156, 254, 39, 16, "OR", true);
    Label5->SetColor(clYellow);
    Label6 = label(228, 169, 195, 16, "Результат", true);
}

void TForm1::DestImageDragOver(TObject*, TObject* Source, int, int, TDragState, bool& Accept) {
    // The test is on the class alone, so the mask picture would be accepted as well as the planes.
    Accept = Source->ClassName() == "TImage";
}

void TForm1::DestImageDragDrop(TObject*, TObject* Source, int X, int Y) {
    // Side of the copied square in picture pixels, larger than the 49 or 50 that the controls
    // show. The drop point becomes its top left corner.
    const int SpriteSize = 61;
    auto* plane = dynamic_cast<TImage*>(Source);
    if (!plane) return;
    const TRect D = Rect(X, Y, X + SpriteSize, Y + SpriteSize);
    const TRect S = Rect(0, 0, SpriteSize, SpriteSize);
    // The silhouette shows on the background where the result gets the plane.
    BackImage->Canvas()->CopyMode = cmSrcAnd;
    BackImage->Canvas()->CopyRect(D, MaskImage->Canvas(), S);
    // White keeps the result, black clears the plane's outline ...
    DestImage->Canvas()->CopyMode = cmSrcAnd;
    // This must precede the OR: run afterwards, it would black out the plane just drawn.
    DestImage->Canvas()->CopyRect(D, MaskImage->Canvas(), S);
    // ... which the plane, black around it, then fills.
    DestImage->Canvas()->CopyMode = cmSrcPaint;
    // In the cleared outline 0 OR plane gives the plane; around it, result OR 0 leaves the result.
    DestImage->Canvas()->CopyRect(D, plane->Canvas(), S);
}
