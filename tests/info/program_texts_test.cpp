/*
 * Checks that stored program texts load only when each one unscrambles under its own key and the
 * table as a whole is complete. The helper class builds tables from plain text with the same key
 * and scramble functions the tests call directly, so a test can damage one entry and see the load
 * fail. A table's entries point into the helper's buffers, which therefore have to stay alive
 * while the table is in use.
 */
#include "info/program_texts.h"
#include "info/text_scrambling.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using namespace zw::info;

namespace {

// A table of stored texts built the way the build stores them.
class StoredTexts {
  public:
    // The role is kept as a bare pointer, so pass a literal or a string that outlives this object.
    // Returning the object lets calls be chained.
    StoredTexts& Add(const char* role, const std::string& text) {
        roles_.push_back(role);
        const std::uint32_t key = KeyFor(role, text);
        data_.push_back(Scramble(text, key));
        keys_.push_back(key);
        return *this;
    }
    std::vector<unsigned char>& Data(std::size_t i) { return data_[i]; }
    // Pointers and sizes are taken at the moment of the call, so damage done through Data must
    // come first: a text cut afterwards would leave its old size in the table.
    std::vector<ScrambledText> Table() const {
        std::vector<ScrambledText> table;
        for (std::size_t i = 0; i < roles_.size(); ++i) {
            table.push_back({roles_[i], keys_[i], data_[i].data(), data_[i].size()});
        }
        return table;
    }

  private:
    std::vector<const char*> roles_;
    std::vector<std::uint32_t> keys_;
    std::vector<std::vector<unsigned char>> data_;
};

} // namespace

TEST(ProgramTexts, TheStoredTextsAllPassTheirChecks) {
    ProgramTexts texts;
    ASSERT_TRUE(LoadProgramTexts(StoredProgramTexts(), texts));
    EXPECT_EQ(texts.ProgramName, "Zettelwerk");
    EXPECT_FALSE(texts.HintText.isEmpty());
    EXPECT_LE(texts.HintText.size(), 255);
    // The stored form does not show the text.
    for (const ScrambledText& t : StoredProgramTexts()) {
        const std::string bytes(reinterpret_cast<const char*>(t.data), t.size);
        EXPECT_EQ(bytes.find("Zettelwerk"), std::string::npos) << t.role;
    }
}

TEST(ProgramTexts, ScramblingRoundTripsAndEveryTextHasItsOwnKey) {
    const std::string text = "Gr\xc3\xbc\xc3\x9f Gott \"mit\" \r\n Umbruch";
    const auto a = Scramble(text, KeyFor("A", text));
    EXPECT_EQ(Unscramble(a.data(), a.size(), KeyFor("A", text)), text);
    EXPECT_NE(KeyFor("A", text), KeyFor("B", text));
    // The key depends on the role as well as the text, so a text stored for A doesn't unscramble
    // as B and gives an empty optional instead of wrong characters.
    EXPECT_FALSE(Unscramble(a.data(), a.size(), KeyFor("B", text)).has_value());
}

TEST(ProgramTexts, AnyFaultInTheStoredTextsFailsTheLoad) {
    const std::string name = "Zettelwerk";
    const std::string hint = "Hinweis";
    struct Case {
        const char* what;
        std::function<void(StoredTexts&)> build;
    };
    const Case cases[] = {
        {"a changed byte",
         [&](StoredTexts& s) {
             s.Add("ProgramName", name).Add("HintText", hint);
             // Index 1 is the hint, the second text added. Flipping a single bit is the smallest
             // change that the check has to notice.
             s.Data(1)[2] ^= 0x01;
         }},
        {"a changed check value",
         [&](StoredTexts& s) {
             s.Add("ProgramName", name).Add("HintText", hint);
             s.Data(0).back() ^= 0x80;
         }},
        {"a cut text",
         [&](StoredTexts& s) {
             s.Add("ProgramName", name).Add("HintText", hint);
             s.Data(0).resize(3);
         }},
        {"a missing role", [&](StoredTexts& s) { s.Add("ProgramName", name); }},
        {"an unknown role",
         [&](StoredTexts& s) { s.Add("ProgramName", name).Add("HintText", hint).Add("X", "x"); }},
        {"a text of 256 characters",
         [&](StoredTexts& s) {
             s.Add("ProgramName", name).Add("HintText", std::string(256, 'h'));
         }},
    };
    for (const Case& c : cases) {
        StoredTexts stored;
        c.build(stored);
        const auto table = stored.Table();
        ProgramTexts texts;
        EXPECT_FALSE(LoadProgramTexts(table, texts)) << c.what;
    }
    // 255 characters (umlauts count one each) are fine.
    StoredTexts stored;
    // Each umlaut is two bytes in UTF-8, so this text has 510 bytes but 255 characters. It loads
    // only if the limit counts characters.
    std::string longest;
    for (int i = 0; i < 255; ++i) {
        longest += "\xc3\xa4";
    }
    stored.Add("ProgramName", name).Add("HintText", longest);
    auto table = stored.Table();
    // Every other role keeps the text the program stores.
    for (const ScrambledText& t : StoredProgramTexts()) {
        // These two roles are already in the table with the test's own texts, and adding the
        // stored ones would list each of them twice.
        if (std::string_view(t.role) != "ProgramName" && std::string_view(t.role) != "HintText") {
            table.push_back(t);
        }
    }
    ProgramTexts texts;
    EXPECT_TRUE(LoadProgramTexts(table, texts));
    EXPECT_EQ(texts.HintText.size(), 255);
}
