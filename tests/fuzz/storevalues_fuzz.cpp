// The store's reading of its rows, from rows another program could have
// written: any kind text, and any SQLite value (a 64-bit integer, a double, a
// text, a blob or NULL) in each value column. The store opens, reads every key
// as each kind and writes one back.
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/store/sqlitestore.h"
#include "fuzzgame.h"

namespace {

// Takes bytes off the front of the input; zeros once it is used up.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::string text() {
        const std::size_t n = std::min<std::size_t>(byte(), size_ - std::min(at_, size_));
        std::string s(reinterpret_cast<const char*>(data_) + at_, n);
        at_ += n;
        return s;
    }
    std::uint64_t word() {
        std::uint64_t w = 0;
        for (int i = 0; i < 8; ++i) w = (w << 8) | byte();
        return w;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

void bindAny(sqlite3_stmt* s, int column, Bytes& in) {
    switch (in.byte() % 5) {
        case 0: sqlite3_bind_int64(s, column, static_cast<sqlite3_int64>(in.word())); break;
        case 1: {
            const std::uint64_t w = in.word();
            double d;
            std::memcpy(&d, &w, sizeof d);
            sqlite3_bind_double(s, column, d);
            break;
        }
        case 2: {
            const std::string t = in.text();
            sqlite3_bind_text(s, column, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
            break;
        }
        case 3: {
            const std::string b = in.text();
            sqlite3_bind_blob(s, column, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: sqlite3_bind_null(s, column); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = (fuzzgame::scratch() / "store.db").string();
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(path + suffix, ec);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // The file only has to hold the rows; waiting for the disk would slow every input.
    sqlite3_exec(db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    sqlite3_exec(db,
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, ivalue INTEGER, fvalue, "
                 "svalue TEXT)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES(?1, ?2, ?3, ?4, ?5)", -1, &insert, nullptr);
    Bytes in(data, size);
    const char* const kinds[] = {"int", "float", "string"};
    std::vector<std::string> keys;
    while (!in.empty() && keys.size() < 64) {
        keys.push_back(in.text());
        sqlite3_bind_text(insert, 1, keys.back().data(), static_cast<int>(keys.back().size()), SQLITE_TRANSIENT);
        const std::uint8_t k = in.byte();
        const std::string kind = k < 250 ? kinds[k % 3] : in.text();
        sqlite3_bind_text(insert, 2, kind.data(), static_cast<int>(kind.size()), SQLITE_TRANSIENT);
        for (int column = 3; column <= 5; ++column) bindAny(insert, column, in);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);

    auto store = engine::SqliteStore::open(path, [](const std::string&) {});
    for (const std::string& key : keys) {
        (void)store->getInt(key);
        (void)store->getFloat(key);
        (void)store->getString(key);
    }
    for (const auto& e : store->entries()) (void)e;
    if (!keys.empty()) store->setInt(keys.front(), 1);
    return 0;
}
