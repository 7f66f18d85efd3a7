// The PETRO-CHAR set-up of a block, written once over a layout that says where each outlet stream's descriptor
// entries, input groups and curve points lie: the block models' layouts (model 44: entries are positions of
// per-stream values, groups from G + 2, two-dimensional arrays; model 16: entries are the values themselves,
// groups from G + 1, one row) and the caller-given layout of one stream. The run reads the same layout.
#pragma once
#include <array>

#include "common/word.h"
#include "rechar/descriptor.h"

namespace vok {

// An input group: for the TBP, gravity and MW groups `names` is 0 and x, y are the arrays; for the property and
// viscosity groups `names` is the array of property-name handles (IPAR) or of reference temperatures (RPAR).
struct InputGroup {
  Word names = 0, x = 0, y = 0, m = 0;
};

enum class GroupKind : int { kTbp, kGravity, kMw, kPetroProp, kVisc, kKvisc };

class PetroCharLayout {
 public:
  virtual ~PetroCharLayout() = default;
  virtual Word streams() const = 0;
  // The engine's stream block of outlet stream q (1-based).
  virtual Word stream_handle(Word q) const = 0;
  // Integer entry k of stream q (rchdsc numbering); nullptr when the layout has no such entry or its position is
  // outside the block's arrays.
  virtual Word* entry(Word q, int k) const = 0;
  // Real entry k (6, 20, 21) of stream q; nullptr when absent.
  virtual double* real_entry(Word q, int k) const = 0;
  virtual InputGroup group(GroupKind g) const = 0;
  // Element number (1-based) of point i of stream q in the array at position p.
  virtual Word point(Word q, Word p, Word i) const = 0;

  Word* ipar = nullptr;
  double* rpar = nullptr;
  Word ival(Word q, Word p, Word i) const { return p >= 1 ? ipar[point(q, p, i) - 1] : 0; }
  double rval(Word q, Word p, Word i) const;
};

// The block models: model 44 entries hold positions of per-stream values (reals in RPAR), groups from G + 2,
// point i of stream q at p + (q - 1) + (i - 1) LDIM; model 16 entries hold the one stream's values, groups from
// G + 1, one row.
class ModelLayout : public PetroCharLayout {
 public:
  ModelLayout(Word model, const RchOffsets& o, Word* ip, double* rp, Word ldim, const Word* outlets);
  Word streams() const override;
  Word stream_handle(Word q) const override;
  Word* entry(Word q, int k) const override;
  double* real_entry(Word q, int k) const override;
  InputGroup group(GroupKind g) const override;
  Word point(Word q, Word p, Word i) const override;

 private:
  bool multi_;
  RchOffsets o_;
  Word ldim_;
  const Word* outlets_;
};

// The IPAR positions that both caller-given entries name for their stream (0: not given).
struct CallerPositions {
  Word gravity_type = 0, viscosity_kind = 0, id = 0, source = 0;
};

// One stream at caller-given positions (0: the layout has no such entry); groups from G + 1, arrays 1-D.
class CallerLayout : public PetroCharLayout {
 public:
  // The stream block `stream` over the caller's parameters, with the positions both entries name; the ID takes
  // the two words from its position on.
  CallerLayout(Word* ip, double* rp, Word stream, const CallerPositions& p);
  std::array<Word, 23> pos{};    // IPAR position of each integer entry (rchdsc numbering)
  std::array<Word, 23> rpos{};   // RPAR position of each real entry
  std::array<Word, 6> groups{};  // by GroupKind
  Word handle = 0;               // the stream block
  Word streams() const override { return 1; }
  Word stream_handle(Word) const override { return handle; }
  Word* entry(Word q, int k) const override;
  double* real_entry(Word q, int k) const override;
  InputGroup group(GroupKind g) const override;
  Word point(Word, Word p, Word i) const override { return p + i - 1; }
};

// How the set-up differs between its two entries.
struct SetupOptions {
  const char* routine;     // gate routine word: "ZPRECH" or "ZPRECH2"
  const Word* block_id;    // two words, in messages 19 and 25
  Word completion_mode;    // 0 no completion, 1 model 44, 2 model 16
  bool cannot_be_used;     // message 4 reads "CANNOT BE USED" (caller-given layout)
  Word bulk_position = 0;  // model 16: RPAR(bulk + 1) bulk gravity, RPAR(bulk + 2) bulk MW
};

// The set-up of every stream of the layout: TBP, gravity and MW curves, the assay or blend ID and the completion of
// the curves, the viscosity kind, then the property and viscosity curve lists; each step over all streams before
// the next.
void petro_char_setup(const PetroCharLayout& layout, const SetupOptions& options);

}  // namespace vok
