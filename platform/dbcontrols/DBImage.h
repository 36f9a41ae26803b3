#pragma once
// Shows the picture held in a binary field of its data source's current
// record: centred and cut at the control's edges, or stretched over it; an
// empty field shows an empty area. The picture's format is recognised by its
// first bytes: a BMP file ("BM"), an icon file (00 00 01 00), whose
// transparent parts show the control's colour, or a metafile (the placeable
// key D7 CD C6 9A, or a standard header), played over the control's colour
// at the size shown. Ctrl+V pastes a picture from the clipboard into the
// field, as a BMP file's bytes, and puts the data set into editing. Contents
// that are not a picture raise EInvalidGraphic, shown once the data set has moved.
#include <memory>

#include "platform/dbcontrols/FieldDataLink.h"
#include "platform/forms/WinControl.h"
#include "platform/graphics/Dib.h"
#include "platform/graphics/WmfCodec.h"

// A picture read from a field: its pixels at its own size, and whether their
// fourth bytes hold each pixel's opacity (0 transparent, 255 opaque), as an
// icon's do; for a metafile also its records, played at the size shown, the
// pixels then being those records played at the picture's own size on white.
struct TFieldPicture {
    Dib Pixels;
    bool Transparent = false;
    std::shared_ptr<const WmfPicture> Metafile;
};

class TDBImage : public TWinControl {
public:
    explicit TDBImage(TComponent* owner);
    ~TDBImage() override;
    String ClassName() const override { return "TDBImage"; }

    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source) { link_.SetDataSource(source); }
    String DataField() const { return link_.FieldName(); }
    void SetDataField(const String& name) { link_.SetFieldName(name); }
    TField* Field() const { return link_.Field(); }

    bool Center() const { return center_; }
    void SetCenter(bool center);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);

    // The picture shown; null for an empty field.
    const Dib* Picture() const { return picture_ ? &picture_->Pixels : nullptr; }
    // Whether the picture's fourth bytes are its opacity (an icon's).
    bool Transparent() const { return picture_ && picture_->Transparent; }
    // Stores the clipboard's picture in the field; nothing happens when the
    // clipboard holds none or the data set cannot be edited.
    void PasteFromClipboard();

    // For the window layer.
    class View;

protected:
    void ColorChanged() override;

private:
    void ShowField();

    TFieldDataLink link_;
    std::unique_ptr<TFieldPicture> picture_;
    bool center_ = true;
    bool stretch_ = false;
    bool errorPending_ = false;
};

// Reads a picture stored in a field, its format known by its first bytes;
// EInvalidGraphic names the field when the bytes are no picture we read.
TFieldPicture DecodeFieldPicture(const TBytes& bytes, const String& fieldName);
