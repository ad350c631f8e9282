// Material slots shared by the generated meshes: the slot name is what the engine shows as the slot name, the
// factors are the glTF material's.
#pragma once

#include "MeshBuilder.h"

namespace ContentBuilder::Palette
{
// Makes an opaque slot with alpha 1. Fields not set here keep the FMaterialSlot defaults: no
// emission, no blending, single-sided. Roughness comes before Metallic, so a single extra number
// is the roughness.
inline FMaterialSlot Slot(const char* Name, double R, double G, double B, double Roughness = 0.7, double Metallic = 0)
{
    FMaterialSlot S;
    S.Name = Name;
    S.BaseColor = {R, G, B, 1};
    S.Roughness = Roughness;
    S.Metallic = Metallic;
    return S;
}

inline FMaterialSlot Glow(const char* Name, double R, double G, double B, double Strength)
{
    // Fixes the roughness at 0.4 and leaves the slot non-metallic.
    FMaterialSlot S = Slot(Name, R, G, B, 0.4);
    // Emission is the base colour times Strength, so the hue stays the same and values may exceed
    // 1: LampGlow at 6 emits 6, 5.52 and 4.68.
    S.Emissive = {R * Strength, G * Strength, B * Strength};
    return S;
}

// Being inline, each constant is one object for the whole program, however many files include this
// header. The slot name can differ from the constant's name, as here, so renaming one does not
// rename the other.
inline const FMaterialSlot Wood = Slot("M_FrameWood", 0.36, 0.22, 0.12, 0.55);
inline const FMaterialSlot Gilt = Slot("M_FrameGilt", 0.78, 0.62, 0.30, 0.35, 0.8);
inline const FMaterialSlot Canvas = Slot("M_Canvas", 0.96, 0.96, 0.94, 0.62);
inline const FMaterialSlot Backing = Slot("M_FrameBacking", 0.25, 0.24, 0.22, 0.9);
inline const FMaterialSlot Brass = Slot("M_Brass", 0.72, 0.56, 0.28, 0.3, 0.9);
inline const FMaterialSlot Plaque = Slot("M_Plaque", 0.14, 0.13, 0.12, 0.5);
inline const FMaterialSlot DarkMetal = Slot("M_DarkMetal", 0.08, 0.08, 0.09, 0.35, 0.9);
inline const FMaterialSlot LampGlow = Glow("M_LampGlow", 1.0, 0.92, 0.78, 6);
inline const FMaterialSlot Plaster = Slot("M_Plaster", 0.93, 0.92, 0.89, 0.85);
inline const FMaterialSlot Oak = Slot("M_Oak", 0.58, 0.42, 0.26, 0.6);
inline const FMaterialSlot Concrete = Slot("M_Concrete", 0.62, 0.61, 0.59, 0.9);
inline const FMaterialSlot Marble = Slot("M_Marble", 0.90, 0.88, 0.84, 0.25);
inline const FMaterialSlot MarbleDark = Slot("M_MarbleDark", 0.30, 0.27, 0.26, 0.2);
inline const FMaterialSlot TerraceStone = Slot("M_TerraceStone", 0.80, 0.74, 0.64, 0.45);
// The only slot here with full metallic; the other metals stop at 0.8 or 0.9.
inline const FMaterialSlot Gold = Slot("M_Gold", 0.85, 0.66, 0.24, 0.3, 1.0);
inline const FMaterialSlot Paving = Slot("M_Paving", 0.74, 0.70, 0.63, 0.8);
inline const FMaterialSlot Grass = Slot("M_Grass", 0.33, 0.55, 0.22, 0.95);
inline const FMaterialSlot Soil = Slot("M_Soil", 0.45, 0.33, 0.22, 0.95);
inline const FMaterialSlot Stone = Slot("M_Stone", 0.66, 0.64, 0.60, 0.85);
inline const FMaterialSlot Leaves = Slot("M_Leaves", 0.22, 0.47, 0.20, 0.9);
inline const FMaterialSlot PineNeedles = Slot("M_PineNeedles", 0.12, 0.35, 0.20, 0.9);
inline const FMaterialSlot Bark = Slot("M_Bark", 0.35, 0.25, 0.17, 0.95);
inline const FMaterialSlot Blossom = Slot("M_Blossom", 0.96, 0.72, 0.82, 0.8);
inline const FMaterialSlot Petals = Slot("M_Petals", 0.95, 0.45, 0.55, 0.8);
inline const FMaterialSlot PetalsYellow = Slot("M_PetalsYellow", 0.98, 0.82, 0.30, 0.8);
// Slot cannot set alpha or blending, so a lambda called on the spot adjusts a local copy, and the
// constant itself can stay const. Alpha 0.75 and bBlend belong together: the flag marks the slot
// as blended.
inline const FMaterialSlot Water = [] {
    FMaterialSlot S = Slot("M_Water", 0.25, 0.55, 0.75, 0.05);
    S.BaseColor[3] = 0.75;
    S.bBlend = true;
    return S;
}();
inline const FMaterialSlot Wicker = Slot("M_Wicker", 0.72, 0.55, 0.32, 0.9);
inline const FMaterialSlot Cloth = Slot("M_Cloth", 0.85, 0.25, 0.25, 0.9);
inline const FMaterialSlot RoofTiles = Slot("M_RoofTiles", 0.55, 0.22, 0.18, 0.8);
inline const FMaterialSlot WhitePaint = Slot("M_WhitePaint", 0.94, 0.94, 0.92, 0.6);
// Strength 1.5 gives an emission of 1.5, 0.63 and 0.93, far weaker than the lamp's.
inline const FMaterialSlot Heart = Glow("M_Heart", 1.0, 0.42, 0.62, 1.5);
} // namespace ContentBuilder::Palette
