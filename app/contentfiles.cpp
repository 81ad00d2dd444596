#include "app/contentfiles.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <system_error>

#include "scenes/contentfolder.h"
#include "scenes/contenttable.h"

#ifndef FPS_CONTENT_DIR
#define FPS_CONTENT_DIR "content"
#endif

namespace app {

namespace {

// The digits of a whole number that a signed 64-bit number holds.
bool fitsWholeNumbers(const std::string& digits) {
    long long n = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    return error == std::errc() && end == digits.data() + digits.size();
}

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
    const ContentTable doc = ContentTable::parse(bytes, file.string());
    if (doc.kind() != ContentTable::Kind::Table) {
        problems.push_back(file.string() + " is not a JSON object; the built-in values are used");
        return out;
    }
    for (const std::string& type : doc.keys()) {
        const ContentTable fields = doc.at(type);
        if (fields.kind() != ContentTable::Kind::Table) {
            problems.push_back(fields.where() + " should hold an object of fields");
            continue;
        }
        for (const std::string& field : fields.keys()) {
            const ContentTable value = fields.at(field);
            const std::optional<std::string> text = value.asFieldText();
            if (!text) {
                problems.push_back(value.where() + " should be a number, flag or text");
                continue;
            }
            if (value.kind() == ContentTable::Kind::Whole && !fitsWholeNumbers(*text)) {
                // Read as a signed number it would wrap round (18446744073709551615 to -1).
                problems.push_back(value.where() + " " + *text +
                                   " is past the range of whole numbers; the built-in value is used");
                continue;
            }
            out.push_back({type, field, *text});
        }
    }
    return out;
}

}  // namespace app
