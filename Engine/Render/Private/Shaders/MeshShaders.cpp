/*
 * Holds the GLSL 3.30 text for drawing meshes: a vertex stage for rigid and skinned instances, a
 * surface stage that shades and writes a stencil value to a second target, and an empty stage for
 * depth-only drawing. Stages are joined by name, so a renamed v* output must be renamed in the
 * surface shader's inputs too. The attribute locations, output locations and uniform names are the
 * contract with the C++ side that feeds them. The surface stage expects world positions in
 * centimetres with Z up.
 */
#include "ShaderSources.h"

namespace Vastrel::Render::Shaders
{
// A bone matrix takes four texels of the buffer, one per column, and uBoneBase counts in bones:
// base 10 with index 2 reads texels 48 to 51. Skinning runs before the instance matrix. The four
// weights must add up to 1, since their sum ends up in the position's w and would distort the
// result. Normals use the inverse transpose of the model matrix to stay perpendicular under uneven
// scale, while tangents lie in the surface and use the matrix itself. An instance matrix with a
// zero scale on an axis has no inverse.
const char* const MeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aTangent;
layout(location = 3) in vec2 aUV;
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec4 aBones;
layout(location = 6) in vec4 aWeights;
layout(location = 7) in vec4 aInstance0;
layout(location = 8) in vec4 aInstance1;
layout(location = 9) in vec4 aInstance2;
layout(location = 10) in vec4 aInstance3;

uniform mat4 uViewProj;
uniform bool uSkinned;
uniform samplerBuffer uBones;
uniform int uBoneBase;

// The depth pre-pass and the surface pass must land on the same depths.
invariant gl_Position;

out vec3 vWorldPos;
out vec3 vNormal;
out vec4 vTangent;
out vec2 vUV;
out vec4 vColor;

mat4 BoneMatrix(float Index)
{
    int Base = (uBoneBase + int(Index)) * 4;
    return mat4(texelFetch(uBones, Base), texelFetch(uBones, Base + 1), texelFetch(uBones, Base + 2), texelFetch(uBones, Base + 3));
}

void main()
{
    // Every draw is instanced: one world matrix per instance.
    mat4 Model = mat4(aInstance0, aInstance1, aInstance2, aInstance3);
    vec4 Position = vec4(aPosition, 1.0);
    vec3 Normal = aNormal;
    vec3 Tangent = aTangent.xyz;
    if (uSkinned)
    {
        mat4 Skin = BoneMatrix(aBones.x) * aWeights.x + BoneMatrix(aBones.y) * aWeights.y + BoneMatrix(aBones.z) * aWeights.z + BoneMatrix(aBones.w) * aWeights.w;
        Position = Skin * Position;
        Normal = mat3(Skin) * Normal;
        Tangent = mat3(Skin) * Tangent;
    }
    vec4 World = Model * Position;
    mat3 NormalMatrix = transpose(inverse(mat3(Model)));
    vWorldPos = World.xyz;
    // Normalised per fragment: content may carry zero normals or tangents, and normalize(0) is NaN.
    vNormal = NormalMatrix * Normal;
    vTangent = vec4(mat3(Model) * Tangent, aTangent.w);
    vUV = aUV;
    vColor = aColor;
    gl_Position = uViewProj * World;
}
)";

// Blend mode 1 discards below the mask clip, and modes from 2 up output opacity as alpha. Shading
// model 1 skips all lighting. Exposure multiplies the sun and local lights here, while the sky,
// ground and emissive terms are used as they arrive. Local intensity falls with the square of
// metres: 1000 candelas at 200 cm give 250, then a window fades it to zero at the radius. In the
// shadow atlas, light 2's +Z face (4) sits at column 7, row 1. Light counts must stay within the
// array sizes, 16 lit and 4 shadowed.
const char* const MeshSurface = R"(#version 330 core
in vec3 vWorldPos;
in vec3 vNormal;
in vec4 vTangent;
in vec2 vUV;
in vec4 vColor;

layout(location = 0) out vec4 oColor;
layout(location = 1) out vec4 oStencil;

const float PI = 3.14159265;
const int MaxLights = 16;

uniform vec3 uViewPos;
uniform int uShadingModel;
uniform int uBlendMode;
uniform bool uTwoSided;
uniform float uMaskClip;
uniform vec4 uBaseColor;
uniform float uOpacity;
uniform float uMetallic;
uniform float uRoughness;
uniform vec3 uEmissive;
uniform float uUVTile;
uniform float uNormalScale;
uniform float uOcclusionStrength;
uniform sampler2D uBaseTexture;
uniform sampler2D uNormalTexture;
uniform sampler2D uMetalRoughTexture;
uniform sampler2D uOcclusionTexture;
uniform sampler2D uEmissiveTexture;
uniform bool uHasNormalTexture;

uniform float uExposure;
uniform bool uSunOn;
uniform vec3 uSunToLight;
uniform vec3 uSunRadiance;
uniform bool uShadowOn;
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;
uniform float uShadowTexel;
uniform float uShadowSoftness;

