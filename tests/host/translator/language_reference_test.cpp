// The language reference cannot fall behind the language: every paragraph, sentence and field keyword that the
// translator accepts appears in docs/input-language.md.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "translator/schema.h"

namespace host::translator {
namespace {

std::string reference() {
  std::ifstream f(std::string(VOK_TEST_DATA) + "/../../docs/input-language.md");
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// A keyword is documented when it stands in the text as code: `KEYWORD` or `KEYWORD=` or `KEYWORD ...`.
bool documented(const std::string& text, const std::string& keyword) {
  for (const std::string& form : {"`" + keyword + "`", "`" + keyword + "=", "`" + keyword + " ", " " + keyword + " ",
                                  " " + keyword + "`", "(" + keyword + ")", "`" + keyword + ":"})
    if (text.find(form) != std::string::npos) return true;
  return false;
}

TEST(LanguageReference, NamesEveryKeywordOfTheLanguage) {
  const std::string text = reference();
  ASSERT_FALSE(text.empty()) << "docs/input-language.md not found";
  for (const ParagraphSchema& p : paragraph_schemas()) {
    EXPECT_NE(text.find("### " + std::string(p.keyword)), std::string::npos) << "paragraph " << p.keyword;
    for (const SentenceSchema& s : p.sentences) {
      EXPECT_TRUE(documented(text, std::string(s.keyword))) << p.keyword << " sentence " << s.keyword;
      for (const FieldSchema& f : s.fields) {
        EXPECT_TRUE(documented(text, std::string(f.name))) << p.keyword << " " << s.keyword << " field " << f.name;
        for (const EnumWord& w : f.words)
          EXPECT_TRUE(documented(text, std::string(w.word)))
              << p.keyword << " " << s.keyword << " " << f.name << " word " << w.word;
      }
    }
  }
}

}  // namespace
}  // namespace host::translator
