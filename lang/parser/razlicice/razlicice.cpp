// The variants' shared construction and properties, the Albanian, French,
// German and Croatian tables, their clause-frame steps and their shared
// segment hook.
#include "lang/parser/razlicice/razlicice.h"

#include <cstring>

#include "lang/dictionaries/zbirka.h"
#include "lang/parser/kljucneleme.h"
#include "lang/parser/pogledbesed.h"
#include "lang/parser/sl/analizasl.h"

namespace {

// Seven characters "(-STAg-", seven letters that vary by clause, and the eight of "-------:" make
// 22; the terminator is extra, so buffers hold 23.
constexpr int32_t kDolzinaOkvirja = 22;
// Frame letters count from 1 at this index, so letter k stands at 5 + k - 1: letter 3 is index 7,
// the first of the seven that vary, and letter 9 is index 13, the last.
constexpr int32_t kZacetekCrk = 5;  // after "(-STA"

const char *const kPrazno[] = {nullptr};
// A table of phrases is read in groups of three, so an empty one still needs three nulls, not the
// single null of a word list.
const char *const kPraznaZveza[] = {nullptr, nullptr, nullptr};

// Albanian.
// The 27 capitalised forms of eight words that are also first names are
// not known here; the four case-blind forms are.
const char *const kVelikeSQ[] = {"Kosovare", "Kosovara", "Kosovares", "Kosovaren", nullptr};
// Each phrase takes three places: a two-word one leaves the third null, and a group of three nulls
// ends the table. A phrase added without its padding would shift all that follow.
const char *const kZvezeSQ[] = {
    "bazuar",   "n&euml;", nullptr, "bazuara",    "n&euml;",     nullptr, "me",      "an&euml;",  nullptr,
    "p&euml;r", "ne",      nullptr, "n&euml;",    "mes",         nullptr, "m&euml;", "von&euml;", nullptr,
    "m&euml;",  "e",       "mira",  "m&euml;",    "mir&euml;",   nullptr, "e",       "sigurt",    nullptr,
    "t&euml;",  "sigurt",  nullptr, "t&euml;",    "gjith&euml;", nullptr, "kush",    "e",         nullptr,
    "gj&euml;", "q&euml;", nullptr, "lart&euml;", "n&euml;",     nullptr, nullptr,   nullptr,     nullptr};
// The order of the four keys matters: the constructor stores the lemma of key k in lemeOseb[k].
const char *const kOsebeSQ[] = {"un&euml;+Zo*", "ti+Zo*", "ai+Zo*", "jam+G*"};
const int32_t kEniceSQ[] = {1, 11, 12, 13, 15, 16, 18, 0};
// The initialiser is positional, and four neighbouring word lists have the same type, so two
// swapped lists would still compile. Check the order against T_JEZIK when editing.
const JzAnalizaRazlicica::T_JEZIK kJezikSQ = {kPrazno,  kVelikeSQ, kPrazno, kPrazno, kPrazno, kZvezeSQ,
                                              kOsebeSQ, 'z',       3,       3,       kEniceSQ};

// French.
const char *const kPravilaFR[] = {"-wtu+P*", "+jTerre+Sk*", nullptr};
const char *const kOsebeFR[] = {"I+Zo*", "you+Zo*", "he+Zo*", "&ecirc;tre+G*"};
const int32_t kEniceFR[] = {3, 6, 11, 0};
const JzAnalizaRazlicica::T_JEZIK kJezikFR = {kPravilaFR, kPrazno, kPrazno, kPrazno, kPrazno, kPraznaZveza,
                                              kOsebeFR,   's',     3,       3,       kEniceFR};

// German.
const char *const kVelikeDE[] = {"!Sie", "!Oder",  "!Meinen", "!Freien", "!Du",
                                 "!Mir", "!Traut", "!Das",    nullptr};
const char *const kPrvaImenaDE[] = {"Des",  "Junger",  "Du",   "Das", "Mir",  "Kind",
                                    "Dein", "Mutters", "Komm", "Bei", "Dein", nullptr};
const char *const kDrugaImenaDE[] = {"Kopf",  "Zimmer", "Leben",  "Wein", "Traut", "Du",
                                     "Mauer", "Mir",    "Eichel", "Buch", nullptr};
const char *const kZvezeDE[] = {"von", nullptr, nullptr, nullptr, nullptr, nullptr};
const char *const kOsebeDE[] = {"ich+Zo*", "du+Zo*", "er+Zo*", "sein+G*"};
const int32_t kEniceDE[] = {1, 3, 13, 16, 0};
const JzAnalizaRazlicica::T_JEZIK kJezikDE = {
    kPrazno, kVelikeDE, kPrazno, kPrvaImenaDE, kDrugaImenaDE, kZvezeDE, kOsebeDE, 's', 3, 4, kEniceDE};

// Croatian.
const char *const kOsebeHR[] = {"ja+Zo*", "ti+Zo*", "on+Zo*", "biti+G*"};
const int32_t kEniceHR[] = {1, 8, 12, 13, 15, 16, 19, 0};
const JzAnalizaRazlicica::T_JEZIK kJezikHR = {kPrazno,  kPrazno, kPrazno, kPrazno, kPrazno, kPraznaZveza,
                                              kOsebeHR, 's',     10,      4,       kEniceHR};

}  // namespace

