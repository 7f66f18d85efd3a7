// The engine's component property-vector bases (the vectors themselves are pool blocks of the component table).
#include "platform/component_vectors.h"

extern "C" {
vok::Word MKR_IPOFF1[1000];
vok::Word MKR_IPOFF4[10];
}
