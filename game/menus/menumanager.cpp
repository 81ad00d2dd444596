#include "game/menus/menumanager.h"
