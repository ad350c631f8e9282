// GLSL 3.30 core sources of every pass, kept as C++ raw strings so the binary carries them.
#pragma once

namespace Vastrel::Render::Shaders
{
// Meshes: one vertex stage for static, instanced and skinned geometry; the lit/unlit surface and a depth-only
// stage for the shadow map.
extern const char* const MeshVertex;
extern const char* const MeshSurface;
extern const char* const ShadowDepth;

// Full-screen passes share one vertex stage (a triangle covering the target, UV in 0..1).
extern const char* const FullScreenVertex;
// The sky passes are compiled as Version + Atmosphere + their own part: the scattering model is written once.
extern const char* const Version;
extern const char* const Atmosphere;
extern const char* const Sky;
extern const char* const SkyTable;
extern const char* const SkyAmbient;
extern const char* const LuminanceMeter;
extern const char* const AmbientOcclusion;
extern const char* const AmbientOcclusionBlur;
extern const char* const BloomBright;
extern const char* const Blur;
extern const char* const Tonemap;
extern const char* const Outline;

// Overlays: world-space lines and sprites, and the widget elements in pixels.
extern const char* const LineVertex;
extern const char* const LineColor;
extern const char* const WorldQuadVertex;
extern const char* const WorldQuadColor;
extern const char* const SpriteVertex;
extern const char* const SpriteColor;
extern const char* const UIVertex;
extern const char* const UIElement;
} // namespace Vastrel::Render::Shaders
