// The word lists of the language variants that the parser core reads by
// language. The Slovenian ones are the language's data:
// lang/parser/sl/seznamibesed.txt, written into
// lang/parser/sl/seznamibesed.cpp. Lists end with null, sequences are four
// places each (the unused ones null) and end with four nulls. Words are library text; a leading "!" compares
// case-sensitively.
#pragma once

// Segmentation: words and word sequences before which a boundary lies,
// those counted only when not after a comparative, and those of text
// without carons.
extern const char *const MejneBesedeSL[];
extern const char *const MejnaZaporedjaSL[];
extern const char *const PrimerjalneBesedeSL[];
extern const char *const MejneBesedeBrezStresicSL[];

// Word preparation: forms whose multi-word units are never chosen over the
// single words and the words after them, words after which a number noun
// stays, and words before which step 16 checks nothing more.
extern const char *const BesedeOtokSL[];
extern const char *const NaslednjeOtokSL[];
extern const char *const PredStevilomSL[];
extern const char *const NeVeznikiSL[];

// Tag pruning: words whose clean noun, respectively adjective, readings
// cannot hold.
extern const char *const BrezSamostalnikaSL[];
extern const char *const BrezPridevnikaSL[];

// Clause starts without a conjunction (lang/parser/sl/zacetkisl.cpp):
// clitics and auxiliaries (and those spelled without carons), interjections,
// modal verbs, negated auxiliaries and time words.
extern const char *const KlitikeSL[];
extern const char *const KlitikeBrezStresicSL[];
extern const char *const MedmetiSL[];
extern const char *const ModalniSL[];
extern const char *const NikalneSL[];
extern const char *const CasovneSL[];
