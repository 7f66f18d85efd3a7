// The petroleum-property value store: values per stream set, component and temperature.
#include "exports/store.h"

extern "C" {
void VOK_SETP(const vok::Word*, const vok::Word*, const vok::Word*, const vok::Word*, const double*, const double*,
              const vok::Word*, vok::Word*) {}
void VOK_GETP(const vok::Word*, const vok::Word*, const vok::Word*, const vok::Word*, double*, const double*,
              const vok::Word*, vok::Word*) {}
void VOK_CHKRNG(const vok::Word*, const vok::Word*, const vok::Word*, const vok::Word*, const vok::Word*,
                const vok::Word*, vok::Word*, vok::Word*) {}
void VOK_UDASSY(const vok::Word*, const vok::Word*, const double*, vok::Word*) {}
}
