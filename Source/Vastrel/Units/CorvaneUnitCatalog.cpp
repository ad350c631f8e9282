/*
 * Builds the starting unit catalogue, in which each row joins an id and display texts to the
 * avatar class to spawn and an accent colour.
 */
#include "Units/CorvaneUnitCatalog.h"

#include "Object/Property.h"
#include "Units/CorvaneModelAvatars.h"
#include "World/Texture2D.h"

VASTREL_PROPERTIES(FCorvaneUnitCatalogEntry, UnitId, DisplayName, Description, UnitClass, Icon, AccentColor, SpawnScale)

namespace
{
FCorvaneUnitCatalogEntry MakeEntry(const char* Id, const char* Name, const char* Description, UClass* Class, const FLinearColor& Accent)
{
    // Icon and SpawnScale are not set here, so a row keeps the struct's defaults: no icon and a
    // scale of 1.
    FCorvaneUnitCatalogEntry Entry;
    Entry.UnitId = FName(Id);
    Entry.DisplayName = FText::FromString(FString(Name));
    Entry.Description = FText::FromString(FString(Description));
    Entry.UnitClass = Class;
    Entry.AccentColor = Accent;
    return Entry;
}
} // namespace

TArray<FCorvaneUnitCatalogEntry> MakeDefaultUnitCatalog()
{
    // The order of the Add calls fixes the array positions: Tavinne 0, Model2 1, Model3 2.
    TArray<FCorvaneUnitCatalogEntry> Catalog;
    Catalog.Add(MakeEntry("Tavinne", "Tavinne NPC", "걷기·달리기·자동 점프형 기본 유닛", ACorvaneWanderingAvatar::StaticClass(), FLinearColor(0.10f, 0.92f, 0.46f, 1.0f)));
    Catalog.Add(MakeEntry("Model2", "모델2 NPC", "보정된 다리 자세 · 걷기 · 달리기 · 자동 점프", ACorvaneModel2Avatar::StaticClass(), FLinearColor(0.96f, 0.58f, 0.18f, 1.0f)));
    Catalog.Add(MakeEntry("Model3", "모델3 NPC", "걷기 · 달리기 · 자동 점프", ACorvaneModel3Avatar::StaticClass(), FLinearColor(0.40f, 0.55f, 1.0f, 1.0f)));
    return Catalog;
}