// opis_ keeps a reference to the table, not a copy, so the table must outlive the analyser; the
// ones here are static.
JzAnalizaRazlicica::JzAnalizaRazlicica(JzZbirka *z, const T_JEZIK &j, JzDodeljevalnikPodrocij *dodeljevalnik)
    : JzAnaliza1(z, j.pravila, j.izjemeVelikih, j.izjemeMalih, j.izjemePrvegaImena, j.izjemeDrugegaImena,
                 j.izjemeZvez, dodeljevalnik),
      opis_(j) {
  crkaJezika = j.crkaJezika;
  // The person lemmas come from the dictionary collection, so without one the four entries are
  // left as the base class set them.
  if (!zbirka) return;
  for (int k = 0; k < 4; ++k) lemeOseb[k] = LemaKljuca(zbirka, j.kljuciOseb[k]);
}

// Properties 4 and 5 are answered before the list is searched, so naming them in it would have no
// effect. For French, 4 gives 3, 6 gives 1 and 7 gives 0.
int32_t JzAnalizaRazlicica::VrniLastnostJezika(int32_t lastnost) {
  if (lastnost == 4) return opis_.lastnost4;
  if (lastnost == 5) return opis_.lastnost5;
  // Zero ends the list and so cannot be a listed property; asking for property 0 gives 0.
  for (const int32_t *p = opis_.enice; *p; ++p)
    if (*p == lastnost) return 1;
  return 0;
}

int32_t JzAnalizaRazlicica::Uporabi(T_STANJE_ANALIZE *s, const char *predloga) {
  char okvir[kDolzinaOkvirja + 1];
  // The template is copied because it may be a string literal and one letter may change. Exactly
  // 22 characters are read, so a shorter template would be overrun.
  std::memcpy(okvir, predloga, kDolzinaOkvirja);
  okvir[kDolzinaOkvirja] = 0;
  // This is letter 9, index 13, which is 't' in the templates of this file:
  // "(-STAg-nppsstt-------:" becomes "(-STAg-nppsstn-------:" in a negated clause.
  if (s->zastavice & STAVEK_ZANIKAN) okvir[kZacetekCrk + 8] = 'n';
  return UporabiOkvirStavka(s, okvir, 0);
}

void JzAnalizaRazlicica::IzprazniOkvir() {
  // With a full stack there is no free entry, and nothing is written.
  if (okvirji && steviloOkvirjev >= 0 && steviloOkvirjev < NAJVEC_OKVIRJEV)
    okvirji[steviloOkvirjev].besedilo[0] = 0;
}

