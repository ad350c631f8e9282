// The generators, one per kind of content; each writes its assets through the output and is deterministic.
#pragma once

#include "ContentOutput.h"

namespace ContentBuilder
{
void BuildPropMeshes(FContentOutput& Output);
void BuildLevelMeshes(FContentOutput& Output);
void BuildCharacters(FContentOutput& Output);
void BuildTextures(FContentOutput& Output);
void BuildMusic(FContentOutput& Output);
void BuildBranding(FContentOutput& Output);
} // namespace ContentBuilder
