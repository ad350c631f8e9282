// Everything the Object module offers, for code that uses most of it.
#pragma once

#include "Object/BinaryReader.h"
#include "Object/BinaryWriter.h"
#include "Object/Class.h"
#include "Object/ConstructorHelpers.h"
#include "Object/Enum.h"
#include "Object/Function.h"
#include "Object/Object.h"
#include "Object/ObjectGlobals.h"
#include "Object/ObjectPtr.h"
#include "Object/ObjectRegistry.h"
#include "Object/Property.h"
#include "Object/ScriptStruct.h"
#include "Object/SoftObjectPath.h"
#include "Object/SubclassOf.h"
