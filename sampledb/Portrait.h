#pragma once
// The clients' photos: small invented portraits, each one different, drawn
// pixel by pixel into a 24-bit bitmap from the client's number.
#include "platform/graphics/Dib.h"

inline constexpr int kPortraitWidth = 64;
inline constexpr int kPortraitHeight = 80;

Dib DrawPortrait(int client);
