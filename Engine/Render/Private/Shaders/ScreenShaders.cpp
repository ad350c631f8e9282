/*
 * Holds the GLSL text for passes that cover a whole target, from sky and metering to occlusion,
 * bloom, tonemapping and outlines. SkyTable must be rendered before Sky samples it, and with the
 * same exposure, because the table stores exposed light while Sky applies uExposure only to the
 * sun's disc. Occlusion needs its blur to even out the rotated sample pattern. Tonemap adds four
 * bloom textures to the exposed scene and grades it before the filmic curve; contrast and gamma
 * pivot on 0.18, which they leave unchanged. Outline turns a stencil value back into an integer
 * column of its colour texture.
 */
#include "ShaderSources.h"

namespace Vastrel::Render::Shaders
{
// GLSL allows only white space and comments before the version directive, so this must come first
// in a joined source; its line break ends the directive. Atmosphere comes next because the sky
// parts use its PI_A, uSunToLight and SkyRadiance. Sources that carry their own version line must
// not be joined to this one. uSunToLight must have unit length, since RayLength solves the sphere
// equation without dividing by the direction's squared length. SkyRadiance is costly: 12 view
// steps with 4 sun steps each make 48 sun-path samples, and SkyAmbient calls it 18 times per
// texel, making 864.
const char* const Version = "#version 330 core\n";

// Needs a draw of three vertices and no attributes, though the core profile still wants a vertex
// array object bound. Vertex IDs 0, 1 and 2 give the corners (0, 0), (2, 0) and (0, 2), which
// become clip positions (-1, -1), (3, -1) and (-1, 3). Clipping leaves exactly the target, with
// vUV running from 0 to 1, and a single triangle has no diagonal seam. Both z and w are 1, so the
// depth is 1.0 under the default depth range: against a buffer cleared to 1.0, a LESS depth test
// would reject the whole pass, while LEQUAL lets it through.
const char* const FullScreenVertex = R"(#version 330 core
out vec2 vUV;
void main()
{
    vec2 Corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUV = Corner;
    // At the far plane, so the sky drawn with it sits behind everything.
    gl_Position = vec4(Corner * 2.0 - 1.0, 1.0, 1.0);
}
)";

// Single scattering through an exponential Rayleigh and Mie atmosphere over a spherical planet, in km, Z up.
const char* const Atmosphere = R"(
uniform vec3 uSunToLight;
uniform vec3 uSunIlluminance;
uniform vec3 uRayleigh;
uniform vec3 uMie;
uniform float uMieG;
uniform vec3 uSkyLuminanceFactor;
uniform vec3 uGroundAlbedo;
uniform float uPlanetRadius;
uniform float uAtmosphereHeight;
const float RayleighHeight = 8.0;
const float MieHeight = 1.2;
const float PI_A = 3.14159265;

float RayLength(vec3 Origin, vec3 Dir, float Radius)
{
    float B = dot(Origin, Dir);
    float C = dot(Origin, Origin) - Radius * Radius;
    float D = B * B - C;
    if (D < 0.0) return -1.0;
    return -B + sqrt(D);
}

vec2 OpticalDepthToSun(vec3 P)
{
    float Length = RayLength(P, uSunToLight, uPlanetRadius + uAtmosphereHeight);
    float Step = Length / 4.0;
    vec2 Depth = vec2(0.0);
    for (int I = 0; I < 4; ++I)
    {
        float H = length(P + uSunToLight * Step * (float(I) + 0.5)) - uPlanetRadius;
        Depth += exp(-vec2(H / RayleighHeight, H / MieHeight)) * Step;
    }
    return Depth;
}

