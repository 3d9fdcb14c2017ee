#pragma once

#include "base/AutoreleasePool.h"
#include "base/Ref.h"
#include "base/RefVector.h"
#include "data/InitValueItem.h"
#include "data/ValueTableManager.h"
#include "model/items/ItemObserver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ozz::test {

// A value table of the test's own for as long as it lives; the shipped rows come
// back afterwards.
class ScopedValueTable {
public:
  explicit ScopedValueTable(const char* xml) : _saved(ValueTableManager::getInstance()->getRows()) {
    ValueTableManager::getInstance()->replaceWithXML(xml);
  }
  ~ScopedValueTable() { ValueTableManager::getInstance()->setRows(_saved); }
  ScopedValueTable(const ScopedValueTable&) = delete;
  ScopedValueTable& operator=(const ScopedValueTable&) = delete;

private:
  eng::RefVector<InitValueItem> _saved;
};

// Records every notification, optionally into a shared log to check the order
// of several observers.
class RecordingObserver : public ItemObserver {
public:
  static RecordingObserver* create(std::vector<std::string>* log = nullptr, const char* name = "") {
    auto* observer = new RecordingObserver();
    observer->_log = log;
    observer->_name = name;
    observer->autorelease();
    return observer;
  }
  void updateItem(int flags) override {
    received.push_back(flags);
    if (_log != nullptr) {
      _log->push_back(_name);
    }
  }
  std::vector<int> received;

private:
  std::vector<std::string>* _log = nullptr;
  std::string _name;
};

// Known values for the kinds the item tests build.
inline constexpr const char* ItemTestTable = R"(<value_table>
  <item id="101" coin="20" weight="300"/>
  <item id="102" coin="11" weight="150"/>
  <item id="103" coin="100" weight="130"/>
  <item id="104" coin="500" weight="350"/>
  <item id="105" coin="50" weight="60"/>
  <item id="106" coin="300" weight="30"/>
  <item id="107" coin="600" weight="20"/>
  <item id="108" coin="7.5" weight="100"/>
  <item id="109" coin="200" weight="40"/>
  <item id="110" coin="550" weight="250"/>
  <item id="111" coin="400" weight="250"/>
  <item id="112" coin="250" weight="200"/>
  <item id="201" coin="1" weight="10"/>
  <item id="202" coin="2" weight="20"/>
  <item id="203" coin="3" weight="10"/>
  <item id="304" coin="250" weight="150"/>
  <item id="401" coin="4" weight="40"/>
  <item id="702" coin="5" weight="40"/>
</value_table>)";

// Each item test runs with the table above and an empty pool, and checks that
// nothing it made outlives it.
class ItemTest : public testing::Test {
protected:
  void SetUp() override {
    _table = std::make_unique<ScopedValueTable>(ItemTestTable);
    eng::AutoreleasePool::getInstance()->clear();
    _liveAtStart = eng::Ref::getLiveCount();
  }
  void TearDown() override {
    eng::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(eng::Ref::getLiveCount(), _liveAtStart) << "objects leaked";
    _table.reset();
  }

private:
  std::unique_ptr<ScopedValueTable> _table;
  long _liveAtStart = 0;
};

} // namespace ozz::test
