/*
 * Lists which members of the test types are reflected, in the order that exported text shows them,
 * and marks Scratch as transient so that the tagged form leaves it out.
 */
#include "ObjectTestTypes.h"

VASTREL_PROPERTIES(FObjTestInner, Count, Label)
VASTREL_PROPERTIES(FObjTestOuter, Inner, Items, Offset)
VASTREL_PROPERTIES(UObjTestBase, BaseValue)
VASTREL_PROPERTIES(UObjTestDerived, DerivedText)
VASTREL_FUNCTIONS(UObjTestBase, Ping)
VASTREL_FUNCTIONS(UObjTestDerived, Pong)
VASTREL_PROPERTIES(UObjTestAllTypes, bFlag, Byte, Int, Long, Single, Precise, Text, Name, Display, Location, Pixel, Rotation, Quat,
                   Transform, Linear, Color, Guid, Stamp, Mood, Nested, Numbers, Words, Tags, Scores, Records, Ref, WeakRef, ClassRef,
                   SoftPath, SoftRef, Scratch)
VASTREL_PROPERTY_FLAGS(UObjTestAllTypes, Scratch, EPropertyFlags::Transient)
