// Textures: neutral defaults, the unit panel's glyphs, the selection disc, the heart sprite and the 28 abstract artworks of the
// default space's frames.
#include "Generators.h"
#include "Image.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <numbers>

namespace ContentBuilder
{
namespace
{
constexpr FColor4 Glyph{0.95f, 0.97f, 1.0f, 1.0f};

// Glyphs are drawn on a 64-pixel grid with 3.5-pixel strokes, light on transparent.
void Polyline(FImage& I, std::initializer_list<std::array<double, 2>> Points, double Width = 3.5)
{
    // Joins each point to the next, so N points give N - 1 strokes and a single point draws
    // nothing. The list must hold at least one point, because P + 1 is formed before the end test.
    for (auto P = Points.begin(); P + 1 != Points.end(); ++P) I.Line((*P)[0], (*P)[1], (*(P + 1))[0], (*(P + 1))[1], Width, Glyph);
}

void DrawBehavior(FImage& I)
{
    Polyline(I, {{12, 50}, {30, 32}, {40, 40}, {54, 16}, {44, 18}});
    Polyline(I, {{54, 16}, {53, 27}});
}

void DrawCount(FImage& I)
{
    // Row R holds R + 1 dots, and C - R / 2.0 centres them on x = 32. Row 1 lands on 25 and 39,
    // row 2 on 18, 32 and 46. The divisor must stay floating point, or row 1 would shift sideways.
    for (int R = 0; R < 3; ++R)
        for (int C = 0; C <= R; ++C) I.FillCircle(32 + (C - R / 2.0) * 14, 16 + R * 15, 5, Glyph);
}

void DrawFile(FImage& I)
{
    // The outline repeats its first point at the end to close the shape, since Polyline does not
    // close it.
    Polyline(I, {{18, 10}, {38, 10}, {48, 20}, {48, 54}, {18, 54}, {18, 10}});
    Polyline(I, {{24, 32}, {42, 32}}, 3);
    Polyline(I, {{24, 42}, {42, 42}}, 3);
}

void DrawFormation(FImage& I)
{
    for (int R = 0; R < 3; ++R)
        for (int C = 0; C < 3; ++C) I.FillCircle(16 + C * 16, 16 + R * 16, 4.5, Glyph);
}

void DrawPreview(FImage& I)
{
    for (int K = 0; K < 24; ++K)
    {
        // Neighbouring segments share an end angle, so the curve has no gaps. S mirrors the half
        // ellipse: x runs from 8 to 56, while y reaches 18 on one side and 46 on the other.
        const double A0 = std::numbers::pi * K / 24, A1 = std::numbers::pi * (K + 1) / 24;
        for (const double S : {-1.0, 1.0})
            I.Line(32 - 24 * std::cos(A0), 32 + S * 14 * std::sin(A0), 32 - 24 * std::cos(A1), 32 + S * 14 * std::sin(A1), 3, Glyph);
    }
    I.FillCircle(32, 32, 7, Glyph);
}

void DrawRadius(FImage& I)
{
    I.StrokeCircle(32, 32, 22, 3.5, Glyph);
    I.FillCircle(32, 32, 4, Glyph);
    // The spoke is about 21.6 long, so it ends on the ring of radius 22.
    I.Line(32, 32, 50, 20, 3, Glyph);
}

void DrawUpload(FImage& I)
{
    Polyline(I, {{32, 42}, {32, 12}});
    Polyline(I, {{20, 24}, {32, 12}, {44, 24}});
    Polyline(I, {{12, 40}, {12, 52}, {52, 52}, {52, 40}});
}

void DrawUser(FImage& I)
{
    I.FillCircle(32, 22, 10, Glyph);
    for (int K = 0; K <= 20; ++K)
    {
        // The 21 dots lie closer together than their diameter of 4.4, so they merge into one arch
        // from (14, 54) over (32, 40) to (50, 54).
        const double A = std::numbers::pi * K / 20;
        I.FillCircle(32 - 18 * std::cos(A), 54 - 14 * std::sin(A), 2.2, Glyph);
    }
    I.FillRect(14, 50, 50, 54, Glyph);
}

// A disc with the eight trigrams around a ring, white on transparent; the material tints it.
FImage MakeBagua()
{
    FImage I(256, 256);
    const FColor4 White{1, 1, 1, 1}, Soft{1, 1, 1, 0.35f};
    I.StrokeCircle(128, 128, 118, 6, White);
    I.StrokeCircle(128, 128, 74, 4, White);
    I.FillCircle(128, 128, 70, Soft);
    for (int Trigram = 0; Trigram < 8; ++Trigram)
    {
        const double A = 2 * std::numbers::pi * Trigram / 8;
        const double Cx = std::cos(A), Sy = std::sin(A);
        for (int Bar = 0; Bar < 3; ++Bar)
        {
            // The bars sit at radii 86, 97 and 108, between the two rings at 74 and 118.
            const double R = 86 + Bar * 11;
            // Each bit of Trigram decides one bar, innermost first, so 0 to 7 gives all eight
            // patterns. For example, 5 (binary 101) breaks the inner and outer bars.
            const bool bBroken = (Trigram >> Bar) & 1;
            // (-Sy, Cx) is perpendicular to the spoke, so bars lie along the ring, reaching 16 to
            // either side of their midpoint.
            const double Tx = -Sy * 16, Ty = Cx * 16;
            const double Mx = 128 + Cx * R, My = 128 + Sy * R;
            if (bBroken)
            {
                // Each half stops a quarter of the way from the midpoint, leaving 8 pixels between
                // the inner end points.
                I.Line(Mx - Tx, My - Ty, Mx - Tx * 0.25, My - Ty * 0.25, 6, White);
                I.Line(Mx + Tx * 0.25, My + Ty * 0.25, Mx + Tx, My + Ty, 6, White);
            }
            else I.Line(Mx - Tx, My - Ty, Mx + Tx, My + Ty, 6, White);
        }
    }
    return I;
}

FImage MakeHeartSprite()
{
    FImage I(64, 64);
    for (int K = 0; K < 64; ++K)
    {
        const double T = 2 * std::numbers::pi * K / 64;
        // The heart is filled by 64 thick spokes from (32, 30) to points on this curve. Y is
        // subtracted below because image rows grow downwards: T = pi gives Y = -17 and puts the
        // tip at y = 57.2.
        const double X = 16 * std::pow(std::sin(T), 3), Y = 13 * std::cos(T) - 5 * std::cos(2 * T) - 2 * std::cos(3 * T) - std::cos(4 * T);
        I.Line(32, 30, 32 + X * 1.6, 30 - Y * 1.6, 5, {1, 0.55f, 0.75f, 1});
    }
    I.FillCircle(24, 22, 4, {1, 1, 1, 0.6f});
    return I;
}

// --- artworks

struct FArtRandom
{
    uint32_t State;
    double Next()
    {
        // Unsigned overflow wraps, which is the modulus of this linear congruential step.
        State = State * 747796405u + 2891336453u;
        // Discards the low 9 bits, the least random ones in such a generator, and divides the
        // other 23 by 2^23. The result can be 0 but never 1.
        return double((State >> 9) & 0x7FFFFF) / double(0x800000);
    }
};

FColor4 Hsv(double H, double S, double V)
{
    // Whole turns are dropped, so hue 1.25 becomes 1.5, which is sector 1 with F = 0.5. H must not
    // be negative, because fmod keeps the sign and Sector indexes the table.
    H = std::fmod(H, 1.0) * 6;
    const int Sector = int(H);
    const double F = H - Sector, P = V * (1 - S), Q = V * (1 - S * F), T = V * (1 - S * (1 - F));
    const double Table[6][3] = {{V, T, P}, {Q, V, P}, {P, V, T}, {P, Q, V}, {T, P, V}, {V, P, Q}};
    return {float(Table[Sector][0]), float(Table[Sector][1]), float(Table[Sector][2]), 1};
}

// Five compositions (rings, colour fields, lines, dot grids, arcs), each in its own seeded palette.
FImage MakeArtwork(int Index)
{
    // The seed depends on Index alone, so a picture does not change with the number or order of
    // others built.
    FArtRandom R{uint32_t(Index * 7919 + 17)};
    const double Hue = R.Next();
    const auto Colour = [&](double Offset, double Alpha = 1) {
        // Every call takes two draws from R, so adding or removing a Colour call changes the
        // random values that later shapes receive.
        FColor4 C = Hsv(Hue + Offset, 0.35 + 0.5 * R.Next(), 0.45 + 0.5 * R.Next());
        C[3] = float(Alpha);
        return C;
    };
    const int Size = 512;
    FImage I(Size, Size);
    I.VerticalGradient(Colour(0.5), Colour(0.55));
    switch (Index % 5)
    {
    case 0:
        // Radii shrink from 210 to 30, so later, smaller discs are not buried under larger ones.
        for (int K = 7; K > 0; --K)
            I.FillCircle(Size * (0.3 + 0.4 * R.Next()), Size * (0.3 + 0.4 * R.Next()), K * 30.0, Colour(K * 0.07, 0.8));
        break;
    case 1:
        for (int K = 0; K < 3; ++K)
        {
            // Bands cannot overlap: the first ends below 40 + 20 + 130 = 190, the lowest possible
            // top of the second.
            const double Top = 40 + K * 150 + R.Next() * 20;
            I.FillRect(50, Top, Size - 50, Top + 110 + R.Next() * 20, Colour(0.1 * K, 0.85));
        }
        break;
    case 2:
        for (int K = 0; K < 18; ++K)
            I.Line(R.Next() * Size, R.Next() * Size, R.Next() * Size, R.Next() * Size, 4 + R.Next() * 18, Colour(R.Next() * 0.3, 0.75));
        break;
    case 3:
        for (int Y = 0; Y < 8; ++Y)
            for (int X = 0; X < 8; ++X)
                I.FillCircle(48 + X * 59, 48 + Y * 59, 8 + 18 * R.Next(), Colour((X + Y) * 0.03, 0.9));
        break;
    default:
        // The centres lie just below the bottom edge, at y = 537.6, so only the upper parts of the
        // rings show.
        for (int K = 0; K < 9; ++K)
            I.StrokeCircle(R.Next() * Size, Size * 1.05, 120 + K * 45.0, 10 + R.Next() * 14, Colour(K * 0.05, 0.8));
        I.FillCircle(Size * 0.72, Size * 0.25, 55, Colour(0.45));
        break;
    }
    return I;
}
} // namespace

void BuildTextures(FContentOutput& Output)
{
    const std::pair<const char*, std::function<void(FImage&)>> Glyphs[] = {
        {"Behavior", DrawBehavior}, {"Count", DrawCount},   {"File", DrawFile},     {"Formation", DrawFormation},
        {"Preview", DrawPreview},   {"Radius", DrawRadius}, {"Upload", DrawUpload}, {"User", DrawUser},
    };
    for (const auto& [Name, Draw] : Glyphs)
    {
        FImage Icon(64, 64);
        Draw(Icon);
        Output.WriteAsset(std::string("/Game/Corvane/UI/UnitPlacement/T_UnitUI_") + Name, "png", Icon.EncodePng());
    }
    // Neutral textures for material parameters that have no image: white, and a flat tangent-space normal.
    Output.WriteAsset("/Game/Corvane/Textures/T_DefaultWhite", "png", FImage(4, 4, {1, 1, 1, 1}).EncodePng());
    Output.WriteAsset("/Game/Corvane/Textures/T_DefaultNormal", "png", FImage(4, 4, {0.5f, 0.5f, 1, 1}).EncodePng());
    Output.WriteAsset("/Game/Corvane/SelectionEffects/T_SelectionBagua", "png", MakeBagua().EncodePng());
    Output.WriteAsset("/Game/LoveFX/Textures/T_HeartSprite", "png", MakeHeartSprite().EncodePng());
    for (int Index = 1; Index <= 28; ++Index)
    {
        char Name[64];
        std::snprintf(Name, sizeof(Name), "Corvane/DefaultSpace/FrameImages/Artwork_%02d.png", Index);
        // Write takes the file name with its extension, whereas WriteAsset above is given the
        // extension separately.
        Output.Write(Name, MakeArtwork(Index).EncodePng());
    }
}
} // namespace ContentBuilder
