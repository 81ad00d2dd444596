// The designer table of the player's weapons (content/weapons.json): one row
// per weapon number with its clip size, reserve, damage, spreads, recoil,
// clip lengths and place in the shop. The rig builds its weapon objects in
// weapon-number order and gives each its row.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace weapontable {

struct Row {
    int weapon = -1;
    std::string name;
    std::string component;
    // Index in the shop's catalogue; -1 for a weapon the shop does not sell.
    int shop = -1;
    // Published field name and its value as text, applied to the weapon's component.
    std::vector<std::pair<std::string, std::string>> fields;
    // Clip name and length in seconds.
    std::vector<std::pair<std::string, float>> clips;
};

// Reads `weapons.json` of the content folder. A missing or damaged table, or
// a damaged row, is reported in one log line each and leaves those weapons
// with their components' own values.
std::vector<Row> read();

// The row of weapon `number` among `rows`, or null.
const Row* find(const std::vector<Row>& rows, int number);

}  // namespace weapontable
