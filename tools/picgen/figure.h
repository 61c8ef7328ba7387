#pragma once
// One character frame, described as a look (who she is), an outfit (what she wears) and a pose
// (what her arms hold, how her face looks), drawn as 54 x 86 pixel art on a transparent canvas.
// Every part is a flat colour with a 1-pixel outline of a darker tone; nothing is pure white,
// because white marks the outside of the figure.

#include "pixelart.h"

#include <QColor>
#include <QPointF>

constexpr int kFrameWidth = 54;
constexpr int kFrameHeight = 86;
// The crown of the tallest character's head and the lowest row of every character's shoes. What
// stands above a crown (a chef's cap, spiky hair) reaches no higher than row 2, and nothing
// reaches the two outer columns on either side, so a figure keeps a margin inside her frame.
constexpr int kCrownRow = 3;
constexpr int kSoleRow = 84;

enum class HairStyle {
    LongStraight, // long straight hair, side-swept fringe
    Pigtails,     // short twin tails with bobbles
    HimeCut,      // blunt fringe, side locks cut at the chin, long straight back
    HighPonytail, // wavy ponytail high at the back of the head
    ShortSpiky,   // short spiky hair under a headband
    Bob,          // chin-length bob
    ShortBoyish,  // short layered hair swept over one eye
    SideBraid,    // centre parting, loose braid over one shoulder
    RibbonBob,    // rounded bob under a big ribbon
    Drills,       // long hair with two drill curls and a bow
};

enum class EyeStyle {
    Round,  // large round eyes
    Big,    // extra large, childlike eyes
    Calm,   // slightly lidded, cool
    Sharp,  // narrow, upturned outer corners
    Gentle, // soft narrow eyes
};

struct Look {
    QColor skin;
    QColor hair;
    QColor eyes;
    QColor accent; // hair ornament (clip, bobbles, headband, ribbon, bow)
    HairStyle hairStyle;
    EyeStyle eyeStyle;
    int lift;     // rows her crown sits below the tallest one's; her legs are as much shorter
    bool glasses; // red-framed glasses
};

enum class Lower { Skirt, LongSkirt, Shorts, Trousers };
// Wide: the straight, open sleeves of a festival happi, ending below the elbow.
enum class Sleeves { Long, Short, None, Wide };
// Happi: the festival coat's broad collar band, crossed left over right at the chest and running
// down its front edge to the hem below the hips.
enum class Collar { None, Round, Sailor, Shirt, Lace, OpenJacket, ChefCoat, Happi };
// Hachimaki: a twisted festival headband round the forehead, knotted at the right temple.
enum class Headwear { None, WorkCap, StrawHat, ChefCap, Hachimaki };

struct Outfit {
    QColor top;
    QColor sleeve;
    Sleeves sleeves;
    QColor collarColour;
    Collar collar;
    QColor lower;
    Lower lowerKind;
    QColor legs;  // skin, tights or trousers showing between hem and shoes
    QColor socks; // drawn up to sockHeight rows above the shoes when sockHeight > 0
    int sockHeight;
    QColor shoes;
    QColor apron; // bib apron over the dress when valid
    QColor sash;  // waist band (a sash, a happi's belt) when valid
    QColor trim;  // stripes, tie, scarf, lace edge, the dots on a happi's collar band when valid
    QColor hem;   // the coloured band at a happi's hem and cuffs when valid
    Headwear headwear;
    QColor headwearColour;
};

enum class EyeState { Open, Blink, Happy, Down, Up, Wink };
enum class Mouth { Smile, Open, Small, Grin, Laugh };

enum class Pose {
    Down,    // arms relaxed at the sides
    Clasp,   // hands together in front of the skirt
    Chest,   // hands together at the chest
    Hips,    // hands on the hips
    Wave,    // one hand raised and waving
    Laugh,   // back of one hand at the mouth
    Tray,    // a tray with drinks held up on the right hand
    Pad,     // an order pad and a pen
    Bow,     // a polite bow with the hands together
    Book,    // reading an open book
    Piano,   // both hands raised as if playing, notes around
    Cat,     // a cat held in the arms
    Stars,   // hands clasped, looking up at the stars
    Study,   // writing with a pen in a notebook held at the chest
    Helmet,  // a motorbike helmet under one arm
    Pan,     // a frying pan with an egg, held out on the right hand
    Bouquet, // a bouquet and a watering can
    Tea,     // a tea cup on a saucer
    Parasol, // a parasol over the shoulder
};

struct Frame {
    Look look;
    Outfit outfit;
    Pose pose;
    EyeState eyes;
    Mouth mouth;
};

// Draws one frame on a transparent 54 x 86 canvas; the figure's pixels are opaque.
Canvas DrawFrame(const Frame &frame);
// True when no pixel of the frame's iris tones in the drawn picture has a 4-neighbour of the
// frame's skin colour: the eyes are closed off by lashes, lid and white.
bool IrisInsideEyes(const Frame &frame, const QImage &picture);