vec3 SkyRadiance(vec3 Dir, bool bWithSunDisc)
{
    vec3 Origin = vec3(0.0, 0.0, uPlanetRadius + 0.2);
    bool bGround = Dir.z < 0.0;
    vec3 MarchDir = vec3(Dir.xy, abs(Dir.z));
    float Length = RayLength(Origin, MarchDir, uPlanetRadius + uAtmosphereHeight);
    float Step = Length / 12.0;
    vec2 ViewDepth = vec2(0.0);
    vec3 SumR = vec3(0.0);
    vec3 SumM = vec3(0.0);
    vec3 MieExtinction = uMie * 1.11;
    for (int I = 0; I < 12; ++I)
    {
        vec3 P = Origin + MarchDir * Step * (float(I) + 0.5);
        float H = length(P) - uPlanetRadius;
        vec2 Density = exp(-vec2(H / RayleighHeight, H / MieHeight)) * Step;
        ViewDepth += Density;
        vec2 SunDepth = OpticalDepthToSun(P);
        // The view path's extinction is weakened: light scattered more than once keeps the horizon pale
        // instead of the orange single scattering alone would give it.
        vec3 Tau = uRayleigh * (ViewDepth.x * 0.3 + SunDepth.x) + MieExtinction * (ViewDepth.y * 0.3 + SunDepth.y);
        vec3 Attenuation = exp(-Tau);
        SumR += Attenuation * Density.x;
        SumM += Attenuation * Density.y;
    }
    float Mu = dot(MarchDir, uSunToLight);
    float PhaseR = 3.0 / (16.0 * PI_A) * (1.0 + Mu * Mu);
    float G2 = uMieG * uMieG;
    float PhaseM = 3.0 / (8.0 * PI_A) * ((1.0 - G2) * (1.0 + Mu * Mu)) / ((2.0 + G2) * pow(max(1.0 + G2 - 2.0 * uMieG * Mu, 1e-4), 1.5));
    vec3 Radiance = uSunIlluminance * (SumR * uRayleigh * PhaseR + SumM * uMie * PhaseM) * 8.0;
    if (bWithSunDisc && !bGround && Mu > 0.99985)
    {
        vec3 Transmittance = exp(-(uRayleigh * ViewDepth.x + MieExtinction * ViewDepth.y));
        Radiance += uSunIlluminance * Transmittance * 40.0;
    }
    if (bGround)
    {
        // Below the horizon: the lit ground seen through the haze.
        float Fade = clamp(-Dir.z * 8.0, 0.0, 1.0);
        vec3 Ground = uGroundAlbedo * uSunIlluminance * max(uSunToLight.z, 0.0) * 0.3;
        Radiance = mix(Radiance, Radiance * 0.5 + Ground, Fade);
    }
    return Radiance * uSkyLuminanceFactor;
}
)";

// The sky seen through the view: the sky table looked up by direction, and the sun's disc computed where it is.
const char* const Sky = R"(
in vec2 vUV;
uniform mat4 uInvViewProj;
uniform vec3 uViewPos;
uniform float uExposure;
uniform sampler2D uSkyTable;
layout(location = 0) out vec4 oColor;
layout(location = 1) out vec4 oStencil;
void main()
{
    vec4 Far = uInvViewProj * vec4(vUV * 2.0 - 1.0, 1.0, 1.0);
    vec3 Dir = normalize(Far.xyz / Far.w - uViewPos);
    vec2 TableUV = vec2(atan(Dir.y, Dir.x) / (2.0 * PI_A) + 0.5, asin(clamp(Dir.z, -1.0, 1.0)) / PI_A + 0.5);
    vec3 Radiance = dot(Dir, uSunToLight) > 0.9998 ? SkyRadiance(Dir, true) * uExposure : texture(uSkyTable, TableUV).rgb;
    oColor = vec4(Radiance, 1.0);
    oStencil = vec4(0.0);
}
)";

// The sky table: every direction's sky light, U around the horizon (atan2(Y, X)), V from straight down to up.
const char* const SkyTable = R"(
in vec2 vUV;
uniform float uExposure;
out vec4 oColor;
void main()
{
    float Azimuth = (vUV.x - 0.5) * 2.0 * PI_A;
    float Elevation = (vUV.y - 0.5) * PI_A;
    vec3 Dir = vec3(cos(Elevation) * cos(Azimuth), cos(Elevation) * sin(Azimuth), sin(Elevation));
    oColor = vec4(SkyRadiance(Dir, false) * uExposure, 1.0);
}
)";

