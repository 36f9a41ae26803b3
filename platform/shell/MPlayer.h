#pragma once
// The media player.
#include "platform/shell/MediaPlayer.h"
