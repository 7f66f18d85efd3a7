// Readable print of the assay data model (the --dump of the demo engine).
#pragma once
#include <cstdio>

namespace host::translator {

void dump_data_model(std::FILE* f);

}  // namespace host::translator
