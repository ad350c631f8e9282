// The class registers from this translation unit; its behaviour arrives with the creation subsystem.
#include "Creation/CorvaneEditableCollision.h"
