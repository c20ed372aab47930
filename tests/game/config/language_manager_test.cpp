/*
 * Checks how the chosen language is restored, stored, turned into text and picture names, and
 * announced to listeners. A one-row Language table and a preference file in a temporary directory
 * stand behind the LanguageManager singleton. Changing the language drives the rest: GetText picks
 * another column, listeners run in the order they were added, and a LanguageText component
 * rewrites the Text beside it. Since the manager outlives each test, listeners have to be removed
 * before the objects they point to go away.
 */
#include "game/config/language_manager.hpp"

#include <gtest/gtest.h>

#include "eng/core/log.hpp"
#include "eng/platform/prefs.hpp"
#include "game/core/asset_manager.hpp"
#include "game/config/language_widgets.hpp"
#include "game/support/scene_fixture.hpp"
#include "game/support/table_fixture.hpp"
#include "game/support/temp_dir.hpp"

namespace {

// Row 10001 has a different text in each column, so a lookup in the wrong column cannot pass by
// chance. It has no column for SelectLanguage::SP.
struct LanguageFixture : SceneTest {
  void SetUp() override {
    SceneTest::SetUp();
    eng::prefs().open(dir.file("prefs.json"));
    ASSERT_TRUE(LoadTables({{"Language", R"([{"ID": 10001, "L_EN": "Play", "L_ZH_CN": "开始", "L_ZH_TW": "開始",
                                               "L_JP": "プレイ", "L_DE": "Spielen", "L_KO": "플레이", "L_FR": "Jouer",
                                               "L_PT": "Jogar", "L_RU": "Играть"}])"}}));
  }
  void TearDown() override {
    // The preference store is global and dir is destroyed with the fixture, after TearDown, so the
    // store is reopened elsewhere while the directory still exists.
    eng::prefs().open("");
    SceneTest::TearDown();
  }
  LanguageManager& lm() { return LanguageManager::instance(); }
  TempDir dir;
};

// Start-up restores a stored language the game offers; anything else (a language it does
// not offer, none chosen yet, a stray number) starts in English and stores 3.
TEST_F(LanguageFixture, StartUpRestoresAnOfferedLanguageElseEnglish) {
  struct Case {
    int stored;
    SelectLanguage expected;
  };
  for (const Case& c : {Case{5, SelectLanguage::DE}, Case{7, SelectLanguage::FR}, Case{3, SelectLanguage::EN},
                        Case{4, SelectLanguage::EN}, Case{1, SelectLanguage::EN}, Case{-100, SelectLanguage::EN},
                        Case{99, SelectLanguage::EN}}) {
    eng::prefs().setInt(LanguageManager::LOCAL_LANUAGE_ID, c.stored);
    // CN is not an expected result of the cases, so Init has to change the language to pass. The
    // stored number is written again afterwards, so nothing this call saves can replace the case
    // under test.
    lm().SetBySelectLanguage(SelectLanguage::CN);
    eng::prefs().setInt(LanguageManager::LOCAL_LANUAGE_ID, c.stored);
    lm().Init();
    EXPECT_EQ(lm().L_ID(), c.expected) << "stored " << c.stored;
    // A second Prefs object reads the file itself, which proves the value reached the disk and not
    // just memory. The key is spelled out here because renaming it would lose choices already
    // stored.
    eng::Prefs reread;
    reread.open(dir.file("prefs.json"));
    EXPECT_EQ(reread.getInt("LOCALDATA_LANGUAGE_ID"), static_cast<int>(c.expected)) << "written to the store at once";
  }
}

// The cycle is EN, DE, FR and back to EN. A current language outside it, such as CN, enters at EN.
TEST(OfferedLanguages, WalkInOrderAndComeBackToTheFirst) {
  EXPECT_EQ(LanguageManager::NextOffered(SelectLanguage::EN), SelectLanguage::DE);
  EXPECT_EQ(LanguageManager::NextOffered(SelectLanguage::DE), SelectLanguage::FR);
  EXPECT_EQ(LanguageManager::NextOffered(SelectLanguage::FR), SelectLanguage::EN);
  EXPECT_EQ(LanguageManager::NextOffered(SelectLanguage::CN), SelectLanguage::EN) << "from one not offered";
}

struct ColumnCase {
  SelectLanguage language;
  const char* text;
};
// LanguageFixture already brings in the test base class, so only the parameter interface is added;
// TestWithParam would bring in a second copy of that base.
class LanguageColumns : public LanguageFixture, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(LanguageColumns, TextComesFromTheLanguagesColumn) {
  lm().SetBySelectLanguage(GetParam().language);
  EXPECT_EQ(lm().GetText(10001), GetParam().text);
}

// SP and NONE have no column to read and fall back to the English text.
INSTANTIATE_TEST_SUITE_P(
    All, LanguageColumns,
    ::testing::Values(ColumnCase{SelectLanguage::EN, "Play"}, ColumnCase{SelectLanguage::CN, "开始"},
                      ColumnCase{SelectLanguage::TW, "開始"}, ColumnCase{SelectLanguage::JP, "プレイ"},
                      ColumnCase{SelectLanguage::DE, "Spielen"}, ColumnCase{SelectLanguage::KO, "플레이"},
                      ColumnCase{SelectLanguage::FR, "Jouer"}, ColumnCase{SelectLanguage::PT, "Jogar"},
                      ColumnCase{SelectLanguage::RU, "Играть"}, ColumnCase{SelectLanguage::SP, "Play"},
                      ColumnCase{SelectLanguage::NONE, "Play"}));

TEST_F(LanguageFixture, UnknownIdShowsAnErrorText) { EXPECT_EQ(lm().GetText(99999), "ERROR NO 99999"); }

// Several device codes can share a language: 6 and 40 both give CN. Setting by device code 41
// really selects TW, although TW is not part of the cycle NextOffered walks.
TEST_F(LanguageFixture, DeviceLanguagesMapOrFallBackToEnglish) {
  const std::pair<int, SelectLanguage> table[] = {
      {6, SelectLanguage::CN},  {14, SelectLanguage::FR}, {15, SelectLanguage::DE}, {22, SelectLanguage::JP},
      {23, SelectLanguage::KO}, {30, SelectLanguage::RU}, {40, SelectLanguage::CN}, {41, SelectLanguage::TW},
      {28, SelectLanguage::EN}, {10, SelectLanguage::EN}};
  for (auto [sys, expected] : table) EXPECT_EQ(LanguageManager::FromSystemLanguage(sys), expected) << sys;
  lm().SetBySysLanguage(41);
  EXPECT_EQ(lm().L_ID(), SelectLanguage::TW);
}

// Watchers write their id into one shared list, which records the order of calls across objects
// and not just their number.
struct Watcher {
  std::vector<int>* calls;
  int id;
  void OnChange() { calls->push_back(id); }
};

// The switch to DE calls both watchers (1, 2). After the first is removed, the switch to EN calls
// only the second, giving {1, 2, 2}. Removal passes a newly built handle, so handles must compare
// by object and method. The second watcher is removed too, because it lives on the stack and the
// manager would keep a dangling pointer.
TEST_F(LanguageFixture, ListenersRunInAddOrderAndFreshHandlesRemove) {
  std::vector<int> calls;
  Watcher a{&calls, 1}, b{&calls, 2};
  lm().AddEvent(EventListener::Method(&a, &Watcher::OnChange));
  lm().AddEvent(EventListener::Method(&b, &Watcher::OnChange));
  lm().SetBySelectLanguage(SelectLanguage::DE);
  lm().RemoveEvent(EventListener::Method(&a, &Watcher::OnChange));
  lm().SetBySelectLanguage(SelectLanguage::EN);
  lm().RemoveEvent(EventListener::Method(&b, &Watcher::OnChange));
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

TEST_F(LanguageFixture, TextWidgetFollowsTheLanguageUntilDestroyed) {
  lm().SetBySelectLanguage(SelectLanguage::EN);
  eng::Object* label = eng::Object::create("Label");
  eng::Text* text = label->addComponent<eng::Text>();
  // The label shows "Play" as soon as the component is added, without a call to SetText. Text is
  // added first so that there is something to write to.
  LanguageText* lt = label->addComponent<LanguageText>();
  EXPECT_EQ(text->text(), "Play");
  int userCalls = 0;
  // Registering the callback does not run it, and neither does SetText(77) below; the count of 1
  // comes from the switch to FR alone.
  lt->SetOnTransLanguage([&] { ++userCalls; });
  lm().SetBySelectLanguage(SelectLanguage::FR);
  EXPECT_EQ(text->text(), "Jouer");
  EXPECT_EQ(userCalls, 1);
  lt->SetText(77);
  EXPECT_EQ(text->text(), "ERROR NO 77");
  eng::Object::destroy(label);
  // Runs the scene on after the destroy request, so the component is gone before the next language
  // change.
  Step();
  lm().SetBySelectLanguage(SelectLanguage::EN);  // must not reach the freed component
  EXPECT_EQ(userCalls, 1);
}

// "title" becomes "title_EN" under English. Under CN the pack has no "title_CN", and the result is
// empty rather than the English picture; an empty base name gives no result either.
TEST_F(LanguageFixture, PictureNameCarriesTheLanguageSuffix) {
  TempDir::Write(dir.file("packs/h5_lang/title_EN.svg"), "<svg/>");
  eng::PackStore store;
  store.setRoot(dir.file("packs"));
  AssetManager::instance().assetControl = std::make_unique<AssetControl>(store);
  ASSERT_TRUE(AssetManager::instance().LoadAssetBundle("h5_lang"));
  lm().SetBySelectLanguage(SelectLanguage::EN);
  eng::log::LogCapture log;
  EXPECT_EQ(lm().GetSprite("h5_lang", "title"), std::optional<std::string>("title_EN"));
  EXPECT_TRUE(log.contains(eng::log::Level::Error, "title_EN"));
  EXPECT_FALSE(lm().GetSprite("h5_lang", ""));
  lm().SetBySelectLanguage(SelectLanguage::CN);
  EXPECT_FALSE(lm().GetSprite("h5_lang", "title")) << "no title_CN in the pack";
  // The control was built on the local store, so it is dropped before that store goes out of
  // scope.
  AssetManager::instance().assetControl.reset();
}

}  // namespace
