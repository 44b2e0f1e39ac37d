// The Slovenian words that the tokenizer and the parser core read, declared
// by the parts that read them. Their text lies in seznamibesed.txt beside
// this header, from which tools/parser-tables.py writes seznamibesed.cpp.
#pragma once

#include "lang/parser/jezikovnebesede.h"
#include "lang/tokenizer/podatkijezikov.h"
