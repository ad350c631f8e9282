/*
 * Declares the test lamp classes' settings to reflection and gives the actor its root lamp.
 */
#include "AssetTestContent.h"

#include "Object/Property.h"

VASTREL_PROPERTIES(UTestLampComponent, Intensity, LightColor, Profile)
VASTREL_PROPERTIES(ATestLampActor, Score)

ATestLampActor::ATestLampActor()
{
    Lamp = CreateDefaultSubobject<UTestLampComponent>("Lamp");
    SetRootComponent(Lamp.Get());
}
