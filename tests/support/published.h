// Published definitions the tests work their expected values with, written once and apart from the library's own.
#pragma once

namespace vok::test {

// API gravity of a specific gravity at 60 F: API = 141.5 / SG - 131.5.
inline double api_of(double sg) { return 141.5 / sg - 131.5; }
// Kelvin of a Fahrenheit temperature: (F + 459.67) / 1.8.
inline double kelvin_of_f(double f) { return (f + 459.67) / 1.8; }

}  // namespace vok::test
