// The gallery's page: one screen that shows every widget and brush of the UI module, Korean text and
// symbols included. Build puts it on the viewport; Pose then drives input so that a hover, focus with an
// input-method composition and a drag with its decorator all show in the same frame.
#pragma once

#include "UI/GameViewportClient.h"

class UTexture2D;

namespace GalleryPage
{
void Build(UGameViewportClient& Viewport, UTexture2D* Pattern);
void Pose(UGameViewportClient& Viewport);
} // namespace GalleryPage
