#pragma once
// The characters: their looks and, per character, every frame of her sprite list in order
// (frame 0 standard, frame 1 the blink, then the poses her row of frame numbers points at).

#include "figure.h"

#include <vector>

// One list per character index, kSpriteFrameCount of her frames each.
std::vector<std::vector<Frame>> CastFrames();
