#pragma once
// The ten characters: their looks and, per character, every frame of her sprite list in order
// (frame 0 standard, frame 1 the blink, then the poses her row of frame numbers points at).

#include "figure.h"

#include <vector>

// Frames of character 0..9; the sizes are 7, 7, 10, 5, 6, 5, 5, 4, 5, 4.
std::vector<std::vector<Frame>> CastFrames();
