#pragma once
// Number of sprite frames of each character, by character index 0..9.

constexpr int kSpriteFrameCount[10] = {7, 7, 10, 5, 6, 5, 5, 4, 5, 4};
