// Every name the game's code can ask the asset root for is there, and the audit
// that says so notices when one goes missing.
#include "assets/AssetRoot.h"
#include "assets/AuditFixture.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace ozz {
namespace {

namespace fs = std::filesystem;
using Kind = AssetRequest::Kind;

// Puts a line break before each entry, so the list can follow a message's heading directly; an
// empty list gives an empty string.
std::string joined(const std::vector<std::string>& lines) {
  std::ostringstream text;
  for (const std::string& line : lines) {
    text << "\n  " << line;
  }
  return text.str();
}

// Matches part of a line, so an expectation may stop early, as the one ending in "init_data/" does
// to accept whichever level asked.
bool anyLineHas(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// Adds nothing to AuditFixture, which supplies the catalogue() and builtRoot() the tests compare.
class AssetAuditTest : public AuditFixture {};

// Checks the root's own problems first, then audits the whole catalogue. Both use EXPECT, so one
// run reports both lists.
TEST_F(AssetAuditTest, EveryNameTheGameAsksForIsInTheBuiltRoot) {
  AssetRoot root(builtRoot());
  EXPECT_TRUE(root.getProblems().empty()) << joined(root.getProblems());
  std::vector<std::string> missing = root.audit(catalogue());
  EXPECT_TRUE(missing.empty()) << missing.size() << " of " << catalogue().size()
                               << " names are not in " << builtRoot() << ":" << joined(missing);
}

// The collection reaches the looks that only show in some state, variant or level.
TEST_F(AssetAuditTest, CollectionReachesEveryStateOfEveryHook) {
  // One name the catalogue must hold, with a piece of text that must occur in one of its askers.
  struct Case {
    Kind kind;
    const char* name;
    const char* askedBy;
  };
  // Samples chosen for looks beyond the plain one: item 305 appears both darkened and normal, and
  // item 301 of level 4 both as a body and as a picture, since the same item is requested
  // separately under each kind.
  const Case cases[] = {
      {Kind::Picture, "items/item_108_3_s.png", "BaseItem::create(Bone 108)"},
      {Kind::Picture, "items/item_305_darked_s.png", "BaseItem::create(DarkGold 305)"},
      {Kind::Picture, "items/item_305_s.png", "BaseItem::create(DarkGold 305)"},
      {Kind::Picture, "brick_beforebroken.png", "BaseItem::create(ObstacleBrick 221)"},
      {Kind::Picture, "brick_broken_08.png", "BaseItem::create(ObstacleBrick 221)"},
      {Kind::Picture, "items/item_203.png", "BaseItem::createFunc(Pudding 203)"},
      {Kind::Picture, "items/item_606.png", "BaseItem::create(Chicken 606)"},
      {Kind::Picture, "character/small_dig3_tool.png", "SmallDigTool (pulling a load)"},
      {Kind::Picture, "character/driller2_wire.png", "DrillerTool"},
      {Kind::Body, "big_dig2_tool.png", "BigDigTool"},
      {Kind::Body, "item_301_4.png", "init_data/level/level_4.xml item 301"},
      {Kind::Picture, "items/item_301_4_s.png", "init_data/level/level_4.xml item 301"},
      {Kind::SpineAnimation, "thuanvang_bibat", "BaseItem::create(Shark 605)"},
      {Kind::SpineAnimation, "nam_thuc1", "BaseItem::create(Mushroom 302)"},
      {Kind::SpineAnimation, "dunglaij_ruby", "BaseItem::create(MineCartRuby 111)"},
      {Kind::SpineAnimation, "Choang", "the miner (arcade)"},
      {Kind::SpineAnimation, "dichuyen", "the miner (arcade) cart"},
      {Kind::Armature, "nuilua", "BaseItem::create(Volcano 701)"},
      {Kind::File, "sounds/catched_golds.mp3", "BaseItem::create(BigGold 104)"},
      {Kind::Picture, "bg_under_1.png", "init_data/level/level_1.xml background"},
      {Kind::Texture, "plist/bg_ingame/bg_under_1.pvr.ccz", "init_data/level/level_1.xml"},
      {Kind::Picture, "select_level/invisible_normal_level.png", "select-level page 1"},
      {Kind::SpineAnimation, "effect", "select-level page 4"},
      {Kind::Picture, "shop/col_201.png", "init_data/game_shop.xml item 201"},
      {Kind::Picture, "shop/item_frame_cash2diamond.png", "init_data/game_shop.xml exchange"},
      {Kind::Picture, "chapter_keys/ci_116.png", "chapter keys dialog, chapter 6"},
  };
  for (const Case& c : cases) {
    const AssetRequest* request = catalogue().find(c.kind, c.name);
    // Has to be an ASSERT, because the request is dereferenced next; the first name not found ends
    // the test.
    ASSERT_NE(request, nullptr) << c.name;
    // askedBy is copied into a vector to suit anyLineHas.
    EXPECT_TRUE(anyLineHas({request->askedBy.begin(), request->askedBy.end()}, c.askedBy))
        << c.name << " is " << request->describe();
  }
  // A chapter item's look depends on its level: only the levels that place it ask.
  const AssetRequest* relic = catalogue().find(Kind::Body, "item_301_4.png");
  ASSERT_NE(relic, nullptr);
  // Exactly one asker proves the name was not requested for every level that might use item 301.
  EXPECT_EQ(relic->askedBy.size(), 1u) << relic->describe();
  // The counterpart: a variant that no level places must not be in the catalogue at all, so null
  // is the right answer here.
  EXPECT_EQ(catalogue().find(Kind::Body, "item_301_1.png"), nullptr);
}

// Gathers each bad request before judging, so a failure lists them together.
TEST_F(AssetAuditTest, NoHookAnswersWithAnEmptyNameOrAnUnfilledPattern) {
  std::vector<std::string> bad;
  for (const AssetRequest* request : catalogue().requests()) {
    // A percent sign left in a name means a frame pattern was requested without its number. A
    // spine attachment also needs a slot, as its name alone does not say where it belongs.
    if (request->name.empty() || request->name.find('%') != std::string::npos ||
        (request->kind == Kind::SpineAttachment && request->slot.empty())) {
      bad.push_back(request->describe());
    }
  }
  EXPECT_TRUE(bad.empty()) << joined(bad);
}

// Checks which string literals count as whole asset names when source text is scanned.
TEST(AssetLiteralsTest, WholeAssetNamesInScreenCodeAreTakenWithTheirLines) {
  // The third and fifth lines must yield nothing: they hold a number pattern, bare suffixes and
  // pieces joined at run time. On the fourth, the log message ends in .png but is a sentence, so
  // just the sheet is taken.
  const std::string source = "auto a = \"sounds/button.mp3\";\n"
                             "sprite(\"dialogs/btn_pause.png\"); label(\"fonts/font_shop.fnt\");\n"
                             "frames(\"lua%d.png\", 10); suffix(\"_i.png\"); ext(\".png\");\n"
                             "log(\"cannot read board.png\"); sheet(\"plist/tmp0.pvr.ccz\");\n"
                             "name(\"chapter\" + n + \".png\");\n";
  // Line numbers count from 1, and the second line gives two entries. Whole vectors are compared,
  // so an extra or misplaced literal fails too.
  const std::vector<std::pair<std::string, int>> expected = {{"sounds/button.mp3", 1},
                                                             {"dialogs/btn_pause.png", 2},
                                                             {"fonts/font_shop.fnt", 2},
                                                             {"plist/tmp0.pvr.ccz", 4}};
  EXPECT_EQ(AssetCatalogue::assetLiterals(source), expected);
}

// Checks that the header reader stays inside the ItemID enum and copes with a negative value and
// blank lines.
TEST(ItemIdHeaderTest, EveryEnumeratorIsReadWithItsValue) {
  // Holds three decoys: a value in another enum, an assignment inside a comment and a constant
  // after the closing brace. Picking up 7, 3 or 9 would break the comparison.
  const std::string header = "enum class Other : int { Wrong = 7, };\n"
                             "enum class ItemID : int {\n  None = -1,\n\n  BigStone = 101,\n"
                             "  // a comment = 3,\n  Mound = 705,\n};\nconstexpr int x = 9;\n";
  const std::vector<std::pair<std::string, int>> expected = {
      {"None", -1}, {"BigStone", 101}, {"Mound", 705}};
  EXPECT_EQ(AssetCatalogue::parseItemIds(header), expected);
}

// The audit of a copy of the root from which one file was taken names what went
// missing and who asked for it.
TEST_F(AssetAuditTest, ARemovedFileIsNamedWithWhoAskedForIt) {
  // Files are moved in a private copy, so the built root the other tests read stays whole.
  fs::path folder = eng::test::makeTemporaryFolder("ozzard-audit");
  ASSERT_FALSE(folder.empty());
  fs::path copy = folder / "assets";
  fs::copy(builtRoot(), copy, fs::copy_options::recursive);
  {
    // Sets the baseline: with nothing missing from the untouched copy, the lines found later come
    // from the removed file.
    AssetRoot intact(copy.string());
    ASSERT_TRUE(intact.audit(catalogue()).empty()) << "the copy is not whole";
  }
  // The expected texts must be among the audit's lines; further missing names are allowed, since
  // one file can serve many requests.
  struct Case {
    const char* removed;
    std::vector<std::string> expected;
  };
  // Shows how one loss spreads. Without the json file its bodies are missing as well, and without
  // the atlas the skeleton's animations are missing although its json is still there. In the last
  // case a .png is removed but the report names the .pvr.ccz texture, the name the game asks for.
  const Case cases[] = {
      {"sounds/catched_golds.mp3",
       {"missing file \"sounds/catched_golds.mp3\", asked for by BaseItem::create(BigGold 104)"}},
      {"tmp_dig_tool.json",
       {"missing file \"tmp_dig_tool.json\", asked for by LevelScene",
        "missing body \"item_104.png\" of tmp_dig_tool.json, asked for by "
        "BaseItem::create(BigGold 104)",
        "missing body \"small_dig2_tool.png\" of tmp_dig_tool.json, asked for by SmallDigTool"}},
      {"spine/shark/thu_an_vang_full.atlas",
       {"missing file \"spine/shark/thu_an_vang_full.atlas\", asked for by "
        "BaseItem::create(Shark 605)",
        "missing animation \"thuanvang_an\" of skeleton \"spine/shark/thu_an_vang_full.json\", "
        "asked for by BaseItem::create(Shark 605)"}},
      {"plist/bg_ingame/bg_under_2.png",
       {"missing texture \"plist/bg_ingame/bg_under_2.pvr.ccz\", asked for by "
        "init_data/"}},
  };
  for (const Case& c : cases) {
    // Moved aside within the same temporary folder instead of deleted, so it can be put back
    // unchanged.
    fs::rename(copy / c.removed, folder / "removed");
    // A new AssetRoot for each case reads the folder as it is now, so nothing loaded before the
    // removal can hide it.
    std::vector<std::string> missing = AssetRoot(copy.string()).audit(catalogue());
    for (const std::string& line : c.expected) {
      EXPECT_TRUE(anyLineHas(missing, line))
          << "without " << c.removed << " expected \"" << line << "\" in:" << joined(missing);
    }
    // Restored before the next case, so each audit runs with a single file missing.
    fs::rename(folder / "removed", copy / c.removed);
  }
  fs::remove_all(folder);
}

} // namespace
} // namespace ozz
