// The published forms of scene references live with the other shared game helpers.
#pragma once
#include "game/core/referencefields.h"
