// Named messages: an operation looked up by name on the components of one
// object, of the object and its ancestors, or of the object and all its
// descendants. Inactive objects do not receive messages.
#pragma once
#include <string>

#include "engine/reflection/value.h"

namespace engine {

class SceneObject;

enum class SendOptions { RequireReceiver, DontRequireReceiver };

// Each returns true when some component answered.
bool sendMessage(SceneObject& obj, const std::string& name, const Value& arg = {},
                 SendOptions opt = SendOptions::RequireReceiver);
bool sendMessageUpwards(SceneObject& obj, const std::string& name, const Value& arg = {},
                        SendOptions opt = SendOptions::RequireReceiver);
bool broadcastMessage(SceneObject& obj, const std::string& name, const Value& arg = {},
                      SendOptions opt = SendOptions::RequireReceiver);

}  // namespace engine