// `prej` is the stack count read before the application. With 2 before, a push makes the count 3
// and gives entry 2; without a push the count stays 2 and the free entry 2 is meant. The result is
// null without a stack or outside its bounds.
T_OKVIR_STAVKA *JzAnalizaRazlicica::ZadnjiOkvir(int32_t prej) {
  if (!okvirji) return nullptr;
  // An application that pushed its entry left it below the free one.
  const int32_t i = steviloOkvirjev > prej ? steviloOkvirjev - 1 : steviloOkvirjev;
  return i >= 0 && i < NAJVEC_OKVIRJEV ? &okvirji[i] : nullptr;
}

// ---- Albanian ------------------------------------------------------------

JzAnalizaSQ::JzAnalizaSQ(JzZbirka *z, JzDodeljevalnikPodrocij *d) : JzAnalizaDruga(z, kJezikSQ, d) {}

int32_t JzAnalizaSQ::DolociOkvirjeStavka(T_STANJE_ANALIZE *s) {
  if (!s || s->vrstaClena == 24) return 0;
  IzprazniOkvir();
  const int32_t r = DolociOkvirStavka(s);
  // Here -1 means that the core's choice left the clause open; any other result, 0 included, is
  // final and the language's own frames are not tried.
  if (r != -1) return r;
  const uint8_t A = s->cleni[1], I = s->cleni[2], G = s->cleni[3], F = s->vrstaPovedka;
  char okvir[kDolzinaOkvirja + 1];
  // The pieces of 7, 7 and 9 characters fill the 23 of the buffer, the last bringing the
  // terminator. `crke` must therefore have seven letters, with '-' for an empty place.
  auto Okvir = [&](const char *crke) {
    // "(-STAg-" + seven letters + "-------:".
    std::memcpy(okvir, "(-STAg-", 7);
    std::memcpy(okvir + 7, crke, 7);
    std::memcpy(okvir + 14, "-------:", 9);
  };
  // Changes one letter of a frame already built, so it must follow Okvir, which rewrites the whole
  // buffer.
  auto Crka = [&](int k, char c) { okvir[kZacetekCrk + k - 1] = c; };
  switch (A) {
    case 0:
      if (I == 4 && G == 0 && F != 4) {
        // This refuses the clause altogether; it does not fall through to the default frame.
        if (s->steviloGlagolov < 2) return 0;
        // The score is changed before the frame is applied, and nothing here restores it if the
        // application fails.
        s->ocena -= 400000000;
        return Uporabi(s, "(-STAg-nbpsstt-------:");
      }
      break;
    case 1:
      if ((I == 3 || I == 4 || I == 8) && G == 0 && F != 4) {
        Okvir(F == 3 ? "npppstt" : F == 6 ? "nkpsstt" : F == 7 ? "nkppstt" : "nppsstt");
        if (I == 3 || I == 8) Crka(7, 'c');
        if (I == 3) Crka(8, 'v');
        s->ocena += 600000;
        return Uporabi(s, okvir);
      }
      break;
    case 2:
      if ((I == 4 || I == 8) && G == 0 && F != 4) {
        Okvir(F == 2 ? "npppcvt" : F == 3 ? "npprcvt" : F == 6 ? "npkscvt" : F == 7 ? "npkpcvt" : "nppscvt");
        if (I == 8) Crka(8, 't');
        s->ocena += 600000;
        return Uporabi(s, okvir);
      }
      break;
    case 3:
      if (I == 4 && G == 0 && F != 4) {
        // F 8 has letters of its own only here; in cases 1 and 2 it takes the last alternative.
        Okvir(F == 3 ? "nppesvt" : F == 6 ? "nkppsvt" : F == 7 ? "nkpesvt" : F == 8 ? "nkprsvt" : "npppsvt");
        return Uporabi(s, okvir);
      }
      break;
    case 5:
      if (F == 3 && G == 0 && (I == 1 || I == 2 || I == 6 || I == 7)) {
        Okvir(I == 1 ? "npprsvt" : I == 2 ? "npprstt" : I == 6 ? "npkrsvt" : "npkrstt");
        if (I == 2 || I == 7) s->ocena += 10000000;
        return Uporabi(s, okvir);
      }
      break;
    case 6: {
      const bool ena = (I == 1 || I == 6 || I == 2 || I == 7) && F == 6;
      const bool dve = ((I >= 9 && I <= 11) || I == 73 || I == 74) && F != 4;
      if (G == 0 && (ena || dve)) {
        const char *c = I == 6    ? "n-kpcvt"
                        : I == 1  ? "n-ks-vt"
                        : I == 7  ? "n-kpctt"
                        : I == 2  ? "n-ks-tt"
                        : I == 9  ? "nkppsvt"
                        : I == 10 ? "nkpesvt"
                        : I == 11 ? "nkopcvt"
                        : I == 73 ? "nkpsstt"
                                  : "nkppstt";
        Okvir(c);
        if (I == 73 || I == 74) s->ocena += 600000;
        return Uporabi(s, okvir);
      }
      break;
    }
    case 8:
      if (I == 4 && F == 3 && G == 0) return Uporabi(s, "(-STAg-npprsvt-------:");
      break;
    case 9:
    case 10:
      if (I == 4 && G == 0 && F == 2)
        return Uporabi(s, A == 10 ? "(-STAg-npzpstt-------:" : "(-STAg-npzpsvt-------:");
      break;
  }
  // Reached by each combination that no case above returned for.
  return DolociPrivzetiOkvir(s);
}

