#include "framework/BalloonWindow.h"

#include <Wisplet/Error.h>

#include "control/Globals_p.h"
