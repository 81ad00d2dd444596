/*
 * Publishes the text and font size as fields.
 */
#include "engine/ui/text.h"

namespace engine {

Text::Text() {
    field("text", text);
    field("fontSize", fontSize);
}

}  // namespace engine