// Two texels: the light of the upper sky hemisphere (0) and of the lower one (1), averaged over a few directions.
const char* const SkyAmbient = R"(
uniform float uExposure;
out vec4 oColor;
void main()
{
    float Sign = gl_FragCoord.x < 1.0 ? 1.0 : -1.0;
    vec3 Sum = vec3(0.0);
    for (int Ring = 0; Ring < 3; ++Ring)
    {
        float Z = (float(Ring) + 0.5) / 3.0;
        for (int Step = 0; Step < 6; ++Step)
        {
            float A = float(Step) / 6.0 * 2.0 * PI_A;
            float R = sqrt(1.0 - Z * Z);
            Sum += SkyRadiance(vec3(cos(A) * R, sin(A) * R, Z * Sign), false);
        }
    }
    oColor = vec4(Sum / 18.0 * uExposure, 1.0);
}
)";

// Each texel: the mean luminance (cd/m^2) of a 4x4 grid of taps spread over the patch of the scene it covers.
const char* const LuminanceMeter = R"(#version 330 core
in vec2 vUV;
uniform sampler2D uScene;
uniform float uToNits;
// One texel of the meter, in the scene's UV.
uniform vec2 uPatch;
out vec4 oColor;
void main()
{
    float Sum = 0.0;
    for (int Y = 0; Y < 4; ++Y)
        for (int X = 0; X < 4; ++X)
        {
            vec3 C = texture(uScene, vUV + (vec2(X, Y) - 1.5) * 0.25 * uPatch).rgb;
            Sum += dot(max(C, vec3(0.0)), vec3(0.2126, 0.7152, 0.0722));
        }
    oColor = vec4(Sum / 16.0 * uToNits, 0.0, 0.0, 1.0);
}
)";

// Twelve points of a hemisphere about each pixel's surface, spiralling out to the radius (cm) and turned by a
// 4x4 pattern; a point counts as occluded when the view sees something nearer there, within the radius.
const char* const AmbientOcclusion = R"(#version 330 core
in vec2 vUV;
uniform sampler2D uDepth;
uniform mat4 uViewProj;
uniform mat4 uInvViewProj;
uniform vec3 uViewPos;
uniform float uRadius;
uniform float uIntensity;
out vec4 oColor;
const int Samples = 12;

vec3 WorldAt(vec2 UV, float Depth)
{
    vec4 P = uInvViewProj * vec4(UV * 2.0 - 1.0, Depth * 2.0 - 1.0, 1.0);
    return P.xyz / P.w;
}

void main()
{
    float Depth = texture(uDepth, vUV).r;
    // The sky occludes nothing and is not occluded.
    if (Depth >= 1.0) { oColor = vec4(1.0); return; }
    vec3 P = WorldAt(vUV, Depth);
    vec3 N = cross(dFdx(P), dFdy(P));
    if (dot(N, N) < 1e-12) { oColor = vec4(1.0); return; }
    N = normalize(N);
    if (dot(N, uViewPos - P) < 0.0) N = -N;
    vec3 Helper = abs(N.z) < 0.9 ? vec3(0.0, 0.0, 1.0) : vec3(1.0, 0.0, 0.0);
    vec3 T = normalize(cross(Helper, N));
    vec3 B = cross(N, T);
    ivec2 Cell = ivec2(gl_FragCoord.xy) & 3;
    float Turn = float(Cell.x * 4 + Cell.y) * (6.2831853 / 16.0);
    float ViewDistance = distance(P, uViewPos);
    float Occluded = 0.0;
    for (int I = 0; I < Samples; ++I)
    {
        float Z = (float(I) + 0.5) / float(Samples);
        float R = sqrt(1.0 - Z * Z);
        float A = float(I) * 2.3999632 + Turn;
        float Reach = mix(0.15, 1.0, pow((float(I) + 1.0) / float(Samples), 2.0)) * uRadius;
        vec3 S = P + (T * (cos(A) * R) + B * (sin(A) * R) + N * Z) * Reach;
        vec4 C = uViewProj * vec4(S, 1.0);
        if (C.w <= 0.0) continue;
        vec2 SampleUV = C.xy / C.w * 0.5 + 0.5;
        if (any(lessThan(SampleUV, vec2(0.0))) || any(greaterThan(SampleUV, vec2(1.0)))) continue;
        float SceneDepth = texture(uDepth, SampleUV).r;
        if (SceneDepth >= 1.0) continue;
        vec3 Q = WorldAt(SampleUV, SceneDepth);
        // Nearer than the point (with a small bias growing with distance), and close enough to count.
        if (distance(Q, uViewPos) < distance(S, uViewPos) - 2.0 - ViewDistance * 0.002)
            Occluded += clamp(uRadius / max(distance(P, Q), 1e-3) - 1.0, 0.0, 1.0);
    }
    oColor = vec4(vec3(clamp(1.0 - uIntensity * Occluded * (2.0 / float(Samples)), 0.0, 1.0)), 1.0);
}
)";

