// The class registers from this translation unit; its drawing arrives with the units subsystem.
#include "Units/CorvaneSelectionHUD.h"
