// A fixture whose tests build paragraphs by hand for a semantic call: the paragraphs it keeps are released at the
// end of each test.
#pragma once
#include <vector>

#include "hunbel/translator.h"
#include "support/engine_fixture.h"

namespace vok::test {

class ParagraphTest : public EngineTest {
 protected:
  void TearDown() override {
    for (Word h : paragraphs_) host::tr::release_paragraph(h);
    EngineTest::TearDown();
  }
  // A fresh engine within one test: the pool is emptied, so the paragraphs made so far are gone with it.
  void reset() {
    paragraphs_.clear();
    host::reset();
  }

  std::vector<Word> paragraphs_;  // released at the end of the test
};

}  // namespace vok::test
