/*
 * Derives the agreement letters of a phrase (person, number, gender, kind, animacy, case) from its
 * bracketed tree text. The entry points pack their options into one T_IZPELJAVA and start a walk:
 * Izpelji steps through the parts of a phrase, IzpeljiDsf finds the deciding head of each part,
 * and Glava fills the letters from node letters, tags and senses. Parts after a connective are
 * derived apart and merged by Zdruzi. The two walkers call each other for nested phrases and
 * antecedents, with a depth limit. The result lives in the caller's buffer, and no state is kept
 * between calls.
 */
#include "lang/parser/znacilke.h"

#include <cstring>

#include "lang/dictionaries/zbirka.h"
#include "lang/dictionaries/zbirka0.h"
#include "lang/parser/drevo.h"

namespace {

// Derivations nest through noun phrases inside heads and antecedent copies;
// a text nested deeper than any the parser writes answers as no features.
constexpr int kNajvecGnezdenja = 200;

// Bits of a sense's flags. A sense with both counts as animate, since this one is tested first.
constexpr uint32_t kZivo = 0x10;
constexpr uint32_t kNezivo = 0x20;

// What every derivation of one call shares.
struct T_IZPELJAVA {
  // Not owned. When null, the sense look-ups are skipped and IzvorniJezik answers Slovenian.
  JzZbirka *zbirka;
  // Nonzero lets a noun's or "Ps" tag overwrite the number letters taken from the node, and lets a
  // PRK node decide.
  int32_t kopirajStevilo;
  // -1 ignores the senses, 0 lets the first sense settle a mixed list, and other values accept a
  // unanimous list only.
  int32_t nacinPomenov;
  int32_t brezOri;
  int32_t brezOznak;
};

// Node letter k (the character at node offset k), "-" past the text's end.
char Crka(const char *t, int32_t k) {
  const char c = ZnakDrevesa(t, k);
  return c ? c : '-';
}

// The MSD of the tag id after a "<".
const char *MsdPo(const char *lt, JzZbirka *zbirka) {
  uint32_t id = 0;
  PreberiSestnajstisko(lt + 1, &id);
  return MsdOznake(zbirka, id);
}

// Fills the whole vector with "-" and adds no terminator, so it must not be handled as a C string.
void Pocisti(char *z) { std::memset(z, '-', DOLZINA_ZNACILK); }

int32_t IzvorniJezik(JzZbirka *zbirka) {
  const auto *z = dynamic_cast<const JzZbirka0 *>(zbirka);
  return z ? z->IzvorniJezik : TJT_JEZIK_SL;
}

// The sense ids from s on (hexadecimal, separated by ","): animacy into
// letter 6 by their flags, and from the first id's label (with
// `oznaka`) the gender hint. True when some id was animate or inanimate.
bool PravilaPomenov(const char *s, char *z, const T_IZPELJAVA &o, bool oznaka, char *namig) {
  int32_t zivih = 0, nezivih = 0, drugih = 0;
  bool prvi = true, prviZiv = false, prviNeziv = false;
  for (;;) {
    uint32_t id = 0;
    const int32_t n = PreberiSestnajstisko(s, &id);
    if (n == 0) break;
    s += n;
    // An id of 0 is stepped over without being counted and does not use up the place of the first
    // sense.
    if (id != 0) {
      uint32_t zastavice = 0;
      if (o.zbirka) o.zbirka->VrniPodatkeVzorca(id, nullptr, nullptr, nullptr, &zastavice, nullptr, nullptr);
      if (zastavice & kZivo) {
        ++zivih;
        prviZiv = prviZiv || prvi;
      } else if (zastavice & kNezivo) {
        ++nezivih;
        prviNeziv = prviNeziv || prvi;
      } else {
        ++drugih;
      }
      if (prvi && oznaka && !o.brezOznak && o.zbirka) {
        // A name's label numbers its parts: "1:" a man's, "2:" a woman's.
        const char *besedilo = o.zbirka->VrniOznakoVzorca(id);
        const char *zavita = besedilo ? std::strchr(besedilo, '{') : nullptr;
        const char *dvopicje = zavita ? std::strchr(zavita + 1, ':') : nullptr;
        // At least one character must stand between the brace and the colon; the one right before
        // the colon is read, so "{1:" gives 'm'.
        if (dvopicje && dvopicje - zavita >= 2) {
          if (dvopicje[-1] == '1') *namig = 'm';
          if (dvopicje[-1] == '2') *namig = 'z';
        }
      }
      prvi = false;
    }
    if (*s != ',') break;
    ++s;
  }
  // A unanimous list decides first. One sense with neither flag breaks unanimity, and then the
  // first sense counts if nacinPomenov is 0: animate, inanimate gives 'd', the reverse order 'n'.
  if (zivih == 0 && nezivih > 0 && drugih == 0)
    z[6] = 'n';
  else if (zivih > 0 && nezivih == 0 && drugih == 0)
    z[6] = 'd';
  else if (o.nacinPomenov == 0 && prviZiv)
    z[6] = 'd';
  else if (o.nacinPomenov == 0 && prviNeziv)
    z[6] = 'n';
  // True even if a mixed list left letter 6 at "-"; PraviloOznake then does not fill it from an
  // "o" noun's tag.
  return zivih + nezivih > 0;
}

// The letters of a noun head's tag; false when the tag leaves it undecided.
bool PraviloOznake(const char *msd, char *z, const T_IZPELJAVA &o, bool pomeni) {
  const auto m = [msd](int32_t k) { return Crka(msd, k); };
  switch (msd[0]) {
    case 'Z':
      z[5] = 's';
      z[0] = m(2) == '-' ? 't' : m(2);
      z[2] = m(3);
      z[6] = m(3) == 's' ? 'n' : m(12);
      z[7] = m(5);
      return true;
    case 'S':
      z[5] = 'n';
      z[2] = m(2);
      z[0] = 't';
      switch (m(1)) {
        case 'b':
        case 'i':
        case 'm': z[6] = 'd'; break;
        case 'd':
        // These types reset letter 6, even if the senses had set it.
        case 'k':
        case 'r':
        case 'z': z[6] = '-'; break;
        case 'o':
        case '-':
          if (z[6] == '-' && !pomeni) z[6] = m(7);
          break;
        default: z[6] = 'n';
      }
      z[7] = m(4);
      if (o.kopirajStevilo)
        z[1] = z[8] = m(3);
      else if ((z[1] == 'd' || z[1] == 'e') && m(3) == 'm')
        z[1] = 'm';
      return true;
    case 'O':
      z[0] = 't';
      z[6] = 'n';
      z[2] = 'm';
      return true;
    case 'P':
      if (m(1) == 's') {
        z[5] = 'n';
        z[2] = m(3);
        z[0] = 't';
        z[6] = 'd';
        z[7] = m(5);
        if (o.kopirajStevilo) z[1] = z[8] = m(4);
      }
      return true;
    case 0: return true;
    default: return false;
  }
}

// Declared ahead because the two walkers are mutually recursive; gnezdenje grows with each nested
// call and ends the descent.
int32_t Izpelji(const char *t, char *z, const T_IZPELJAVA &o, int32_t nacin, int gnezdenje);
int32_t IzpeljiDsf(const char *t, char *z, const T_IZPELJAVA &o, int gnezdenje);

// A SAM head; true when it decides.
bool Samostalnik(const char *p, char *z, const T_IZPELJAVA &o) {
  // These letters are written before the node is known to decide; after a false return they stay
  // until a later head overwrites them.
  z[1] = z[8] = Crka(p, 5);
  if (Crka(p, 7) == '[') return false;
  const char *pp = std::strchr(p, ';');
  // The senses follow the first ";", unless a "{" comes right after it; then they follow the next
  // ";".
  if (pp && pp[1] == '{') pp = std::strchr(pp + 1, ';');
  if (!pp) return false;
  bool pomeni = false;
  char namig = 0;
  if (pp[1] != '}' && o.nacinPomenov != -1) pomeni = PravilaPomenov(pp + 1, z, o, true, &namig);
  const char *lt = std::strchr(p, '<');
  if (!lt || !PraviloOznake(MsdPo(lt, o.zbirka), z, o, pomeni)) return false;
  // The tag's gender wins; the hint from the name's label fills a gap only.
  if (z[2] == '-' && namig) z[2] = namig;
  return true;
}

// A pronoun-like VPR head (first letter "s"); true when it decides.
bool Zaimek(const char *p, char *z, const T_IZPELJAVA &o) {
  z[1] = z[8] = Crka(p, 6);
  z[0] = 't';
  const char *lt = std::strchr(p, '<');
  if (!lt) return false;
  const char *msd = MsdPo(lt, o.zbirka);
  if (msd[0] != 'Z') return false;
  z[0] = Crka(msd, 2) == '-' ? 't' : Crka(msd, 2);
  z[2] = Crka(msd, 3);
  // With a "{" at this offset animacy is left to the senses, and the tag's letter 12 is not
  // consulted.
  if (Crka(p, 8) == '{') {
    const char *pp = std::strchr(p + 8, ';');
    if (!pp) return false;
    char namig = 0;
    if (pp[1] != '}' && o.nacinPomenov != -1) PravilaPomenov(pp + 1, z, o, false, &namig);
    return true;
  }
  z[6] = Crka(msd, 3) == 's' ? 'n' : Crka(msd, 12);
  return true;
}

// The head node at p inside a DSF; true when it decides the features.
bool Glava(const char *p, char *z, const T_IZPELJAVA &o) {
  if (UstrezaKodi(p, "STS")) {
    z[0] = Crka(p, 8);
    z[2] = Crka(p, 7);
    int32_t v = 0;
    // Offset 10 is checked first so that p + 11 never starts beyond the terminator; without digits
    // v stays 0 and counts as many.
    if (ZnakDrevesa(p, 10)) PreberiDesetisko(p + 11, &v);
    // z[8] keeps the real quantity, z[1] the form agreed with: 101 gives 'm' here but 'e' in z[1]
    // for Slovenian.
    z[8] = v == 1 ? 'e' : v == 2 ? 'd' : 'm';
    // Slovenian agrees with the last two digits: 101 is singular, 102 dual.
    if (IzvorniJezik(o.zbirka) == TJT_JEZIK_SL)
      z[1] = v % 100 == 1 ? 'e' : v % 100 == 2 ? 'd' : 'm';
    else
      z[1] = v == 1 ? 'e' : 'm';
    return true;
  }
  if (UstrezaKodi(p, "SAZ")) {
    z[5] = 's';
    z[1] = z[8] = Crka(p, 6);
    z[2] = Crka(p, 7);
    z[0] = 't';
    if (Crka(p, 7) == 's') z[6] = 'n';
    return true;
  }
  if (UstrezaKodi(p, "SAM")) return Samostalnik(p, z, o);
  if (UstrezaKodi(p, "IGS")) {
    z[5] = 'n';
    z[1] = z[8] = Crka(p, 5);
    z[0] = 't';
    z[6] = 'n';
    const char *lt = std::strchr(p, '<');
    if (!lt) return false;
    const char *msd = MsdPo(lt, o.zbirka);
    z[2] = msd[0] == 'S' ? Crka(msd, 2) : '-';
    return true;
  }
  if (UstrezaKodi(p, "PRK")) {
    if (!o.kopirajStevilo) return false;
    z[1] = 'e';
    z[2] = 's';
    z[0] = 't';
    z[8] = 'm';
    return true;
  }
  if (UstrezaKodi(p, "PRZ")) {
    z[5] = 's';
    z[1] = z[8] = Crka(p, 5);
    z[2] = Crka(p, 6);
    z[0] = 't';
    if (Crka(p, 6) == 's') z[6] = 'n';
    return true;
  }
  if (UstrezaKodi(p, "OSZ") || UstrezaKodi(p, "NOZ")) {
    const char spol = Crka(p, 7), oseba = Crka(p, 8);
    z[5] = 'o';
    z[1] = z[8] = Crka(p, 6);
    z[2] = spol;
    z[0] = oseba;
    if (oseba == 'p' || oseba == 'd' || oseba == 'v') z[6] = 'd';
    // Runs after the person test, so neuter gives 'n' even for a first or second person.
    if (spol == 's')
      z[6] = 'n';
    else if ((spol == 'm' || spol == 'z') && IzvorniJezik(o.zbirka) == TJT_JEZIK_EN)
      z[6] = 'd';
    return true;
  }
  if (UstrezaKodi(p, "VPRs")) return Zaimek(p, z, o);
  return false;
}

// Returns the length of the DSF with its closing bracket, which Izpelji uses to step on, or -1 for
// text that is no DSF or is nested too deep.
int32_t IzpeljiDsf(const char *t, char *z, const T_IZPELJAVA &o, int gnezdenje) {
  Pocisti(z);
  if (!t || t[0] != '(' || !UstrezaKodi(t, "DSF") || gnezdenje > kNajvecGnezdenja) return -1;
  // 12 is the length of the two wrappers, so the call starts at the inner phrase's own bracket.
  if (ImaNaMestu(t, 0, "(-DSF:(-JED:(-SFR")) return Izpelji(t + 12, z, o, ZNACILKE_ZDRUZI, gnezdenje + 1);
  // preskok holds the depth of a node whose content is ignored: set to 3, it is cleared when a ")"
  // brings the depth to 2. The scan goes on after a head has decided, because the brackets must be
  // counted to the end for the length.
  int32_t globina = 1, preskok = 0;
  bool odloceno = false, jed = false;
  const char *p = t + 1;
  for (; globina != 0 && *p; ++p) {
    if (*p == ')') {
      --globina;
      if (preskok && globina < preskok) preskok = 0;
      continue;
    }
    if (*p != '(') continue;
    ++globina;
    if (odloceno || preskok) continue;
    if (UstrezaKodi(p, "SFR") || UstrezaKodi(p, "SVP") || UstrezaKodi(p, "IGP")) {
      preskok = globina;
    } else if (UstrezaKodi(p, "JED")) {
      if (jed) continue;
      jed = true;
      // An antecedent copied behind the head gives its features.
      if (o.brezOri || !ZnakDrevesa(p, 5)) continue;
      const char *otrok = p + 6;
      const char *za = otrok + DolzinaPoddrevesa(otrok, 0);
      if (ImaNaMestu(za, 0, ",(-ORI") && ZnakDrevesa(za, 6)) {
        T_IZPELJAVA ori = o;
        ori.brezOri = 0;
        Izpelji(za + 7, z, ori, ZNACILKE_ZDRUZI, gnezdenje + 1);
        // The antecedent settles the matter whatever Izpelji returns, so heads further on are not
        // consulted.
        odloceno = true;
      }
    } else {
      odloceno = Glava(p, z, o);
    }
  }
  return static_cast<int32_t>(p - t);
}

// Joins the vector of the part after a connective (d) into z.
void Zdruzi(char *z, const char *d, int32_t veznik) {
  // Kind 1 adds the parts, kind 2 takes number and gender from the later one. Two singulars make a
  // dual, and a third part makes a plural. If either singular stands for many, as 101 does, the
  // result is singular neuter, which brezSpola protects from the gender rule below.
  if (veznik == 1) {
    bool brezSpola = false;
    if (z[1] == 'e' && d[1] == 'e') {
      if (z[8] != 'm' && d[8] != 'm') {
        z[1] = 'd';
      } else {
        z[1] = 'e';
        z[2] = 's';
        z[8] = 'm';
        brezSpola = true;
      }
    } else {
      z[1] = 'm';
    }
    if (!brezSpola) {
      z[8] = z[8] == 'e' && d[8] == 'e' ? 'd' : 'm';
      z[2] = z[2] == 'z' && d[2] == 'z' ? 'z' : z[2] == 's' && d[2] == 's' ? 's' : 'm';
    }
  } else {
    z[1] = d[1];
    z[8] = d[8];
    z[2] = d[2];
  }
  if ((z[6] == 'd' && d[6] == 'n') || (z[6] == 'n' && d[6] == 'd'))
    z[6] = 'x';
  else if (z[6] != 'n' && d[6] == 'd')
    z[6] = 'd';
}

// Past the first ")" from p, or to the text's end.
const char *PoZaklepaju(const char *p) {
  // Stops at the first ")", so it suits nodes without inner brackets; nested ones are stepped over
  // with DolzinaPoddrevesa.
  const char *z = std::strchr(p, ')');
  return z ? z + 1 : p + std::strlen(p);
}

int32_t Izpelji(const char *t, char *z, const T_IZPELJAVA &o, int32_t nacin, int gnezdenje) {
  Pocisti(z);
  // The vector is already cleared here, so a refused text leaves "-" in every letter.
  if (!t || t[0] != '(' || !t[1] || PreberiSklic(t, nullptr) > 0 || gnezdenje > kNajvecGnezdenja)
    return ZNACILKE_NI;
  const char c = t[2];
  if (c == 'P') {
    if (!UstrezaKodi(t, "PFR")) return ZNACILKE_NI;
    const char *prv = std::strstr(t + 1, "(-PRV");
    const char *lt = prv ? std::strchr(prv, '<') : nullptr;
    if (!lt) return ZNACILKE_NI;
    const char *msd = MsdPo(lt, o.zbirka);
    const auto m = [msd](int32_t k) { return Crka(msd, k); };
    if (msd[0] == 'Z') {
      z[5] = 'p';
      z[0] = m(2) == '-' ? 't' : m(2);
      z[2] = m(3);
      z[6] = m(3) == 's' ? 'n' : m(12);
    } else if (msd[0] == 'P') {
      z[5] = 'n';
      z[2] = m(3);
      z[0] = 't';
      z[6] = m(8);
    } else {
      return ZNACILKE_NI;
    }
    z[7] = m(5);
    z[1] = z[8] = m(4);
    return 0;
  }
  if (c == 'I' || c == 'M' || c == 'Z') return ZNACILKE_NI;
  if (UstrezaKodi(t, "ODV") || UstrezaKodi(t, "CLE")) {
    const char prva = ZnakDrevesa(t, 5);
    // Letter 6 is set although the answer is ZNACILKE_NI, so the vector can hold information after
    // that result.
    if (prva == 'p' || prva == 'v') z[6] = 'n';
    return ZNACILKE_NI;
  }
  if (!UstrezaKodi(t, "SFR") || !ZnakDrevesa(t, 5)) return ZNACILKE_NI;

  const bool prviAliZadnji = nacin == ZNACILKE_PRVI || nacin == ZNACILKE_ZADNJI;
  char druga[DOLZINA_ZNACILK], shranjena[DOLZINA_ZNACILK];
  Pocisti(shranjena);
  int32_t veznik = 0;
  bool veznik2 = false;
  for (const char *p = t + 6;;) {
    if (*p == ',') ++p;
    if (*p == ')') break;
    if (*p != '(') return ZNACILKE_NI;
    if (UstrezaKodi(p, "SFR") || UstrezaKodi(p, "SIP")) break;
    if (UstrezaKodi(p, "CLE") || UstrezaKodi(p, "RCL")) {
      p = PoZaklepaju(p);
    } else if (UstrezaKodi(p, "PDO") || UstrezaKodi(p, "DPF") || UstrezaKodi(p, "IGP")) {
      p += DolzinaPoddrevesa(p, 0);
    } else if (UstrezaKodi(p, "VEZ") || UstrezaKodi(p, "LOC")) {
      if (nacin == ZNACILKE_DO_VEZNIKA) return 0;
      // Offset 6 is the letter ZakljuciVEZ writes after "(-VEZn": 'a' makes the later part decide,
      // while other conjunctions and punctuation add the parts.
      veznik = UstrezaKodi(p, "VEZ") && ZnakDrevesa(p, 6) == 'a' ? 2 : 1;
      veznik2 = veznik2 || veznik == 2;
      p = PoZaklepaju(p);
    } else if (UstrezaKodi(p, "DSF")) {
      char *cilj = veznik ? druga : z;
      const int32_t r = IzpeljiDsf(p, cilj, o, gnezdenje + 1);
      // Saved before Zdruzi changes z. ZNACILKE_PRVI stops saving at the first connective,
      // ZNACILKE_ZADNJI overwrites the copy with each part, leaving the last.
      if (prviAliZadnji && (!veznik || nacin == ZNACILKE_ZADNJI))
        std::memcpy(shranjena, cilj, DOLZINA_ZNACILK);
      if (r < 1) return ZNACILKE_NI;
      p += r;
      if (veznik) Zdruzi(z, druga, veznik);
    } else {
      return ZNACILKE_NI;  // a head outside a DSF, or a code of no part
    }
  }
  if (!prviAliZadnji) return 0;
  // Choosing the first or last part needs an 'a' conjunction somewhere in the phrase; without one
  // z keeps the joined letters.
  if (!veznik2) return ZNACILKE_BREZ_VEZNIKA;
  std::memcpy(z, shranjena, DOLZINA_ZNACILK);
  return 0;
}

}  // namespace

