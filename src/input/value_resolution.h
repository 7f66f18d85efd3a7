// Values of sentences: the given value or the schema's default, and finding sentences in a chain.
#pragma once
#include "common/word.h"

namespace vok {

enum : Word { kKindInt = 1, kKindReal = 2, kKindName = 3 };

// The value of keyword `keyword` of the sentence with chain index `sentence`: the given value, else the schema
// default by the keyword's default kind, possibly inherited through a translator finder. `kind` is read as
// 32 bits (1 integer, 2 real, 3 name). Names are two words.
void GETDEF(Word schema, Word sentence, Word keyword, Word kind, Word given_index, Word given_int, double given_real,
            const Word* given_name, Word& out_int, double& out_real, Word* out_name);

// The last sentence numbered `number` in the paragraph at `paragraph_location`; chain length is the number of
// sentence blocks when any matched, else 0.
void FNDSUB(Word paragraph_location, Word number, Word& handle, Word& location, Word& chain_length, Word& count);

// Which of three alternative sentences is given: the last present in the order 1, 2, 3 wins.
void ALTSEN(Word paragraph_location, Word number1, Word number2, Word number3, Word& location, Word& choice,
            Word& count, Word& sentence_index);

}  // namespace vok
