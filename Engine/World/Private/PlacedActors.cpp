// The placed actor classes levels use: meshes, lights, sky, post-process volumes and world text.
#include "World/BoxComponent.h"
#include "World/DirectionalLightComponent.h"
#include "World/Light.h"
#include "World/PostProcessVolume.h"
#include "World/SkyAtmosphere.h"
#include "World/SkyAtmosphereComponent.h"
#include "World/SkyLight.h"
#include "World/SkyLightComponent.h"
#include "World/SpotLightComponent.h"
#include "World/StaticMeshActor.h"
#include "World/StaticMeshComponent.h"
#include "World/TextRenderActor.h"
#include "World/TextRenderComponent.h"

// --- static mesh

AStaticMeshActor::AStaticMeshActor()
{
    StaticMeshComponent = CreateDefaultSubobject<UStaticMeshComponent>(FName("StaticMeshComponent0"));
    // Set during construction, so a mesh actor starts out Static unless something changes its
    // mobility later.
    StaticMeshComponent->SetMobility(EComponentMobility::Static);
    RootComponent = StaticMeshComponent.Get();
}

UStaticMeshComponent* AStaticMeshActor::GetStaticMeshComponent() const { return StaticMeshComponent.Get(); }

// --- lights

ULightComponent* ALight::GetLightComponent() const { return LightComponent.Get(); }

// Stores the light and makes it the root in one step, so the directional, point and spot light
// constructors keep LightComponent and RootComponent on the same object.
void ALight::SetLightComponent(ULightComponent* Component)
{
    LightComponent = Component;
    RootComponent = Component;
}

ADirectionalLight::ADirectionalLight()
{
    UDirectionalLightComponent* Component = CreateDefaultSubobject<UDirectionalLightComponent>(FName("LightComponent0"));
    // Only the directional light changes mobility here; the point and spot lights below keep
    // whatever their component starts with.
    Component->SetMobility(EComponentMobility::Stationary);
    SetLightComponent(Component);
}

// LightComponent is held as the base ULightComponent, so the concrete type comes back through a
// cast, which yields null if a light of another type was stored.
UDirectionalLightComponent* ADirectionalLight::GetComponent() const { return Cast<UDirectionalLightComponent>(GetLightComponent()); }

APointLight::APointLight()
{
    SetLightComponent(CreateDefaultSubobject<UPointLightComponent>(FName("LightComponent0")));
}

UPointLightComponent* APointLight::GetPointLightComponent() const { return Cast<UPointLightComponent>(GetLightComponent()); }

ASpotLight::ASpotLight()
{
    SetLightComponent(CreateDefaultSubobject<USpotLightComponent>(FName("LightComponent0")));
}

USpotLightComponent* ASpotLight::GetSpotLightComponent() const { return Cast<USpotLightComponent>(GetLightComponent()); }

// --- sky

ASkyLight::ASkyLight()
{
    // This field already has the concrete type, so GetLightComponent below needs no cast, unlike
    // the getters of the lights above.
    LightComponent = CreateDefaultSubobject<USkyLightComponent>(FName("SkyLightComponent0"));
    LightComponent->SetMobility(EComponentMobility::Stationary);
    RootComponent = LightComponent.Get();
}

USkyLightComponent* ASkyLight::GetLightComponent() const { return LightComponent.Get(); }

ASkyAtmosphere::ASkyAtmosphere()
{
    SkyAtmosphereComponent = CreateDefaultSubobject<USkyAtmosphereComponent>(FName("SkyAtmosphereComponent"));
    RootComponent = SkyAtmosphereComponent.Get();
}

USkyAtmosphereComponent* ASkyAtmosphere::GetComponent() const { return SkyAtmosphereComponent.Get(); }

// --- post process

APostProcessVolume::APostProcessVolume()
{
    Bounds = CreateDefaultSubobject<UBoxComponent>(FName("BrushComponent0"));
    // The extent is half the size: 100 reaches from -100 to 100 on each axis, a box 200 wide
    // before scaling.
    Bounds->InitBoxExtent(FVector(100.0));
    // Must follow the creation of the box, whose shape constructor has already applied the
    // OverlapAllDynamic profile that this replaces.
    Bounds->SetCollisionProfileName(FName("NoCollision"));
    RootComponent = Bounds.Get();
}

// --- text

ATextRenderActor::ATextRenderActor()
{
    TextRender = CreateDefaultSubobject<UTextRenderComponent>(FName("NewTextRenderComponent"));
    RootComponent = TextRender.Get();
}

UTextRenderComponent* ATextRenderActor::GetTextRender() const { return TextRender.Get(); }
