// FImage: an RGBA picture in linear 0..1 floats with the few antialiased drawing operations the texture
// generators use, and its PNG encoding (8-bit, sRGB values as given: colours are authored as display colours).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ContentBuilder
{
using FColor4 = std::array<float, 4>;

class FImage
{
public:
    FImage(int InWidth, int InHeight, const FColor4& Fill = {0, 0, 0, 0});

    // --- drawing (coordinates in pixels, y down; each blends Colour over what is there by its alpha)
    void FillRect(double X0, double Y0, double X1, double Y1, const FColor4& Colour);
    void FillCircle(double Cx, double Cy, double Radius, const FColor4& Colour);
    void StrokeCircle(double Cx, double Cy, double Radius, double Width, const FColor4& Colour);
    void Line(double X0, double Y0, double X1, double Y1, double Width, const FColor4& Colour);
    // A vertical gradient from Top to Bottom over the whole image.
    void VerticalGradient(const FColor4& Top, const FColor4& Bottom);

    // --- output
    int GetWidth() const { return Width; }
    int GetHeight() const { return Height; }
    FColor4 At(int X, int Y) const { return Pixels[size_t(Y) * Width + X]; }
    std::vector<uint8_t> ToRgba8() const;
    std::vector<uint8_t> EncodePng() const;

private:
    // Coverage(x, y) in 0..1 for each pixel of the box, blended with Colour.
    template <typename FCoverage>
    void Blend(int X0, int Y0, int X1, int Y1, const FColor4& Colour, FCoverage&& Coverage);

    int Width;
    int Height;
    std::vector<FColor4> Pixels;
};
} // namespace ContentBuilder
