// A small engine-side driver for the simulation-side tests: it builds the data model by running the real input
// phase on an input text, lays the engine's component table (property vectors by base in MKR_IPOFF1, component IDs
// at MKR_IPOFF4 word 2, MKR_NCOMP word 1), puts streams with flows on the flowsheet, and calls the store's entries
// with plain values.
#pragma once
#include <string>
#include <vector>

#include "common/word.h"
#include "translator/run_driver.h"

namespace vok::test {

class MiniEngine {
 public:
  // Property vectors laid by lay_components (MKR_IPOFF1 words).
  enum Vector : int { kMw = 306, kMarker = 361, kSg = 400, kNbp = 414, kVl = 457 };

  // Resets the engine and runs the input phase of `text`; true when the text parsed and the input phase counted no
  // input errors. Then lays the component table from the data model (see lay_components).
  bool run(const std::string& text);

  // Components in the engine's sequence order (the translator's component list 1); nc of them.
  Word ncomp() const;
  std::string component_id(Word c) const;
  Word sequence(const std::string& id) const;  // 0 when none
  // Component numbers of an assay's or blend's list (light ends, then pseudocomponents), as VOK_ASCID2 gives them.
  std::vector<Word> components_of(const std::string& id, Word* n_light = nullptr) const;

  // Lays the property vectors for the nc components: every vector missing (the real marker) except the values the
  // data model gives: NBP, SG and MW of each generated pseudocomponent (and the pseudocomponent marker, vector
  // 361, set to its NBP). Called by run(); may be called again after set_vector to start afresh.
  void lay_components();
  void set_vector(int vector, Word c, double value);
  double vector(int vector, Word c) const;

  // Streams: flows per component 1..nc (kmol/s); the total follows them.
  Word add_stream(const std::string& id, const std::vector<double>& flows, bool feed = true);
  Word property_set(const std::string& id) const;
  void set_property_set(const std::string& id, Word value);

  // The store's entries with plain values; the status word is returned.
  Word setp(const std::string& stream, const std::string& property, const std::vector<Word>& comps,
            const std::vector<double>& values, double t = 0.0, const std::string& unit = "K");
  Word getp(const std::string& stream, const std::string& property, const std::vector<Word>& comps,
            std::vector<double>& values, double t = 0.0, const std::string& unit = "K");
  Word udassy(const std::string& stream, const std::string& property, double factor);
  void cpassy(Word mode, const std::string& src, const std::string& dst, double flow, Word klow = 0);

  const host::translator::RunResult& input() const { return input_; }

 private:
  host::translator::RunResult input_;
  std::vector<Word> vectors_;  // handles of the vector blocks laid
};

}  // namespace vok::test
