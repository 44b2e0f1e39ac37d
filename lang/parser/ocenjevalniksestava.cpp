// Rule-based terms for the composition of a clause tree text: the
// preferences read from its frame (the frame letters against the sentence's
// last word, its segments and the language) and those read from its nodes
// in one pass from left to right (regions of the predicate, complements,
// "XLE" and noun phrases, the word-position groups inside them, and the
// pronoun forms). Positions in a text count from 1 where the rules name
// characters, as the frame's layout does: the first member of an "STA"
// frame opens at character 23.
#include <cstring>

#include "lang/parser/analiza1.h"
#include "lang/parser/drevo.h"
#include "lang/parser/ocenjevalnikanalize.h"
#include "lang/parser/pogledbesed.h"
#include "lang/records/podatkibesedila.h"

namespace {
bool Ima(const char *t, const char *niz) { return std::strstr(t, niz) != nullptr; }
// The test on c is needed because strchr also finds the terminating zero, which would make a zero
// character a member of any set.
bool Med(char c, const char *crke) { return c && std::strchr(crke, c) != nullptr; }
// Character k of the text, counted from 1.
char Znak(const char *t, int32_t k) { return ZnakDrevesa(t, k - 1); }

struct T_BESEDE {
  JzAnaliza1 &a;
  // Sentence position i is the literal (see JeBeseda).
  bool Je(int32_t i, const char *literal) const { return a.JeBeseda(i, literal) != 0; }
  bool Narekovaj(int32_t i) const { return Je(i, "!\"") || Je(i, "&quot;"); }
};
}  // namespace

// The frame rules run first, on the text as it came in, since OceniVozliscaStavka may rewrite
// letters in it and also needs the stc they report. An empty text scores 0 but still sets rabljen.
int64_t JzOcenjevalnikAnalize::OceniSestavoStavka(const char *t, int32_t segment, int32_t koncno) {
  rabljen = true;
  if (!t || !analiza || !*t) return 0;
  bool stc = false;
  const int64_t okvir = OceniOkvirStavka(t, segment, koncno, &stc);
  return okvir + OceniVozliscaStavka(t, stc) + OceniOsebekProtiIzbiri(t);
}

// Without argument frames the clause search prefers an overt subject to a
// dropped one, so a noun whose nominative and accusative are one form
// becomes the subject of a transitive verb ("Odpre okno."), and a genitive
// with a nominative homograph that of the verb before the phrase it
// belongs to ("Preglasi lastnost sloga."). Basic parsing has already read
// such a word from its place: where the word's first reading is a noun in
// another case, a nominative subject over it costs more than the dropped
// subject does.
int64_t JzOcenjevalnikAnalize::OceniOsebekProtiIzbiri(const char *t) {
  const JzAnaliza1 &a = *analiza;
  if (a.jezik != 0 || !a.vhod || !a.zbirka || !ImaNaMestu(t, 2, "STA")) return 0;
  const char *k = std::strstr(t, "OSB:(");
  // The code stands two characters behind its opening bracket. The distance check keeps k[-2] from
  // reading before the start of the text.
  if (!k || k - t < 2 || k[-2] != '(') return 0;
  // The end of the subject's subtree limits the searches below. strstr runs on to the end of the
  // text and could otherwise return a noun from a later phrase.
  const char *konec = k - 2 + DolzinaPoddrevesa(k - 2, 0);
  // The head noun's leaf "(-SAMo:{lemma;senses}[w]<tag>" of one word.
  const char *jed = std::strstr(k, "(-JED:(-SAM");
  const char *oklepaj = jed && jed < konec ? std::strchr(jed, '[') : nullptr;
  if (!oklepaj || oklepaj >= konec) return 0;
  int32_t w;
  // For "[12]<" two digits are read, "]<" must follow at offset 3 and the tag begins at offset 5.
  // A list such as "[3,4]" fails here, so the rule covers a head of exactly one word.
  const int32_t cifer = PreberiDesetisko(oklepaj + 1, &w);
  if (cifer == 0 || w < 0 || !ImaNaMestu(oklepaj, 1 + cifer, "]<")) return 0;
  uint32_t id = 0;
  if (PreberiSestnajstisko(oklepaj + 3 + cifer, &id) == 0) return 0;

  TOznakaBesede *o;
  int32_t n;
  if (!BranjaBesede(a.vhod, w, o, n)) return 0;
  const TOznakaBesede *prva = nullptr, *izbrana = nullptr;
  // Finds the first reading that is not excluded and the reading the tree used, whose tag is
  // compared without the flag bits. If they are the same reading, the choice agrees with basic
  // parsing and costs nothing.
  for (int32_t r = 0; r < n; ++r) {
    if (o[r].idOznake & OZNAKA_IZLOCENA) continue;
    if (!prva) prva = &o[r];
    if (!izbrana && ((o[r].idOznake ^ id) & ~OZNAKA_ZASTAVICI) == 0) izbrana = &o[r];
  }
  if (!prva || !izbrana || prva == izbrana) return 0;
  const char *m = MsdOznake(a.zbirka, prva->idOznake), *i = MsdOznake(a.zbirka, izbrana->idOznake);
  // Offset 4 of a noun tag is its case. A first reading "Sozet" with "Sozei" chosen as subject
  // costs 1000000; a first reading that is itself nominative costs nothing.
  if (m[0] != 'S' || i[0] != 'S' || ZnakDrevesa(m, 4) == 'i' || ZnakDrevesa(i, 4) != 'i') return 0;
  return -1000000;
}

