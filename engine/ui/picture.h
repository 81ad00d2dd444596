// A picture (sprite, texture, icon) by name. The game only hands pictures
// around and compares them; the renderer decides how a name looks.
#pragma once
#include <string>

namespace engine {

class Picture {
public:
    Picture() = default;
    explicit Picture(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    bool empty() const { return name_.empty(); }
    explicit operator bool() const { return !name_.empty(); }
    bool operator==(const Picture&) const = default;

private:
    std::string name_;
};

}  // namespace engine
