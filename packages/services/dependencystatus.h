// The answer of the analytics dependency check.
#pragma once

namespace services {

enum class DependencyStatus { Available, Unavailable };

}  // namespace services
