#pragma once
// The settings window's character chooser: the step of its two picture buttons and its
// two-frame animation.
//
// In: a character index or an animation frame. Out: the next one.

#include "content/tables.h"

// The chooser's step through the character indices: each index to the next, the last back to 0;
// a value past the last also becomes 0.
constexpr int StepCharacter(int index)
{
    return index >= kCharacterCount - 1 ? 0 : index + 1;
}

// The chooser's two-frame animation, flipped at each tick of its timer: 0 becomes 1, anything
// else 0.
constexpr int FlipFrame(int frame)
{
    return frame == 0 ? 1 : 0;
}
