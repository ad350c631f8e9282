/*
 * Draws antialiased shapes into a float pixel buffer and turns the result into 8-bit RGBA or PNG
 * bytes. Each shape passes a generous pixel box and a coverage function to Blend, which clips the
 * box and composites pixel by pixel, so later shapes lie over earlier ones. The vertical gradient
 * instead overwrites whole rows, alpha included, and so belongs before the shapes.
 */
#include "Image.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace ContentBuilder
{
FImage::FImage(int InWidth, int InHeight, const FColor4& Fill)
    : Width(InWidth), Height(InHeight), Pixels(size_t(InWidth) * InHeight, Fill)
{
}

template <typename FCoverage>
void FImage::Blend(int X0, int Y0, int X1, int Y1, const FColor4& Colour, FCoverage&& Coverage)
{
    X0 = std::max(X0, 0);
    Y0 = std::max(Y0, 0);
    X1 = std::min(X1, Width - 1);
    Y1 = std::min(Y1, Height - 1);
    for (int Y = Y0; Y <= Y1; ++Y)
    {
        for (int X = X0; X <= X1; ++X)
        {
            // Coverage is sampled at the pixel's centre. The shape functions may return values
            // outside 0..1 and rely on this clamp.
            const float A = float(std::clamp(Coverage(X + 0.5, Y + 0.5), 0.0, 1.0)) * Colour[3];
            if (A <= 0) continue;
            FColor4& P = Pixels[size_t(Y) * Width + X];
            // Source-over with unmultiplied colour: alpha 0.5 over alpha 0.5 gives 0.5 + 0.5 * 0.5
            // = 0.75, and the weighted colours are divided by that sum.
            const float OutA = A + P[3] * (1 - A);
            for (int C = 0; C < 3; ++C)
                P[C] = OutA > 0 ? (Colour[C] * A + P[C] * P[3] * (1 - A)) / OutA : 0;
            P[3] = OutA;
        }
    }
}

void FImage::FillRect(double X0, double Y0, double X1, double Y1, const FColor4& Colour)
{
    Blend(int(std::floor(X0)), int(std::floor(Y0)), int(std::ceil(X1)), int(std::ceil(Y1)), Colour, [&](double X, double Y) {
        // Overlap of the pixel's unit square with the rectangle: an X0 of 2.25 leaves pixel column
        // 2 covered by 0.75. Both overlaps are clamped before multiplying, since two negative ones
        // would give a positive product.
        const double Cx = std::min(X + 0.5, X1) - std::max(X - 0.5, X0);
        const double Cy = std::min(Y + 0.5, Y1) - std::max(Y - 0.5, Y0);
        return std::max(Cx, 0.0) * std::max(Cy, 0.0);
    });
}

void FImage::FillCircle(double Cx, double Cy, double Radius, const FColor4& Colour)
{
    // The added 0.5 centres a one-pixel ramp on the edge: coverage is 1 half a pixel inside, 0.5
    // on the edge and 0 half a pixel outside.
    Blend(int(Cx - Radius - 1), int(Cy - Radius - 1), int(Cx + Radius + 1), int(Cy + Radius + 1), Colour,
          [&](double X, double Y) { return Radius + 0.5 - std::hypot(X - Cx, Y - Cy); });
}

void FImage::StrokeCircle(double Cx, double Cy, double Radius, double StrokeWidth, const FColor4& Colour)
{
    const double Outer = Radius + StrokeWidth * 0.5;
    Blend(int(Cx - Outer - 1), int(Cy - Outer - 1), int(Cx + Outer + 1), int(Cy + Outer + 1), Colour,
          [&](double X, double Y) { return StrokeWidth * 0.5 + 0.5 - std::abs(std::hypot(X - Cx, Y - Cy) - Radius); });
}

void FImage::Line(double X0, double Y0, double X1, double Y1, double LineWidth, const FColor4& Colour)
{
    const double Dx = X1 - X0, Dy = Y1 - Y0;
    // The lower limit prevents a division by zero when both ends coincide; the line then becomes a
    // round dot.
    const double LengthSq = std::max(Dx * Dx + Dy * Dy, 1e-9);
    const double Pad = LineWidth + 1;
    Blend(int(std::min(X0, X1) - Pad), int(std::min(Y0, Y1) - Pad), int(std::max(X0, X1) + Pad),
          int(std::max(Y0, Y1) + Pad), Colour, [&](double X, double Y) {
              // Clamping the projection to the segment measures pixels beyond an end from that end
              // point, which rounds the caps.
              const double T = std::clamp(((X - X0) * Dx + (Y - Y0) * Dy) / LengthSq, 0.0, 1.0);
              return LineWidth * 0.5 + 0.5 - std::hypot(X - (X0 + T * Dx), Y - (Y0 + T * Dy));
          });
}

void FImage::VerticalGradient(const FColor4& Top, const FColor4& Bottom)
{
    for (int Y = 0; Y < Height; ++Y)
    {
        const float T = Height > 1 ? float(Y) / (Height - 1) : 0;
        FColor4 C;
        for (int K = 0; K < 4; ++K) C[K] = Top[K] + (Bottom[K] - Top[K]) * T;
        std::fill(Pixels.begin() + size_t(Y) * Width, Pixels.begin() + size_t(Y + 1) * Width, C);
    }
}

std::vector<uint8_t> FImage::ToRgba8() const
{
    std::vector<uint8_t> Out;
    Out.reserve(Pixels.size() * 4);
    for (const FColor4& P : Pixels)
        for (const float C : P) Out.push_back(uint8_t(std::lround(std::clamp(C, 0.f, 1.f) * 255)));
    return Out;
}

std::vector<uint8_t> FImage::EncodePng() const
{
    const std::vector<uint8_t> Rgba = ToRgba8();
    std::vector<uint8_t> Out;
    stbi_write_png_to_func(
        [](void* Context, void* Data, int Size) {
            auto* Bytes = static_cast<std::vector<uint8_t>*>(Context);
            Bytes->insert(Bytes->end(), static_cast<uint8_t*>(Data), static_cast<uint8_t*>(Data) + Size);
        },
        &Out, Width, Height, 4, Rgba.data(), Width * 4);
    return Out;
}
} // namespace ContentBuilder
