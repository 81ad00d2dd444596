// The guns shop's catalogue, read from content/shop.json: one row per shop
// weapon, in the order of the player rig's weapons (shop gun n is weapon n + 1).
#pragma once
#include <string>
#include <vector>

namespace shopcatalogue {

struct Row {
    std::string name;
    int price = 0;         // coins; 0 = owned from the start
    int diamondPrice = 0;  // the price in diamonds
};

// The rows of `<dir>/shop.json`. A missing or damaged file, or a bad row, is
// reported in `problems`; bad rows are left out.
std::vector<Row> read(const std::string& dir, std::vector<std::string>& problems);

}  // namespace shopcatalogue
