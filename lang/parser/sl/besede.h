// The Slovenian words that the tokenizer and the parser core read, declared
// by the parts that read them. Their text lies in besede.txt beside this
// header, from which tools/parser-tables.py writes besede.cpp.
#pragma once

#include "lang/parser/jezikovnebesede.h"
#include "lang/tokenizer/podatkijezikov.h"
