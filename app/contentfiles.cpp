#include "app/contentfiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>

#include "engine/reflection/textvalue.h"

#ifndef FPS_CONTENT_DIR
#define FPS_CONTENT_DIR "content"
#endif

namespace app {

std::string resolveContentDir(const std::string& given) {
    if (!given.empty()) return given;
    if (std::filesystem::is_directory("content")) return "content";
    return FPS_CONTENT_DIR;
}

bool readContentFile(const std::string& path, std::string& text, std::string& problem) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = "cannot be read";
        return false;
    }
    std::ostringstream all;
    all << in.rdbuf();
    if (in.bad()) {
        problem = "cannot be read";
        return false;
    }
    text = all.str();
    return true;
}

std::vector<ContentFile> readContentTables(const std::string& dir, std::vector<std::string>& problems) {
    namespace fs = std::filesystem;
    std::vector<ContentFile> out;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) return out;
    std::vector<fs::path> files;
    for (const fs::directory_entry& e : it) {
        const fs::path& p = e.path();
        if (p.extension() != ".json" || p.filename() == "tunables.json") continue;
        std::error_code kind;
        // Only plain files are tables; anything else named *.json is not opened.
        if (!e.is_regular_file(kind)) {
            problems.push_back(p.string() + " is not a regular file; the built-in values are used");
            continue;
        }
        files.push_back(p);
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& p : files) {
        ContentFile table{p.stem().string(), p.string(), ""};
        std::string problem;
        if (!readContentFile(p.string(), table.text, problem)) {
            problems.push_back(p.string() + " " + problem + "; the built-in values are used");
            continue;
        }
        out.push_back(std::move(table));
    }
    return out;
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
    std::string contents, problem;
    if (!std::filesystem::exists(file, ec) || !readContentFile(file.string(), contents, problem)) return out;
    nlohmann::json doc = nlohmann::json::parse(contents, nullptr, false);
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
