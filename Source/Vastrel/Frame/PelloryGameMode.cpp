// The class registers from this translation unit; it adds nothing to its base.
#include "Frame/PelloryGameMode.h"
