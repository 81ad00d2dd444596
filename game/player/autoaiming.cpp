#include "game/player/autoaiming.h"

AutoAiming::AutoAiming() {
    instance = this;
    field("locked", locked);
}