int32_t IzpeljiZnacilke(const char *t, char *znacilke, JzZbirka *zbirka, int32_t kopirajStevilo,
                        int32_t nacin, int32_t nacinPomenov, int32_t brezOri, int32_t brezOznak) {
  if (!znacilke) return ZNACILKE_NI;
  // Positional initialisation: the order must match the fields of T_IZPELJAVA.
  const T_IZPELJAVA o{zbirka, kopirajStevilo, nacinPomenov, brezOri, brezOznak};
  return Izpelji(t, znacilke, o, nacin, 0);
}

int32_t IzpeljiZnacilkeDSF(const char *t, char *znacilke, JzZbirka *zbirka, int32_t kopirajStevilo,
                           int32_t nacinPomenov, int32_t brezOri, int32_t brezOznak) {
  if (!znacilke) return ZNACILKE_NI;
  const T_IZPELJAVA o{zbirka, kopirajStevilo, nacinPomenov, brezOri, brezOznak};
  return IzpeljiDsf(t, znacilke, o, 0);
}

int32_t IzpeljiZnacilkeVpr(const char *t, char *znacilke, JzZbirka *zbirka, int32_t kopirajStevilo,
                           int32_t brezOri, int32_t brezOznak, int32_t nacinPomenov) {
  if (!znacilke) return ZNACILKE_NI;
  if (ImaNaMestu(t, 2, "VPRpt") || ImaNaMestu(t, 2, "VPRpr")) {
    // Only letter 7 is written ('t' or 'r'); the other letters keep what the caller had in them,
    // as nothing is cleared on this path.
    znacilke[7] = t[6];
    return 1;
  }
  // nacinPomenov is the last parameter here but goes before brezOri in the call.
  return IzpeljiZnacilke(t, znacilke, zbirka, kopirajStevilo, ZNACILKE_ZDRUZI, nacinPomenov, brezOri,
                         brezOznak);
}
