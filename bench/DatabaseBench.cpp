// What the database costs the frames that touch it, each beside its floors measured
// in the same run: bare SQLite running the same statements (the texts the game
// makes) in one transaction, on a connection opened once, with SQLite's own
// defaults (rollback journal, full syncs): floor_ms, and ratio = game / floor; and
// the same with the game's journal settings (write-ahead log, normal syncs):
// wal_floor_ms and wal_ratio, what the game's own layer adds.
//  - level end: the power-ups left after an arcade level, read and written back
//    one button at a time, in one group of writes;
//  - home -> map: the shop catalogue's rows, read on the way to the map, and
//    created on the very first way there;
//  - shop closed: every collect item of the shop written back, in one group.
// The disk waits show with: strace -f -c -e trace=fdatasync,fsync DatabaseBench
#include "base/AutoreleasePool.h"
#include "db/DBShopCollectItem.h"
#include "db/DatabaseConnection.h"
#include "db/DatabaseQuery.h"
#include "db/DatabaseWriteGroup.h"
#include "platform/FileUtils.h"
#include "support/BenchWorkspace.h"

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The buttons of an arcade level and the collect items of the shop catalogue.
const std::vector<int> ButtonIds = {201, 202, 203};
const std::vector<int> CatalogueIds = {201, 202, 203, 204};

double since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string selectOf(int id) {
  return ozz::DBShopCollectItem::getSelectByItemIdQuery(id);
}

std::string updateOf(int id, int times, int quantity) {
  ozz::DBShopCollectItem record;
  record.setItemId(id);
  record.setNTimes(times);
  record.setNowQuantity(quantity);
  return record.getUpdateQuery();
}

std::string insertOf(int id) {
  ozz::DBShopCollectItem record;
  record.setItemId(id);
  record.setNTimes(0);
  record.setNowQuantity(0);
  return record.getInsertQuery();
}

// Bare SQLite on a file of its own, kept open.
class Floor {
public:
  Floor(const std::string& path, bool writeAheadLog) {
    if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK ||
        (writeAheadLog &&
         !(exec("PRAGMA journal_mode=WAL") && exec("PRAGMA synchronous=NORMAL")))) {
      sqlite3_close(_db);
      _db = nullptr;
    }
  }
  ~Floor() { sqlite3_close(_db); }
  Floor(const Floor&) = delete;
  Floor& operator=(const Floor&) = delete;

  bool ready() const { return _db != nullptr; }
  bool exec(const std::string& sql) {
    return sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  // The statements in one transaction; the seconds it took, or a negative figure.
  double time(const std::vector<std::string>& statements) {
    auto start = Clock::now();
    bool ok = exec("BEGIN");
    for (const std::string& statement : statements) {
      ok = exec(statement) && ok;
    }
    ok = exec("COMMIT") && ok;
    return ok ? since(start) : -1.0;
  }

private:
  sqlite3* _db = nullptr;
};

// A game database and the floors' databases side by side, all holding the table.
class Setting {
public:
  Setting() {
    if (!_workspace.ready()) {
      return;
    }
    std::filesystem::path root = _workspace.getDirectory();
    std::filesystem::create_directories(root / "game");
    std::filesystem::create_directories(root / "floor");
    eng::FileUtils::getInstance()->setWritablePath((root / "game").string());
    ozz::setAsideDamagedDatabase();
    _floor = std::make_unique<Floor>((root / "floor" / "fennozzarddb").string(), false);
    _walFloor = std::make_unique<Floor>((root / "floor" / "fennozzarddb-wal-mode").string(), true);
    _ready = ozz::executeNonQuery(ozz::DBShopCollectItem::getCreateTableQuery());
    for (Floor* floor : {_floor.get(), _walFloor.get()}) {
      _ready =
          _ready && floor->ready() && floor->exec(ozz::DBShopCollectItem::getCreateTableQuery());
    }
  }
  ~Setting() { ozz::DatabaseConnection::close(); }
  Setting(const Setting&) = delete;
  Setting& operator=(const Setting&) = delete;

  bool ready() const { return _ready; }
  bool fill(const std::vector<int>& ids) {
    std::string inserts;
    for (int id : ids) {
      inserts += insertOf(id) + ";";
    }
    return everywhere("DELETE FROM shop_col_items;" + inserts);
  }
  bool empty() { return everywhere("DELETE FROM shop_col_items"); }
  // Times the statements on both floors; false when they failed.
  bool timeFloors(const std::vector<std::string>& statements) {
    double floor = _floor->time(statements);
    double walFloor = _walFloor->time(statements);
    _floorSeconds += floor;
    _walFloorSeconds += walFloor;
    return floor >= 0.0 && walFloor >= 0.0;
  }
  void report(benchmark::State& state, double gameSeconds) const {
    double iterations = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = _floorSeconds * 1e3 / iterations;
    state.counters["ratio"] = gameSeconds / _floorSeconds;
    state.counters["wal_floor_ms"] = _walFloorSeconds * 1e3 / iterations;
    state.counters["wal_ratio"] = gameSeconds / _walFloorSeconds;
  }

private:
  bool everywhere(const std::string& sql) {
    return ozz::executeNonQuery(sql) && _floor->exec(sql) && _walFloor->exec(sql);
  }

