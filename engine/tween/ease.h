// Easing curves for value animation: progress 0..1 in, eased 0..1 out.
#pragma once

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad };

float applyEase(Ease ease, float t);

}  // namespace engine
