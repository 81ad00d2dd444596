/*
 * Hands over to prepareWeb and returns before any frame runs.
 */
#include "app/webloop.h"

int main() {
    app::prepareWeb();
    return 0;
}
