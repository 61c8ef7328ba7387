/*
 * Builds the complete cast as plain data: for ten characters, a list of frames that each join a
 * look, an outfit, a pose, an eye state and a mouth. Nothing is drawn here. Each character's
 * function fixes one look, fills in her outfits by hand or through Uniform, Happi and Summer, and
 * combines them through F. CastFrames gathers the ten lists in index order. That order must agree
 * with CharacterProfiles, because each function passes its own fixed index to RowsBelowTallest to
 * get the figure's height.
 */
#include "cast.h"

#include "content/tables.h"

#include <algorithm>
#include <cmath>

namespace {

// Some of these colours are shared between characters, so a change here spreads: kSalmon recolours
// Yukari, Koharu and Marin, and kIndigo recolours Hinata and Ryo. kCream reaches further still,
// through the top, sleeves and socks of Uniform.
const QColor kSkin(252, 224, 204);
const QColor kTan(232, 182, 142);
const QColor kCream(246, 244, 238);
const QColor kSalmon(220, 135, 115);
const QColor kViolet(129, 136, 223);
const QColor kGold(247, 203, 123);
const QColor kIndigo(88, 84, 148);
const QColor kDarkRed(117, 50, 49);
const QColor kGreen(114, 168, 24);
const QColor kCrimson(233, 50, 79);
const QColor kBrownShoes(128, 78, 52);
const QColor kFestivalNavy(46, 48, 82);

// How many rows the crown of character n's head sits below the tallest character's: the figures'
// heights, crown to sole, are in proportion to the heights in their profiles.
int RowsBelowTallest(int n)
{
    // The tallest height is searched for on each call, so an edit to any profile's height can
    // shift the crowns of the whole cast without a change here.
    int tallest = 0;
    for (const TCharacterProfile &profile : CharacterProfiles)
        tallest = std::max(tallest, int(profile.heightCm));
    // Crown row and sole row both belong to the figure, hence the + 1.
    const int rows = kSoleRow - kCrownRow + 1;
    // The share of the height that is lacking becomes the same share of the rows. If the figure
    // spanned 100 rows and the tallest were 170 cm, a character of 160 cm would give 100 * 10 /
    // 170 = 5.88, so 6 rows; the tallest herself gives 0. Going through double keeps the fraction
    // for lround, and n must be a valid index into CharacterProfiles.
    return int(std::lround(double(rows) * (tallest - CharacterProfiles[n].heightCm) / tallest));
}

// The work outfit shared by seven of the characters. One colour drives the collar, apron, cap and
// skirt, so a caller picks only that; one who needs something different changes the returned copy
// afterwards, as Masami and Marin do.
Outfit Uniform(QColor colour, const Look &look)
{
    // The empty braces give every member a defined starting value, so those not assigned below,
    // such as trim, sash and hem, hold no leftover data. The other outfits start the same way.
    Outfit o{};
    o.top = kCream;
    o.sleeve = kCream;
    o.sleeves = Sleeves::Short;
    o.collar = Collar::Round;
    o.collarColour = colour;
    // The skirt is derived from the uniform colour and a dark tone in equal parts, so it stays
    // related to the apron but can be told apart from it.
    o.lower = Mix(colour, QColor(56, 44, 60), 0.5);
    o.lowerKind = Lower::Skirt;
    // Bare legs take the skin colour of the look passed in, so the look must be the wearer's own;
    // with another one, legs and face would not match.
    o.legs = look.skin;
    o.socks = kCream;
    o.sockHeight = 8;
    o.shoes = kBrownShoes;
    o.apron = colour;
    o.headwear = Headwear::WorkCap;
    o.headwearColour = colour;
    return o;
}

// The festival happi, as worn at the summer festival and at the New Year's shrine visits and
// fairs alike: a hip-length coat in her colour with a broad collar band and a hem band, a
// narrow belt, close-fitting dark trousers and split-toe festival shoes, and a twisted headband.
Outfit Happi(QColor coat, QColor band, QColor belt, QColor hem, QColor headband)
{
    // Apron and socks are left at their starting values, so a character who wears an apron in her
    // other frames, like Yoshie, appears without it here.
    Outfit o{};
    o.top = coat;
    o.sleeve = coat;
    o.sleeves = Sleeves::Wide;
    o.collar = Collar::Happi;
    o.collarColour = band;
    // The trim is worked out from the band, so a new band colour brings a fitting trim with it.
    o.trim = Mix(band, QColor(250, 246, 240), 0.6);
    o.lower = kFestivalNavy;
    o.lowerKind = Lower::Trousers;
    // Legs and trousers share one colour so that no skin tone shows between hem and shoes.
    o.legs = kFestivalNavy;
    o.shoes = QColor(40, 40, 60);
    o.sash = belt;
    o.hem = hem;
    o.headwear = Headwear::Hachimaki;
    o.headwearColour = headband;
    return o;
}

// The common base of the summer outfits. Collar, sash, headwear and socks are not set here;
// callers add them to the returned copy before they build a frame from it.
Outfit Summer(QColor top, Sleeves sleeves, QColor lower, Lower kind, QColor shoes, const Look &look)
{
    Outfit o{};
    o.top = top;
    // The sleeve colour is set even when the caller asks for Sleeves::None, so switching to real
    // sleeves later needs no second change.
    o.sleeve = top;
    o.sleeves = sleeves;
    o.lower = lower;
    o.lowerKind = kind;
    o.legs = look.skin;
    o.shoes = shoes;
    return o;
}

Frame F(const Look &look, const Outfit &outfit, Pose pose, EyeState eyes, Mouth mouth)
{
    // The braces fill Frame by position, so this order must follow the order in which Frame
    // declares its members.
    return {look, outfit, pose, eyes, mouth};
}

// Takes the frame by value, so the caller's own frame keeps its eyes. The result differs from it
// in the eyes alone, so swapping the two moves nothing else in the figure.
Frame Blink(Frame f)
{
    f.eyes = EyeState::Blink;
    return f;
}

std::vector<Frame> Yukari()
{
    // Look is filled by position too, and its four leading colours have the same type: swapping
    // two of them compiles without complaint and shows only in the picture.
    const Look look{kSkin,
                    QColor(150, 86, 50),
                    QColor(150, 86, 44),
                    QColor(244, 244, 250),
                    HairStyle::LongStraight,
                    EyeStyle::Round,
                    RowsBelowTallest(0),
                    false};
    Outfit standard{};
    standard.top = kSalmon;
    standard.sleeve = kSalmon;
    standard.sleeves = Sleeves::Long;
    standard.collar = Collar::OpenJacket;
    standard.collarColour = QColor(248, 236, 222);
    standard.lower = QColor(238, 190, 172);
    standard.lowerKind = Lower::LongSkirt;
    standard.legs = look.skin;
    standard.socks = kCream;
    standard.sockHeight = 5;
    standard.shoes = kBrownShoes;
    const Outfit work = Uniform(kSalmon, look);
    // Top and skirt get the same colour, so the two parts read as one dress, and the salmon sash
    // marks the waist.
    Outfit summer = Summer(QColor(250, 238, 226), Sleeves::None, QColor(250, 238, 226),
                           Lower::LongSkirt, QColor(170, 110, 70), look);
    summer.collar = Collar::Round;
    summer.collarColour = kSalmon;
    summer.sash = kSalmon;
    summer.headwear = Headwear::StrawHat;
    summer.headwearColour = kSalmon;
    // The first frame has a name because it is used twice, once as it is and once through Blink.
    // All ten characters keep these two at index 0 and 1; what follows from index 2 on differs
    // from one to the next.
    const Frame f0 = F(look, standard, Pose::Clasp, EyeState::Open, Mouth::Smile);
    return {f0,
            Blink(f0),
            F(look, work, Pose::Tray, EyeState::Open, Mouth::Smile),
            F(look, work, Pose::Pad, EyeState::Open, Mouth::Small),
            F(look, work, Pose::Bow, EyeState::Happy, Mouth::Smile),
            F(look,
              Happi(kSalmon, QColor(60, 58, 110), QColor(244, 206, 110), QColor(250, 236, 226),
                    kSalmon),
              Pose::Clasp, EyeState::Open, Mouth::Smile),
            F(look, summer, Pose::Chest, EyeState::Open, Mouth::Open)};
}

std::vector<Frame> Koharu()
{
    const Look look{kSkin,
                    QColor(178, 104, 58),
                    QColor(224, 122, 40),
                    QColor(226, 48, 58),
                    HairStyle::Pigtails,
                    EyeStyle::Big,
                    RowsBelowTallest(1),
                    false};
    Outfit standard{};
    standard.top = kCream;
    standard.sleeve = kCream;
    standard.sleeves = Sleeves::Short;
    standard.collar = Collar::Sailor;
    standard.collarColour = kSalmon;
    standard.trim = QColor(226, 48, 58);
    standard.lower = kSalmon;
    standard.lowerKind = Lower::Skirt;
    standard.legs = look.skin;
    standard.socks = QColor(70, 70, 110);
    standard.sockHeight = 11;
    standard.shoes = kBrownShoes;
    const Outfit work = Uniform(kSalmon, look);
    Outfit summer = Summer(kSalmon, Sleeves::Short, QColor(90, 124, 186), Lower::Shorts,
                           QColor(236, 90, 80), look);
    summer.collar = Collar::Round;
    summer.collarColour = kCream;
    summer.socks = kCream;
    summer.sockHeight = 3;
    const Frame f0 = F(look, standard, Pose::Wave, EyeState::Open, Mouth::Open);
    return {f0,
            Blink(f0),
            F(look, work, Pose::Tray, EyeState::Open, Mouth::Open),
            F(look, work, Pose::Pad, EyeState::Open, Mouth::Smile),
            F(look, work, Pose::Bow, EyeState::Happy, Mouth::Open),
            F(look,
              Happi(QColor(236, 84, 96), QColor(250, 200, 70), QColor(60, 70, 140),
                    QColor(250, 200, 70), QColor(236, 84, 96)),
              Pose::Wave, EyeState::Happy, Mouth::Open),
            F(look, summer, Pose::Wave, EyeState::Wink, Mouth::Grin)};
}

std::vector<Frame> Kaede()
{
    // Her standard outfit has its own dark leg colour, while Uniform and Summer go back to
    // look.skin, so her legs are bare in the work and summer frames.
    const Look look{kSkin,
                    QColor(42, 46, 84),
                    QColor(64, 112, 214),
                    QColor(200, 200, 230),
                    HairStyle::HimeCut,
                    EyeStyle::Calm,
                    RowsBelowTallest(2),
                    false};
    Outfit standard{};
    standard.top = kViolet;
    standard.sleeve = kViolet;
    standard.sleeves = Sleeves::Long;
    standard.collar = Collar::Round;
    standard.collarColour = kCream;
    standard.lower = kViolet;
    standard.lowerKind = Lower::LongSkirt;
    standard.legs = QColor(70, 70, 100);
    standard.shoes = QColor(54, 54, 90);
    const Outfit work = Uniform(kViolet, look);
    Outfit summer = Summer(QColor(244, 244, 250), Sleeves::None, QColor(244, 244, 250),
                           Lower::LongSkirt, QColor(120, 126, 200), look);
    summer.collar = Collar::Round;
    summer.collarColour = kViolet;
    summer.sash = kViolet;
    summer.headwear = Headwear::StrawHat;
    summer.headwearColour = kViolet;
    const Frame f0 = F(look, standard, Pose::Down, EyeState::Open, Mouth::Small);
    // The longest list, with ten frames: work at 2 to 4, summer at 5, then four pastimes in the
    // standard outfit at 6 to 9. In the bow her eyes are simply closed, where the others who bow
    // have happy eyes.
    return {f0,
            Blink(f0),
            F(look, work, Pose::Tray, EyeState::Open, Mouth::Small),
            F(look, work, Pose::Pad, EyeState::Open, Mouth::Small),
            F(look, work, Pose::Bow, EyeState::Blink, Mouth::Small),
            F(look, summer, Pose::Clasp, EyeState::Open, Mouth::Smile),
            F(look, standard, Pose::Book, EyeState::Down, Mouth::Small),
            F(look, standard, Pose::Piano, EyeState::Happy, Mouth::Smile),
            F(look, standard, Pose::Cat, EyeState::Open, Mouth::Smile),
            F(look, standard, Pose::Stars, EyeState::Up, Mouth::Small)};
}

std::vector<Frame> Masami()
{
    const Look look{kSkin,
                    QColor(228, 178, 90),
                    QColor(214, 140, 30),
                    QColor(200, 60, 60),
                    HairStyle::HighPonytail,
                    EyeStyle::Sharp,
                    RowsBelowTallest(3),
                    false};
    Outfit standard{};
    standard.top = kGold;
    standard.sleeve = kGold;
    standard.sleeves = Sleeves::Short;
    standard.collar = Collar::Shirt;
    standard.collarColour = QColor(250, 232, 190);
    standard.lower = QColor(110, 66, 50);
    standard.lowerKind = Lower::Skirt;
    standard.legs = look.skin;
    standard.shoes = QColor(150, 46, 50);
    Outfit work = Uniform(kGold, look);
    // Replaces the skirt colour that Uniform derived from gold with the brown of her standard
    // skirt. It has to come after the call, which would otherwise overwrite it.
    work.lower = QColor(110, 66, 50);
    Outfit summer = Summer(kGold, Sleeves::None, QColor(240, 236, 226), Lower::Shorts,
                           QColor(150, 46, 50), look);
    summer.collar = Collar::Round;
    summer.collarColour = QColor(250, 232, 190);
    const Frame f0 = F(look, standard, Pose::Hips, EyeState::Open, Mouth::Grin);
    return {f0, Blink(f0), F(look, work, Pose::Tray, EyeState::Open, Mouth::Grin),
            F(look,
              Happi(kGold, QColor(150, 40, 52), QColor(60, 62, 118), QColor(150, 40, 52),
                    QColor(196, 40, 56)),
              Pose::Hips, EyeState::Wink, Mouth::Grin),
            F(look, summer, Pose::Hips, EyeState::Wink, Mouth::Grin)};
}

std::vector<Frame> Hinata()
{
    // The one look with kTan. Her legs are taken from look.skin in all three outfits, so they
    // follow the tan; naming kSkin there would leave them paler than her face.
    const Look look{kTan,
                    QColor(92, 56, 36),
                    QColor(60, 170, 90),
                    QColor(240, 96, 60),
                    HairStyle::ShortSpiky,
                    EyeStyle::Round,
                    RowsBelowTallest(4),
                    false};
    Outfit standard{};
    standard.top = kIndigo;
    standard.sleeve = kIndigo;
    standard.sleeves = Sleeves::Long;
    standard.collar = Collar::OpenJacket;
    standard.collarColour = kCream;
    standard.trim = kCream;
    standard.lower = QColor(48, 48, 76);
    standard.lowerKind = Lower::Shorts;
    standard.legs = look.skin;
    standard.socks = kCream;
    standard.sockHeight = 3;
    standard.shoes = QColor(236, 236, 242);
    const Outfit work = Uniform(kIndigo, look);
    Outfit summer =
        Summer(kCream, Sleeves::Short, kIndigo, Lower::Shorts, QColor(240, 96, 60), look);
    summer.collar = Collar::Round;
    summer.collarColour = kIndigo;
    summer.socks = kCream;
    summer.sockHeight = 3;
    const Frame f0 = F(look, standard, Pose::Hips, EyeState::Open, Mouth::Grin);
    return {f0,
            Blink(f0),
            F(look, work, Pose::Tray, EyeState::Open, Mouth::Grin),
            F(look, work, Pose::Pad, EyeState::Open, Mouth::Open),
            F(look, work, Pose::Bow, EyeState::Happy, Mouth::Grin),
            F(look, summer, Pose::Wave, EyeState::Open, Mouth::Laugh)};
}

std::vector<Frame> Chisato()
{
    // The last member is true for her alone among the ten looks.
    const Look look{kSkin,          QColor(38, 34, 44), QColor(120, 74, 56), QColor(200, 40, 48),
                    HairStyle::Bob, EyeStyle::Round,    RowsBelowTallest(5), true};
    Outfit standard{};
    standard.top = kDarkRed;
    standard.sleeve = kDarkRed;
    standard.sleeves = Sleeves::Long;
    standard.collar = Collar::Shirt;
    standard.collarColour = kCream;
    standard.trim = QColor(52, 60, 120);
    standard.lower = QColor(110, 110, 124);
    standard.lowerKind = Lower::Skirt;
    standard.legs = QColor(52, 48, 58);
    standard.shoes = QColor(70, 44, 36);
    const Outfit work = Uniform(kDarkRed, look);
    Outfit summer =
        Summer(kCream, Sleeves::Short, kDarkRed, Lower::LongSkirt, QColor(70, 44, 36), look);
    summer.collar = Collar::Shirt;
    summer.collarColour = kCream;
    summer.headwear = Headwear::StrawHat;
    summer.headwearColour = kDarkRed;
    const Frame f0 = F(look, standard, Pose::Clasp, EyeState::Open, Mouth::Small);
    // There is no tray frame here, so the notepad pose stands at index 2, where Yukari has the
    // tray. A pose therefore cannot be found by the same index for everyone.
    return {f0, Blink(f0), F(look, work, Pose::Pad, EyeState::Open, Mouth::Small),
            F(look, summer, Pose::Clasp, EyeState::Open, Mouth::Smile),
            F(look, standard, Pose::Study, EyeState::Down, Mouth::Small)};
}

std::vector<Frame> Ryo()
{
    // The fourth colour repeats the value of kIndigo as plain numbers, so a change to kIndigo does
    // not reach it.
    const Look look{kSkin,
                    QColor(178, 182, 196),
                    QColor(104, 112, 130),
                    QColor(88, 84, 148),
                    HairStyle::ShortBoyish,
                    EyeStyle::Sharp,
                    RowsBelowTallest(6),
                    false};
    Outfit standard{};
    standard.top = kIndigo;
    standard.sleeve = kIndigo;
    standard.sleeves = Sleeves::Long;
    standard.collar = Collar::OpenJacket;
    standard.collarColour = QColor(200, 202, 212);
    standard.lower = QColor(52, 52, 64);
    standard.lowerKind = Lower::Trousers;
    standard.legs = QColor(52, 52, 64);
    standard.shoes = QColor(44, 38, 40);
    // Her work clothes are built by hand instead of through Uniform, since they share neither the
    // skirt, the apron nor the cap.
    Outfit chef{};
    chef.top = kCream;
    chef.sleeve = kCream;
    chef.sleeves = Sleeves::Long;
    chef.collar = Collar::ChefCoat;
    chef.trim = kIndigo;
    chef.lower = QColor(60, 60, 72);
    chef.lowerKind = Lower::Trousers;
    // Copies the trouser colour, so lower must already be set at this point.
    chef.legs = chef.lower;
    chef.shoes = QColor(44, 38, 40);
    chef.headwear = Headwear::ChefCap;
    const Frame f0 = F(look, standard, Pose::Down, EyeState::Open, Mouth::Small);
    return {f0, Blink(f0), F(look, chef, Pose::Hips, EyeState::Open, Mouth::Smile),
            F(look, standard, Pose::Helmet, EyeState::Open, Mouth::Smile),
            F(look, chef, Pose::Pan, EyeState::Wink, Mouth::Grin)};
}

std::vector<Frame> Yoshie()
{
    const Look look{kSkin,
                    QColor(46, 72, 58),
                    QColor(120, 140, 70),
                    kGreen,
                    HairStyle::SideBraid,
                    EyeStyle::Gentle,
                    RowsBelowTallest(7),
                    false};
    Outfit standard{};
    standard.top = kCream;
    standard.sleeve = kCream;
    standard.sleeves = Sleeves::Long;
    standard.collar = Collar::Round;
    standard.collarColour = kCream;
    standard.lower = QColor(206, 178, 136);
    standard.lowerKind = Lower::LongSkirt;
    standard.legs = look.skin;
    standard.shoes = kBrownShoes;
    // The apron belongs to her standard outfit, which is why she has no separate work outfit; the
    // bouquet frame reuses the standard one.
    standard.apron = kGreen;
    const Frame f0 = F(look, standard, Pose::Chest, EyeState::Open, Mouth::Smile);
    return {f0, Blink(f0),
            F(look,
              Happi(QColor(96, 160, 112), QColor(246, 226, 170), QColor(120, 64, 130),
                    QColor(246, 226, 170), kGreen),
              Pose::Chest, EyeState::Happy, Mouth::Smile),
            F(look, standard, Pose::Bouquet, EyeState::Open, Mouth::Smile)};
}

std::vector<Frame> Marin()
{
    const Look look{kSkin,
                    QColor(246, 172, 192),
                    QColor(232, 90, 142),
                    QColor(248, 248, 250),
                    HairStyle::RibbonBob,
                    EyeStyle::Big,
                    RowsBelowTallest(8),
                    false};
    Outfit standard{};
    standard.top = kSalmon;
    standard.sleeve = kSalmon;
    standard.sleeves = Sleeves::Short;
    standard.collar = Collar::Lace;
    standard.collarColour = kCream;
    standard.trim = QColor(226, 70, 96);
    standard.lower = kSalmon;
    standard.lowerKind = Lower::Skirt;
    standard.legs = look.skin;
    standard.socks = kCream;
    standard.sockHeight = 6;
    standard.shoes = QColor(226, 100, 120);
    // At work she keeps her ribbon in place of the cap.
    Outfit work = Uniform(kSalmon, look);
    // Must follow Uniform, which puts the cap on. The headwear colour stays salmon, but the kind
    // is what says that nothing is worn.
    work.headwear = Headwear::None;
    const Frame f0 = F(look, standard, Pose::Chest, EyeState::Open, Mouth::Small);
    return {f0, Blink(f0), F(look, work, Pose::Tray, EyeState::Open, Mouth::Small),
            F(look, work, Pose::Pad, EyeState::Open, Mouth::Small),
            F(look, work, Pose::Bow, EyeState::Happy, Mouth::Small)};
}

std::vector<Frame> Sayaka()
{
    const Look look{kSkin,
                    QColor(244, 222, 148),
                    QColor(150, 90, 206),
                    kCrimson,
                    HairStyle::Drills,
                    EyeStyle::Round,
                    RowsBelowTallest(9),
                    false};
    Outfit standard{};
    standard.top = kCrimson;
    standard.sleeve = kCrimson;
    standard.sleeves = Sleeves::Long;
    standard.collar = Collar::Lace;
    standard.collarColour = kCream;
    standard.trim = QColor(250, 206, 90);
    standard.lower = kCrimson;
    standard.lowerKind = Lower::LongSkirt;
    standard.legs = look.skin;
    standard.shoes = QColor(150, 30, 50);
    const Frame f0 = F(look, standard, Pose::Laugh, EyeState::Open, Mouth::Laugh);
    // All four frames share the one outfit; pose, eyes and mouth alone tell them apart.
    return {f0, Blink(f0), F(look, standard, Pose::Tea, EyeState::Happy, Mouth::Smile),
            F(look, standard, Pose::Parasol, EyeState::Open, Mouth::Smile)};
}

} // namespace

// Position in the outer list is the character index, from 0 for Yukari to 9 for Sayaka, the same
// numbers the functions pass to RowsBelowTallest; moving an entry would give figures the wrong
// profile's height. The inner lists hold between 4 and 10 frames, so check the size before using a
// frame index. Each call builds everything anew, so a caller that needs the frames repeatedly
// should keep the result.
std::vector<std::vector<Frame>> CastFrames()
{
    return {Yukari(),  Koharu(), Kaede(),  Masami(), Hinata(),
            Chisato(), Ryo(),    Yoshie(), Marin(),  Sayaka()};
}
