// MKR_PSOBJI and MKR_MSTAS: flowsheet objects of the assays and blends and their statuses.
// An object is a pool block: words 1-2 the ID (the caller writes it), word 5 its message-buffer word (the handle,
// so that MKR_MBUFL given the address of word 5 names the object).
#include "mekora/objects.h"

#include "platform/mekora.h"
#include "platform/objects.h"

namespace host::objects {

namespace {
std::vector<Object> g_objects;
}

const std::vector<Object>& all() { return g_objects; }

const Object* find(Word handle) {
  for (const Object& o : g_objects)
    if (o.handle == handle) return &o;
  return nullptr;
}

const Object* current_buffer() { return MKR_ERRTWO[56 - 1] > 0 ? find(MKR_ERRTWO[56 - 1]) : nullptr; }

void reset() { g_objects.clear(); }

}  // namespace host::objects

using vok::Word;

extern "C" {

void MKR_PSOBJI(const Word* kind, Word* handle) {
  Word n = host::objects::kBlockWords, loc = 0;
  MKR_ALLOCI(&n, handle, &loc);
  if (*handle <= 0) return;
  MKR_PLEX[loc + host::objects::kBufferWord - 1].i = *handle;
  // a handle made again belongs to a new object: the old one went with its block
  auto& all = host::objects::g_objects;
  std::erase_if(all, [&](const host::objects::Object& o) { return o.handle == *handle; });
  all.push_back({*handle, *kind, 0, 0});
}

void MKR_MSTAS(const Word* handle, const Word* status, const Word* /*one*/, const double* /*value*/) {
  for (auto& o : host::objects::g_objects)
    if (o.handle == *handle) {
      o.status = *status;
      ++o.posts;
      return;
    }
}

}  // extern "C"
