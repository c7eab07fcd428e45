#pragma once

// The guard lives beside the other helpers without widgets, so that states can use it too.
#include "support/Guarded.h"
