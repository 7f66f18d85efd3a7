// Phase 2 of the translator: the records of one paragraph, built right before its semantic call so that its
// references resolve against the library's data model as it stands.
#pragma once
#include <map>
#include <string>
#include <utility>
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
  Word of(const SentenceSchema& schema);

 private:
  std::vector<std::pair<const SentenceSchema*, Word>> made_;
};

// The assay and blend IDs of the data model by name (their ASYIDT index), for the whole run: the library only
// appends to its ID table, so each lookup reads just the entries added since the last one.
class IdTable {
 public:
  Word index(const std::string& id);  // 0 when the data model holds no such ID

 private:
  void catch_up();
  std::map<std::pair<Word, Word>, Word> index_;  // packed name -> first index holding it
  Word read_ = 0;                                // entries read so far
};

// Builds the paragraph's blocks and returns the paragraph handle. Notes on references the data model cannot
// resolve (a paragraph the library refused) go to `notes` as "FILE:LINE:COLUMN: note: ...".
Word build_paragraph(const Paragraph& p, const std::string& file, Descriptors& d, std::vector<std::string>& notes);
// The same, resolving assay and blend IDs through the run's table.
Word build_paragraph(const Paragraph& p, const std::string& file, Descriptors& d, std::vector<std::string>& notes,
                     IdTable& ids);

// Resolution against the data model.
Word id_index(const std::string& id);          // ASYIDT index through VOK_VOKINF; 0 when absent
Word method_block(const std::string& set);     // method block of a PCMSET set; 0 when absent
Word procedure_method_block();                 // the set PC-CALC takes by VOK-PROC; 0 without PCMSET
Word property_index(const std::string& name);  // HB_FIPCPR; 0 when unknown

}  // namespace host::translator
