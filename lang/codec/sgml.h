// Library text: 8-bit text in which the ASCII characters stand for
// themselves and every other character is an SGML character entity
// reference, "&name;" from the entity table or "&#xhhhh;". A base letter
// with its combining marks is one reference ("&Aacute;"). Conversions from
// and to UTF-16 and code pages, and the measures of such text.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/nizi/niz.h"
#include "base/zbirke/tabela.h"
#include "platform/win32.h"

// An offset link: a position in the text that was converted and the
// matching position in the text the conversion produced.
struct T_POVEZAVA {
  uint64_t izvirni;
  uint64_t pretvorjeni;
};

// Kept-character flags. In the encoder a set bit writes the character as its
// entity ('&' is always "&amp;"); in the decoders it keeps the character's
// reference as written.
constexpr uint64_t OHRANI_NAREKOVAJ = 0x1;   // '"'
constexpr uint64_t OHRANI_OPUSCAJ = 0x2;     // '\''
constexpr uint64_t OHRANI_IN = 0x4;          // '&'
constexpr uint64_t OHRANI_LOMLJENI = 0x8;    // '<' and '>'
constexpr uint64_t OHRANI_POSEVNICO = 0x10;  // '\\'
constexpr uint64_t OHRANI_DOLAR = 0x20;      // '$'
constexpr uint64_t OHRANI_ODSTOTEK = 0x40;   // '%'
constexpr uint64_t OHRANI_AFNO = 0x80;       // '@'
constexpr uint64_t OHRANI_LOJTRO = 0x100;    // '#'
constexpr uint64_t OHRANI_OKLEPAJE = 0x200;  // '(' and ')'
constexpr uint64_t OHRANI_ZAVITE = 0x400;    // '{' and '}'
constexpr uint64_t OHRANI_OGLATE = 0x800;    // '[' and ']'
// Encoder only: every character that has a name is written as an entity,
// ASCII included.
constexpr uint64_t OHRANI_VSE_ENTITETE = 0x80000000;
// Dictionary queries: '"', '&', '$' and '%' as entities.
constexpr uint64_t ZASTAVICE_POIZVEDBE = 0x65;

// A text length that means "up to the NUL".
constexpr size_t DO_NICLE = SIZE_MAX;

// Appends at most n UTF-16 units (a NUL ends the text earlier) to the string
// as library text; returns the string's new length.
size_t DodajZEntitetami(RNizA &niz, const char16_t *besedilo, size_t n, uint64_t zastavice);
// The same, appending a link after every group that is not copied as its own
// byte: {osnova.izvirni + units read, osnova.pretvorjeni + bytes appended}.
size_t DodajZEntitetami(RNizA &niz, const char16_t *besedilo, size_t n, uint64_t zastavice,
                        const T_POVEZAVA &osnova, RDinTabela<T_POVEZAVA> &povezave);

// The same from UTF-8 text of n bytes (the project's data files).
size_t DodajUtf8ZEntitetami(RNizA &niz, const char *utf8, size_t n, uint64_t zastavice);

// The same into a fixed buffer: never more than `kapaciteta` bytes; a full
// buffer stops the encoding and gets no terminator, otherwise a NUL follows
// the bytes. Returns the bytes written without the NUL.
size_t UnicodeVSgml(char *izhod, size_t kapaciteta, const char16_t *besedilo, size_t n, unsigned zastavice);

// Decodes at most `dolzina` bytes of library text (a NUL ends it earlier)
// into at most `kapaciteta` UTF-16 units; a 0 follows when room remains.
// Unknown and malformed references keep their '&' as a character; bytes of
// 0x80 and above are read as code page 1250. With `povezave` every decoded
// reference appends two links, at its start and after it, offset by
// `osnova` (library-text base, decoded-text base; null: both 0). Returns the
// units written without the 0.
size_t SgmlVUnicode(char16_t *izhod, size_t kapaciteta, const char *besedilo, size_t dolzina,
                    uint64_t zastavice, const T_POVEZAVA *osnova = nullptr,
                    RDinTabela<T_POVEZAVA> *povezave = nullptr);

// The same into 8-bit text of a code page (CP_ACP and the like are
// accepted). A character the output has no room for ends the decoding.
// Returns the bytes written without the NUL.
size_t SgmlVVecbajtno(char *izhod, size_t kapaciteta, const char *besedilo, size_t dolzina,
                      uint64_t zastavice, const T_POVEZAVA *osnova, RDinTabela<T_POVEZAVA> *povezave,
                      UINT kodnaStran);

// Replaces the query string's contents by the query as library text under
// ZASTAVICE_POIZVEDBE (the 8-bit form is read in the ANSI code page);
// returns the length. The string keeps its block from one query to the next.
size_t NastaviPoizvedboW(RNizA &poizvedba, const char16_t *besedilo, size_t n);
size_t NastaviPoizvedboA(RNizA &poizvedba, const char *besedilo, size_t n);

// The UTF-16 unit of a code-page-1250 byte.
char16_t ZnakIz1250(unsigned char znak);

// Bytes of the character at the text: 0 at the NUL, 1 for a byte other than
// '&'; for '&' through the first ';' when one comes before a space or the
// NUL, else the bytes before the space or the NUL.
size_t DolzinaZnakaSgml(const char *besedilo);
// The same reading at most `meja` bytes.
size_t DolzinaZnakaSgml(const char *besedilo, size_t meja);
// Characters of the text up to the NUL or, with a limit of 0 or more, until
// the position reaches `meja` bytes.
size_t SteviloZnakovSgml(const char *besedilo, ptrdiff_t meja);
// In the text after a '&', scanning at most `dolzina` bytes: the position of
// the ';' that ends the reference, or -1 at a NUL, a '&' or white space.
ptrdiff_t PoisciKonecEntitete(const char *besedilo, size_t dolzina);
