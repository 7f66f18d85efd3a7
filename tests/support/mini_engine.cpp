// The engine side of the simulation-side tests: data model from a real input phase, component table, streams.
#include "support/mini_engine.h"

#include <gtest/gtest.h>

#include "common/globals.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/streams.h"
#include "exports/store.h"
#include "mekora/host.h"
#include "platform/component_vectors.h"
#include "platform/databanks.h"
#include "platform/hunbel.h"
#include "streams/streams.h"
#include "translator/model.h"

namespace vok::test {

namespace {
// The words of MKR_IPOFF1 that get a vector of their own; vector() and set_vector() need
// lay_components to have run for them.
constexpr int kVectors[] = {MiniEngine::kMw, MiniEngine::kMarker, MiniEngine::kSg, MiniEngine::kNbp,
                            MiniEngine::kVl};

struct Name {
  Word w[2];
  explicit Name(const std::string& s) { pack_name(s, w); }
};
}  // namespace

// The reset empties the pool, so the old handles are dropped here; lay_components would otherwise
// free blocks that no longer exist. Parse errors fail the test and return false, while errors of
// the input phase only return false.
bool MiniEngine::run(const std::string& text) {
  host::reset();
  vectors_.clear();
  const host::translator::Input in = host::translator::parse(text, "mini.vok");
  if (!in.ok()) {
    for (const auto& e : in.errors) ADD_FAILURE() << host::translator::format_error("mini.vok", e);
    return false;
  }
  input_ = host::translator::run_input(in);
  lay_components();
  return input_.input_errors() == 0;
}

Word MiniEngine::ncomp() const {
  const Word h = HB_PPINTR[0];
  return h > 0 ? IntBlock(h)(1) : 0;
}

// Entries of six words follow the count, so component c starts at word 2 + 6 * (c - 1): 2 for the
// first, 14 for the third.
std::string MiniEngine::component_id(Word c) const {
  if (c < 1 || c > ncomp()) return "";
  const IntBlock list(HB_PPINTR[0]);
  return name_trimmed(&list(2 + 6 * (c - 1)));
}

Word MiniEngine::sequence(const std::string& id) const {
  Name n(id);
  Word s = 0, one = 1;
  MKR_NSQCC(n.w, &s, &one);
  return s;
}

// The n1 + n2 component numbers sit in the pool from loc + 1 on. On an error the list is empty,
// but n_light is still set.
std::vector<Word> MiniEngine::components_of(const std::string& id, Word* n_light) const {
  Name n(id);
  Word n1 = 0, n2 = 0, loc = 0, ierr = 0;
  VOK_ASCIDX(n.w, &n1, &n2, &loc, &ierr);
  if (n_light != nullptr) *n_light = n1;
  std::vector<Word> v;
  if (ierr != 0) return v;
  for (Word k = 1; k <= n1 + n2; ++k) v.push_back(plex_i(loc + k));
  return v;
}

// Frees the blocks of an earlier call first, as vectors_ owns them. Without analysis results it
// stops early, and the vectors keep the missing marker throughout.
void MiniEngine::lay_components() {
  const Word nc = ncomp();
  MKR_NCOMP[0] = nc;
  for (Word& h : vectors_) free_block(h);
  vectors_.clear();
  for (int v : kVectors) {
    Word h = 0;
    // One element more than there are components, so a block is laid even for an empty component
    // table.
    const Word loc = alloc_real(nc + 1, h);
    for (Word c = 1; c <= nc + 1; ++c) plex_r(loc + c - 1) = rmiss();
    MKR_IPOFF1[v - 1] = loc - 1;  // value of component c at pool word base + c
    vectors_.push_back(h);
  }
  // Component IDs, two words per component.
  Word ids = 0;
  // With the base one below iloc, component c has its ID in words base + 2c - 1 and base + 2c.
  const Word iloc = alloc_int(2 * nc + 2, ids);
  for (Word c = 1; c <= nc; ++c) pack_name(component_id(c), &plex_i(iloc + 2 * c - 2));
  MKR_IPOFF4[1] = iloc - 1;
  vectors_.push_back(ids);
  // Generated pseudocomponents: their TB, SG and MW from the analysis results.
  const Word master = IntBlock(runblk::kHandle)(runblk::kAsyblk);
  if (!has_block(master)) return;
  const Word ih = IntBlock(master)(asyblk::kResult5), rh = IntBlock(master)(asyblk::kResult6);
  if (!has_block(ih) || !has_block(rh)) return;
  const IntBlock gen(ih);
  const RealBlock val(rh);
  const Word g = gen(1);
  // Each pseudocomponent has four reals: for p = 2 the boiling point is real 5, the gravity 7 and
  // the molecular weight 8. One whose ID gives no component number is skipped.
  for (Word p = 1; p <= g; ++p) {
    const Word c = sequence(name_trimmed(&gen(pcclst::word(p, pcclst::kId))));
    if (c < 1) continue;
    set_vector(kNbp, c, val(4 * p - 3));
    set_vector(kMarker, c, val(4 * p - 3));
    set_vector(kSg, c, val(4 * p - 1));
    set_vector(kMw, c, val(4 * p));
  }
}

// c must lie in 1 to ncomp() + 1 and the vector must be laid, as the base is used directly.
void MiniEngine::set_vector(int vector, Word c, double value) { plex_r(MKR_IPOFF1[vector - 1] + c) = value; }
double MiniEngine::vector(int vector, Word c) const { return plex_r(MKR_IPOFF1[vector - 1] + c); }

Word MiniEngine::add_stream(const std::string& id, const std::vector<double>& flows, bool feed) {
  return host::streams::add(id, flows, feed);
}
Word MiniEngine::property_set(const std::string& id) const {
  return host::streams::property_set(host::streams::find(id));
}
void MiniEngine::set_property_set(const std::string& id, Word value) {
  host::streams::set_property_set(host::streams::find(id), value);
}

Word MiniEngine::setp(const std::string& stream, const std::string& property, const std::vector<Word>& comps,
                      const std::vector<double>& values, double t, const std::string& unit) {
  Name s(stream), p(property);
  const Word n = static_cast<Word>(comps.size()), u = pack4(unit);
  // Starts at -1, so a code the routine leaves unset comes back as -1.
  Word ierr = -1;
  VOK_SETP(s.w, p.w, &n, comps.data(), values.data(), &t, &u, &ierr);
  return ierr;
}

Word MiniEngine::getp(const std::string& stream, const std::string& property, const std::vector<Word>& comps,
                      std::vector<double>& values, double t, const std::string& unit) {
  Name s(stream), p(property);
  const Word n = static_cast<Word>(comps.size()), u = pack4(unit);
  // Makes room for one value per component before the routine gets the array; a longer vector
  // keeps its length.
  if (values.size() < comps.size()) values.resize(comps.size(), 0.0);
  Word ierr = -1;
  VOK_GETP(s.w, p.w, &n, comps.data(), values.data(), &t, &u, &ierr);
  return ierr;
}

Word MiniEngine::udassy(const std::string& stream, const std::string& property, double factor) {
  Name s(stream), p(property);
  Word ierr = -1;
  VOK_UDASSY(s.w, p.w, &factor, &ierr);
  return ierr;
}

void MiniEngine::cpassy(Word mode, const std::string& src, const std::string& dst, double flow, Word klow) {
  Name s(src), d(dst);
  Word x = 0;
  VOK_CPASSY(&mode, s.w, &x, &x, d.w, &flow, &klow);
}

}  // namespace vok::test
