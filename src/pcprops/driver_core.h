// The estimation driver core shared by the input-time driver PCCORR and the two simulation-time drivers: the
// parameter slots it writes, the per-pseudocomponent steps and the differences between the two modes.
#pragma once
#include <array>
#include <string_view>

#include "common/pool.h"
#include "common/span1.h"
#include "common/word.h"
#include "pcprops/databank_step.h"
#include "pcprops/setup_lists.h"

namespace vok::estimation {

// The 48 parameter slots: the first 18 entries of the run's parameter list by position, then the 30 auxiliary
// parameters by name (PCOPNM order).
namespace slot {
inline constexpr int kFixedSlots = kFixedParameters;  // the auxiliary slots follow the fixed ones, in PCOPNM order
enum : int {
  kZc = fixed::kZc,  // the fixed slots are the parameter list's own positions
  kTc = fixed::kTc,
  kPc = fixed::kPc,
  kMw = fixed::kMw,
  kPlxant = fixed::kPlxant,
  kTb = fixed::kTb,
  kCpig = fixed::kCpig,
  kDhvlwt = fixed::kDhvlwt,
  kOmega = fixed::kOmega,
  kDhform = fixed::kDhform,
  kDgform = fixed::kDgform,
  kVlstd = fixed::kVlstd,
  kSg = fixed::kSg,
  kApi = fixed::kApi,
  kWatsol = fixed::kWatsol,
  kFixed16 = fixed::kUnused16,
  kFixed17 = fixed::kUnused17,
  kCleared = fixed::kZeroed,
  kPlcavt = kFixedSlots + aux::kPlcavt,
  kVc = kFixedSlots + aux::kVc,
  kDhvlb = kFixedSlots + aux::kDhvlb,
  kDhlcvt = kFixedSlots + aux::kDhlcvt,
  kRktzra = kFixedSlots + aux::kRktzra,
  kVlcvt2 = kFixedSlots + aux::kVlcvt2,
  kVb = kFixedSlots + aux::kVb,
  kVlcvt1 = kFixedSlots + aux::kVlcvt1,
  kDelta = kFixedSlots + aux::kDelta,
  kTcbwr = kFixedSlots + aux::kTcbwr,
  kVcbwr = kFixedSlots + aux::kVcbwr,
  kBwrgma = kFixedSlots + aux::kBwrgma,
  kMuland = kFixedSlots + aux::kMuland,
  kMup = kFixedSlots + aux::kMup,
  kChi = kFixedSlots + aux::kChi,
  kRkskbv = kFixedSlots + aux::kRkskbv,
  kBwrspr = kFixedSlots + aux::kBwrspr,
  kCarbno = kFixedSlots + aux::kCarbno,
  kHdefcy = kFixedSlots + aux::kHdefcy,
  kUfgrp = kFixedSlots + aux::kUfgrp,
  kNrtl = kFixedSlots + aux::kNrtl,
  kUniq = kFixedSlots + aux::kUniq,
  kGmuqr = kFixedSlots + aux::kGmuqr,
  kGmuqq = kFixedSlots + aux::kGmuqq,
  kAtomno = kFixedSlots + aux::kAtomno,
  kNoatom = kFixedSlots + aux::kNoatom,
  kLnvpeq = kFixedSlots + aux::kLnvpeq,
  kThrswt = kFixedSlots + aux::kThrswt,
  kHcsol = kFixedSlots + aux::kHcsol,
  kFbp = kFixedSlots + aux::kFbp,
  kCount = 48,
  kFixedCount = 18,
  kAuxCount = 30,
};
}  // namespace slot

// The 19 properties whose method codes the driver reads (PCPRNM order).
namespace property {
using namespace ::vok::prop;
inline constexpr int kCount = kEstimatedProperties;
}  // namespace property

// Method codes that send a property to the databank estimation.
namespace databank_code {
enum : int { kMw = 14, kTc = 15, kPc = 13, kOmega = 11, kVc = 9, kDhform = 7, kDgform = 5 };
}

// Property-table buffer: 101 rows of 4 reals (row r, column c at 4 (r - 1) + c), and the PCCLST numbers of
// the columns.
namespace table {
enum : int {
  kRows = 101,
  kColumns = 4,
  kZc = 1,
  kTc = 2,
  kPc = 3,
  kMw = 4,
  kPlxant = 5,
  kTb = 14,
  kCpig = 15,
  kDhvlwt = 26,
  kOmega = 31,
  kDhform = 32,
  kDgform = 33,
  kVlstd = 34,
  kSg = 35,
  kApi = 36,
  kWatsol = 37,
  kPlcavt = 42,
  kAuxFirst = 42,
  kAuxAfterPlcavt = 46,
  kUfgrp = 66,
  kUniq = 80,
  kNrtl = 88,
};
}

enum class Mode { kInput, kSimulation };

// Where the driver's values live for one call: the run's parameter list, value and status blocks and the 48
// slots' positions and element counts.
struct Parameters {
  Word list_handle = 0;
  Word value_handle = 0;
  RealBlock values;
  IntBlock status;
  Word values_length = 0;
  Word status_length = 0;
  Span1<Word> position;  // 48: P, or -1 when absent
  Span1<Word> count;     // 48: elements per component (or per pair)
  Word components = 0;   // NC, for pair numbers