uniform sampler2D uSkyAmbient;
uniform vec3 uSkyScale;
uniform vec3 uGroundAmbient;
uniform vec3 uGroundAlbedo;
uniform vec3 uSunOnGround;
uniform float uIndirect;
// Screen-space occlusion of the ambient light, over the whole target (gl_FragCoord / its size).
uniform bool uAmbientOcclusionOn;
uniform sampler2D uAmbientOcclusion;

uniform int uNumLights;
uniform vec4 uLightPositionRadius[MaxLights];
uniform vec3 uLightIntensity[MaxLights];
uniform vec4 uLightDirectionCosOuter[MaxLights];
uniform float uLightCosInner[MaxLights];
uniform int uLightShadow[MaxLights];

// The shadowed local lights: six faces each, side by side in one atlas (3 columns, 2 rows per light).
const int MaxShadowedLights = 4;
uniform sampler2DShadow uLocalShadowAtlas;
uniform mat4 uLocalShadowFaces[MaxShadowedLights * 6];
uniform vec2 uLocalShadowTile;
// One texel of a face, in the face's 0..1.
uniform float uLocalShadowFaceTexel;

uniform float uStencil;

float DistributionGGX(float NoH, float Roughness)
{
    float A = Roughness * Roughness;
    float A2 = A * A;
    float D = NoH * NoH * (A2 - 1.0) + 1.0;
    return A2 / max(PI * D * D, 1e-5);
}

float VisibilitySmith(float NoV, float NoL, float Roughness)
{
    float K = (Roughness + 1.0) * (Roughness + 1.0) / 8.0;
    return 1.0 / max((NoV * (1.0 - K) + K) * (NoL * (1.0 - K) + K) * 4.0, 1e-4);
}

vec3 Shade(vec3 N, vec3 V, vec3 L, vec3 Radiance, vec3 Albedo, float Metallic, float Roughness)
{
    float NoL = max(dot(N, L), 0.0);
    if (NoL <= 0.0) return vec3(0.0);
    vec3 H = normalize(L + V);
    float NoV = max(dot(N, V), 1e-3);
    float NoH = clamp(dot(N, H), 0.0, 1.0);
    vec3 F0 = mix(vec3(0.04), Albedo, Metallic);
    // Clamped to 1 as well: rounding can push the dot a hair past it, and pow of a negative base is NaN.
    vec3 F = F0 + (1.0 - F0) * pow(1.0 - clamp(dot(H, V), 0.0, 1.0), 5.0);
    vec3 Specular = F * DistributionGGX(NoH, Roughness) * VisibilitySmith(NoV, NoL, Roughness);
    vec3 Diffuse = (1.0 - F) * (1.0 - Metallic) * Albedo;
    // Diffuse scaled by PI so that a light of 1 on white gives 1: the exposure scale then reads as lux.
    return (Diffuse + Specular * PI) * Radiance * NoL;
}

vec3 SafeNormalize(vec3 V, vec3 Fallback)
{
    float Length2 = dot(V, V);
    return Length2 > 1e-12 ? V * inversesqrt(Length2) : Fallback;
}

float SunShadow(vec3 WorldPos, vec3 N)
{
    if (!uShadowOn) return 1.0;
    vec4 P = uShadowMatrix * vec4(WorldPos + N * 4.0, 1.0);
    vec3 C = P.xyz / P.w * 0.5 + 0.5;
    if (C.x <= 0.0 || C.x >= 1.0 || C.y <= 0.0 || C.y >= 1.0 || C.z >= 1.0) return 1.0;
    float Sum = 0.0;
    float Spread = uShadowTexel * uShadowSoftness;
    for (int Y = -1; Y <= 1; ++Y)
        for (int X = -1; X <= 1; ++X)
            Sum += texture(uShadowMap, vec3(C.xy + vec2(X, Y) * Spread, C.z - 0.0015));
    return Sum / 9.0;
}

// The face is the major axis of the light-to-surface direction, in the order +X, -X, +Y, -Y, +Z, -Z.
int CubeFace(vec3 D)
{
    vec3 A = abs(D);
    if (A.x >= A.y && A.x >= A.z) return D.x > 0.0 ? 0 : 1;
    if (A.y >= A.z) return D.y > 0.0 ? 2 : 3;
    return D.z > 0.0 ? 4 : 5;
}

float LocalShadow(int ShadowIndex, vec3 WorldPos, vec3 LightPos, vec3 N)
{
    if (ShadowIndex < 0) return 1.0;
    // Pushed off the surface by more farther from the light, where a shadow texel covers more of it.
    vec3 Offset = WorldPos + N * (1.0 + distance(WorldPos, LightPos) * 0.006);
    int Face = CubeFace(Offset - LightPos);
    vec4 P = uLocalShadowFaces[ShadowIndex * 6 + Face] * vec4(Offset, 1.0);
    vec3 C = P.xyz / P.w * 0.5 + 0.5;
    if (C.z >= 1.0) return 1.0;
    vec2 Origin = vec2(float(ShadowIndex * 3 + Face % 3), float(Face / 3)) * uLocalShadowTile;
    float Sum = 0.0;
    for (int Y = 0; Y < 2; ++Y)
        for (int X = 0; X < 2; ++X)
        {
            // Taps stay inside the face's tile: its neighbours are other faces.
            vec2 Tap = clamp(C.xy + (vec2(X, Y) - 0.5) * 1.5 * uLocalShadowFaceTexel, vec2(uLocalShadowFaceTexel), vec2(1.0 - uLocalShadowFaceTexel));
            Sum += texture(uLocalShadowAtlas, vec3(Origin + Tap * uLocalShadowTile, C.z));
        }
    return Sum * 0.25;
}

