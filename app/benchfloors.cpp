/*
 * Measures three bare workloads, each into its own FrameTimes, and prints their summaries in the
 * order they ran. Every sample goes through timed, which records wall and thread CPU time for one
 * call, so setup and teardown stay out of the figures. The workloads share no state; only the
 * SQLite one touches the disk.
 */
#include "app/benchfloors.h"

#include <btBulletCollisionCommon.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/frametimes.h"
#include "engine/loop/engine.h"

namespace app {

namespace {

constexpr int kFrames = 600;
constexpr int kQueriesPerFrame = 64;
constexpr int kWrites = 2000;

// Times one frame of `fn` into `t` under `what`.
template <class F>
void timed(FrameTimes& t, const std::string& what, F&& fn) {
    // Read before the wall clock starts, so the cost of this first reading is not counted as wall
    // time.
    const double cpu = threadCpuUs();
    const auto start = FrameTimes::Clock::now();
    fn();
    t.add(what, std::chrono::duration<double, std::micro>(FrameTimes::Clock::now() - start).count(),
          threadCpuUs() - cpu);
}

void emptyScene(FrameTimes& t) {
    engine::Engine e;
    e.director().add(-1, "empty", nullptr);
    e.loadSceneNow("empty");
    for (int i = 0; i < kFrames; ++i) timed(t, "an empty scene, one frame", [&] { e.frame(1.0 / 60.0); });
}

// A floor and a ring of boxes, queried as the game queries its world: rays and capsule sweeps.
void rawBullet(FrameTimes& t) {
    // The world keeps pointers to these three, so they are declared before it and destroyed after
    // it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    btBoxShape floorShape(btVector3(50, 0.5f, 50));
    btBoxShape boxShape(btVector3(1, 1, 1));
    // Declared after the world, so these objects are destroyed first; that is why they are taken
    // out of it at the end.
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    auto place = [&](btCollisionShape* shape, btVector3 at) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        world.addCollisionObject(o.get());
        objects.push_back(std::move(o));
    };
    // Bullet takes half extents: the floor's top lies at -0.5 + 0.5 = 0, and the boxes, centred at
    // height 1, stand on it.
    place(&floorShape, btVector3(0, -0.5f, 0));
    // An 8 by 8 grid of boxes, 6 apart.
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
            place(&boxShape, btVector3(static_cast<float>(col) * 6 - 21, 1, static_cast<float>(row) * 6 - 21));
    world.updateAabbs();
    // The height leaves out the two round caps, so the capsule is 1.0 + 2 * 0.4 = 1.8 tall and,
    // centred at 1, clears the floor by 0.1.
    btCapsuleShape capsule(0.4f, 1.0f);
    for (int f = 0; f < kFrames; ++f) {
        timed(t, "raw Bullet, 64 rays and 64 short capsule sweeps", [&] {
            for (int q = 0; q < kQueriesPerFrame; ++q) {
                // Since 7 and 40 share no factor, the first 40 queries of a frame cover each whole
                // x from -20 to 19 once. Some rays meet a column of boxes (x = -15), others pass
                // between two (x = -12).
                const float x = static_cast<float>((q * 7 + f) % 40) - 20;
                btVector3 from(x, 1, -30), to(x, 1, 30);
                btCollisionWorld::ClosestRayResultCallback ray(from, to);
                world.rayTest(from, to, ray);
                btCollisionWorld::ClosestConvexResultCallback sweep(from, to);
                // The two transforms set the path swept, about 0.28 long; the far end given to the
                // callback does not lengthen it.
                world.convexSweepTest(&capsule, btTransform(btQuaternion::getIdentity(), from),
                                      btTransform(btQuaternion::getIdentity(), from + btVector3(0.2f, 0, 0.2f)), sweep);
            }
        });
    }
    for (auto& o : objects) world.removeCollisionObject(o.get());
}

// One key written per transaction, as the store writes a saved value.
void rawSqlite(FrameTimes& t, const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(dir, ec);
    const std::string path = (fs::path(dir) / "floor.db").string();
    // The side files go too, so that a log left by an earlier run is not taken for the new
    // database's own.
    fs::remove(path, ec);
    fs::remove(path + "-wal", ec);
    fs::remove(path + "-shm", ec);
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it still has to be
        // closed.
        sqlite3_close(db);
        return;
    }
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)", nullptr, nullptr, nullptr);
    sqlite3_stmt* put = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES(?1, ?2)", -1, &put, nullptr);
    // A failed prepare leaves put null, and then nothing is timed.
    for (int i = 0; i < kWrites && put; ++i) {
        timed(t, "raw SQLite, one saved key per transaction (WAL, synchronous=NORMAL, checkpoints inline)", [&] {
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
            sqlite3_bind_text(put, 1, "NumberOfCoins", -1, SQLITE_STATIC);
            sqlite3_bind_int(put, 2, i);
            sqlite3_step(put);
            // A statement that has been stepped refuses new bindings until it is reset, so without
            // this the next round's value would not be bound.
            sqlite3_reset(put);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        });
    }
    // Finalized before the close, which fails while a statement is still open.
    sqlite3_finalize(put);
    sqlite3_close(db);
    // Removes the whole folder with anything else in it, so the caller must pass one that holds
    // nothing worth keeping.
    fs::remove_all(dir, ec);
}

}  // namespace

void printFloors(std::ostream& out, const std::string& scratchDir) {
    FrameTimes empty, bullet, sqlite;
    emptyScene(empty);
    rawBullet(bullet);
    rawSqlite(sqlite, scratchDir);
    for (const FrameTimes* t : {&empty, &bullet, &sqlite})
        for (const FrameSummary& s : t->summaries()) out << "Floor, " << s.scene << ": " << summaryLine(s) << "\n";
}

}  // namespace app
