// The saved models of a load, imported again one after another: each import starts from the previous one's end
// (on the next tick, never inside its completion), and the load finishes after the last.
#include "Frame/CorvanePlayerController.h"

void ACorvanePlayerController::RestoreNextSavedGlb()
{
    bWaitingForSavedGlb = false;
    while (PendingSavedGlbStates.IsValidIndex(NextSavedGlbIndex))
    {
        CurrentSavedGlbState = PendingSavedGlbStates[NextSavedGlbIndex++];
        bWaitingForSavedGlb = true;
        // No model import can start before the GLB import is built; every saved model waits in the file.
        FailCurrentSavedGlb();
    }
    FinishSpaceLoad();
}

void ACorvanePlayerController::FailCurrentSavedGlb()
{
    ++FailedSavedGlbCount;
    UnrestoredSpace.Actors.Add(CurrentSavedGlbState);
    bWaitingForSavedGlb = false;
}