  bool exists(int s) const { return position(s) != -1; }
  // Value-block word of element k of slot s for component n (0 when it lies outside the block).
  Word word(int s, Word n, Word k = 1) const;
  Word pair_word(int s, Word i, Word j, Word k = 1) const;
  double get(Word w) const;
  void put(Word w, double v) const;
  void mark(Word w, Word status) const;
  bool present(Word w) const;
};

// The light gases and water of one call.
struct Gases {
  bool found = false;            // the light-gas flag
  Word block = 0;                // handle of the 7-integer light-gas block (input time), or 0
  std::array<Word, 8> number{};  // gas j's component number in number[j] (1-based), -1 when absent
  Word water = 0;                // W, water's component number (0: none)
  bool nrtl = false, uniq = false;
  Word rks_entries = 0;  // number of entries given RKS values
  Word rks_code = 0;     // RKSKIJ code of the last of them
};

// What the per-entry steps work on besides the parameters.
struct CallInputs {
  Span1<Word> entries;  // PCCLST entries, 5 words each
  Span1<const Word> data_records;
  Span1<const double> vapour_pressure_data;
  Span1<const double> viscosity_data;
  Span1<const double> water_solubility_data;
  Span1<double> gas_work;  // 7 per entry
  Span1<double> scratch;
  Word* status = nullptr;
  Word gases = 7;
  const Word* parameter_list_word = nullptr;
};

// One pseudocomponent's values as the steps go.
struct Current {
  Word e = 0;             // PCCLST entry number
  Word* entry = nullptr;  // first word of the entry (its ID)
  Word n = 0;             // component sequence number
  Word method_block = 0;
  Word data_position = 0;  // PC-PROP-DATA record position (0: none)
  Word name[3]{};          // ID and a blank word
  double tb = 0, api = 0, sg = 0, mw = 0, tc = 0, pc = 0, vc = 0, omega = 0;
  Word carbon = 0;
  double hdef = 0;
  bool pna_done = false, pna_failed = false;
  unsigned warned = 0;  // missing inputs already reported for this entry
  Word row = table::kAuxFirst;
  // carried between the secondary steps
  double dhvlb = 0, liquid_volume = 0, vb = 0, rktzra = 0, delta = 0, gmuqr = 0, gmuqq = 0, nc = 0, nh = 0;
  double watson_k = 0;
  std::array<double, 4> fractions{};
};

// The databank estimation as the steps use it (one object per driver call).
class DatabankLink {
 public:
  virtual ~DatabankLink() = default;
  // Availability check and layout fetch (each at most once per call); false: the path is unavailable and the
  // driver ends.
  virtual bool ready() = 0;
  // A new pseudocomponent: its scratch characterization is not made yet.
  virtual void new_entry() = 0;
  // The property (two-word name, number) of the current pseudocomponent into result; false when unavailable.
  virtual bool estimate(const Current& cur, std::string_view name, Word number, double& result) = 0;
};

// One driver: its mode, the routine name its messages carry and its saved state (the property-table buffer).
// The data option of one PC-PROP-DATA property for a method routine: the number of data pairs (kind), the
// leading dimension of the work array (mode) and the data from the first pair on.
struct DataOption {
  Word kind = 0;
  Word mode = 0;
  Span1<const double> data;
};

class DriverCore {
 public:
  // The option at record words d + offset (kind) and d + offset + 1 (first-value position) of the current
  // entry: mode kind + shift with data; default_mode and the block from word 1 without. Data that would run
  // past their block, or a record past the record block, are refused with a warning and not used.
  DataOption data_option(Current& cur, const CallInputs& in, int offset, Span1<const double> block, Word shift,
                         Word default_mode) const;