// ---- French --------------------------------------------------------------

JzAnalizaFR::JzAnalizaFR(JzZbirka *z, JzDodeljevalnikPodrocij *d) : JzAnalizaDruga(z, kJezikFR, d) {}

int32_t JzAnalizaFR::DolociOkvirjeStavka(T_STANJE_ANALIZE *s) {
  if (!s) return 0;
  // The entry is emptied before the flag test, so a clause refused there still leaves it blank.
  // The Albanian step returns for kind 24 before it touches the stack.
  IzprazniOkvir();
  if ((s->zastavice & 0x4) && !(s->zastavice & 0x8)) return 0;
  const int32_t r = DolociOkvirStavka(s);
  if (r != -1) return r;
  const uint8_t A = s->cleni[1], I = s->cleni[2], G = s->cleni[3], F = s->vrstaPovedka, T = s->vrstaOsebka;
  if ((A == 1 || A == 3) && I == 4 && G == 0 && (F == 1 || F == 2 || F == 3 || F == 5) && T != 0) {
    // Must be read before the application, which may push an entry; ZadnjiOkvir compares the two
    // counts.
    const int32_t prej = steviloOkvirjev;
    const int32_t izid = Uporabi(s, F == 5   ? "(-STAg-npppdvt-------:"
                                    : F == 3 ? "(-STAg-npprdvt-------:"
                                             : "(-STAg-npppsvt-------:");
    // The bonus goes to the stack entry, not to the clause's own score as in the Albanian and
    // German steps, and only when the application gave a frame.
    if (izid != 0)
      if (T_OKVIR_STAVKA *o = ZadnjiOkvir(prej)) o->ocena += 350000;
    return izid;
  }
  if (A == 1 && I == 2 && G == 0 && F == 1 && T != 0) return Uporabi(s, "(-STAg-nppsstt-------:");
  if (A == 3 && I == 2 && G == 4 && F == 1 && T != 0) return Uporabi(s, "(-STAg-npppstt-------:");
  return DolociPrivzetiOkvir(s);
}

// ---- German --------------------------------------------------------------

JzAnalizaDE::JzAnalizaDE(JzZbirka *z, JzDodeljevalnikPodrocij *d) : JzAnalizaDruga(z, kJezikDE, d) {}