// The mean of the 4x4 block around each texel: the rotation pattern repeats every four texels.
const char* const AmbientOcclusionBlur = R"(#version 330 core
in vec2 vUV;
uniform sampler2D uSource;
uniform vec2 uTexel;
out vec4 oColor;
void main()
{
    float Sum = 0.0;
    for (int Y = -2; Y < 2; ++Y)
        for (int X = -2; X < 2; ++X) Sum += texture(uSource, vUV + (vec2(X, Y) + 0.5) * uTexel).r;
    oColor = vec4(vec3(Sum / 16.0), 1.0);
}
)";

// The scene is exposed before the comparison, so uThreshold is in exposed units and follows the
// picture's exposure. Tonemap therefore adds bloom without applying uExposureScale to it again.
// Brightness is the largest channel, so a strongly coloured light counts as much as a white one,
// and a single weight for the three channels keeps the hue: with a threshold of 1, (3, 1.5, 0)
// gets weight 2/3 and becomes (2, 1, 0). Colours at or below the threshold become black, and the
// 1e-4 floor keeps black input from dividing by zero. The cap of 64 stops one extreme pixel from
// swamping the blur.
const char* const BloomBright = R"(#version 330 core
in vec2 vUV;
uniform sampler2D uSource;
uniform float uThreshold;
uniform float uExposureScale;
out vec4 oColor;
void main()
{
    vec3 C = texture(uSource, vUV).rgb * uExposureScale;
    float Brightness = max(C.r, max(C.g, C.b));
    float Weight = max(Brightness - uThreshold, 0.0) / max(Brightness, 1e-4);
    oColor = vec4(min(C * Weight, vec3(64.0)), 1.0);
}
)";

// Blurs along one direction, set by uStep in UV units, so a two-dimensional blur takes two draws,
// such as (1/width, 0) and then (0, 1/height). That costs 9 + 9 texture reads instead of 81 for
// the same 9 by 9 kernel. The second draw needs a different target from the texture it reads,
// because sampling a texture while rendering to it is undefined in OpenGL. The centre weight plus
// twice the other four comes to about 1, so overall brightness is kept; changed weights must still
// satisfy that sum. Reads past the border follow the texture's wrap mode, and repeating would
// bleed light in from the opposite edge.
const char* const Blur = R"(#version 330 core
in vec2 vUV;
uniform sampler2D uSource;
uniform vec2 uStep;
out vec4 oColor;
void main()
{
    const float Weights[5] = float[](0.227027, 0.1945946, 0.1216216, 0.054054, 0.016216);
    vec3 Sum = texture(uSource, vUV).rgb * Weights[0];
    for (int I = 1; I < 5; ++I)
    {
        Sum += texture(uSource, vUV + uStep * float(I)).rgb * Weights[I];
        Sum += texture(uSource, vUV - uStep * float(I)).rgb * Weights[I];
    }
    oColor = vec4(Sum, 1.0);
}
)";

