#pragma once
// Number of sprite frames of each character, by character index: the length of her image lists
// and of her list in the picture generator, and the bound of the frame numbers in her row.

#include "content/tables.h"

constexpr int kSpriteFrameCount[kCharacterCount] = {7, 7, 10, 5, 6, 5, 5, 4, 5, 4};