// Adds up independent amounts whose sizes set their priority: units break ties, millions express a
// preference, and a thousand million or more nearly rules a reading out. Several rules can apply
// to one clause, so changing one amount shifts its balance against all the others.
int64_t JzOcenjevalnikAnalize::OceniOkvirStavka(const char *t, int32_t segment, int32_t koncno,
                                                bool *stcIzhod) {
  JzAnaliza1 &a = *analiza;
  const T_BESEDE w{a};
  const int32_t jezik = a.jezik;
  const uint32_t moznosti = a.parametri ? a.parametri->zastavice : 0;
  const bool moznost1 = moznosti & 0x1, moznost2 = moznosti & 0x2;
  const char znak = Znak(t, 2);
  const bool sta = ImaNaMestu(t, 2, "STA"), stc = ImaNaMestu(t, 2, "STC");
  if (stcIzhod) *stcIzhod = stc;
  // L(1) is the first letter behind the three-letter code, and Crke counts its start in the same
  // way: Crke(4, ...) compares from L(4) on.
  auto L = [&](int32_t k) { return ZnakDrevesa(t, 4 + k); };
  auto Crke = [&](int32_t od, const char *niz) { return ImaNaMestu(t, 4 + od, niz); };
  // Stays null when the text does not reach character 23. PrviJe tests for that, so rules that use
  // prvi directly must ask PrviJe first.
  const char *prvi = t + std::strlen(t) > t + 22 ? t + 22 : nullptr;  // the first member of an "STA" frame
  auto PrviJe = [&](const char *koda) { return prvi && ImaNaMestu(prvi, 2, koda); };

  // 1. The last word, behind a closing quotation mark.
  const int32_t polozajev = a.delovnaPoved ? a.delovnaPoved->konec : 0;
  // The clause end is exclusive: an end of 7 gives position 6, or 5 with the flag set, and one
  // less again if a quotation mark stands there.
  int32_t zadnja = polozajev - ((a.zastaviceStavka & 0x4) && polozajev >= 2 ? 2 : 1);
  if (w.Narekovaj(zadnja)) --zadnja;
  auto Zadnja = [&](const char *lit) { return w.Je(zadnja, lit); };
  // The segment after the one the clause begins in.
  const int32_t naslednji = segment < 0 ? 0 : segment + 1;
  const bool imaNaslednjega = a.segmenti && naslednji < a.steviloSegmentov;
  auto NaslednjiKoncaZ = [&](const char *lit) {
    return imaNaslednjega && w.Je(a.segmenti[naslednji].konec - 1, lit);
  };

  // 2. A start amount for a lone noun phrase of certain kinds.
  int64_t b = 0;
  if (a.moznost == 1 && stc && ImaNaMestu(t, 14, "SFR") && std::strlen(t) > 18) {
    // The length test before this makes offset 18 valid. The search returns the position of a
    // code, so going back 2 gives the bracket from which the inner search can start.
    const char *poddrevo = t + 18;
    const int32_t j = PoisciVPoddrevesu(poddrevo, "JED", "SFR", nullptr, nullptr, 0);
    const int32_t s = j > 0 ? PoisciVPoddrevesu(poddrevo + j - 2, "SAM", nullptr, nullptr, nullptr, 0) : 0;
    const char *sam = s > 0 ? poddrevo + j - 2 + s : nullptr;
    const char *oznaka = sam ? std::strchr(sam, '<') : nullptr;
    if (oznaka) {
      uint32_t id = 0;
      PreberiSestnajstisko(oznaka + 1, &id);
      const char *msd = id ? MsdOznake(a.zbirka, id) : "";
      if (msd && msd[0] == 'S' && Med(msd[1], "aens")) b = 10000000;
    }
  }
  int64_t z = b;
  bool pravilo17 = true;
  // Kept as a function because both exits use it. It reads pravilo17 when called, so the last
  // numbered rule can still switch it off.
  auto Pravilo17 = [&]() -> int64_t {
    if (jezik != 2 || !pravilo17 || !ImaDolociloSPosebnimPredlogom(t, a.zbirka)) return 0;
    return L(10) == 'p' ? 100000 : -10000000;
  };
  // The short form for a final call leaves out all the frame and punctuation rules below.
  if (koncno) {
    if (znak == '=') z -= 1000;
    return z + Pravilo17();
  }

  // 3. The rules in order.
  if (znak == '-') z += 10000000;
  if (znak != '-' && Ima(t, "(*PVD:(-GSE")) z -= 800000;
  if (znak == '=' && jezik == 2) z -= L(5) == 'v' ? 1100000 : 1000000;
  if (znak == '=' && jezik != 2 && L(8) == 't') z -= 600000;
  if (sta && L(1) == 'd' && Med(L(2), "qy")) z -= 1010000000;
  // Together with the single point added further down, a clause with "(-PRZ" loses 999 here and
  // one without it 99999999.
  if (sta && L(1) == 'r') z -= Ima(t, "(-PRZ") ? 1000 : 100000000;
  // Without the second option any ending except "!!" counts as closing a statement; with it, the
  // ending has to be "." or "!?".
  const bool koncnoLocilo = !Zadnja("!!") && (!moznost2 || Zadnja(".") || Zadnja("!?"));
  if (sta && L(5) == 'v' && !w.Je(a.trenutniZacetek, "prosimo") && !w.Je(a.trenutniZacetek, "pravi")) {
    if (koncnoLocilo) {
      z -= jezik == 2 || jezik == 10 ? 6500000 : 10000000;
      if (jezik == 0 && L(8) == 't' && Ima(t, "(*PVD:(-GSEe")) z -= 10000000;
    } else {
      z += moznost2 ? 10000100 : 10000000;
      if (Ima(t, "(-ZVA")) z += 1000000;
    }
    // At a thousand million this outweighs the reward of about ten million given just above,
    // whatever the punctuation.
    if (Med(L(1), "djopr") || L(3) == 'o') {
      z -= 1000000000;
    } else if (jezik == 0 && !Zadnja("!?") && !Ima(t, "(0PVD:(-GPR")) {
      bool noz = false;
      // Looks through all "(-NOZ" nodes, not just the first, for one whose third and fourth
      // letters are 'm' and 'v'.
      for (const char *p = std::strstr(t, "(-NOZ"); p && !noz; p = std::strstr(p + 1, "(-NOZ"))
        noz = ZnakDrevesa(p, 7) == 'm' && ZnakDrevesa(p, 8) == 'v';
      if (noz) {
        bool izjema = false;
        const char *nic = std::strstr(t, "(0");
        int32_t polozaji[64];
        const int32_t n = nic ? ZberiIndekseBesed(nic, polozaji, 64, ZBERI_VSE, nullptr) : 0;
        const bool loc = Ima(t, ":(-LOCx-") || Ima(t, ":(-LOCza");
        for (int32_t i = 0; i < n && !izjema; ++i) {
          // Collected positions count from the start of the input, while JeBeseda wants them
          // relative to the sentence. Both forms are needed, x for the literal and g for the
          // input's arrays.
          const int32_t x = polozaji[i] - a.prvaBeseda;
          if (w.Je(x, "dobite")) izjema = true;
          const int32_t g = polozaji[i];
          if (loc && a.vhod && a.besediloKosa && g >= 0 && g < a.vhod->steviloBesed) {
            const char c = a.besediloKosa[a.vhod->odmikBesede[g]];
            // Tests the first byte of the word as written, so a capital or a letter outside a to z
            // does not make the exception.
            if (c >= 'a' && c <= 'z') izjema = true;
          }
        }
        if (!izjema) z += 11000000;
      }
    }
  }
  if (jezik == 10 && sta && L(5) == 'z') {
    if (koncnoLocilo)
      z -= 6500000;
    else
      z += moznost2 ? 1000100 : 1000000;
  }
  if (sta && L(3) == 'n' && (L(1) == 'v' || Ima(t, "(-VPR"))) {
    // The clause has question form, but neither its own end nor the end of the next segment bears
    // that out. With the first option set, an ending that is merely unclear is not enough for the
    // penalty.
    const bool kazen = !Zadnja("!?") &&
                       (!moznost1 || Zadnja(".") || Zadnja("!!") ||
                        (Ima(t, "(*PVD:(-GPO") && !Ima(t, ":(*PVD:(-GPO") && !Ima(t, "(-VPR"))) &&
                       (!imaNaslednjega || Zadnja(".") || !NaslednjiKoncaZ("!?"));
    if (kazen) {
      // Only a clause that opens the sentence.
      if (a.trenutniZacetek == 0) z -= 10000000;
    } else if (PrviJe("OSB") || Ima(t, "(-VPRs")) {
      z += 20000000;
    } else if (Ima(t, "(-VPRp")) {
      z += 10100000;
    } else if (Ima(t, "(*VPRv") && jezik == 10) {
      z += 100000000;
    } else {
      z += 10000000;
    }
  }
  if (stc && Ima(t, "(-VPR")) {
    if (Zadnja("!?"))
      z += 10000000;
    else if (imaNaslednjega && !Zadnja(".") && NaslednjiKoncaZ("!?"))
      z += 10000;
    else
      z -= 10000;
  }
  if (sta && L(1) == 'r') z += 1;
  if (sta && L(5) == 'p' && L(4) == 'b') {
    if (Crke(6, "pstt")) z -= 10;
    if (Ima(t, "(*LOCyv")) z -= 1000000;
  }
  if (sta && Crke(4, "bppdtt") && Ima(t, "(-PDOn:(-ODVd")) z -= 10000000;
  if (sta && L(8) == 't' && Ima(t, "(*PVD:(-GSE")) z -= 500000;
  if (sta && L(16) == 'n') z -= 100000;
  if (sta && L(1) == 'l') z -= 25000000;
  if (sta && L(4) == 'b' && Ima(t, "(0POD") && (!Ima(t, "OSB") || Ima(t, "NOZ"))) z -= 20000000;
  if (jezik == 0 && sta && L(1) == 'd' && L(2) != 'n' && Crke(4, "bppdtt")) z -= 40000000;
  if (jezik == 10 && sta) {
    if (L(1) == 'd' && L(5) == 'p' && L(6) == 's' && PrviJe("VEZod") && Med(ZnakDrevesa(prvi, 7), "iv"))
      z -= 100000000;
    if (Med(L(1), "gv") && L(5) == 'k' && L(6) == 's' && (Ima(t, "LOCz") || Ima(t, "LOCk"))) z -= 100000000;
    if (Ima(t, "GNE-")) z -= 1000000;
    // For these two letter pairs the test turns round: "GNE+" is free and "GNE:" costs, where
    // otherwise "GNE+" costs.
    const bool izjema = (L(1) == 'g' && L(5) == 'v') || (L(1) == 'j' && L(5) == 'z');
    if (!izjema && Ima(t, "GNE+")) z -= Ima(t, "(-LOCzv") ? 100000000 : 10;
    if (izjema && Ima(t, "GNE:")) z -= 1000000;
  }
  if (stc) {
    const int32_t g = a.prvaBeseda + zadnja;
    const bool beseda = a.vhod && g >= 0 && g < a.vhod->steviloBesed && a.vhod->razredBesede[g] == 0;
    // The phrase has to reach the end of the sentence with a token of class 0, so no closing mark
    // follows. An input of one single word gets the larger amount.
    if (beseda && a.steviloBesed <= polozajev && (jezik != 2 || !imaNaslednjega))
      z += a.vhod->steviloBesed == 1 ? 20000000 : 13000000;
    else if (Zadnja(".") || Zadnja(","))
      z += 100000;
    if (Crke(4, "MED") || (Crke(4, "LOC") && Ima(t, "MED"))) z += Zadnja("!!") ? 30000000 : 10000000;
    if (Crke(4, "OSB")) {
      if (Ima(t, "(-PLO"))
        z -= 50000;
      else if (Ima(t, "(-IGP"))
        z -= 250000;
    }
    if (Crke(4, "ZVA") && (Ima(t, "(-PLO") || Ima(t, "(-IGP"))) z -= 100000000;
  }
  if (jezik == 2 && sta && PrviJe("PDO") && !PoisciVPoddrevesu(prvi, "VPR", nullptr, nullptr, nullptr, 0) &&
      ZberiIndekseBesed(prvi, nullptr, 0, ZBERI_VSE, nullptr) > 5 && !Ima(t, "(*LOCyv"))
    z -= 5000000000LL;
  if (jezik == 0 && sta && L(4) == 'b' && PrviJe("OSB") && Ima(t, "(*LOCyv")) z -= 2000000000LL;
  // Has to stay ahead of the return, because it also cancels Pravilo17 for this clause.
  if (jezik == 0 && sta && Med(L(1), "djopr") && L(4) == 'b' && !(L(1) == 'd' && L(2) == 'n')) {
    z -= 10000000;
    pravilo17 = false;
  }
  return z + Pravilo17();
}

