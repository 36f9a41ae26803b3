/*
 * Encodes finished rasters into named files held in memory and lists the functions that draw each
 * set. Nothing here writes to disk, and a raster that does not fit the depth asked for makes ToDib
 * throw out of BitmapFile.
 */
#include "picgen/PictureSet.h"

#include <utility>

#include "picgen/IconFile.h"
#include "platform/graphics/BmpCodec.h"

PictureFile BitmapFile(std::string name, const Raster& picture, int bitsPerPixel) {
    return {std::move(name), EncodeBmp(picture.ToDib(bitsPerPixel))};
}

PictureFile IconFile(std::string name, const Raster& picture, const Raster& transparent) {
    return {std::move(name), EncodeIcon(picture, transparent)};
}

const std::vector<NamedPictureSet>& AllPictureSets() {
    // Built on the first call and shared by later ones. It holds function pointers, so listing the
    // sets draws no picture.
    static const std::vector<NamedPictureSet> sets = {
        {"TwinSprites", TwinSpritesPictures}, {"FilmStrip", FilmStripPictures},
        {"StencilDrop", StencilDropPictures}, {"SeeThrough", SeeThroughPictures},
        {"ColorKeyBlit", ColorKeyBlitPictures}, {"IndexColors", IndexColorsPictures},
        {"StarBurst", StarBurstPictures}, {"NotifyDock", NotifyDockPictures},
        {"IconRoster", IconRosterPictures}, {"CellSeek", CellSeekPictures},
        {"SampleMetafile", SampleMetafilePictures},
        {"Navigator", NavigatorPictures},
        {"MediaButtons", MediaButtonPictures},
        {"MdiGallery", MdiGalleryPictures}, {"MdiGallerySamples", MdiGallerySamplePictures},
    };
    return sets;
}
