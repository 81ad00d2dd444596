// Every table of the content folder read from any bytes: the first byte picks
// the table, the rest is its text. A damaged table is reported and the built-in
// values stand; the tables that scenes read are read by building that scene.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "app/autopilotskill.h"
#include "app/contentfiles.h"
#include "fuzzgame.h"
#include "scenes/bottable.h"
#include "scenes/contenttable.h"
#include "scenes/shopcatalogue.h"
#include "scenes/soundtable.h"
#include "scenes/weapontable.h"

namespace {

// A table read from its file, and one read through the engine's content tables.
enum class Reader { File, Table };
struct TableCase {
    const char* name;
    Reader reader;
};
const TableCase kTables[] = {{"shop", Reader::File},       {"weapons", Reader::File},   {"sounds", Reader::File},
                             {"tunables", Reader::File},   {"bots", Reader::Table},     {"flags", Reader::Table},
                             {"autopilot", Reader::Table}, {"campaign", Reader::Table}, {"gameplay", Reader::Table},
                             {"maps", Reader::Table},      {"offers", Reader::Table}};

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const TableCase& table = kTables[data[0] % std::size(kTables)];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string name = table.name;
    auto eng = fuzzgame::freshEngine();
    const std::string dir = fuzzgame::contentDir();
    const std::string path = dir + "/" + name + ".json";
    if (table.reader == Reader::File) {
        const std::string shipped = [&] {
            std::ifstream in(path, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        }();
        writeFile(path, text);
        std::vector<std::string> problems;
        if (name == "shop") (void)shopcatalogue::read(dir, problems);
        else if (name == "weapons") (void)weapontable::read();
        else if (name == "sounds") (void)soundtable::read();
        else (void)app::readTunables(dir, problems);
        writeFile(path, shipped);
        return 0;
    }
    eng->system<ContentTables>().provide(name, text);
    if (name == "bots") {
        (void)readBotTable();
    } else if (name == "flags") {
        (void)readFlagList();
    } else if (name == "autopilot") {
        (void)app::AutopilotSkill::fromContent();
    } else {
        // The campaign's waves, the maps, the gameplay table's props and the menu's offers are
        // read as their scenes are built.
        const char* scene = name == "gameplay" ? "corridors" : name == "offers" ? "MainMenu" : "FpsGamePlay";
        eng->loadSceneNow(scene);
        for (int i = 0; i < 3; ++i) eng->frame(1.0 / 30.0);
    }
    return 0;
}
