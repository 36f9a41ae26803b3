// The frame strip: six frames of a cat creeping up on a bird before a brick
// wall, the bird taking off as the cat pounces; and a cat's head as the icon.
#include <cmath>
#include <vector>

#include "picgen/Cartoon.h"
#include "picgen/Colour.h"
#include "picgen/Noise.h"
#include "picgen/PictureSet.h"

namespace {

// Paints a cat and a bird over a shared brick wall, six times with a new pose each time, and sets
// the frames side by side in one strip; a separate drawing gives the icon. Frame i takes entry i
// of both pose tables, so the two must be kept in step. Each figure is first laid down in a
// scratch raster whose pixels hold part numbers instead of colours. InkParts turns that map into
// coloured shapes on the frame, and small details such as eyes go on afterwards, directly in
// colour.
constexpr int kFrames = 6, kFrameWidth = 92, kFrameHeight = 66;
constexpr int kGround = 57;  // first row of the grass

// Coordinates are pixels within one frame, y growing downwards. Head, paws and tail are placed on
// their own, not relative to the body, so moving or turning the body means adjusting them by hand;
// the upper ends of the legs do follow it. The cat faces right in every pose, as DrawCat puts
// muzzle, eye and nose on that side.
struct CatPose {
    Point body;
    double angle;  // of the body's long axis; negative lifts the head end
    double rx, ry;
    Point head;
    Point frontPaws[2], hindPaws[2];  // far leg first
    Point tail[3];                    // from the rump to the tip
};

enum Wings { kFolded, kUp, kDown };

struct BirdPose {
    Point body;
    int facing;   // +1 right, -1 left
    double peck;  // 0 head up .. 1 beak on the ground
    Wings wings;
    bool perched;
};

const CatPose kCat[kFrames] = {
    {{20, 48}, 0, 14, 6, {37, 42}, {{29, kGround}, {33, kGround}}, {{13, kGround}, {9, kGround}}, {{7, 46}, {2, 38}, {6, 30}}},
    {{32, 50}, 0.05, 14, 5.5, {50, 47}, {{42, kGround}, {46, kGround}}, {{24, kGround}, {21, kGround}}, {{19, 49}, {11, 48}, {4, 45}}},
    {{42, 50}, 0, 14, 5.5, {59, 46}, {{52, kGround}, {56, kGround}}, {{35, kGround}, {31, kGround}}, {{29, 48}, {21, 43}, {18, 36}}},
    {{50, 40}, -0.5, 14, 5.5, {65, 27}, {{69, 30}, {72, 25}}, {{39, 56}, {35, 55}}, {{39, 46}, {30, 50}, {23, 47}}},
    {{60, 32}, -0.15, 15, 5.5, {76, 24}, {{82, 26}, {84, 21}}, {{46, 40}, {43, 37}}, {{46, 34}, {36, 37}, {29, 33}}},
    {{66, 47}, -1.1, 11, 6.5, {73, 31}, {{70, kGround}, {73, kGround}}, {{63, kGround}, {60, kGround}}, {{58, 55}, {51, 56}, {47, 52}}},
};

const BirdPose kBird[kFrames] = {
    {{77, 52}, -1, 1.0, kFolded, true},
    {{77, 52}, -1, 0.0, kFolded, true},
    {{77, 52}, -1, 0.1, kFolded, true},
    {{79, 44}, 1, 0.0, kUp, false},
    {{85, 14}, 1, 0.0, kDown, false},
    {{86, 9}, 1, 0.0, kUp, false},
};

void BrickWall(Raster& frame) {
    Noise noise(61);
    constexpr int brickW = 15, brickH = 6;
    frame.FillRect(0, 0, kFrameWidth, kGround, kSilver);  // mortar
    // Row 9 starts at y = 54 and would reach 60, past the ground at 57; the grass is filled after
    // the bricks and covers the overhang.
    for (int row = 0; row * brickH < kGround; ++row) {
        // Odd rows start at -15 / 2 = -7, so their joints fall near the middle of the bricks above
        // and below, and the frame's left edge cuts their first brick. The step of brickW + 1
        // leaves a column of mortar between bricks, as y + 1 leaves a row.
        int offset = row % 2 ? -brickW / 2 : 0;
        for (int x = offset; x < kFrameWidth; x += brickW + 1) {
            int y = row * brickH;
            frame.FillRect(x, y + 1, x + brickW, y + brickH, kMaroon);
            // Worn bricks: a few brighter specks and a darker lower edge.
            frame.FillRect(x, y + brickH - 1, x + brickW, y + brickH, kGrey);
            for (int i = noise.Below(3); i > 0; --i) frame.Set(x + noise.Below(brickW), y + 1 + noise.Below(brickH - 2), kRed);
        }
    }
    frame.FillRect(0, kGround, kFrameWidth, kFrameHeight, kGreen);
    frame.FillRect(0, kGround + 4, kFrameWidth, kFrameHeight, kOlive);
    for (int x = 0; x < kFrameWidth; ++x) {
        if (noise.Below(3) == 0) frame.Line(x, kGround - 1 - noise.Below(3), x, kGround, kLime);
        if (noise.Below(9) == 0) frame.Set(x, kGround + 5 + noise.Below(5), kGrey);
    }
}

// A straight bar with a rounded paw at its far end. (nx, ny) is half the width at right angles to
// the limb: straight down with width 3 it is (-1.5, 0), so the corners lie 1.5 to either side. The
// two points must differ, as their distance is the divisor.
void Limb(Raster& parts, Point from, Point to, double width, uint8_t part) {
    double dx = to.x - from.x, dy = to.y - from.y, length = std::hypot(dx, dy);
    double nx = -dy / length * width / 2, ny = dx / length * width / 2;
    parts.FillPolygon({{from.x + nx, from.y + ny}, {to.x + nx, to.y + ny}, {to.x - nx, to.y - ny}, {from.x - nx, from.y - ny}}, part);
    parts.FillEllipse(to.x, to.y - 0.5, width / 2 + 0.4, width / 2, part);
}

// Quadratic curve from p[0] to p[2], pulled towards p[1] without reaching it. For the first cat's
// tail at t = 0.5 the weights are 0.25, 0.5 and 0.25, giving (4.25, 38) although the middle point
// is (2, 38).
Point Bezier(const Point (&p)[3], double t) {
    double a = (1 - t) * (1 - t), b = 2 * t * (1 - t), c = t * t;
    return {a * p[0].x + b * p[1].x + c * p[2].x, a * p[0].y + b * p[1].y + c * p[2].y};
}

void DrawCat(Raster& frame, const CatPose& cat) {
    // Numbers both the pixels of the map and the entries of inks. The parts are painted in this
    // order and later ones overwrite earlier ones, so it is also the depth order from far to near.
    enum Part : uint8_t { kEmpty, kFarLegs, kTail, kBody, kNearLegs, kHead, kParts };
    Raster parts(kFrameWidth, kFrameHeight, frame.Palette());
    double ca = std::cos(cat.angle), sa = std::sin(cat.angle);
    // t counts in half-lengths from the body's centre, positive towards the head, one pixel below
    // the axis. In the first pose t = 0.6 gives (28.4, 49), almost above the far front paw at x =
    // 29.
    auto alongBody = [&](double t) { return Point{cat.body.x + t * cat.rx * ca, cat.body.y + t * cat.rx * sa + 1}; };
    Limb(parts, alongBody(0.6), cat.frontPaws[0], 3, kFarLegs);
    Limb(parts, alongBody(-0.6), cat.hindPaws[0], 3.4, kFarLegs);
    // Overlapping discs make the tail. In the present poses 24 steps keep neighbouring centres
    // less than a pixel apart; a much longer tail would need more steps to stay smooth.
    for (int i = 0; i <= 24; ++i) {
        Point p = Bezier(cat.tail, i / 24.0);
        parts.FillEllipse(p.x, p.y, 1.8, 1.8, kTail);
    }
    parts.FillPolygon(EllipseCorners(cat.body.x, cat.body.y, cat.rx, cat.ry, cat.angle), kBody);
    Limb(parts, alongBody(0.65), cat.frontPaws[1], 3.2, kNearLegs);
    Limb(parts, alongBody(-0.6), cat.hindPaws[1], 3.8, kNearLegs);
    const Point& h = cat.head;
    parts.FillEllipse(h.x, h.y, 6, 5.2, kHead);
    parts.FillPolygon({{h.x - 5, h.y - 2}, {h.x - 4, h.y - 9}, {h.x - 1, h.y - 4}}, kHead);
    parts.FillPolygon({{h.x + 1, h.y - 4}, {h.x + 4, h.y - 9}, {h.x + 5.5, h.y - 2}}, kHead);
    parts.FillEllipse(h.x + 4, h.y + 1.5, 3, 2.3, kHead);  // muzzle

    std::vector<PartInk> inks(kParts);
    inks[kFarLegs] = {kGrey, kBlack, kGrey, kBlack, 0, true};
    inks[kTail] = {kGrey, kGrey, kSilver, kBlack, 0, true};
    inks[kBody] = {kGrey, kGrey, kSilver, kBlack, 0, true};
    inks[kNearLegs] = {kGrey, kGrey, kSilver, kBlack, 0, true};
    inks[kHead] = {kGrey, kGrey, kSilver, kBlack, 0, true};
    InkParts(parts, inks, frame);

    // The features go on after InkParts so that the inked head cannot cover them. The pupil fills
    // the right half of the yellow square, so the cat looks ahead at the bird.
    int ex = static_cast<int>(h.x + 1), ey = static_cast<int>(h.y - 1);
    frame.FillRect(ex, ey, ex + 2, ey + 2, kYellow);
    frame.Set(ex + 1, ey, kBlack);
    frame.Set(ex + 1, ey + 1, kBlack);
    frame.Set(static_cast<int>(h.x + 6), static_cast<int>(h.y + 1), kFuchsia);  // nose
    frame.Set(static_cast<int>(h.x - 3), static_cast<int>(h.y - 4), kFuchsia);  // inner ear
}

void DrawBird(Raster& frame, const BirdPose& bird) {
    enum Part : uint8_t { kEmpty, kFarWing, kTail, kBody, kHead, kNearWing, kParts };
    Raster parts(kFrameWidth, kFrameHeight, frame.Palette());
    const Point& b = bird.body;
    double f = bird.facing;
    // Offsets along the bird's facing, so one shape serves both directions.
    auto at = [&](double forward, double down) { return Point{b.x + f * forward, b.y + down}; };
    // The head moves from 4 pixels above the body's centre to 2.5 below it. The first bird, body
    // at y = 52 and peck 1, has its head at 54.5, close to the grass at 57; with peck 0 it would
    // be at 48.
    Point head = at(6, -4 + bird.peck * 6.5);
    if (bird.perched)
        for (double leg : {-1.0, 1.0}) {
            Point foot = at(leg, 0);
            // Drawn straight onto the frame before the parts are inked, so the body covers the
            // tops of the legs.
            frame.Line(static_cast<int>(foot.x), static_cast<int>(b.y + 3), static_cast<int>(foot.x), kGround, kOlive);
        }
    if (bird.wings == kUp) parts.FillPolygon({at(-1, -2), at(-4, -14), at(4, -12), at(4, -2)}, kFarWing);
    parts.FillPolygon({at(-5, -1), at(-13, -4), at(-13, 1), at(-5, 2.5)}, kTail);
    // The tilt changes sign at peck 0.3: below it the head end is raised, above it lowered.
    // Multiplying by f keeps that true for both directions.
    parts.FillPolygon(EllipseCorners(b.x, b.y, 7, 4.6, f * 0.25 * (bird.peck - 0.3)), kBody);
    parts.FillEllipse(head.x, head.y, 3.6, 3.4, kHead);
    switch (bird.wings) {
        case kFolded:
            parts.FillPolygon(EllipseCorners(b.x - f * 2, b.y - 0.5, 5, 2.4, 0.25 * f), kNearWing);
            break;
        case kUp:
            parts.FillPolygon({at(-2, -1), at(-9, -15), at(1, -13), at(3, -1)}, kNearWing);
            break;
        case kDown:
            parts.FillPolygon({at(-3, 0), at(-7, 12), at(1, 10), at(3, 0)}, kNearWing);
            break;
    }
    std::vector<PartInk> inks(kParts);
    inks[kFarWing] = {kNavy, kNavy, kBlue, kNavy, 0, true};
    inks[kTail] = {kBlue, kNavy, kAqua, kNavy, 0, true};
    inks[kBody] = {kBlue, kWhite, kAqua, kNavy, 2, true};
    inks[kHead] = {kBlue, kBlue, kAqua, kNavy, 0, true};
    inks[kNearWing] = {kNavy, kNavy, kBlue, kNavy, 0, true};
    InkParts(parts, inks, frame);
    // at() adds the body's y, so b.y is taken off the head's absolute y first; beak and eye thus
    // follow the head as it pecks.
    Point beak = at(9.5, -0.5 + head.y - b.y);
    frame.FillPolygon({{beak.x - f * 1.5, beak.y - 1.5}, {beak.x + f * 2, beak.y}, {beak.x - f * 1.5, beak.y + 1}}, kYellow);
    Point eye = at(7, head.y - b.y - 1);
    frame.Set(static_cast<int>(eye.x), static_cast<int>(eye.y), kWhite);
    frame.Set(static_cast<int>(eye.x + f * 0.6), static_cast<int>(eye.y), kBlack);
}

Raster Strip() {
    Raster background(kFrameWidth, kFrameHeight, StandardPalette());
    BrickWall(background);
    Raster strip(kFrames * kFrameWidth, kFrameHeight, StandardPalette());
    for (int i = 0; i < kFrames; ++i) {
        // A fresh copy for each frame keeps the previous figures out of it, and the same wall in
        // every frame makes the background stand still when the strip is played.
        Raster frame = background;
        DrawCat(frame, kCat[i]);
        DrawBird(frame, kBird[i]);
        strip.Stamp(frame, i * kFrameWidth, 0);
    }
    return strip;
}

// The cat's head, full face: the icon.
void CatFace(Raster& icon, Raster& transparent) {
    // Head and ears share part 1. The map is kept to the end because the mask is derived from it.
    Raster parts(32, 32, StandardPalette());
    parts.FillEllipse(16, 18, 13, 11, 1);
    parts.FillPolygon({{4, 14}, {5, 1}, {14, 8}}, 1);
    parts.FillPolygon({{18, 8}, {27, 1}, {28, 14}}, 1);
    InkParts(parts, {{}, {kGrey, kGrey, kSilver, kBlack, 0, true}}, icon);
    icon.FillPolygon({{7, 10}, {7.5, 4}, {11, 8}}, kFuchsia);
    icon.FillPolygon({{21, 8}, {24.5, 4}, {25, 10}}, kFuchsia);
    for (int side : {-1, 1}) {
        double cx = 16 + side * 5.5;
        icon.FillEllipse(cx, 16, 3, 3.2, kYellow);
        icon.FillEllipse(cx, 16, 1, 2.6, kBlack);
        icon.Line(16 + side * 4, 23, 16 + side * 14, 21, kWhite);
        icon.Line(16 + side * 4, 24, 16 + side * 14, 25, kWhite);
    }
    icon.FillPolygon({{14, 21}, {18, 21}, {16, 23.5}}, kFuchsia);
    // The whiskers run out to x = 2 and x = 30, past the head, which spans 3 to 29. The map alone
    // would cut off their tips, so a pixel becomes transparent where the map is empty and the icon
    // still holds 0.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) transparent.Set(x, y, parts.At(x, y) == 0 && icon.At(x, y) == 0 ? 1 : 0);
}

}  // namespace

PictureSet FilmStripPictures() {
    Raster icon(32, 32, StandardPalette());
    Raster transparent(32, 32, BlackWhitePalette());
    CatFace(icon, transparent);
    return {
        BitmapFile("Cat&Bird.bmp", Strip(), 4),
        IconFile("Icon.ico", icon, transparent),
    };
}
