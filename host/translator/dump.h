// Readable print of the assay data model (the --dump of the demo engine).
#pragma once
#include <cstdio>

namespace host::translator {

void dump_data_model(std::FILE* f);
// Only the pseudocomponents' estimated parameters (nothing when the run has none).
void dump_estimated_parameters(std::FILE* f);

}  // namespace host::translator
