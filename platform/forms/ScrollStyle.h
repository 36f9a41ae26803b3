#pragma once
// Which scroll bars a scrolling control shows (each only while it is needed).

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
