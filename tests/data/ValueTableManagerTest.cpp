/*
 * Checks how value table XML becomes rows that can be looked up by id, and what is logged when a
 * row, a document or a file is bad. Tests feed text to replaceWithXML, or a file through
 * loadInitDataFromXML, and read the result back with getRows and getInitValueItemByID. The table
 * is shared by the whole process, so the fixture saves its rows before each test, restores them
 * afterwards and collects log lines in between. The test of the shipped table runs without the
 * fixture and does the same for itself.
 */
#include "data/ValueTableManager.h"
#include "OnlyWarningsFrom.h"
#include "data/InitValueItem.h"

#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "platform/FileUtils.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace ozz {
namespace {

class ValueTableManagerTest : public testing::Test {
protected:
  void SetUp() override {
    table = ValueTableManager::getInstance();
    saved = table->getRows();
    // The sink captures this, so TearDown must remove it before the fixture is destroyed.
    eng::Log::setSink([this](const std::string& line) { logLines.push_back(line); });
  }
  void TearDown() override {
    eng::Log::setSink({});
    table->setRows(saved);
    eng::AutoreleasePool::getInstance()->clear();
  }

  ValueTableManager* table = nullptr;
  eng::RefVector<InitValueItem> saved;
  std::vector<std::string> logLines;
  enginetest::OnlyWarningsFrom onlyWarnings{"ValueTableManager"};
};

TEST_F(ValueTableManagerTest, RowsKeepFileOrderAndTheFirstOfTwoIdentifiersWins) {
  // Both rows with id 104 stay in the list, which gives three rows, but a lookup returns the
  // earlier one: coin 500, not 1.
  table->replaceWithXML(R"(<value_table>
      <item id="104" coin="500" weight="350"/>
      <item id="107" coin="600.75" weight="20"/>
      <item id="104" coin="1" weight="2"/>
    </value_table>)");
  ASSERT_EQ(table->getRows().size(), 3u);
  EXPECT_EQ(table->getRows()[0]->getID(), ItemID::BigGold);
  EXPECT_EQ(table->getRows()[1]->getID(), ItemID::Diamond);
  InitValueItem* gold = table->getInitValueItemByID(ItemID::BigGold);
  ASSERT_NE(gold, nullptr);
  EXPECT_FLOAT_EQ(gold->getCoin(), 500.0f);
  EXPECT_FLOAT_EQ(gold->getWeight(), 350.0f);
  EXPECT_FALSE(gold->getName().has_value());
  EXPECT_FLOAT_EQ(table->getInitValueItemByID(ItemID::Diamond)->getCoin(), 600.75f);
  EXPECT_EQ(table->getInitValueItemByID(ItemID::Ruby), nullptr);
}

TEST_F(ValueTableManagerTest, MalformedRowsAreSkippedWithALogLineEach) {
  struct Case {
    const char* row;
  };
  // Each row breaks one thing: a missing attribute, text that is no number, trailing characters,
  // an empty value, an id beyond the range of a 32-bit int, and "nan", which a float parser may
  // accept but the table must not.
  const Case cases[] = {
      {R"(<item coin="1" weight="2"/>)"},
      {R"(<item id="101" weight="2"/>)"},
      {R"(<item id="101" coin="1"/>)"},
      {R"(<item id="abc" coin="1" weight="2"/>)"},
      {R"(<item id="101" coin="1x" weight="2"/>)"},
      {R"(<item id="101" coin="1" weight=""/>)"},
      {R"(<item id="99999999999" coin="1" weight="2"/>)"},
      {R"(<item id="101" coin="nan" weight="2"/>)"},
  };
  for (const Case& c : cases) {
    logLines.clear();
    // A good row follows the bad one, to show that a skipped row does not stop the rest from being
    // read.
    std::string text = std::string("<value_table>") + c.row +
                       R"(<item id="105" coin="50" weight="60"/></value_table>)";
    table->replaceWithXML(text.c_str());
    ASSERT_EQ(table->getRows().size(), 1u) << c.row;
    EXPECT_EQ(table->getRows()[0]->getID(), ItemID::SmallGold) << c.row;
    ASSERT_EQ(logLines.size(), 1u) << c.row;
    // The log gives the row's position counted from one, not its id: the bad row comes first, so
    // it is item 1 even where its id is 101.
    EXPECT_NE(logLines[0].find("ValueTableManager item 1 skipped"), std::string::npos) << c.row;
  }
}

TEST_F(ValueTableManagerTest, ADocumentThatIsBrokenOrHasNoRootGivesAnEmptyTable) {
  // An item that is never closed, a wrong root element, and no text at all. The first loses its
  // row too, because the document as a whole fails to parse.
  const char* documents[] = {
      R"(<value_table><item id="101" coin="1" weight="2"></value_table>)",
      R"(<values><item id="101" coin="1" weight="2"/></values>)",
      "",
  };
  for (const char* text : documents) {
    logLines.clear();
    table->replaceWithXML(text);
    EXPECT_TRUE(table->getRows().empty()) << text;
    EXPECT_EQ(logLines.size(), 1u) << text;
    EXPECT_EQ(table->getInitValueItemByID(ItemID::BigStone), nullptr);
  }
}

TEST_F(ValueTableManagerTest, OtherElementsAndAttributesAreIgnored) {
  // The name attribute is not read, so the row has no name, and neither the unknown elements nor
  // the attribute cause a log line.
  table->replaceWithXML(R"(<value_table>
      <comment>x</comment>
      <item id="106" coin="300" weight="30" name="Ruby"><extra/></item>
    </value_table>)");
  ASSERT_EQ(table->getRows().size(), 1u);
  EXPECT_FALSE(table->getRows()[0]->getName().has_value());
  EXPECT_TRUE(logLines.empty());
}

TEST_F(ValueTableManagerTest, TheAssetFileIsFoundThroughTheAssetRoot) {
  eng::FileUtils* files = eng::FileUtils::getInstance();
  std::string root = files->getAssetRoot();
  files->setAssetRoot(OZZARD_TEST_DATA "/value_table_assets");
  // The table is emptied first, so the rows found afterwards can only come from the load.
  table->setRows({});
  table->loadInitDataFromXML();
  ASSERT_EQ(table->getRows().size(), 2u);
  EXPECT_EQ(table->getRows()[1]->getID(), ItemID::Ruby);
  EXPECT_EQ(logLines.size(), 1u);

  logLines.clear();
  files->setAssetRoot(OZZARD_TEST_DATA "/no_such_dir");
  table->setRows({});
  table->loadInitDataFromXML();
  EXPECT_TRUE(table->getRows().empty());
  ASSERT_EQ(logLines.size(), 1u);
  EXPECT_EQ(logLines[0], "ValueTableManager cannot read init_data/value_table.xml");
  // The fixture restores the table but not the asset root, so the test must do that itself.
  files->setAssetRoot(root);
}

TEST(InitValueItemTest, ANullNameStaysAbsentAndAnyOtherIsCopied) {
  char name[] = "gold";
  InitValueItem* named = InitValueItem::create(ItemID::BigGold, 1.5f, 2.5f, name);
  // The caller's buffer changes after the item is made; the item must still say "gold", not
  // "xold".
  name[0] = 'x';
  ASSERT_TRUE(named->getName().has_value());
  EXPECT_EQ(*named->getName(), "gold");
  EXPECT_FALSE(InitValueItem::create(ItemID::BigGold, 1, 2, nullptr)->getName().has_value());
  eng::AutoreleasePool::getInstance()->clear();
}

// The shipped table: every kind that looks itself up has a row, and the tuning
// keeps the pulls the player expects.
TEST(ValueTableContentTest, EveryKindHasARowAndTheTuningHolds) {
  std::string text;
  // Reads by full path, past the asset root. It comes before the table and the sink are touched,
  // so a failure here leaves nothing to restore.
  ASSERT_TRUE(
      eng::FileUtils::readFile(OZZARD_TEST_DATA "/../../assets/init_data/value_table.xml", text));
  ValueTableManager* table = ValueTableManager::getInstance();
  eng::RefVector<InitValueItem> saved = table->getRows();
  std::vector<std::string> logLines;
  // The sink refers to a local variable, so it is removed as soon as the parsing is done.
  eng::Log::setSink([&](const std::string& line) { logLines.push_back(line); });
  table->replaceWithXML(text.c_str());
  eng::Log::setSink({});
  EXPECT_TRUE(logLines.empty());

  const int ids[] = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 200, 201,
                     202, 203, 217, 219, 220, 221, 222, 223, 224, 225, 301, 302, 303, 304,
                     305, 306, 401, 601, 602, 603, 604, 605, 606, 702, 703, 704, 705};
  std::map<int, InitValueItem*> rows;
  for (int id : ids) {
    rows[id] = table->getInitValueItemByID(toItemID(id));
    EXPECT_NE(rows[id], nullptr) << id;
  }
  if (rows[104] && rows[105] && rows[103] && rows[107] && rows[106] && rows[101] && rows[102]) {
    auto coin = [&](int id) { return rows[id]->getCoin(); };
    auto weight = [&](int id) { return rows[id]->getWeight(); };
    EXPECT_GT(coin(104), coin(103));
    EXPECT_GT(coin(103), coin(105));
    EXPECT_GT(weight(104), weight(103));
    EXPECT_GT(weight(103), weight(105));
    EXPECT_GE(weight(104), 200.0f);
    // The list includes 107 itself, so the comparison must allow equality.
    for (int id : ids) {
      EXPECT_GE(coin(107), coin(id)) << id;
    }
    EXPECT_LT(weight(107), weight(105));
    EXPECT_LT(weight(106), weight(105));
    // With 104 weighing at least 200, a 101 must weigh more than 100, though it pays less than
    // even a 105.
    EXPECT_GT(weight(101), weight(104) * 0.5f);
    EXPECT_LT(coin(101), coin(105));
    EXPECT_LT(coin(102), coin(105));
  }

  table->setRows(saved);
  eng::AutoreleasePool::getInstance()->clear();
}

} // namespace
} // namespace ozz