  DriverCore(Mode mode, std::string_view routine) : mode_(mode), routine_(routine) {}

  Mode mode() const { return mode_; }
  bool input_time() const { return mode_ == Mode::kInput; }
  std::string_view routine() const { return routine_; }

  // Table buffer of this driver and the PCCLST numbers of its columns.
  Span1<double> table_buffer() { return Span1<double>(table_.data(), table::kRows * table::kColumns); }
  Span1<Word> table_columns() { return Span1<Word>(columns_.data(), table::kColumns); }
  void set_table_column(Word c) { column_ = c; }
  Word table_column() const { return column_; }

  // Runs the steps of one entry whose Current is loaded. Returns false when the databank estimation is
  // unavailable, which ends the driver.
  bool run_entry_steps(Current& cur, const Parameters& p, const CallInputs& in, Gases& g, DatabankLink& db);

  // Method code of property prop for the current pseudocomponent (0 when the block has no word for it).
  Word code(const Current& cur, int prop) const;

  // The table row of this driver's current column.
  void list(Current& cur, double v);
  void set_row(int row, double v);

  // Messages 1-5 of the driver: text, ID between delimiters, second text, the value.
  void value_message(int number, const Current& cur, double value) const;
  // True when v is present. Otherwise the step that needs the input is skipped: a warning naming the
  // pseudocomponent and the input (once per entry and input), and the driver's status becomes -1.
  bool need(Current& cur, const CallInputs& in, std::string_view input, double v) const;

 private:
  // The per-property steps of one entry, each in the order the driver runs them.
  class PrimarySteps;
  class SecondarySteps;
  bool primary_steps(Current& cur, const Parameters& p, const CallInputs& in, DatabankLink& db);
  bool secondary_steps(Current& cur, const Parameters& p, const CallInputs& in, Gases& g, DatabankLink& db);
  void pna_split(Current& cur, const CallInputs& in);
  void refused_data_message(Current& cur, const CallInputs& in) const;

 public:
  // Method-code index of each PCPRNM property in the property-method blocks (HB_FIPCPR), looked up per call.
  void look_up_method_indexes();

 private:
  Mode mode_;
  std::array<Word, property::kCount + 1> method_index_{};
  std::string_view routine_;
  std::array<double, table::kRows * table::kColumns> table_{};
  std::array<Word, table::kColumns> columns_{};
  Word column_ = 1;
};

// Finds the run's parameter list `list` with its value block and the status block, and fills the 48 positions
// and element counts (18 fixed by position, 30 auxiliary by name; absent: -1 and the default count).
Parameters locate_parameters(Word list, Word status_handle, Span1<Word> positions, Span1<Word> counts);

// The light gases among the run's components (skipping the g generated pseudocomponents at the end).
void find_light_gases(Gases& g, Word generated, Word ngas);

// The databank step of one driver call, as the steps use it.
class DatabankCall final : public DatabankLink {
 public:
  DatabankCall(const Word& list_word, Word* status);
  bool ready() override;
  void new_entry() override;
  bool estimate(const Current& cur, std::string_view name, Word number, double& result) override;

 private:
  DatabankStep step_;
  Word* status_;
};

// Loads the per-entry values common to both modes: ID, sequence number, method block, PC-PROP-DATA position,
// the given-flags, carbon number and hydrogen deficiency of VOK_PCPNAC.
void load_entry(Current& cur, const Parameters& p, Span1<Word> entries, Word e);

// Report calls of the input-time driver.
void hand_over_columns(DriverCore& core, const Parameters& p, Span1<Word> entries, bool wanted);
void report_estimates(Word count, Span1<Word> entries, Word value_location, Word list_location);
void rks_table(const Gases& g, Span1<const double> gas_work, Word n, Span1<Word> entries, Word ngas);

// Writes the more severe of the two statuses into status (-3 before -1 before 0).
void raise_status(Word* status, Word value);

// The status word handed to one method routine: whatever the routine sets reaches the driver's status only
// when it is more severe, so a later warning never hides a failed PNA split.
class RoutineStatus {
 public:
  explicit RoutineStatus(Word* driver) : driver_(driver) {}
  ~RoutineStatus() { raise_status(driver_, word_); }
  Word& word() { return word_; }
  RoutineStatus(const RoutineStatus&) = delete;
  RoutineStatus& operator=(const RoutineStatus&) = delete;

 private:
  Word* driver_;
  Word word_ = 0;
};

}  // namespace vok::estimation
