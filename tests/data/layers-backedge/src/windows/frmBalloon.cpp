#include "framework/BalloonWindow.h"

#include <Wisplet/FormBalloon.h>
