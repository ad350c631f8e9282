// FViewportEventRouter: hands the platform's events to the game viewport, which gives widgets the first say
// and the player controller the rest. Quit and window events are the frame loop's and are not routed.
#pragma once

#include "Platform/PlatformEvent.h"

class UGameViewportClient;

class FViewportEventRouter
{
public:
    // True when the viewport (its widgets or the game) took the event.
    static bool Route(const FPlatformEvent& Event, UGameViewportClient& Viewport);
};
