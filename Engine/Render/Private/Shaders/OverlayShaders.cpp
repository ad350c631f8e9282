/*
 * Holds the GLSL 3.30 text for lines, textured world quads, camera-facing sprites and pixel-space
 * widget elements. A vertex source pairs with the fragment source that follows it, and the out and
 * in names and types must match or the program fails to link. World-space stages go through
 * uViewProj, while the widget stage needs only the viewport size. Colour handling differs by pair:
 * lines pass through untouched, world quads are decoded to linear, sprites are scaled by exposure
 * and widgets are encoded to sRGB. The header must stay included, because its extern declarations
 * give these namespace-scope constants external linkage.
 */
#include "ShaderSources.h"

namespace Vastrel::Render::Shaders
{
// Positions must already be in world space, since no model matrix is applied; the 1.0 in w lets
// the translation in uViewProj take effect. The colour is interpolated, so a line whose ends
// differ in colour shades from one to the other.
const char* const LineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main()
{
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// No exposure, encoding or discard happens here, so the vertex colour has to suit the target's own
// encoding and range. Alpha passes through and affects the picture only when blending is enabled.
const char* const LineColor = R"(#version 330 core
in vec4 vColor;
out vec4 oColor;
void main() { oColor = vColor; }
)";

// Textured quads placed in the world (text): the texture holds sRGB-encoded, premultiplied colour.
const char* const WorldQuadVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
uniform mat4 uViewProj;
out vec2 vUV;
void main()
{
    vUV = aUV;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// The discard comes before the division, so an alpha of zero never divides, and an empty texel
// writes neither colour nor depth. Dividing by alpha must precede the power curve, which is not
// linear: a premultiplied 0.25 at alpha 0.5 becomes 0.5, then about 0.218, whereas decoding first
// would give about 0.095. Brightness scales the colour alone, so raising it does not make the quad
// more opaque.
const char* const WorldQuadColor = R"(#version 330 core
in vec2 vUV;
uniform sampler2D uTexture;
uniform float uBrightness;
layout(location = 0) out vec4 oColor;
void main()
{
    vec4 Texel = texture(uTexture, vUV);
    if (Texel.a <= 0.0) discard;
    // Back to straight linear colour for the HDR scene.
    vec3 Straight = Texel.rgb / Texel.a;
    oColor = vec4(pow(Straight, vec3(2.2)) * uBrightness, Texel.a);
}
)";

// Camera-facing quads: each vertex carries the particle centre, its corner (-1..1), size and colour.
const char* const SpriteVertex = R"(#version 330 core
layout(location = 0) in vec3 aCentre;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in float aSize;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vUV;
out vec4 vColor;
void main()
{
    vec3 World = aCentre + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * aSize * 0.5;
    vUV = aCorner * vec2(0.5, -0.5) + 0.5;
    vColor = aColor;
    gl_Position = uViewProj * vec4(World, 1.0);
}
)";

// Exposure scales only the colour; alpha stays the product of tint and texel, so 0.5 and 0.5 give
// 0.25 at any exposure. The result is not clamped and may exceed 1. The vertex stage flips V, so
// the corner (-1, 1) samples UV (0, 0).
const char* const SpriteColor = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uSprite;
uniform float uExposure;
layout(location = 0) out vec4 oColor;
void main()
{
    vec4 Texel = texture(uSprite, vUV);
    oColor = vec4(vColor.rgb * Texel.rgb * uExposure, vColor.a * Texel.a);
}
)";

// Pixels count from the top left with Y down: in a 1280 by 720 viewport (0, 0) maps to (-1, 1) and
// (640, 180) to (0, 0.5). The unscaled position goes on as vPixel, so uRect, uRadii and
// uOutlineWidth must use the same pixel units. The fragment stage measures edge distance from it:
// 0.25 pixels outside gives a coverage of 0.25. An outline grows inwards: with width 2, a point 1
// pixel inside is all outline and one 3 pixels inside is all fill.
const char* const UIVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
uniform vec2 uViewport;
out vec2 vPixel;
out vec2 vUV;
void main()
{
    vPixel = aPosition;
    vUV = aUV;
    gl_Position = vec4(aPosition.x / uViewport.x * 2.0 - 1.0, 1.0 - aPosition.y / uViewport.y * 2.0, 0.0, 1.0);
}
)";

// One element at a time. Colours arrive linear and straight; the target holds sRGB-encoded values, so the
// output is encoded before blending (as widget toolkits blend).
const char* const UIElement = R"(#version 330 core
in vec2 vPixel;
in vec2 vUV;
uniform int uMode;
uniform vec4 uColor;
uniform vec4 uOutlineColor;
uniform float uOutlineWidth;
uniform vec4 uRect;
uniform vec4 uRadii;
uniform sampler2D uTexture;
uniform vec4 uStops[8];
uniform int uNumStops;
uniform bool uHorizontal;
out vec4 oColor;

vec3 EncodeSRGB(vec3 C)
{
    C = clamp(C, 0.0, 1.0);
    return mix(C * 12.92, 1.055 * pow(C, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), C));
}

// Signed distance to the box with per-corner radii (top-left, top-right, bottom-right, bottom-left), Y down.
float BoxDistance(vec2 P)
{
    vec2 Half = uRect.zw * 0.5;
    vec2 Q = P - (uRect.xy + Half);
    float R = Q.x < 0.0 ? (Q.y < 0.0 ? uRadii.x : uRadii.w) : (Q.y < 0.0 ? uRadii.y : uRadii.z);
    vec2 D = abs(Q) - Half + R;
    return min(max(D.x, D.y), 0.0) + length(max(D, 0.0)) - R;
}

vec4 GradientAt(float T)
{
    if (uNumStops <= 1) return uStops[0];
    float Scaled = clamp(T, 0.0, 1.0) * float(uNumStops - 1);
    int Index = min(int(Scaled), uNumStops - 2);
    return mix(uStops[Index], uStops[Index + 1], Scaled - float(Index));
}

void main()
{
    float Coverage = clamp(0.5 - BoxDistance(vPixel), 0.0, 1.0);
    vec4 Color = uColor;
    if (uMode == 0)
    {
        float Inner = clamp(0.5 - (BoxDistance(vPixel) + uOutlineWidth), 0.0, 1.0);
        vec4 Fill = uColor * vec4(1.0, 1.0, 1.0, Inner);
        vec4 Ring = uOutlineWidth > 0.0 ? uOutlineColor * vec4(1.0, 1.0, 1.0, Coverage - Inner) : vec4(0.0);
        float Alpha = Fill.a + Ring.a;
        if (Alpha <= 0.0) discard;
        oColor = vec4(EncodeSRGB((Fill.rgb * Fill.a + Ring.rgb * Ring.a) / Alpha), Alpha);
        return;
    }
    if (uMode == 1) Color = texture(uTexture, vUV) * uColor;
    else if (uMode == 2) Color = GradientAt(uHorizontal ? (vPixel.x - uRect.x) / uRect.z : (vPixel.y - uRect.y) / uRect.w);
    else if (uMode == 3) Color = vec4(uColor.rgb, uColor.a * texture(uTexture, vUV).r);
    else if (uMode == 4) Color = vec4(texture(uTexture, vUV).rgb, uColor.a);
    if (uMode == 2 || uMode == 4) Color.a *= Coverage;
    if (Color.a <= 0.0) discard;
    // The blurred copy is already encoded.
    oColor = vec4(uMode == 4 ? Color.rgb : EncodeSRGB(Color.rgb), Color.a);
}
)";
} // namespace Vastrel::Render::Shaders
