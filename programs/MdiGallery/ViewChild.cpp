/*
 * Builds a picture window that turns into a child of the frame and is freed when closed.
 */
#include "ViewChild.h"

TMDIChild::TMDIChild(TComponent* Owner) : TForm(Owner) { Design(); }

void TMDIChild::Design() {
    SetCaption("MDI Child");
    SetColor(clBtnFace);
    // the frame's font, as a child takes its parent's
    SetFont(Application->MainForm()->Font());
    Icon()->LoadFromResource("MdiGallery/Child.ico");
    OnClose = Handler(this, &TMDIChild::FormClose);

    Image1 = new TImage(this);
    Image1->SetParent(this);
    Image1->SetAlign(alClient);
    Image1->SetStretch(true);

    // Comes last, so that the window is complete before it shows inside the frame.
    SetFormStyle(fsMDIChild);
}

// Without caFree, closing an MDI child would by default only minimize it.
void TMDIChild::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }
