#pragma once
// A picture of any kind that a canvas can draw and a picture holder can keep.
#include <functional>

#include "platform/graphics/Types.h"
#include "platform/system/SysUtils.h"

class TCanvas;

class TGraphic {
public:
    virtual ~TGraphic() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    bool Empty() const { return Width() == 0 || Height() == 0; }
    virtual void LoadFromFile(const String& fileName) = 0;
    // Reads a picture embedded in the program (":/<set>/<file>").
    virtual void LoadFromResource(const String& name) = 0;
    virtual void SaveToFile(const String& fileName) const = 0;
    // Draws scaled over dest of the canvas; the canvas clips.
    virtual void DrawOn(TCanvas& canvas, const TRect& dest) const = 0;

    // Told whenever the picture's contents or size change.
    std::function<void()> OnChange;

protected:
    void Changed() const {
        if (OnChange) OnChange();
    }
};