// Exposure and sharpening, bloom, colour grading in linear light (white balance, saturation, contrast, gamma,
// gain, offset), vignette and film grain, a filmic curve, then sRGB encoding.
const char* const Tonemap = R"(#version 330 core
in vec2 vUV;
uniform sampler2D uScene;
uniform sampler2D uBloom0;
uniform sampler2D uBloom1;
uniform sampler2D uBloom2;
uniform sampler2D uBloom3;
uniform float uBloomIntensity;
uniform float uExposureScale;
uniform vec3 uWhiteBalance;
uniform vec4 uSaturation;
uniform vec4 uContrast;
uniform vec4 uGamma;
uniform vec4 uGain;
uniform vec4 uOffset;
uniform float uVignette;
uniform float uSharpen;
uniform vec2 uTexel;
uniform float uFilmGrain;
uniform float uGrainSeed;
out vec4 oColor;

// Unsharp mask: the centre pushed away from the mean of its four neighbours, never below black.
vec3 SharpenedScene()
{
    vec3 Centre = texture(uScene, vUV).rgb;
    if (uSharpen <= 0.0) return Centre;
    vec3 Around = texture(uScene, vUV + vec2(uTexel.x, 0.0)).rgb + texture(uScene, vUV - vec2(uTexel.x, 0.0)).rgb +
                  texture(uScene, vUV + vec2(0.0, uTexel.y)).rgb + texture(uScene, vUV - vec2(0.0, uTexel.y)).rgb;
    return max(Centre + (Centre - Around * 0.25) * uSharpen, vec3(0.0));
}

float GrainNoise()
{
    return fract(sin(dot(gl_FragCoord.xy + uGrainSeed, vec2(12.9898, 78.233))) * 43758.5453);
}

vec3 Filmic(vec3 X)
{
    return clamp((X * (2.51 * X + 0.03)) / (X * (2.43 * X + 0.59) + 0.14), 0.0, 1.0);
}

vec3 EncodeSRGB(vec3 C)
{
    return mix(C * 12.92, 1.055 * pow(C, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), C));
}

void main()
{
    vec3 Bloom = texture(uBloom0, vUV).rgb + texture(uBloom1, vUV).rgb + texture(uBloom2, vUV).rgb + texture(uBloom3, vUV).rgb;
    vec3 C = SharpenedScene() * uExposureScale + Bloom * uBloomIntensity * 0.25;
    C *= uWhiteBalance;
    float Luma = dot(C, vec3(0.2126, 0.7152, 0.0722));
    C = max(mix(vec3(Luma), C, uSaturation.rgb * uSaturation.a), 0.0);
    C = pow(C / 0.18, uContrast.rgb * uContrast.a) * 0.18;
    C = pow(C / 0.18, 1.0 / max(uGamma.rgb * uGamma.a, vec3(0.01))) * 0.18;
    C = C * uGain.rgb * uGain.a + uOffset.rgb + uOffset.a;
    vec2 Centered = vUV - 0.5;
    C *= 1.0 - uVignette * smoothstep(0.2, 0.9, dot(Centered, Centered) * 2.0);
    C *= 1.0 + uFilmGrain * (GrainNoise() - 0.5);
    oColor = vec4(EncodeSRGB(Filmic(max(C, 0.0) * 0.6)), 1.0);
}
)";

// Pixels without a stencil value next to ones with a value take that value's outline colour.
const char* const Outline = R"(#version 330 core
in vec2 vUV;
uniform sampler2D uStencil;
uniform sampler2D uColors;
uniform vec2 uTexel;
out vec4 oColor;
void main()
{
    float Centre = texture(uStencil, vUV).r;
    if (Centre > 0.0) discard;
    float Found = 0.0;
    for (int Y = -2; Y <= 2; ++Y)
        for (int X = -2; X <= 2; ++X)
            Found = max(Found, texture(uStencil, vUV + vec2(X, Y) * uTexel).r);
    if (Found <= 0.0) discard;
    vec4 Color = texelFetch(uColors, ivec2(int(Found * 255.0 + 0.5), 0), 0);
    if (Color.a <= 0.0) discard;
    oColor = Color;
}
)";
} // namespace Vastrel::Render::Shaders
