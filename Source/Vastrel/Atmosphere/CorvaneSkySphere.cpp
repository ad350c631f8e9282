/*
 * Keeps a sun direction and height and hands them to the materials of the actor's own meshes.
 * UpdateSunDirection reads them from a directional light, and RefreshMaterial only writes out what
 * is stored. A moved light therefore shows after both have run, in that order.
 */
#include "Atmosphere/CorvaneSkySphere.h"

#include "Object/Function.h"
#include "Object/Property.h"
#include "World/ActorIterator.h"
#include "World/Light.h"
#include "World/MaterialInstanceDynamic.h"
#include "World/PrimitiveComponent.h"

VASTREL_PROPERTIES(ACorvaneSkySphere, DirectionalLightActor)
VASTREL_FUNCTIONS(ACorvaneSkySphere, UpdateSunDirection, RefreshMaterial)

void ACorvaneSkySphere::UpdateSunDirection()
{
    const ADirectionalLight* Sun = DirectionalLightActor.Get();
    if (!Sun)
    {
        for (ADirectionalLight* Candidate : TActorRange<ADirectionalLight>(GetWorld()))
        {
            Sun = Candidate;
            break;
        }
    }
    if (!Sun) return;
    // The light shines along its forward vector, so the sun lies the other way.
    SunDirection = -Sun->GetActorRotation().Vector();
    // Z of a unit vector is the sine of its elevation: a light pitched 30 degrees downwards has a
    // forward Z of -0.5, which gives a height of 0.5.
    SunHeight = static_cast<float>(SunDirection.Z);
}

void ACorvaneSkySphere::RefreshMaterial()
{
    const FLinearColor Direction(static_cast<float>(SunDirection.X), static_cast<float>(SunDirection.Y), static_cast<float>(SunDirection.Z), 0.0f);
    for (UPrimitiveComponent* Primitive : GetComponentsByClass<UPrimitiveComponent>())
    {
        for (int32 Slot = 0; Slot < Primitive->GetNumMaterials(); ++Slot)
        {
            UMaterialInstanceDynamic* Material = Primitive->CreateDynamicMaterialInstance(Slot);
            if (!Material) continue;
            Material->SetVectorParameterValue(FName(TEXT("SunDirection")), Direction);
            Material->SetScalarParameterValue(FName(TEXT("SunHeight")), SunHeight);
        }
    }
}
