#include "app/contentfiles.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/reflection/textvalue.h"
#include "scenes/contentfolder.h"

#ifndef FPS_CONTENT_DIR
#define FPS_CONTENT_DIR "content"
#endif

namespace app {

namespace {
constexpr unsigned long long kLargestSigned = 9223372036854775807ULL;
}  // namespace

std::string resolveContentDir(const std::string& given) {
    if (!given.empty()) return given;
    if (std::filesystem::is_directory("content")) return "content";
    return FPS_CONTENT_DIR;
}

std::vector<engine::FieldOverride> readTunables(const std::string& dir, std::vector<std::string>& problems) {
    std::vector<engine::FieldOverride> out;
    // A folder may hold other tables and no tunables; a folder that is not there at all is a
    // mistyped --content, which would otherwise run on the built-in values without a word.
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        problems.push_back("content folder " + dir + " not found; the built-in values are used");
        return out;
    }
    std::filesystem::path file = std::filesystem::path(dir) / "tunables.json";
    std::error_code missing;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, missing))) return out;
    std::string bytes, problem;
    if (!contentfolder::readFile(file.string(), bytes, problem)) {
        problems.push_back(file.string() + " " + problem + "; the built-in values are used");
        return out;
    }
    nlohmann::json doc = nlohmann::json::parse(bytes, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        problems.push_back(file.string() + " is not a JSON object; the built-in values are used");
        return out;
    }
    for (const auto& [type, fields] : doc.items()) {
        if (!fields.is_object()) {
            problems.push_back(file.string() + ": \"" + type + "\" should hold an object of fields");
            continue;
        }
        for (const auto& [field, value] : fields.items()) {
            std::string text;
            if (value.is_number_unsigned() && value.get<unsigned long long>() > kLargestSigned) {
                // Read as a signed number it would wrap round (18446744073709551615 to -1).
                problems.push_back(file.string() + ": " + type + "." + field + " " + value.dump() +
                                   " is past the range of whole numbers; the built-in value is used");
                continue;
            }
            if (value.is_boolean()) text = value.get<bool>() ? "true" : "false";
            else if (value.is_number_integer()) text = std::to_string(value.get<long long>());
            else if (value.is_number()) text = engine::formatFloat(value.get<float>());
            else if (value.is_string()) text = value.get<std::string>();
            else {
                problems.push_back(file.string() + ": " + type + "." + field + " should be a number, flag or text");
                continue;
            }
            out.push_back({type, field, text});
        }
    }
    return out;
}

}  // namespace app