int32_t JzAnalizaDE::DolociOkvirjeStavka(T_STANJE_ANALIZE *s) {
  if (!s) return 0;
  IzprazniOkvir();
  const int32_t r = DolociOkvirStavka(s);
  if (r != -1) return r;
  const uint8_t A = s->cleni[1], I = s->cleni[2], G = s->cleni[3], F = s->vrstaPovedka, T = s->vrstaOsebka;
  const uint8_t I5 = I & 0x1f;
  const bool z40 = (I & 0x40) != 0, z80 = (I & 0x80) != 0;
  // With T 0 none of the German frames applies and the clause goes straight to the default.
  if (T != 0) {
    if (A == 5 && I == 5 && (F == 1 || F == 6) && G == 0)
      return Uporabi(s, F == 6 ? "(-STAg-npkrsvt-------:" : "(-STAg-npprsvt-------:");
    if (A == 5 && I5 == 4 && (F == 1 || F == 2) && G == 0) {
      s->ocena += 1000000;
      return Uporabi(s, F == 2 ? "(-STAg-nppp-tt-------:" : "(-STAg-npps-tt-------:");
    }
    if (A == 5 && I5 == 4 && F == 1 && G == 7) {
      s->ocena += 1000000;
      return Uporabi(s, "(-STAg-npprstt-------:");
    }
    if (A == 5 && I5 == 4 && F == 1 && (G == 1 || G == 5)) {
      s->ocena += 400000;
      return Uporabi(s, "(-STAg-npprsvt-------:");
    }
    if (A == 5 && I == 5 && F == 4 && G == 0) return Uporabi(s, "(-STAg-npgrsvt-------:");
    if (A == 5 && I5 == 4 && (G == 5 || G == 9) && F == 4) {
      // A mark that conflicts with G ends the search with no frame, not with the default: I 0x44
      // is refused with G 9 but accepted with G 5.
      if ((z40 && G == 9) || (z80 && G == 5)) return 0;
      return Uporabi(s, "(-STAg-npgpsvt-------:");
    }
    if ((A == 1 || A == 3) && I5 == 4 && G == 0 && (F == 1 || F == 2 || F == 6)) {
      // Here the marks are checked against A instead of G. A clause with sklon1 set is refused
      // too; the branch for I 5 below requires sklon1 and gives the same frames for F 1 and 2.
      if ((z40 && A == 3) || (z80 && A == 1) || s->sklon1) return 0;
      return Uporabi(s, F == 6   ? "(-STAg-npkpdvt-------:"
                        : F == 2 ? "(-STAg-nppedvt-------:"
                                 : "(-STAg-npppdvt-------:");
    }
    if (A == 1 && I5 == 4 && F == 1 && G == 8) {
      s->ocena += 1000000;
      return Uporabi(s, "(-STAg-npppstt-------:");
    }
    if (A == 3 && I == 5 && G == 0 && (F == 1 || F == 2) && s->sklon1)
      return Uporabi(s, F == 2 ? "(-STAg-nppedvt-------:" : "(-STAg-npppdvt-------:");
    if ((A == 1 || A == 3) && I5 == 4 && G == 0 && F == 4) {
      if ((z40 && A == 3) || (z80 && A == 1)) return 0;
      return Uporabi(s, "(-STAg-npgpsvt-------:");
    }
  }
  return DolociPrivzetiOkvir(s);
}

// ---- Croatian ------------------------------------------------------------

JzAnalizaHR::JzAnalizaHR(JzZbirka *z, JzDodeljevalnikPodrocij *d) : JzAnalizaDruga(z, kJezikHR, d) {}

int32_t JzAnalizaHR::DolociOkvirjeStavka(T_STANJE_ANALIZE *s) {
  // Croatian has no frame table of its own: these switches adjust the Slovenian step, which then
  // works on this object.
  T_RAZLICICA_OKVIRJEV hr;
  hr.koncajBesedilo = false;
  hr.vrsticaPredA = true;
  hr.tipiJBrez5 = true;
  return KorakOkvirjevSL(*this, s, hr);
}