// One pass over the characters: '(' opens a node and applies the rules for its code, ')' closes
// regions, and '[' to ']' weighs a word group by the regions around it. Several rules depend on
// what came earlier in the text, such as a subject already seen, so the order of nodes matters.
int64_t JzOcenjevalnikAnalize::OceniVozliscaStavka(const char *tc, bool stc) {
  // A 'w' complement letter is rewritten as 'p' in the caller's text.
  char *t = const_cast<char *>(tc);
  const int32_t jezik = analiza->jezik;
  const bool sta = ImaNaMestu(t, 2, "STA");
  const char crka1 = ZnakDrevesa(t, 5), crka5 = ZnakDrevesa(t, 9);
  const char *prviDst = std::strstr(t, "DST");
  int64_t z = 0;
  int32_t globina = 0;
  // Region depths (the depth inside the opening node; 0 not inside).
  int32_t plus = 0, povedek = 0, xle = 0, dopolnilo = 0, samostalnik = 0;
  bool osebek = false, zadrzano = false, vSkupini = false;
  int32_t skupina = 0, clanov = 0, pozaimki = 0, enic = 0;
  // Nonzero from the start for an "STC" text and after the first rewarded "PDOa:". From then on
  // "IGP" nodes cost 2000000 and no further "PDOa:" is rewarded by that rule.
  int32_t skupno = stc ? 1 : 0;

  for (char *p = t; *p; ++p) {
    const char c = *p;
    if (c == '(') {
      if (ImaNaMestu(p, 2, "ORI:")) {
        // Jumps to the node's own closing bracket, which the loop then steps over. The depth was
        // not raised yet, so it stays balanced.
        p += DolzinaPoddrevesa(p, 0) - 1;
        continue;
      }
      if (ImaNaMestu(p, 2, "IGP")) {
        if (skupno) z -= 2000000;
        p += DolzinaPoddrevesa(p, 0) - 1;
        continue;
      }
      ++globina;
      const char znak = ZnakDrevesa(p, 1);
      char *k = p + 2;  // the code
      // A text that ends within the code stops the pass, so the comparisons at k do not run past
      // the end.
      if (!ZnakDrevesa(p, 4)) break;
      auto Koda = [&](const char *niz) { return std::strncmp(k, niz, 3) == 0; };
      auto Od = [&](const char *niz) { return ImaNaMestu(k, 0, niz); };
      if (Koda("SFR") && !samostalnik) samostalnik = globina;
      if (Koda("STS")) z -= 20000000;
      if (Koda("PR4") && ZnakDrevesa(k, 3) == ';') z -= 10000000;
      if (Koda("PR3") && ZnakDrevesa(k, 3) == ':' && jezik != 10) z -= 1;
      if (Od("POD:(-PFR:(-DPF:(-STV") || Od("NPD:(-PFR:(-DPF:(-STV")) z -= 40000000;
      if (jezik == 0 && Koda("PDO") && ImaNaMestu(p, 9, "PZV") && ImaNaMestu(p, 15, "PRE")) {
        const int32_t j = PoisciVPoddrevesu(p, "JED", nullptr, nullptr, nullptr, 0);
        if (j > 0 && ImaNaMestu(p + j, 3, ":(-SAMd")) z -= 10000000;
      }
      if (Koda("OSB")) {
        osebek = true;
        if (PoisciVPoddrevesu(p, "(-DPF:(-SVPo:(-SFR:(-DSF:(-JED:(-OSZp", "IGP", nullptr, nullptr, 0))
          z -= 10000000;
      } else if (!osebek &&
                 ((jezik == 1 && Od("PR4:")) || (jezik == 0 && Od("PR4:(-SFR:(-DSF:(-JED:(-SAZ")))) {
        z -= 1;
      }
      if (jezik == 0 && znak == '-' && (Od("PDO-:(-PRF:(-PRS") || Od("PDO-:(-PRF:(-PRM"))) {
        // A leaf lists lemma and senses as "{lemma;senses}", so "};" reversed, that is ';'
        // directly before '}', marks a leaf without senses.
        const char *s = ZnakDrevesa(p, 19) ? std::strchr(p + 19, ';') : nullptr;
        if (s && s[1] == '}') z -= 1000000000;
      }
      if (znak == '+' || znak == '0' || znak == '*' || Koda("XLE")) zadrzano = false;
      if (znak == '+') {
        if (jezik == 1 && Koda("SVP")) z += 2000000;
        if (!plus) plus = globina;
      } else if (znak == '0') {
        if (!povedek) povedek = globina;
        if (osebek && jezik == 0) z += 200000;
      } else if (znak == '*') {
        if (!povedek) povedek = globina;
        if (Od("LOCy") && jezik == 0) z -= 400000;
        if (Od("PVD:(-GSE")) {
          // A node in front of the first "DST" earns more than one in a text without any, and a
          // node behind it earns nothing.
          if (!prviDst)
            z += 510000;
          else if (p < prviDst)
            z += 600000;
        }
        if (Od("PVD:(-GPT:")) z += 350000;
        if (Koda("PDL")) z += 500000;
      }
      if (Koda("XLE") && !(jezik == 0 && ZnakDrevesa(k, 3) == 'b') && !xle) xle = globina;
      // Nodes with the sign '=' still count for depth and for the rules above, but not for the
      // ones below.
      if (znak == '=') continue;
      if (znak != '-') {
        if (Koda("DST")) {
          z -= 100000;
          continue;
        }
        if (Od("POD:") || Od("NPD:")) {
          const char *s = ZnakDrevesa(p, 23) ? std::strchr(p + 23, ';') : nullptr;
          if (jezik == 1 && ImaNaMestu(k, 4, "(-PFR:(-DPF:(-PRV") && s && s[1] == '}')
            z -= 400000;
          else
            z += 300000;
        }
        if (Od("PDOa:") && (jezik == 0 || jezik == 2 || jezik == 4)) z += 500000;
        if (Od("PDOj:") && jezik == 2) z += 350000;
        if (Od("PDL:")) z += 300000;
        if (Od("PR4;")) z -= 1000;
        if (Od("GOV:")) z += jezik == 1 ? 20000000 : 1000000;
        // The first node with the sign '1' is free; three of them add 200000.
        if (znak == '1' && enic++ > 0) z += 100000;
        if (!Med(znak, "+0*") && !dopolnilo) {
          // Only the outermost such node opens the region. The count starts at 1, so one word
          // "[4]" makes 2 and pays 100000 at the closing bracket, and "[4,5]" makes 3 and pays
          // 150000.
          dopolnilo = globina;
          clanov = 1;
          zadrzano = Koda("PDO") && ImaNaMestu(p, 9, "PZV");
        }
        continue;
      }
      // Nodes with the sign '-'.
      if (Koda("PDO")) {
        if (ImaNaMestu(k, 4, ":(-PRF:(-PRSo:{") || ImaNaMestu(k, 4, ":(-PRF:(-PRMo:{")) {
          const char *s = ZnakDrevesa(p, 21) ? std::strchr(p + 21, ';') : nullptr;
          if (s && s[1] == '}' && ZberiIndekseBesed(p, nullptr, 0, ZBERI_VSE, nullptr) > 1) z -= 300000;
        }
        if (ImaNaMestu(p, 9, "PZV") && !dopolnilo) zadrzano = true;
      }
      if (Od("PZV:")) zadrzano = false;
      // Longer patterns have to come before "PDOc:(-SFR:", which is a prefix of both and would
      // otherwise take their cases.
      if (Od("PDOc:(-SFR:(-DSF:(-PFR:(-DPF:(-PRVo:{1;}")) {
        z += 100000;
      } else if (Od("PDOc:(-SFR:(-DSF:(-PFR:(-DPF:(-STVgb")) {
        z += 6200011;
      } else if (Od("PDOc:(-SFR:")) {
        z += 1100000;
      } else if (Od("PDOc:(-PRF")) {
        z += 300000;
        // Each comma in the first word list adds to the amount: "[3,4,5]" gives 300000 and twice
        // 700000, together 1700000.
        if (const char *o = std::strchr(k, '[')) {
          for (const char *q = o + 1; *q && *q != ']'; ++q)
            if (*q == ',') z += 700000;
        }
      } else if (Od("PDOa:") && (jezik == 0 || jezik == 2 || jezik == 4) && skupno == 0) {
        // The English variant's complement text is not built: none begins the node.
        skupno = 2;
        z += 400100;
      } else if (Od("PDOp:") && jezik == 2) {
        z += 300000;
      } else if (Koda("PDO") && ImaNaMestu(k, 3, "w:")) {
        // The letter is replaced in place, so lengths and the position of p stay valid. A later
        // pass over the same text finds "PDOp:", which is rewarded in language 2 only.
        k[3] = 'p';
        z += 300000;
      } else if (Od("PDO-:") && jezik == 0) {
        z -= 30000;
      } else if ((Od("PDOn:(-PRF") || Od("PDOi:(-PRF")) && jezik == 2) {
        z += 200000;
      } else if (Od("CLE:")) {
        z += 50000;
      } else if (Od("NOZ") && jezik == 0) {
        z -= ZnakDrevesa(k, 4) == 'd' ? 1500000 : 500000;
      } else if (Koda("PDO") && ImaNaMestu(k, 3, "m:") && jezik == 1) {
        z -= 10000;
      } else if (Od("SVPo:(-SFR:(-DSF:(-JED:(-OSZ=")) {
        z += 20;
      } else if (Od("DOL")) {
        --skupina;
        if (zadrzano) --clanov;
      } else if (Koda("VEZ") && ImaNaMestu(k, 3, "np")) {
        z += 9000000;
      }
      if (Od("OSZ") || Od("NOZ")) {
        const char druga = ZnakDrevesa(k, 4), cetrta = ZnakDrevesa(k, 6);
        // Collects three kinds of form as bits 1, 2 and 4, so that repeated forms of one kind
        // count once.
        if (cetrta == 'v') pozaimki |= 1;
        if (cetrta == 'd' && druga == 'e') pozaimki |= 2;
        if (cetrta == 'd' && druga == 'm') pozaimki |= 4;
      }
      if (Od("SVPo:(-SFR:(-DSF:(-JED:(-OSZ")) {
        if (Znak(p, 35) == ';') z -= 1;
        if (Od("SVPo:(-SFR:(-DSF:(-JED:(-OSZnest")) z -= 10;
      }
      if (sta && crka5 == 'g' && Od("NOZ")) {
        const char cetrta = ZnakDrevesa(k, 6);
        if ((cetrta == 'p' && crka1 != 'v') || (cetrta == 'd' && crka1 == 'v')) z += 1000;
      }
    } else if (c == ')') {
      --globina;
      // A region ends as soon as the depth falls below that of the node that opened it. Zero marks
      // it as closed, and a later node can open it again.
      if (plus > globina) plus = 0;
      if (povedek > globina) povedek = 0;
      if (xle > globina) xle = 0;
      if (samostalnik > globina) samostalnik = 0;
      if (dopolnilo > globina) {
        dopolnilo = 0;
        if (clanov > 1) z += 50000 * static_cast<int64_t>(clanov);
      }
    } else if (c == '[') {
      vSkupini = true;
      skupina = 1;
      if (!zadrzano) ++clanov;
    } else if (c == ',' && vSkupini) {
      ++skupina;
      if (!zadrzano) ++clanov;
    } else if (c == ']') {
      vSkupini = false;
      const int64_t n = skupina;
      // Regions overlap, and a group collects the amount of each one it lies in. Two words inside
      // "XLE" get 1200000 and 15000000, four get 2400000 and 800000000.
      if (povedek) z += 10000000 * n;
      if (xle) {
        z += 600000 * n;
        if (n >= 4)
          z += 200000000 * n;
        else if (n == 2 || n == 3)
          z += 7500000 * n;
      }
      if (dopolnilo) z += 10000 * n;
      if (plus) z += 100 * n;
      // Groups of several words outside a noun phrase: in language 0 two words bring 510000 each,
      // together 1020000.
      if (!samostalnik && n > 1) {
        z += 110000 * n;
        if (jezik == 0) z += 400000 * n;
      }
      skupina = 0;
    }
  }
  // The listed values are those with at least two of the three bits set, so mixing kinds of form
  // costs a single point.
  if (pozaimki == 3 || pozaimki == 5 || pozaimki == 6 || pozaimki == 7) z -= 1;
  return z;
}
