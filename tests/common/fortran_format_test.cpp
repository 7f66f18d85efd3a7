// Fortran edit descriptors against the output of the gfortran 12 runtime: every expected string below is what
// gfortran writes for the same descriptor and double value (written between brackets with (A,desc,A) and copied).
// Where gfortran stops with "scale factor out of range" the formatter writes asterisks instead (noted per row).
#include "common/fortran_format.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>
#include <string>
#include <vector>

// Counts heap allocations on this thread while a NoAllocation guard is alive; passes everything through.
namespace {
thread_local bool g_counting = false;
thread_local int g_allocations = 0;
}  // namespace

// The compiler cannot see that these replace the global pair, hence the pragma.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  if (g_counting) ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace vok::fmt {
namespace {

struct NoAllocation {
  NoAllocation() {
    g_allocations = 0;
    g_counting = true;
  }
  ~NoAllocation() { g_counting = false; }
  int count() const { return g_allocations; }
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// op: 'F', 'E', 'S' (ES) or 'G'; k is the scale factor kP; e = -1 when no Ee is given.
struct RealCase {
  char op;
  int k, w, d, e;
  double v;
  const char* want;
};

std::string descriptor(const RealCase& c) {
  std::string s;
  if (c.k != 0) s += std::to_string(c.k) + "P";
  s += c.op == 'S' ? "ES" : std::string(1, c.op);
  s += std::to_string(c.w) + "." + std::to_string(c.d);
  if (c.e > 0) s += "E" + std::to_string(c.e);
  return s;
}

void write(std::string& out, const RealCase& c) {
  switch (c.op) {
    case 'F':
      F(out, c.w, c.d, c.v, c.k);
      break;
    case 'E':
      E(out, c.w, c.d, c.v, c.e, c.k);
      break;
    case 'S':
      ES(out, c.w, c.d, c.v, c.e);
      break;
    default:
      G(out, c.w, c.d, c.v, c.e, c.k);
      break;
  }
}

template <std::size_t N>
void expect_fields(const RealCase (&rows)[N]) {
  for (const RealCase& c : rows) {
    SCOPED_TRACE(descriptor(c) + " of " + std::to_string(c.v));
    std::string out = "|";  // a field appends: what is already there stays
    write(out, c);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out[0], '|');
    EXPECT_EQ(out.substr(1), c.want);
  }
}

constexpr RealCase kOverflow[] = {
    {'F', 0, 5, 1, -1, 1e10, "*****"},               // F5.1
    {'F', 0, 12, 1, -1, 1e10, "************"},       // F12.1
    {'F', 0, 4, 2, -1, 9.999, "****"},               // F4.2
    {'F', 0, 5, 2, -1, 9.999, "10.00"},              // F5.2
    {'F', 0, 2, 1, -1, -0.04, "**"},                 // F2.1
    {'F', 0, 3, 3, -1, 0.5, "***"},                  // F3.3
    {'F', 0, 4, 3, -1, -0.5, "****"},                // F4.3
    {'F', 0, 1, 0, -1, 0.4, "*"},                    // F1.0
    {'F', 0, 2, 0, -1, -0.4, "**"},                  // F2.0
    {'E', 0, 7, 3, -1, 1234.5, "*******"},           // E7.3
    {'E', 0, 8, 3, -1, -1234.5, "********"},         // E8.3
    {'E', 0, 12, 4, 1, 1.23456e13, "************"},  // E12.4E1
    {'E', 1, 8, 3, -1, 1234.5, "********"},          // 1PE8.3
    {'S', 0, 8, 3, -1, 1234.5, "********"},          // ES8.3
    {'S', 0, 9, 3, -1, -1234.5, "*********"},        // ES9.3
    {'G', 0, 8, 3, -1, -1.5, "********"},            // G8.3
    {'G', 0, 5, 3, -1, -1.5, "*****"},               // G5.3
    {'G', 0, 7, 3, -1, 0.5, "*******"},              // G7.3
    {'G', 0, 8, 3, -1, -0.5, "********"},            // G8.3
};

constexpr RealCase kNegativeZero[] = {
    {'F', 0, 5, 1, -1, -0.04, " -0.0"},       // F5.1
    {'F', 0, 5, 1, -1, -0.0, " -0.0"},        // F5.1
    {'F', 0, 5, 1, -1, 0.0, "  0.0"},         // F5.1
    {'F', 0, 4, 1, -1, -0.04, "-0.0"},        // F4.1
    {'F', 0, 3, 1, -1, -0.04, "-.0"},         // F3.1
    {'F', 0, 3, 0, -1, -0.4, "-0."},          // F3.0
    {'F', 1, 4, 1, -1, -0.004, "-0.0"},       // 1PF4.1
    {'E', 0, 10, 3, -1, -0.0, "-0.000E+00"},  // E10.3
    {'G', 0, 10, 3, -1, -0.0, " -0.00    "},  // G10.3
};

constexpr RealCase kRounding[] = {
    {'F', 0, 5, 2, -1, 0.125, " 0.12"},                                               // F5.2
    {'F', 0, 5, 2, -1, 0.375, " 0.38"},                                               // F5.2
    {'F', 0, 5, 2, -1, 0.625, " 0.62"},                                               // F5.2
    {'F', 0, 4, 0, -1, 2.5, "  2."},                                                  // F4.0
    {'F', 0, 4, 0, -1, 3.5, "  4."},                                                  // F4.0
    {'F', 0, 4, 0, -1, -2.5, " -2."},                                                 // F4.0
    {'F', 0, 5, 1, -1, 0.25, "  0.2"},                                                // F5.1
    {'F', 0, 5, 1, -1, 0.35, "  0.3"},                                                // F5.1
    {'F', 0, 5, 1, -1, 0.45, "  0.5"},                                                // F5.1
    {'F', 0, 6, 2, -1, 1.005, "  1.00"},                                              // F6.2
    {'F', 0, 6, 2, -1, 2.675, "  2.67"},                                              // F6.2
    {'F', 0, 10, 3, -1, 1234.5678, "  1234.568"},                                     // F10.3
    {'F', 0, 25, 3, -1, 1.23456789012345678e20, "123456789012345683968.000"},         // F25.3
    {'F', 0, 40, 2, -1, 1e30, "      1000000000000000019884624838656.00"},            // F40.2
    {'F', 0, 50, 40, -1, 0.1, "        0.1000000000000000055511151231257827021182"},  // F50.40
    {'E', 0, 10, 2, -1, 0.125, "  0.12E+00"},                                         // E10.2
    {'E', 0, 10, 2, -1, 0.135, "  0.14E+00"},                                         // E10.2
    {'E', 1, 9, 3, -1, 1234.5, "1.234E+03"},                                          // 1PE9.3
    {'E', 0, 10, 3, -1, 9.9996, " 0.100E+02"},                                        // E10.3
    {'S', 0, 12, 4, -1, 9.99996, "  1.0000E+01"},                                     // ES12.4
    {'F', 0, 6, 2, -1, 9.999, " 10.00"},                                              // F6.2
    {'F', 0, 6, 3, -1, 1e-320, " 0.000"},                                             // F6.3
};

constexpr RealCase kLeadingZero[] = {
    {'F', 0, 4, 3, -1, 0.5, ".500"},          // F4.3
    {'F', 0, 5, 3, -1, 0.5, "0.500"},         // F5.3
    {'F', 0, 5, 3, -1, -0.5, "-.500"},        // F5.3
    {'F', 0, 6, 3, -1, -0.5, "-0.500"},       // F6.3
    {'F', 0, 3, 0, -1, 0.4, " 0."},           // F3.0
    {'F', 0, 2, 0, -1, 0.4, "0."},            // F2.0
    {'F', 0, 3, 0, -1, 0.6, " 1."},           // F3.0
    {'F', 0, 8, 3, -1, 1234.5, "1234.500"},   // F8.3
    {'F', 0, 9, 3, -1, 1234.5, " 1234.500"},  // F9.3
};

constexpr RealCase kEForms[] = {
    {'E', 0, 12, 4, -1, 1234.56, "  0.1235E+04"},       // E12.4
    {'E', 0, 10, 3, -1, 1234.5, " 0.123E+04"},          // E10.3
    {'E', 0, 9, 3, -1, 1234.5, "0.123E+04"},            // E9.3
    {'E', 0, 8, 3, -1, 1234.5, ".123E+04"},             // E8.3
    {'E', 0, 10, 3, -1, -1234.5, "-0.123E+04"},         // E10.3
    {'E', 0, 9, 3, -1, -1234.5, "-.123E+04"},           // E9.3
    {'E', 0, 10, 3, -1, 0.0, " 0.000E+00"},             // E10.3
    {'E', 0, 10, 3, -1, 1.234e100, " 0.123+101"},       // E10.3
    {'E', 0, 10, 3, -1, 1.234e-100, " 0.123E-99"},      // E10.3
    {'E', 0, 10, 3, -1, 1.234e300, " 0.123+301"},       // E10.3
    {'E', 0, 10, 3, -1, 1.234e-300, " 0.123-299"},      // E10.3
    {'E', 0, 11, 3, -1, 1.234e-320, "  0.123-319"},     // E11.3
    {'E', 0, 10, 3, -1, 9.9996e99, " 0.100+101"},       // E10.3
    {'E', 0, 12, 4, 3, 1234.56, " 0.1235E+004"},        // E12.4E3
    {'E', 0, 12, 4, 1, 1234.56, "   0.1235E+4"},        // E12.4E1
    {'E', 0, 12, 4, 4, 1.5e-200, "0.1500E-0199"},       // E12.4E4
    {'S', 0, 12, 4, -1, 1234.56, "  1.2346E+03"},       // ES12.4
    {'S', 0, 12, 4, -1, 0.0, "  0.0000E+00"},           // ES12.4
    {'S', 0, 12, 4, -1, -0.000123456, " -1.2346E-04"},  // ES12.4
    {'S', 0, 12, 4, 3, 1.5e-200, " 1.5000E-200"},       // ES12.4E3
    {'S', 0, 12, 4, -1, 1.5e-200, "  1.5000-200"},      // ES12.4
    {'S', 0, 10, 0, -1, 1234.0, "    1.E+03"},          // ES10.0
    {'E', 0, 10, 0, -1, 1234.0, "**********"},          // E10.0 (gfortran stops: scale factor out of range)
};

constexpr RealCase kScaleFactor[] = {
    {'E', 1, 12, 4, -1, 1234.56, "  1.2346E+03"},   // 1PE12.4
    {'E', 2, 12, 4, -1, 1234.56, "  12.346E+02"},   // 2PE12.4
    {'E', 3, 12, 4, -1, 1234.56, "  123.46E+01"},   // 3PE12.4
    {'E', 5, 12, 4, -1, 1234.56, "  12346.E-01"},   // 5PE12.4
    {'E', 6, 12, 4, -1, 1234.56, "************"},   // 6PE12.4 (gfortran stops: scale factor out of range)
    {'E', -1, 12, 4, -1, 1234.56, "  0.0123E+05"},  // -1PE12.4
    {'E', -3, 12, 4, -1, 1234.56, "  0.0001E+07"},  // -3PE12.4
    {'E', -4, 12, 4, -1, 1234.56, "************"},  // -4PE12.4 (gfortran stops: scale factor out of range)
    {'E', 1, 12, 4, -1, 0.0, "  0.0000E+00"},       // 1PE12.4
    {'E', 2, 12, 4, -1, 0.0, "  00.000E+00"},       // 2PE12.4
    {'E', -2, 12, 4, -1, 0.0, "  0.0000E+00"},      // -2PE12.4
    {'E', 1, 10, 3, -1, 9.9996, " 1.000E+01"},      // 1PE10.3
    {'E', 1, 10, 0, -1, 1234.0, "    1.E+03"},      // 1PE10.0
    {'E', -1, 9, 3, -1, 1234.5, "0.012E+05"},       // -1PE9.3
    {'E', -1, 8, 3, -1, 1234.5, ".012E+05"},        // -1PE8.3
    {'F', 1, 8, 3, -1, 1.5, "  15.000"},            // 1PF8.3
    {'F', -1, 8, 3, -1, 1234.5, " 123.450"},        // -1PF8.3
    {'F', 2, 8, 3, -1, 0.0012345, "   0.123"},      // 2PF8.3
    {'F', -3, 6, 0, -1, 1500.0, "    2."},          // -3PF6.0
    {'F', -3, 6, 0, -1, 2500.0, "    2."},          // -3PF6.0
    {'F', -3, 6, 0, -1, 2500.001, "    3."},        // -3PF6.0
    {'F', -3, 6, 0, -1, 500.0, "    0."},           // -3PF6.0
    {'F', -4, 6, 0, -1, 6000.0, "    1."},          // -4PF6.0
    {'F', -2, 6, 1, -1, 5.0, "   0.0"},             // -2PF6.1
    {'F', -5, 6, 0, -1, 5000.0, "    0."},          // -5PF6.0
    {'G', 1, 12, 4, -1, 1.5, "   1.500    "},       // 1PG12.4
    {'G', 1, 12, 4, -1, 1.5e10, "  1.5000E+10"},    // 1PG12.4
    {'G', 1, 12, 4, -1, 0.05, "  5.0000E-02"},      // 1PG12.4
    {'G', -1, 12, 4, -1, 0.05, "  0.0500E+00"},     // -1PG12.4
    {'G', 2, 12, 4, -1, 0.0, "   0.000    "},       // 2PG12.4
    {'G', 1, 10, 0, -1, 1.5, "    2.E+00"},         // 1PG10.0
    {'G', 0, 10, 0, -1, 1.5, "**********"},         // G10.0 (gfortran stops: scale factor out of range)
};

constexpr RealCase kGSwitch[] = {
    {'G', 0, 10, 3, -1, 1234.5, " 0.123E+04"},            // G10.3
    {'G', 0, 10, 3, -1, 123.45, "  123.    "},            // G10.3
    {'G', 0, 10, 3, -1, 999.4, "  999.    "},             // G10.3
    {'G', 0, 10, 3, -1, 999.5, " 0.100E+04"},             // G10.3
    {'G', 0, 10, 3, -1, 99.96, "  100.    "},             // G10.3
    {'G', 0, 10, 3, -1, 12.345, "  12.3    "},            // G10.3
    {'G', 0, 10, 3, -1, 1.2345, "  1.23    "},            // G10.3
    {'G', 0, 10, 3, -1, 0.12345, " 0.123    "},           // G10.3
    {'G', 0, 10, 3, -1, 0.1, " 0.100    "},               // G10.3
    {'G', 0, 10, 3, -1, 0.09995, " 0.999E-01"},           // G10.3
    {'G', 0, 10, 3, -1, 0.099951, " 0.100    "},          // G10.3
    {'G', 0, 10, 3, -1, 0.012345, " 0.123E-01"},          // G10.3
    {'G', 0, 10, 1, -1, 9.5, "   0.1E+02"},               // G10.1
    {'G', 0, 10, 1, -1, 8.5, "    8.    "},               // G10.1
    {'G', 0, 10, 1, -1, 0.25, "   0.2    "},              // G10.1
    {'G', 0, 10, 1, -1, 0.95, "    1.    "},              // G10.1
    {'G', 0, 10, 1, -1, 0.94, "   0.9    "},              // G10.1
    {'G', 0, 10, 2, -1, 99.5, "  0.10E+03"},              // G10.2
    {'G', 0, 8, 2, -1, 0.995, " 1.0    "},                // G8.2
    {'G', 0, 10, 3, -1, -1234.5, "-0.123E+04"},           // G10.3
    {'G', 0, 10, 3, -1, -1.5, " -1.50    "},              // G10.3
    {'G', 0, 9, 3, -1, -1234.5, "-.123E+04"},             // G9.3
    {'G', 0, 8, 3, -1, 0.5, ".500    "},                  // G8.3
    {'G', 0, 9, 3, -1, -0.5, "-.500    "},                // G9.3
    {'G', 0, 12, 4, 3, 1.5, "  1.500     "},              // G12.4E3
    {'G', 0, 12, 4, 3, 1.5e10, " 0.1500E+011"},           // G12.4E3
    {'G', 0, 12, 4, 1, 1.5, "    1.500   "},              // G12.4E1
    {'G', 0, 10, 3, -1, 1e-320, " 0.100-319"},            // G10.3
    {'G', 0, 14, 6, -1, 100000.0, "   100000.    "},      // G14.6
    {'G', 0, 14, 6, -1, 999999.5, "  0.100000E+07"},      // G14.6
    {'G', 0, 15, 7, -1, 0.099999999, "  0.1000000    "},  // G15.7
    {'G', 0, 10, 3, -1, 1.5e100, " 0.150+101"},           // G10.3
    {'G', 0, 4, 1, -1, 0.5, "****"},                      // G4.1
    {'G', 0, 3, 1, -1, 5.0, "***"},                       // G3.1
};

constexpr RealCase kGZero[] = {
    {'G', 0, 10, 3, -1, 0.0, "  0.00    "},    // G10.3
    {'G', 0, 10, 1, -1, 0.0, "    0.    "},    // G10.1
    {'G', 0, 10, 3, 2, 0.0, "  0.00    "},     // G10.3E2
    {'G', 0, 12, 4, 3, 0.0, "  0.000     "},   // G12.4E3
    {'G', 0, 10, 0, -1, 0.0, "**********"},    // G10.0 (gfortran stops: scale factor out of range)
    {'G', 2, 12, 4, -1, 0.0, "   0.000    "},  // 2PG12.4
};

constexpr RealCase kNonFinite[] = {
    {'F', 0, 2, 3, -1, kNaN, "**"},              // F2.3
    {'F', 0, 2, 3, -1, kInf, "**"},              // F2.3
    {'F', 0, 2, 3, -1, -kInf, "**"},             // F2.3
    {'F', 0, 3, 3, -1, kNaN, "NaN"},             // F3.3
    {'F', 0, 3, 3, -1, kInf, "Inf"},             // F3.3
    {'F', 0, 3, 3, -1, -kInf, "***"},            // F3.3
    {'F', 0, 4, 3, -1, kNaN, " NaN"},            // F4.3
    {'F', 0, 4, 3, -1, kInf, " Inf"},            // F4.3
    {'F', 0, 4, 3, -1, -kInf, "-Inf"},           // F4.3
    {'F', 0, 7, 3, -1, kNaN, "    NaN"},         // F7.3
    {'F', 0, 7, 3, -1, kInf, "    Inf"},         // F7.3
    {'F', 0, 7, 3, -1, -kInf, "   -Inf"},        // F7.3
    {'F', 0, 8, 3, -1, kNaN, "     NaN"},        // F8.3
    {'F', 0, 8, 3, -1, kInf, "Infinity"},        // F8.3
    {'F', 0, 8, 3, -1, -kInf, "    -Inf"},       // F8.3
    {'F', 0, 9, 3, -1, kNaN, "      NaN"},       // F9.3
    {'F', 0, 9, 3, -1, kInf, " Infinity"},       // F9.3
    {'F', 0, 9, 3, -1, -kInf, "-Infinity"},      // F9.3
    {'F', 0, 12, 3, -1, kNaN, "         NaN"},   // F12.3
    {'F', 0, 12, 3, -1, kInf, "    Infinity"},   // F12.3
    {'F', 0, 12, 3, -1, -kInf, "   -Infinity"},  // F12.3
    {'E', 0, 3, 3, -1, kNaN, "NaN"},             // E3.3
    {'E', 0, 3, 3, -1, kInf, "Inf"},             // E3.3
    {'E', 0, 3, 3, -1, -kInf, "***"},            // E3.3
    {'E', 0, 12, 3, -1, kNaN, "         NaN"},   // E12.3
    {'E', 0, 12, 3, -1, kInf, "    Infinity"},   // E12.3
    {'E', 0, 12, 3, -1, -kInf, "   -Infinity"},  // E12.3
    {'S', 0, 3, 3, -1, kNaN, "NaN"},             // ES3.3
    {'S', 0, 3, 3, -1, kInf, "Inf"},             // ES3.3
    {'S', 0, 3, 3, -1, -kInf, "***"},            // ES3.3
    {'S', 0, 12, 3, -1, kNaN, "         NaN"},   // ES12.3
    {'S', 0, 12, 3, -1, kInf, "    Infinity"},   // ES12.3
    {'S', 0, 12, 3, -1, -kInf, "   -Infinity"},  // ES12.3
    {'G', 0, 2, 3, -1, kNaN, "**"},              // G2.3
    {'G', 0, 2, 3, -1, kInf, "**"},              // G2.3
    {'G', 0, 2, 3, -1, -kInf, "**"},             // G2.3
    {'G', 0, 3, 3, -1, kNaN, "NaN"},             // G3.3
    {'G', 0, 3, 3, -1, kInf, "Inf"},             // G3.3
    {'G', 0, 3, 3, -1, -kInf, "***"},            // G3.3
    {'G', 0, 4, 3, -1, kNaN, " NaN"},            // G4.3
    {'G', 0, 4, 3, -1, kInf, " Inf"},            // G4.3
    {'G', 0, 4, 3, -1, -kInf, "-Inf"},           // G4.3
    {'G', 0, 7, 3, -1, kNaN, "    NaN"},         // G7.3
    {'G', 0, 7, 3, -1, kInf, "    Inf"},         // G7.3
    {'G', 0, 7, 3, -1, -kInf, "   -Inf"},        // G7.3
    {'G', 0, 8, 3, -1, kNaN, "     NaN"},        // G8.3
    {'G', 0, 8, 3, -1, kInf, "Infinity"},        // G8.3
    {'G', 0, 8, 3, -1, -kInf, "    -Inf"},       // G8.3
    {'G', 0, 9, 3, -1, kNaN, "      NaN"},       // G9.3
    {'G', 0, 9, 3, -1, kInf, " Infinity"},       // G9.3
    {'G', 0, 9, 3, -1, -kInf, "-Infinity"},      // G9.3
    {'G', 0, 12, 3, -1, kNaN, "         NaN"},   // G12.3
    {'G', 0, 12, 3, -1, kInf, "    Infinity"},   // G12.3
    {'G', 0, 12, 3, -1, -kInf, "   -Infinity"},  // G12.3
    {'F', 0, 3, 3, -1, -kNaN, "NaN"},            // F3.3
};

constexpr RealCase kNaturalWidth[] = {
    {'F', 0, 0, 3, -1, 0.5, ".500"},             // F0.3
    {'F', 0, 0, 1, -1, -0.04, "-.0"},            // F0.1
    {'F', 0, 0, 0, -1, 0.4, "0."},               // F0.0
    {'F', 0, 0, 0, -1, -0.4, "-0."},             // F0.0
    {'F', 0, 0, 2, -1, 123.456, "123.46"},       // F0.2
    {'F', 0, 0, 1, -1, 0.0, ".0"},               // F0.1
    {'F', 0, 0, 3, -1, -0.0, "-.000"},           // F0.3
    {'E', 0, 0, 3, -1, 1234.5, "0.123E+4"},      // E0.3
    {'E', 0, 0, 3, -1, -1234.5, "-0.123E+4"},    // E0.3
    {'E', 0, 0, 3, -1, 0.0, "0.000"},            // E0.3
    {'E', 0, 0, 3, -1, 1e100, "0.100E+101"},     // E0.3
    {'E', 0, 0, 3, -1, 1e-5, "0.100E-4"},        // E0.3
    {'E', 0, 0, 3, 3, 1e-5, "0.100E-004"},       // E0.3E3
    {'E', 0, 0, 2, -1, 0.405, "0.41"},           // E0.2
    {'E', 1, 0, 3, -1, 1234.5, "1.234E+3"},      // 1PE0.3
    {'E', 2, 0, 3, -1, 0.0, "00.00"},            // 2PE0.3
    {'S', 0, 0, 3, -1, 1234.5, "1.234E+3"},      // ES0.3
    {'S', 0, 0, 3, -1, 1e-100, "1.000E-100"},    // ES0.3
    {'S', 0, 0, 1, -1, 9.5, "9.5"},              // ES0.1
    {'G', 0, 0, 4, -1, 1.5, "1.500"},            // G0.4
    {'G', 0, 0, 4, -1, 1234567.0, "0.1235E+7"},  // G0.4
    {'G', 0, 0, 4, -1, 0.0001, "0.1000E-3"},     // G0.4
    {'G', 0, 0, 4, -1, -0.5, "-0.5000"},         // G0.4
    {'G', 0, 0, 4, -1, 0.0, "0.000"},            // G0.4
    {'G', 0, 0, 1, -1, 0.0, "0."},               // G0.1
    {'G', 0, 0, 4, -1, 1e100, "0.1000E+101"},    // G0.4
    {'G', 1, 0, 4, -1, 0.05, "5.0000E-2"},       // 1PG0.4
    {'G', 0, 0, 4, -1, 9999.5, "0.1000E+5"},     // G0.4
    {'G', 0, 0, 4, -1, 9999.4, "9999."},         // G0.4
    {'F', 0, 0, 3, -1, kNaN, "NaN"},             // F0.3
    {'F', 0, 0, 3, -1, -kInf, "-Inf"},           // F0.3
    {'E', 0, 0, 3, -1, kInf, "Inf"},             // E0.3
};

// Where the digits come from exact integer rounding and where they leave it: a carry into a new decade or a new
// exponent, ties of exact binary values, the largest integers it holds (2^64 does not fit, 2^64 - 2048 does),
// digit counts beyond 19, the real missing marker 1e35 and the extremes of the double range.
constexpr RealCase kDirectDigits[] = {
    {'F', 0, 12, 9, -1, 9.9999999996, "10.000000000"},                           // F12.9
    {'F', 0, 11, 9, -1, 9.9999999996, "***********"},                            // F11.9
    {'F', 0, 12, 9, -1, 0.0009765625, " 0.000976562"},                           // F12.9 of 2^-10
    {'F', 0, 12, 9, -1, 0.0029296875, " 0.002929688"},                           // F12.9 of 3 * 2^-10
    {'F', 0, 22, 1, -1, 1152921504606846976.0, " 1152921504606846976.0"},        // F22.1 of 2^60
    {'F', 0, 25, 1, -1, 1180591620717411303424.0, " 1180591620717411303424.0"},  // F25.1 of 2^70
    {'F', 0, 22, 0, -1, 18446744073709551616.0, " 18446744073709551616."},       // F22.0 of 2^64
    {'F', 0, 22, 0, -1, 18446744073709549568.0, " 18446744073709549568."},       // F22.0 of 2^64 - 2048
    {'F', 0, 12, 1, -1, 1e35, "************"},                                   // F12.1
    {'F', 0, 8, 3, -1, 4.9406564584124654e-324, "   0.000"},                     // F8.3 of the least double
    {'F', 0, 6, 2, -1, -1e-300, " -0.00"},                                       // F6.2
    {'E', 0, 12, 5, -1, 1e35, " 0.10000E+36"},                                   // E12.5
    {'S', 0, 12, 4, -1, -1e35, " -1.0000E+35"},                                  // ES12.4
    {'E', 0, 12, 4, -1, 4.9406564584124654e-324, "  0.4941-323"},                // E12.4 of the least double
    {'S', 0, 10, 3, -1, 1.7976931348623157e308, " 1.798+308"},                   // ES10.3 of the largest
    {'E', 0, 10, 3, -1, 0.099996, " 0.100E+00"},                                 // E10.3
    {'S', 0, 9, 3, -1, 9.99951, "1.000E+01"},                                    // ES9.3
    {'S', 0, 10, 3, -1, 9.9996e99, " 1.000+100"},                                // ES10.3
    {'S', 0, 10, 3, -1, 9.9996e-100, " 1.000E-99"},                              // ES10.3
    {'S', 0, 10, 3, -1, -0.0, "-0.000E+00"},                                     // ES10.3
    {'E', 0, 29, 19, -1, 0.1, "    0.1000000000000000056E+00"},                  // E29.19
    {'E', 0, 30, 20, -1, 0.1, "    0.10000000000000000555E+00"},                 // E30.20
    {'G', 0, 14, 6, -1, 999999.49, "   999999.    "},                            // G14.6
    {'G', 0, 14, 6, -1, 0.00099999996, "  0.100000E-02"},                        // G14.6
};

// A field that cannot hold its value is w asterisks, for every descriptor.
TEST(FortranFormat, OverflowFillsTheFieldWithAsterisks) { expect_fields(kOverflow); }

TEST(FortranFormat, DirectDigitsAtTheirEdges) { expect_fields(kDirectDigits); }

// gfortran keeps the minus sign of a negative value that rounds to zero, and of -0.0 itself.
TEST(FortranFormat, NegativeZeroKeepsItsSign) { expect_fields(kNegativeZero); }

// Half-way cases are decided on the exact binary value, ties to even: 0.125 is exact (" 0.12"), 0.45 lies above
// one half of the last place ("  0.5"), 2.675 below ("  2.67"); long fields show the exact expansion.
TEST(FortranFormat, RoundsTheExactBinaryValueHalfToEven) { expect_fields(kRounding); }

TEST(FortranFormat, FDropsTheLeadingZeroOnlyWhenTheFieldIsNarrow) { expect_fields(kLeadingZero); }

// 0.dddE+ee; exponents above 99 lose the E; Ee sets the exponent digits; the leading zero goes when narrow.
TEST(FortranFormat, EForms) { expect_fields(kEForms); }

// kP: E keeps the value and moves the point (k digits ahead of it for k > 0, |k| zeros after it for k < 0);
// F multiplies by 10^k; G ignores it in its F form.
TEST(FortranFormat, ScaleFactor) { expect_fields(kScaleFactor); }

// G switches to F(w-n).(d-j) plus n blanks from 0.1 to below 10^d after rounding to d digits.
TEST(FortranFormat, GSwitchesBetweenFAndE) { expect_fields(kGSwitch); }

TEST(FortranFormat, GOfZeroTakesTheFForm) { expect_fields(kGZero); }

TEST(FortranFormat, NaNAndInfinityAreRightJustified) { expect_fields(kNonFinite); }

// w = 0: I0, F0.d, E0.d, ES0.d and G0.d in their natural width.
TEST(FortranFormat, NaturalWidth) { expect_fields(kNaturalWidth); }

// Descriptors the runtime refuses, or for which it picks its own digits, give asterisks rather than a short field.
TEST(FortranFormat, RefusedDescriptorsGiveAsterisks) {
  struct Case {
    RealCase c;
    const char* why;
  };
  const Case cases[] = {
      {{'F', 0, 5, -1, -1, 1.0, "*****"}, "negative d"},
      {{'F', 0, -3, 1, -1, 1.0, "*"}, "negative w"},
      {{'E', 0, 10, 3, 0, 1.0, "**********"}, "E0 exponent"},
      {{'G', 0, 10, 3, 0, 1.0, "**********"}, "E0 exponent"},
      {{'F', 0, 5, 1001, -1, 1.0, "*****"}, "too many digits"},
      {{'E', 2000, 12, 4, -1, 1.0, "************"}, "scale factor beyond any field"},
      {{'E', 0, 0, 0, -1, 1234.5, "*"}, "E0.0: the runtime picks 17 digits"},
      {{'S', 0, 0, 0, -1, 1234.5, "*"}, "ES0.0"},
      {{'G', 0, 0, 0, -1, 1234.5, "*"}, "G0.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::string out;
    write(out, c.c);
    EXPECT_EQ(out, c.c.want);
  }
}

TEST(FortranFormat, IntegerFields) {
  struct Case {
    int w, m;
    std::int64_t v;
    const char* want;
  };
  const Case cases[] = {
      {5, -1, 42, "   42"}, {5, -1, -42, "  -42"},
      {2, -1, -42, "**"},   {1, -1, -4, "*"},
      {3, -1, 123, "123"},  {2, -1, 123, "**"},
      {5, 3, 7, "  007"},   {5, 3, -7, " -007"},
      {5, 5, 123, "00123"}, {5, 5, -123, "*****"},
      {5, 0, 0, "     "},  // Iw.0 of zero is all blanks
      {5, 0, 3, "    3"},   {5, 1, 0, "    0"},
      {0, -1, 0, "0"},      {0, -1, -123, "-123"},
      {0, 0, 0, " "},  // gfortran's I0.0 of zero
      {0, 4, -12, "-0012"}, {20, -1, std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
      {5, -2, 1, "*****"},  // m below -1 is refused
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("I" + std::to_string(c.w) + "." + std::to_string(c.m) + " of " + std::to_string(c.v));
    std::string out = "|";
    I(out, c.w, c.v, c.m);
    EXPECT_EQ(out, std::string("|") + c.want);
  }
}

TEST(FortranFormat, TextAndBlanks) {
  struct Case {
    int w;
    const char* s;
    const char* want;
  };
  const Case cases[] = {
      {-1, "abc", "abc"}, {5, "abc", "  abc"}, {3, "abc", "abc"}, {2, "abc", "ab"}, {0, "abc", ""}, {4, "", "    "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("A" + std::to_string(c.w) + " of " + c.s);
    std::string out = "|";
    A(out, c.s, c.w);
    EXPECT_EQ(out, std::string("|") + c.want);
  }
  std::string out = "|";
  X(out, 3);
  X(out, 0);
  X(out, -2);
  EXPECT_EQ(out, "|   ");
}

// Positioning moves the column without writing; later fields fill the gap with blanks or overwrite.
// Expected lines are gfortran's for the same format items.
TEST(FortranFormatLine, PositioningLikeAFortranRecord) {
  EXPECT_EQ(Line().a("ab").x(5).str(), "ab");  // (A,5X)
  EXPECT_EQ(Line().a("ab").x(5).a("]").str(), "ab     ]");
  EXPECT_EQ(Line().a("ab").t(10).str(), "ab");
  EXPECT_EQ(Line().a("ab").t(10).a("c").str(), "ab       c");
  EXPECT_EQ(Line().a("abcdef").t(2).a("XY").str(), "aXYdef");
  EXPECT_EQ(Line().a("abcdef").tl(3).a("XY").str(), "abcXYf");
  EXPECT_EQ(Line().a("abcdef").tr(2).a("XY").str(), "abcdef  XY");
  EXPECT_EQ(Line().a("abcdef").t(2).a("XY").t(12).a("Z").str(), "aXYdef     Z");
  EXPECT_EQ(Line().a("abcdef").t(20).a("XY").t(2).a("Z").str(), "aZcdef             XY");
  EXPECT_EQ(Line().a("abc").tl(10).a("Z").str(), "Zbc");
  EXPECT_EQ(Line().t(0).a("a").t(-5).a("b").str(), "b");
  Line l;
  l.a("abc").t(2);
  EXPECT_EQ(l.column(), 2u);
}

TEST(FortranFormatLine, FieldsAndScaleFactor) {
  // (6X,'TEMPERATURE',F10.2,' K')
  EXPECT_EQ(Line().x(6).a("TEMPERATURE").f(10, 2, 373.15).a(" K").str(), "      TEMPERATURE    373.15 K");
  // (1PE12.4,F8.3): the scale factor stays in force for F
  EXPECT_EQ(Line().p(1).e(12, 4, 1234.56).f(8, 3, 1.0).str(), "  1.2346E+03  10.000");
  // (I5,A8,G10.3,ES10.2E3) and a field written over an earlier one
  EXPECT_EQ(Line().i(5, -42).a("FEED", 8).g(10, 3, 0.5).es(11, 2, 1.5e-7, 3).str(),
            "  -42    FEED 0.500      1.50E-007");
  EXPECT_EQ(Line().f(8, 3, 1.0).t(3).i(4, 77, 3).str(), "   07700");
  Line l;
  l.p(2).g(12, 4, 0.0).e(12, 4, 1234.56, 3);
  EXPECT_EQ(l.str(), "   0.000     12.346E+002");
  l.clear();
  EXPECT_EQ(l.str(), "");
  EXPECT_EQ(l.scale(), 0);
  EXPECT_EQ(l.e(12, 4, 1234.56).str(), "  0.1235E+04");
}

TEST(FortranFormatLine, PaddedToTheBufferWidth) {
  Line l;
  l.x(6).a("FOR ASSAY ").a("CRUDE1");
  EXPECT_EQ(l.padded(30), "      FOR ASSAY CRUDE1        ");
  EXPECT_EQ(l.padded(8), "      FO");
  std::array<char, 24> buf;
  buf.fill('#');
  l.copy_padded(buf);
  EXPECT_EQ(std::string(buf.data(), buf.size()), "      FOR ASSAY CRUDE1  ");
  std::array<char, 4> small;
  l.copy_padded(small);
  EXPECT_EQ(std::string(small.data(), small.size()), "    ");
}

// Field routines and the line builder write into the caller's string only: no other heap allocation.
TEST(FortranFormat, FieldsDoNotAllocate) {
  std::string out;
  out.reserve(4096);
  Line line(512);
  std::array<char, 80> msg;
  int allocations = -1;
  {
    NoAllocation guard;
    F(out, 12, 3, 1234.5);
    F(out, 50, 40, 0.1);
    F(out, 6, 0, 2500.001, -3);  // rounding left of the units digit
    F(out, 25, 3, 1e300);
    E(out, 12, 4, 1234.56, 3, 1);
    ES(out, 12, 4, -1.5e-200);
    G(out, 10, 3, 0.09995);
    G(out, 10, 3, 12.345);
    I(out, 8, -1234567, 7);
    A(out, "TEXT", 6);
    X(out, 4);
    F(out, 9, 3, kNaN);
    line.x(6).a("RESULT").i(5, 3).t(40).g(12, 4, 123.456).tl(20).e(10, 3, -0.5).p(1).f(8, 2, 3.0);
    line.copy_padded(msg);
    allocations = guard.count();
  }
  EXPECT_EQ(allocations, 0);
  EXPECT_GT(out.size(), 100u);
}

// Every field of the tables above, written through the interpreter from its descriptor text, comes out the same.
TEST(FortranFormatInterpreter, DescriptorTextMatchesTheFieldRoutines) {
  const std::span<const RealCase> tables[] = {kOverflow,    kNegativeZero, kRounding, kLeadingZero, kEForms,
                                              kScaleFactor, kGSwitch,      kGZero,    kNonFinite,   kNaturalWidth};
  for (auto rows : tables) {
    for (const RealCase& c : rows) {
      const std::string f = "(" + descriptor(c) + ")";
      SCOPED_TRACE(f + " of " + std::to_string(c.v));
      std::string err;
      const auto rec = format(f, {c.v}, &err);
      EXPECT_EQ(err, "");
      ASSERT_EQ(rec.size(), 1u);
      EXPECT_EQ(rec[0], c.want);
    }
  }
}

// Records as gfortran writes them for the same format and list.
TEST(FortranFormatInterpreter, RecordsReversionAndTermination) {
  struct Case {
    const char* fmt;
    std::vector<Value> values;
    std::vector<std::string> want;
  };
  const std::vector<Value> five = {1, 2, 3, 4, 5};
  const Case cases[] = {
      {"(I3,I3)", five, {"  1  2", "  3  4", "  5"}},
      {"(\"H\",I3)", five, {"H  1", "H  2", "H  3", "H  4", "H  5"}},
      {"(\"H\",(I3))", five, {"H  1", "  2", "  3", "  4", "  5"}},  // reverts to the last group
      {"(\"H\",2(I3),\"|\")", five, {"H  1  2|", "  3  4|", "  5"}},
      {"(I2,\"a\",2(I2,\"b\"),\"c\")", five, {" 1a 2b 3bc", " 4b 5bc"}},
      {"(\"x\",I2,\"y\",I2,\"z\")", {1}, {"x 1y"}},  // stops at the first data item without a value
      {"(\"x\",I2,\"y\",:,I2,\"z\")", {1}, {"x 1y"}},
      {"(\"lit\")", {}, {"lit"}},
      {"(I3,\"lit\")", {}, {""}},
      {"(A/)", {"x"}, {"x", ""}},
      {"(A,/,A)", {"x", "y"}, {"x", "y"}},
      {"(A,2/,A)", {"x", "y"}, {"x", "", "y"}},
      {"(1P,E12.4,E12.4)", {1234.56, 1.0}, {"  1.2346E+03  1.0000E+00"}},
      {"(1PE12.4,0PE12.4)", {1234.56, 1.0}, {"  1.2346E+03  0.1000E+01"}},
      {"(1PE12.4/E12.4)", {1234.56, 1.0}, {"  1.2346E+03", "  1.0000E+00"}},  // kP lasts across records
      {"(2(1PE10.2))", {1.0, 2.0, 3.0}, {"  1.00E+00  2.00E+00", "  3.00E+00"}},
      {"(A,'it''s',\"q\"\"q\")", {"z"}, {"zit'sq\"q"}},
      {"(3X,A)", {"z"}, {"   z"}},
      {"(X,A)", {"z"}, {" z"}},
      {"(A,T20,A,T2,A)", {"abcdef", "XY", "Z"}, {"aZcdef             XY"}},
      {"(A,TL3,A,TR2,A)", {"abcdef", "XY", "Z"}, {"abcXYf Z"}},
      {" ( 1 X , i 3 . 2 , f 8 . 3 ) ", {7, 2.5}, {"  07   2.500"}},  // blanks and case do not matter
      {"1X,A,I4", {"N", 12}, {" N  12"}},                             // outer parentheses left out
      {"(6X,'FOR ASSAY ',A,' RESULT',3F8.2/(6X,3F8.2))",
       {"CRUDE1", 1.0, 2.0, 3.0, 4.0, 5.0},
       {"      FOR ASSAY CRUDE1 RESULT    1.00    2.00    3.00", "          4.00    5.00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fmt);
    std::string err;
    EXPECT_EQ(format(c.fmt, c.values, &err), c.want);
    EXPECT_EQ(err, "");
  }
}

TEST(FortranFormatInterpreter, MalformedFormatsWriteNothingAndSayWhy) {
  struct Case {
    const char* fmt;
    const char* message;
  };
  const Case cases[] = {
      {"(I5", "'(' is not closed"},
      {"(I5))", "')' without '('"},
      {"(I)", "I needs a field width"},
      {"(F5)", "w.d"},
      {"(F5.)", "w.d"},
      {"(E10.3E0)", "exponent width"},
      {"('abc)", "literal string is not closed"},
      {"(I5,Q)", "column 5: unknown edit descriptor"},
      {"(2'x')", "repeat count"},
      {"(0I5)", "repeat count must be at least 1"},
      {"(-2X)", "scale factor"},
      {"(P,F5.1)", "P needs a scale factor"},
      {"(T0,A)", "column of at least 1"},
      {"(TL,A)", "number of columns"},
      {"(A0)", "width of at least 1"},
      {"(3)", "ends after a number"},
      {"(99999999I3)", "number too large"},
      {"((((((((((((((((((I3))))))))))))))))))", "nested too deeply"},  // 17 groups inside the outer pair
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fmt);
    std::string err;
    const std::vector<Value> values = {1};
    EXPECT_TRUE(format(c.fmt, values, &err).empty());
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    std::vector<std::string> records = {"kept"};
    EXPECT_FALSE(format_into(records, c.fmt, values));
    EXPECT_EQ(records, std::vector<std::string>{"kept"});
  }
}

TEST(FortranFormatInterpreter, UnsuitableValuesGetAsterisksAndAMessage) {
  std::string err;
  const std::vector<Value> values = {1.5, 3, 7, "X"};
  EXPECT_EQ(format("(I5,F6.2,A,I2)", values, &err), std::vector<std::string>{"**************"});
  EXPECT_EQ(err, "value 1 is a real but the edit descriptor I at column 2 needs an integer");

  std::vector<std::string> records;
  EXPECT_FALSE(format_into(records, "(ES9.2)", std::vector<Value>{"text"}, &err));
  EXPECT_EQ(records, std::vector<std::string>{"*********"});
  EXPECT_EQ(err, "value 1 is a text but the edit descriptor ES at column 2 needs a real");

  // Values left over with no data descriptor to revert to: what could be written is kept, no endless loop.
  EXPECT_EQ(format("('x')", {1}, &err), std::vector<std::string>{"x"});
  EXPECT_NE(err.find("values remain"), std::string::npos);
  EXPECT_EQ(format("(I3,2('x'))", {1, 2}, &err), (std::vector<std::string>{"  1xx", "xx"}));
  EXPECT_NE(err.find("values remain"), std::string::npos);
  EXPECT_EQ(format("()", {1}, &err), std::vector<std::string>{""});
  EXPECT_NE(err.find("values remain"), std::string::npos);
}

// Nested repeat counts that would run for hours stop with a message instead.
TEST(FortranFormatInterpreter, RunawayRepeatCountsStop) {
  for (const char* f : {"(999999(999999(1X)))", "(I3,999999(999999/))", "(I3,999(999(999(:))))"}) {
    SCOPED_TRACE(f);
    std::string err;
    const auto records = format(f, {1, 2}, &err);
    EXPECT_NE(err.find("repeats more than"), std::string::npos) << err;
    EXPECT_LE(records.size(), 1100000u);
  }
}

}  // namespace
}  // namespace vok::fmt