  ozz::BenchWorkspace _workspace;
  std::unique_ptr<Floor> _floor;
  std::unique_ptr<Floor> _walFloor;
  double _floorSeconds = 0.0;
  double _walFloorSeconds = 0.0;
  bool _ready = false;
};

// What LevelDataManager does once a level is over, for each button.
void BM_LevelEnd(benchmark::State& state) {
  Setting setting;
  if (!setting.ready() || !setting.fill(ButtonIds)) {
    state.SkipWithError("no database");
    return;
  }
  double gameSeconds = 0.0;
  int quantity = 0;
  for (auto _ : state) {
    // A count that changes, so that every update writes.
    quantity = (quantity + 1) % 7;
    auto start = Clock::now();
    ozz::DatabaseWriteGroup writes("level end");
    for (int id : ButtonIds) {
      ozz::DBShopCollectItem* record = ozz::DBShopCollectItem::create(id);
      record->setNowQuantity(quantity);
      record->updateShopColItem();
    }
    bool written = writes.commit();
    double game = since(start);
    if (!written) {
      state.SkipWithError("the game's writes failed");
      return;
    }
    state.SetIterationTime(game);
    gameSeconds += game;

    std::vector<std::string> statements;
    for (int id : ButtonIds) {
      statements.push_back(selectOf(id));
      statements.push_back(updateOf(id, 0, quantity));
    }
    if (!setting.timeFloors(statements)) {
      state.SkipWithError("the floor's statements failed");
      return;
    }
    eng::AutoreleasePool::getInstance()->clear();
  }
  setting.report(state, gameSeconds);
}

// The shop catalogue's rows read on the way to the map: `first` on the very first
// way there, when the rows are created.
void homeToMap(benchmark::State& state, bool first) {
  Setting setting;
  if (!setting.ready() || !setting.fill(CatalogueIds)) {
    state.SkipWithError("no database");
    return;
  }
  double gameSeconds = 0.0;
  for (auto _ : state) {
    if (first) {
      state.PauseTiming();
      bool emptied = setting.empty();
      state.ResumeTiming();
      if (!emptied) {
        state.SkipWithError("the rows could not be removed");
        return;
      }
    }
    auto start = Clock::now();
    eng::RefVector<ozz::DBShopCollectItem> records =
        ozz::DBShopCollectItem::createAll(CatalogueIds);
    double game = since(start);
    benchmark::DoNotOptimize(records.size());
    state.SetIterationTime(game);
    gameSeconds += game;

    std::vector<std::string> statements;
    for (int id : CatalogueIds) {
      statements.push_back(selectOf(id));
    }
    if (first) {
      for (int id : CatalogueIds) {
        statements.push_back(insertOf(id));
      }
    }
    if (!setting.timeFloors(statements)) {
      state.SkipWithError("the floor's statements failed");
      return;
    }
    eng::AutoreleasePool::getInstance()->clear();
  }
  setting.report(state, gameSeconds);
}

void BM_HomeToMap(benchmark::State& state) {
  homeToMap(state, false);
}

void BM_HomeToMapFirstLaunch(benchmark::State& state) {
  homeToMap(state, true);
}

// What GameShopManager writes back when the shop closes.
void BM_ShopClosed(benchmark::State& state) {
  Setting setting;
  if (!setting.ready() || !setting.fill(CatalogueIds)) {
    state.SkipWithError("no database");
    return;
  }
  double gameSeconds = 0.0;
  int times = 0;
  for (auto _ : state) {
    ++times;
    auto start = Clock::now();
    ozz::DatabaseWriteGroup writes("shop close");
    for (int id : CatalogueIds) {
      ozz::DBShopCollectItem* record = ozz::DBShopCollectItem::create(id);
      record->setNTimes(times);
      record->setNowQuantity(times % 5);
      record->updateShopColItem();
    }
    bool written = writes.commit();
    double game = since(start);
    if (!written) {
      state.SkipWithError("the game's writes failed");
      return;
    }
    state.SetIterationTime(game);
    gameSeconds += game;

    std::vector<std::string> statements;
    for (int id : CatalogueIds) {
      statements.push_back(selectOf(id));
      statements.push_back(updateOf(id, times, times % 5));
    }
    if (!setting.timeFloors(statements)) {
      state.SkipWithError("the floor's statements failed");
      return;
    }
    eng::AutoreleasePool::getInstance()->clear();
  }
  setting.report(state, gameSeconds);
}

} // namespace

BENCHMARK(BM_LevelEnd)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HomeToMap)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HomeToMapFirstLaunch)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShopClosed)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);
