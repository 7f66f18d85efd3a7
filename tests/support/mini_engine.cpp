// The engine side of the simulation-side tests: data model from a real input phase, component table, streams.
#include "support/mini_engine.h"

#include <gtest/gtest.h>

#include "common/globals.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/estimation.h"
#include "common/records/pseudocomponent_set.h"
#include "common/records/streams.h"
#include "exports/store.h"
#include "mekora/components.h"
#include "mekora/host.h"
#include "platform/component_vectors.h"
#include "platform/databanks.h"
#include "platform/hunbel.h"
#include "streams/streams.h"
#include "translator/model.h"

namespace vok::test {

namespace {

struct Name {
  Word w[2];
  explicit Name(const std::string& s) { pack_name(s, w); }
};
}  // namespace

bool MiniEngine::run(const std::string& text) {
  host::reset();
  const host::translator::Input in = host::translator::parse(text, "mini.vok");
  if (!in.ok()) {
    for (const auto& e : in.errors) ADD_FAILURE() << host::translator::format_error("mini.vok", e);
    return false;
  }
  // The engine lays out its components right before the pseudocomponent input, so that the estimation writes
  // the values the property vectors show.
  host::translator::RunOptions ro;
  bool laid_out = false;
  ro.before_call = [&](const host::translator::Call& c, Word) {
    if (laid_out || std::string(c.entry) != "VOK_PCCSEM") return;
    host::components::complete_run(host::components::full_parameters());
    laid_out = true;
  };
  input_ = host::translator::run_input(in, ro);
  if (!laid_out) host::components::complete_run(host::components::full_parameters());
  number_component_lists();
  return input_.input_errors() == 0;
}

Word MiniEngine::ncomp() const { return host::components::count(); }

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

void MiniEngine::lay_components() { host::components::refresh_vectors(); }

// The component lists hold LELIST and generated-list positions until the end of the pseudocomponent input numbers
// them by component sequence (PCCLST then in ASYBLK); without that stage the engine side numbers them here.
void MiniEngine::number_component_lists() {
  const Word master = IntBlock(runblk::kHandle)(runblk::kAsyblk);
  if (!has_block(master) || IntBlock(master)(asyblk::kPcComponents) > 0) return;
  const Word lelist = IntBlock(master)(asyblk::kLelist), gen = IntBlock(master)(asyblk::kResult5);
  for (Word node = IntBlock(master)(asyblk::kAscFirst); node > 0;) {
    const Word iloc = MixedBlock(node).int_location();
    const Word n1 = plex_i(iloc + ascrec::kLightEnds - 1), n2 = plex_i(iloc + ascrec::kPseudos - 1);
    for (Word k = 1; k <= n1 + n2; ++k) {
      Word& w = plex_i(iloc + ascrec::kFirst + k - 2);
      const Word* id = nullptr;
      if (k <= n1 && has_block(lelist) && w >= 1 && w <= IntBlock(lelist)(1))
        id = &IntBlock(lelist)(lelist::id(static_cast<int>(w)));
      else if (k > n1 && has_block(gen) && w >= 1 && w <= IntBlock(gen)(1))
        id = &IntBlock(gen)(pcclst::entry(w));
      Word seq = 0, one = 1;
      if (id != nullptr) MKR_NSQCC(id, &seq, &one);
      w = seq;
    }
    node = plex_i(iloc + ascrec::kNext - 1);
  }
}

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
  Word ierr = -1;
  VOK_SETP(s.w, p.w, &n, comps.data(), values.data(), &t, &u, &ierr);
  return ierr;
}

Word MiniEngine::getp(const std::string& stream, const std::string& property, const std::vector<Word>& comps,
                      std::vector<double>& values, double t, const std::string& unit) {
  Name s(stream), p(property);
  const Word n = static_cast<Word>(comps.size()), u = pack4(unit);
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
