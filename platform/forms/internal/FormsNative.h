#pragma once
// What the platform reaches of the forms classes in Qt's terms: the windows,
// actions and menus behind them. Programs never include a header of an
// internal folder: the layering test refuses it.
#include "platform/forms/Form.h"
#include "platform/forms/ImgList.h"
#include "platform/forms/Menus.h"
#include "platform/forms/PopupMenu.h"

class QAction;
class QIcon;
class QMenu;
class QMenuBar;
class QWidget;

struct FormsNative {
    // The control's own window.
    static QWidget* Handle(const TWinControl& control) { return control.Handle(); }
    // A subclass gives its control the window; SurfaceWidget windows get a surface.
    static void SetHandle(TWinControl& control, QWidget* widget) { control.SetHandle(widget); }
    // Where the control's child windows go.
    static QWidget* ClientHandle(const TWinControl& control) { return control.ClientHandle(); }
    // The form's outer window (TForm::Window).
    static QWidget* Window(const TForm& form) { return form.Window(); }
    // The action a menu item is shown as.
    static QAction* Action(const TMenuItem& item) { return item.Action(); }
    // The bar a form shows above its client area.
    static QMenuBar* Bar(const TMainMenu& menu) { return menu.Bar(); }
    // The menu a pop-up menu shows.
    static QMenu* Menu(const TPopupMenu& menu) { return menu.Menu(); }
    // A glyph of an image list as menus show it, its transparent pixels clear.
    static QIcon Icon(const TImageList& images, int index);
};

// Deletes a window now, or, while a handler runs (the window system may be
// inside one of the window's own events), hides it and deletes it once that
// event is over.
void DisposeWidget(QWidget* widget);