// ---- The shared segment hook ------------------------------------------------

namespace {

// Tag letters count from 1, so letter 1 is the word class.
char C(const char *m, int k) { return CrkaMsd(m, k); }
using B = const TOznakaBesede &;

}  // namespace

void ZaimekInOsebek(const JzPogledBesed &v, int32_t i, int32_t cilj) {
  TOznakaBesede *o;
  const int32_t k = v.Branja(i, o);
  const char *zadnja = nullptr;
  int32_t zivih = 0;
  // Runs to the end on purpose: `zadnja` must be the last live reading, and the count decides
  // whether its person and number can be relied on.
  for (int32_t j = 0; j < k; ++j)
    if (JzPogledBesed::Ziva(o[j])) {
      zadnja = v.Msd(o[j]);
      ++zivih;
    }
  if (!zadnja) return;
  const char P = C(zadnja, 3), N = C(zadnja, 5);
  // With several live readings P and N describe just the last one, so verbs are not compared with
  // them.
  const bool ena = zivih == 1;
  v.Izloci(
      cilj,
      [&](const char *m, B) {
        const char c = C(m, 1);
        if (c == 'S' || (c == 'P' && C(m, 2) != 'g') || (c == 'Z' && (C(m, 11) == 'p' || C(m, 11) == 's')))
          return true;
        if (c != 'G') return false;
        if (C(m, 3) == 'n' || C(m, 3) == 'd') return true;
        if (ena && (C(m, 3) == 'p' || C(m, 3) == 'e'))
          return (P != '-' && C(m, 5) != P) || (N != '-' && C(m, 6) != N);
        return false;
      },
      false, true);
}

int32_t JzAnalizaDruga::IzlociOznakeSegmenta() {
  JzPogledBesed v(*this);
  const int32_t n = v.n;
  auto osebni = [](const char *m) {
    return C(m, 1) == 'Z' && C(m, 2) == 'o' && C(m, 11) == 's' && C(m, 6) == 'i';
  };
  // This pass is finished before the next begins, because the particle rule there needs words
  // whose live readings are already reduced to class 'E'. The first word is not tested.
  for (int32_t i = 1; i + 1 < n; ++i)
    if (v.JeEna(i, {"e", "i", "t&euml;", "s&euml;"}) &&
        v.Ima(i + 1, false, [](const char *m) { return C(m, 1) == 'P'; }))
      v.Izloci(i, [](const char *m, B) { return C(m, 1) != 'E'; });
  if (n <= 1) return 0;
  for (int32_t i = 0; i + 1 < n; ++i) {
    // When the next word can only be a verb, one subject reading is enough to drop all but the
    // personal pronoun readings of word i. This comes before the agreement test, which may hold
    // only after the removal.
    if (v.VsaZiva(i + 1, [](const char *m) { return C(m, 1) == 'G'; }) && v.Ima(i, false, osebni))
      v.Izloci(
          i, [](const char *m, B) { return !(C(m, 1) == 'Z' && C(m, 2) == 'o'); }, false, true);
    if (v.VsaZiva(i, osebni)) {
      // In Albanian "do t&euml;" stands between the subject and its verb, so with the pronoun at i
      // the verb is at i + 3; the bound keeps that inside the view.
      if (i + 3 < n && v.Je(i + 1, "do") && v.Je(i + 2, "t&euml;"))
        ZaimekInOsebek(v, i, i + 3);
      else
        ZaimekInOsebek(v, i, i + 1);
    }
    if (v.VsaZiva(i, [](const char *m) { return C(m, 1) == 'E'; }))
      v.Izloci(
          i + 1, [](const char *m, B) { return C(m, 1) == 'R'; }, false, true);
  }
  return 0;
}