void main()
{
    vec2 UV = vUV * uUVTile;
    vec4 Base = texture(uBaseTexture, UV) * uBaseColor * vColor;
    float Opacity = uOpacity * texture(uBaseTexture, UV).a;
    if (uBlendMode == 1 && Opacity < uMaskClip) discard;
    vec3 Emissive = uEmissive * texture(uEmissiveTexture, UV).rgb;

    vec3 V = normalize(uViewPos - vWorldPos);
    vec3 N = SafeNormalize(vNormal, V);
    vec3 TangentInPlane = vTangent.xyz - N * dot(N, vTangent.xyz);
    // Without a usable tangent the normal map cannot be oriented and is left out.
    if (uHasNormalTexture && dot(TangentInPlane, TangentInPlane) > 1e-8)
    {
        vec3 T = normalize(TangentInPlane);
        vec3 B = cross(N, T) * (vTangent.w < 0.0 ? -1.0 : 1.0);
        vec3 Mapped = texture(uNormalTexture, UV).xyz * 2.0 - 1.0;
        Mapped.xy *= uNormalScale;
        N = normalize(T * Mapped.x + B * Mapped.y + N * Mapped.z);
    }
    if (uTwoSided && dot(N, V) < 0.0) N = -N;

    vec3 Color;
    if (uShadingModel == 1)
    {
        Color = Base.rgb + Emissive;
    }
    else
    {
        vec4 MR = texture(uMetalRoughTexture, UV);
        float Metallic = clamp(uMetallic * MR.b, 0.0, 1.0);
        float Roughness = clamp(uRoughness * MR.g, 0.045, 1.0);
        float Occlusion = mix(1.0, texture(uOcclusionTexture, UV).r, uOcclusionStrength);
        vec3 Albedo = Base.rgb;

        vec3 Upper = texelFetch(uSkyAmbient, ivec2(0, 0), 0).rgb * uSkyScale;
        vec3 Lower = uGroundAmbient + uGroundAlbedo * (uSunOnGround + Upper);
        vec3 Ambient = mix(Lower, Upper, N.z * 0.5 + 0.5) * uIndirect;
        if (uAmbientOcclusionOn) Occlusion *= texture(uAmbientOcclusion, gl_FragCoord.xy / vec2(textureSize(uAmbientOcclusion, 0) * 2)).r;
        Color = Albedo * (1.0 - Metallic * 0.5) * Ambient * Occlusion;
        if (uSunOn) Color += Shade(N, V, uSunToLight, uSunRadiance * uExposure, Albedo, Metallic, Roughness) * SunShadow(vWorldPos, N);
        for (int Index = 0; Index < uNumLights; ++Index)
        {
            vec3 ToLight = uLightPositionRadius[Index].xyz - vWorldPos;
            float DistanceCm = length(ToLight);
            float Radius = uLightPositionRadius[Index].w;
            if (DistanceCm >= Radius) continue;
            vec3 L = ToLight / max(DistanceCm, 1e-3);
            float Meters = max(DistanceCm * 0.01, 0.1);
            float Window = pow(clamp(1.0 - pow(DistanceCm / Radius, 4.0), 0.0, 1.0), 2.0);
            float Cone = 1.0;
            float CosOuter = uLightDirectionCosOuter[Index].w;
            if (CosOuter > -1.0)
            {
                float CosAngle = dot(-L, uLightDirectionCosOuter[Index].xyz);
                Cone = smoothstep(CosOuter, uLightCosInner[Index], CosAngle);
            }
            vec3 Radiance = uLightIntensity[Index] * (Window * Cone / (Meters * Meters)) * uExposure;
            Radiance *= LocalShadow(uLightShadow[Index], vWorldPos, uLightPositionRadius[Index].xyz, N);
            Color += Shade(N, V, L, Radiance, Albedo, Metallic, Roughness);
        }
        Color += Emissive;
    }
    oColor = vec4(Color, uBlendMode >= 2 ? Opacity : 1.0);
    oStencil = vec4(uStencil, 0.0, 0.0, 1.0);
}
)";

// An empty main is enough for depth-only drawing: with no discard and no write to gl_FragDepth,
// the pipeline stores the rasterised depth by itself. It needs none of the vertex stage's outputs
// and samples no texture, so a mesh drawn with it leaves the depth of its whole triangles,
// whatever its opacity mask says.
const char* const ShadowDepth = R"(#version 330 core
void main() {}
)";
} // namespace Vastrel::Render::Shaders
