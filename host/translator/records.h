// Phase 2 of the translator: the records of one paragraph, built right before its semantic call so that its
// references resolve against the library's data model as it stands.
#pragma once
#include <string>
#include <vector>

#include "translator/model.h"

namespace host::translator {

// The descriptor blocks made for one call; freed when the call is over.
class Descriptors {
 public:
  Descriptors() = default;
  Descriptors(const Descriptors&) = delete;
  Descriptors& operator=(const Descriptors&) = delete;
  ~Descriptors();
  // The descriptor of a sentence kind, made once per call.
  Word of(const SentenceSchema& spec);

 private:
  std::vector<std::pair<const SentenceSchema*, Word>> made_;
};

// Builds the paragraph's blocks and returns the paragraph handle. Notes on references the data model cannot
// resolve (a paragraph the library refused) go to `notes` as "FILE:LINE:COLUMN: note: ...".
Word build_paragraph(const Paragraph& p, const std::string& file, Descriptors& d, std::vector<std::string>& notes);

// Resolution against the data model.
Word id_index(const std::string& id);          // ASYIDT index through VOK_VOKINF; 0 when absent
Word method_block(const std::string& set);     // method block of a PCMSET set; 0 when absent
Word procedure_method_block();                 // the set PC-CALC takes by VOK-PROC; 0 without PCMSET
Word property_index(const std::string& name);  // HB_FIPCPR; 0 when unknown

}  // namespace host::translator
