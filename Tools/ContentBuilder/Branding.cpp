// The two brand icons: Solmaro (a low sun over a green hill) and Ardevin (a leaf on deep blue).
#include "Generators.h"
#include "IcoFile.h"

#include <cmath>
#include <functional>
#include <numbers>

namespace ContentBuilder
{
namespace
{
// Draws at 256 pixels; smaller sizes draw the same picture scaled.
std::vector<FImage> AtIconSizes(const std::function<void(FImage&, double)>& Draw)
{
    std::vector<FImage> Images;
    for (const int Size : {256, 48, 32, 16})
    {
        FImage Image(Size, Size);
        // The factor is 1 at 256 pixels and 0.0625 at 16, where a corner radius of 48 becomes 3.
        Draw(Image, Size / 256.0);
        Images.push_back(std::move(Image));
    }
    return Images;
}

// Two crossing rectangles leave the four corners open, and a circle centred R inside each corner
// rounds them off. At full size the square runs from 8 to 248.
void RoundedSquare(FImage& I, double S, const FColor4& Colour)
{
    const double R = 48 * S, Lo = 8 * S, Hi = 248 * S;
    I.FillRect(Lo + R, Lo, Hi - R, Hi, Colour);
    I.FillRect(Lo, Lo + R, Hi, Hi - R, Colour);
    for (const double X : {Lo + R, Hi - R})
        for (const double Y : {Lo + R, Hi - R}) I.FillCircle(X, Y, R, Colour);
}

void DrawSolmaro(FImage& I, double S)
{
    RoundedSquare(I, S, {0.10f, 0.42f, 0.52f, 1});
    I.FillCircle(128 * S, 118 * S, 58 * S, {1.0f, 0.74f, 0.25f, 1});
    // The hill is the top of a circle centred below the picture. Its crest lies at 330 - 150 =
    // 180, just under the sun's lowest point at 118 + 58 = 176.
    I.FillCircle(128 * S, 330 * S, 150 * S, {0.32f, 0.68f, 0.34f, 1});
    I.FillRect(20 * S, 200 * S, 236 * S, 236 * S, {0.32f, 0.68f, 0.34f, 1});
}

void DrawArdevin(FImage& I, double S)
{
    RoundedSquare(I, S, {0.10f, 0.16f, 0.38f, 1});
    const FColor4 Leaf{0.55f, 0.88f, 0.62f, 1};
    // The leaf is 41 overlapping circles along a slanted line. The sine makes the radius 46
    // halfway, at (128, 128), and lets it shrink to the one-unit minimum at both tips.
    for (int K = 0; K <= 40; ++K)
    {
        const double T = double(K) / 40;
        const double Width = std::sin(std::numbers::pi * T) * 46;
        const double Cx = (70 + 116 * T) * S, Cy = (190 - 124 * T) * S;
        I.FillCircle(Cx, Cy, std::max(Width * S, 1.0 * S), Leaf);
    }
    // Drawn last and in the background's colour, so it reads as a vein cut through the leaf.
    I.Line(62 * S, 198 * S, 180 * S, 72 * S, 6 * S, {0.10f, 0.16f, 0.38f, 1});
}
} // namespace

void BuildBranding(FContentOutput& Output)
{
    Output.Write("Branding/SolmaroIcon.ico", EncodeIco(AtIconSizes(DrawSolmaro)));
    Output.Write("Branding/ArdevinIcon.ico", EncodeIco(AtIconSizes(DrawArdevin)));
}
} // namespace ContentBuilder
