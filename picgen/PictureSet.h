#pragma once
// A program's pictures as the files the generator writes for it.
#include <cstdint>
#include <string>
#include <vector>

#include "picgen/Raster.h"

struct PictureFile {
    std::string name;
    std::vector<uint8_t> bytes;
};

using PictureSet = std::vector<PictureFile>;

PictureFile BitmapFile(std::string name, const Raster& picture, int bitsPerPixel);
// `transparent`: white where the icon is see-through (see EncodeIcon).
PictureFile IconFile(std::string name, const Raster& picture, const Raster& transparent);

// One function per program, named after it.
PictureSet TwinSpritesPictures();
PictureSet FilmStripPictures();
PictureSet StencilDropPictures();
PictureSet SeeThroughPictures();
PictureSet ColorKeyBlitPictures();
PictureSet IndexColorsPictures();
PictureSet StarBurstPictures();
PictureSet NotifyDockPictures();
// The name list of IconRoster with its icons.
PictureSet IconRosterPictures();
PictureSet CellSeekPictures();
// Sample.wmf, the landscape of SampleMetafile.
PictureSet SampleMetafilePictures();
// A metafile drawing: a landscape of rectangles, ellipses, polygons, lines,
// a bitmap and a line of text.
std::vector<uint8_t> SampleMetafile();
// The data navigator's button glyphs, for the platform's navigator.
PictureSet NavigatorPictures();
// The media player's button glyphs, for the platform's player.
PictureSet MediaButtonPictures();
// MdiGallery's glyphs and icons, and the sample pictures beside it.
PictureSet MdiGalleryPictures();
PictureSet MdiGallerySamplePictures();

struct NamedPictureSet {
    const char* name;
    PictureSet (*draw)();
};

const std::vector<NamedPictureSet>& AllPictureSets();
