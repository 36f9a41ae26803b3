// The name list and one icon per name: pets, each entry's extension naming
// the kind of animal its icon shows on a disc of its own colour.
#include <string>

#include "picgen/Colour.h"
#include "picgen/PictureSet.h"

namespace {

// Draws a small icon for each entry of one table and gathers the entries into a text list. For
// each pet a disc goes into the picture and the same disc is opened in the mask, then the animal
// is painted on top. List and icons come from the same loop, so they match in number and order.
constexpr int kSize = 32;
constexpr double kCentre = 15.5;

enum Kind { kCat, kDog, kBird, kFish, kTurtle };

struct Pet {
    const char* entry;  // the line of Names.txt; its icon is the entry with ".ico" for the extension
    Kind kind;
    StandardColour disc;
};

// Names must differ before the extension, as it is replaced: Murka.cat and Murka.dog would both
// yield Murka.ico.
const Pet kPets[] = {
    {"Murka.cat", kCat, kYellow},   {"Sharik.dog", kDog, kAqua},    {"Kesha.brd", kBird, kLime},
    {"Nemo.fsh", kFish, kBlue},     {"Tortila.trt", kTurtle, kOlive}, {"Bobik.dog", kDog, kFuchsia},
    {"Vaska.cat", kCat, kSilver},
};

void Head(Raster& icon, uint8_t colour) { icon.FillEllipse(kCentre, 17, 8, 7, colour); }

void Eyes(Raster& icon, int y) {
    icon.FillRect(12, y, 14, y + 2, kBlack);
    icon.FillRect(18, y, 20, y + 2, kBlack);
}

// Later shapes cover earlier ones: the cat's ears go under the head, the dog's hang over it. The
// mask is not touched here, so a shape must stay within the disc to be seen whole.
void Animal(Raster& icon, Kind kind) {
    switch (kind) {
        case kCat:
            icon.FillPolygon({{8, 14}, {10, 4}, {15, 11}}, kGrey);
            icon.FillPolygon({{17, 11}, {22, 4}, {24, 14}}, kGrey);
            Head(icon, kGrey);
            Eyes(icon, 15);
            icon.Line(8, 20, 13, 19, kBlack);
            icon.Line(19, 19, 24, 20, kBlack);
            break;
        case kDog:
            Head(icon, kMaroon);
            icon.FillEllipse(8, 15, 3, 6, kBlack);
            icon.FillEllipse(24, 15, 3, 6, kBlack);
            Eyes(icon, 14);
            icon.FillEllipse(kCentre, 20, 2, 1.5, kBlack);
            break;
        case kBird:
            icon.FillEllipse(14, 17, 7, 8, kRed);
            icon.FillPolygon({{20, 14}, {28, 17}, {20, 19}}, kYellow);
            icon.FillRect(15, 13, 17, 15, kBlack);
            break;
        case kFish:
            icon.FillEllipse(14, 16, 9, 5, kRed);
            // The tail's tip at x = 21 lies inside the body, which reaches 23, so no gap shows.
            icon.FillPolygon({{21, 16}, {28, 10}, {28, 22}}, kRed);
            icon.FillRect(9, 14, 11, 16, kBlack);
            break;
        case kTurtle:
            icon.FillEllipse(24, 17, 3, 3, kGreen);
            icon.FillEllipse(14, 17, 9, 6, kGreen);
            icon.FillEllipse(14, 16, 6, 4, kTeal);
            icon.FillRect(8, 22, 10, 25, kGreen);
            icon.FillRect(18, 22, 20, 25, kGreen);
            break;
    }
}

// Cuts at the last dot: "Nemo.fsh" gives "Nemo.ico". Without a dot, rfind returns npos and the
// whole entry is kept before ".ico".
std::string IconName(const std::string& entry) { return entry.substr(0, entry.rfind('.')) + ".ico"; }

}  // namespace

PictureSet IconRosterPictures() {
    PictureSet set;
    std::string names;
    for (const Pet& pet : kPets) {
        Raster icon(kSize, kSize, StandardPalette());
        // Starts fully transparent; the ellipse below must equal the coloured disc's, or its rim
        // would be cut or black corners would show.
        Raster transparent(kSize, kSize, BlackWhitePalette(), 1);
        icon.FillEllipse(kCentre, kCentre, 15.5, 15.5, pet.disc);
        transparent.FillEllipse(kCentre, kCentre, 15.5, 15.5, 0);
        Animal(icon, pet.kind);
        set.push_back(IconFile(IconName(pet.entry), icon, transparent));
        names += std::string(pet.entry) + "\r\n";
    }
    set.push_back({"Names.txt", std::vector<uint8_t>(names.begin(), names.end())});
    return set;
}
