// The scorer's relation passes: the frames of the heads' senses, the
// checks of their places, the relations of every possible pair and the
// concepts the members of a word group share.
#include <cstring>
#include <new>

#include "lang/parser/analiza1.h"
#include "lang/parser/drevo.h"
#include "lang/parser/ocenjevalnikanalize.h"
#include "lang/parser/znacilke.h"

namespace {
// The zeros stand when there is no database, so later tests of letter, flags and class simply
// fail.
struct T_PODATKI {
  uint8_t crka = 0;
  uint32_t zastavice = 0;
  uint32_t razred = 0;
};
T_PODATKI Podatki(JzZbirka *z, uint32_t id) {
  T_PODATKI p;
  if (z) z->VrniPodatkeVzorca(id, nullptr, &p.crka, nullptr, &p.zastavice, &p.razred, nullptr);
  return p;
}
}  // namespace

// The group step's work tables, on the heap: the scorer runs deep inside
// the searches' recursion.
struct JzOcenjevalnikAnalize::T_POJMI {
  // pojmi, clanov and vsote run in parallel over the whole group, lastni and globine over one
  // member at a time. predniki has one slot more, for the class itself in front of its ancestors.
  uint32_t pojmi[OC_RELACIJE];
  int32_t clanov[OC_RELACIJE], vsote[OC_RELACIJE];
  uint32_t lastni[OC_RELACIJE];
  int32_t globine[OC_RELACIJE];
  uint32_t predniki[OC_PREDNIKI + 1];
};

// Clearing the pointer lets the next PreveriMesta allocate the tables again, and a second call
// does no harm.
void JzOcenjevalnikAnalize::ZbrisiPojme() {
  delete pojmi_;
  pojmi_ = nullptr;
}

// Fills the shared tables vrsteRelacij and ciljiRelacij, so each call overwrites the relations of
// the sense read before. The count is held between 0 and OC_RELACIJE, and a negative answer counts
// as no relations.
int32_t JzOcenjevalnikAnalize::PreberiRelacije(uint32_t pomen) {
  JzZbirka *z = analiza->zbirka;
  if (!z) return 0;
  const int32_t n = z->VrniSeznamVzorca2(pomen, vrsteRelacij, ciljiRelacij, OC_RELACIJE);
  return n < 0 ? 0 : n > OC_RELACIJE ? OC_RELACIJE : n;
}

// Builds bitiOkvirja for head h, 0 or 1, from the relations of its senses, and clears the head's
// place flags and nodes. It has to run before PreveriMesta, which reads these bits, and before the
// place flags are set, since it wipes them. With samoPomeni set the sense penalties are left out.
int32_t JzOcenjevalnikAnalize::PreberiOkvirGlave(int32_t h, int32_t samoPomeni) {
  if (h < 0 || h > 1 || glave[h] < 0 || !analiza) return 0;
  std::memset(zastaviceMest[h], 0, sizeof zastaviceMest[h]);
  for (auto &v : vozliscaMest[h]) v = nullptr;
  JzZbirka *z = analiza->zbirka;
  const uint32_t p10 = static_cast<uint32_t>(z ? z->VrniParameter(10) : 0);
  const uint32_t p11 = static_cast<uint32_t>(z ? z->VrniParameter(11) : 0);
  const uint32_t p58 = static_cast<uint32_t>(z ? z->VrniParameter(58) : 0);
  const T_BeSeDaOcEnE &b = besede[glave[h]];
  for (int32_t s = 0; s < b.steviloPomenov && s < OC_POMENI_GLAVE; ++s) {
    const uint32_t id = pomeni[b.prviPomen + s];
    oznaceniPomeniGlave[s] = 0;
    const T_PODATKI d = Podatki(z, id);
    if (!samoPomeni) {
      if (d.zastavice & 0x4) DodajPomenskoOceno(id, -10000000);
      if (d.zastavice & 0x8) DodajPomenskoOceno(id, -1000000);
    }
    uint8_t *biti = bitiOkvirja[h][s];
    // A sense without frame relations must end up with empty bits, not those of the head read
    // before.
    std::memset(biti, 0, OC_MESTA);
    const int32_t n = PreberiRelacije(id);
    for (int32_t r = 0; r < n; ++r) {
      const uint32_t koda = vrsteRelacij[r];
      // The codes 96 to 175 form ten places of eight codes each. Code 123 gives 27, which is place
      // 3 with remainder 3, and with target p10 that sets bit 0x04.
      if (koda < 96 || koda > 175) continue;
      const int32_t mesto = static_cast<int32_t>(koda - 96) / 8;
      const uint32_t ostanek = (koda - 96) % 8;
      const uint32_t cilj = ciljiRelacij[r];
      // Remainder 1 sets the strong bits, 0x01 for p10, 0x02 for p11 and 0x10 for p58. Remainder 3
      // sets the weaker 0x04 and 0x08.
      if (cilj == p58 && ostanek == 1) biti[mesto] |= 0x10;
      if (cilj == p10) {
        if (ostanek == 1) biti[mesto] |= 0x01;
        if (ostanek == 3) biti[mesto] |= 0x04;
      } else if (cilj == p11) {
        if (ostanek == 1) biti[mesto] |= 0x02;
        if (ostanek == 3) biti[mesto] |= 0x08;
      }
    }
  }
  return 0;
}

// Scores in stages: the frames of the heads, the flags of each sense, the relations of the pairs
// and last the groups. Results go out through DodajPomenskoOceno and DodajPrispevek and into the
// group records. The return value is 0 on every path.
int32_t JzOcenjevalnikAnalize::PreveriMesta(const char *besedilo) {
  if (!analiza || !besede || !pomeni) return 0;
  JzZbirka *z = analiza->zbirka;
  const int32_t jezik = analiza->jezik;
  // 1. Place checks of the heads' senses.
  for (int32_t h = 0; h < 2; ++h) {
    if (glave[h] < 0) continue;
    const T_BeSeDaOcEnE &b = besede[glave[h]];
    for (int32_t s = 0; s < b.steviloPomenov && s < OC_POMENI_GLAVE; ++s) {
      const uint32_t id = pomeni[b.prviPomen + s];
      oznaceniPomeniGlave[s] = 0;
      // Marks the head's sense as well as scoring it. Some penalties below call DodajPomenskoOceno
      // directly and leave the sense unmarked.
      auto Oznaci = [&](int64_t o) {
        oznaceniPomeniGlave[s] = 1;
        DodajPomenskoOceno(id, o);
      };
      for (int32_t m = 0; m < OC_MESTA; ++m) {
        const uint8_t biti = bitiOkvirja[h][s][m], zast = zastaviceMest[h][m];
        // This is tested before the node is looked at, so it applies even when the place has no
        // node, and the loop goes on afterwards.
        if ((biti & 0x10) && (zast & 0x02) && !(zast & 0x01)) Oznaci(-6000000000LL);
        const char *v = vozliscaMest[h][m];
        // A place is examined when flag 0x08 is set, or when 0x02 is set with neither 0x01 nor
        // 0x04. So 0x02 and 0x0B pass, 0x03 and 0x06 do not.
        if (!(biti & 0x0F) || !((zast & 0x08) || ((zast & 0x02) && !(zast & 0x05))) || !v) continue;
        if (ImaNaMestu(v, 2, "GOV") && (biti & 0x01)) {
          DodajPomenskoOceno(id, -100000000);
          // Leaving the loop here and below means that a sense is charged for the first unfit
          // place only.
          break;
        }
        const bool pr = ZnakDrevesa(v, 2) == 'P' && ZnakDrevesa(v, 3) == 'R';
        // A node head takes six characters, so position 6 is where the first child opens and 8
        // where its code starts.
        if (pr && ZnakDrevesa(v, 6) == '(' && ImaNaMestu(v, 8, "ODV") && ZnakDrevesa(v, 11) == 'o' &&
            (biti & 0x01)) {
          DodajPomenskoOceno(id, -100000000);
          break;
        }
        const char *u = v;
        // One node around the SFR is looked through. If there is still no SFR, the place is passed
        // over.
        if (ZnakDrevesa(v, 6) == '(' && !ImaNaMestu(v, 2, "SFR")) u = v + 6;
        if (!ImaNaMestu(u, 2, "SFR")) continue;
        char f[DOLZINA_ZNACILK];
        std::memset(f, '-', sizeof f);
        IzpeljiZnacilke(u, f, z, 0, 0, 1, 0, 0);
        // Bit 0x01 goes against 'n' and bit 0x02 against 'd' in f[6], and the other attributes
        // only decide how heavy the penalty is.
        if (((biti & 0x01) && f[6] == 'n') || ((biti & 0x02) && f[6] == 'd')) {
          int64_t o;
          // The first place of the second head gets only a token penalty, whatever the attributes
          // are.
          if (h == 1 && m == 0) {
            o = -1;
          } else if (f[5] == 'o') {
            if (jezik == 0 && f[0] == 'd' && f[1] == 'm' && f[2] == 's')
              o = -10000000;
            else if (jezik == 0 && f[0] == 't' && f[2] == 's' && trenutno && ImaNaMestu(trenutno, 2, "STA") &&
                     ZnakDrevesa(trenutno, 5) == 'r')
              o = -1000000;
            else
              o = -80000000;
          } else {
            // Without 'o' in f[5] the penalty is 50000000 for 'p' together with 'd', and 10000000
            // otherwise.
            o = f[0] == 'p' && f[6] == 'd' ? -50000000 : -10000000;
          }
          Oznaci(o);
          break;
        }
        // The weaker bits cost a single point and leave the sense unmarked.
        if (((biti & 0x04) && f[6] == 'n') || ((biti & 0x08) && f[6] == 'd')) {
          DodajPomenskoOceno(id, -1);
          break;
        }
        // The first derivation has written into f, so it is filled again before the second one,
        // which differs in one argument. A match found only now costs one point but still marks
        // the sense.
        std::memset(f, '-', sizeof f);
        IzpeljiZnacilke(u, f, z, 0, 0, 0, 0, 0);
        if (((biti & 0x01) && f[6] == 'n') || ((biti & 0x02) && f[6] == 'd')) {
          Oznaci(-1);
          break;
        }
      }
    }
  }
  // 2. Sense flags of every word.
  for (int32_t e = 0; e < steviloBesed; ++e) {
    const T_BeSeDaOcEnE &b = besede[e];
    for (int32_t s = 0; s < b.steviloPomenov; ++s) {
      const uint32_t id = pomeni[b.prviPomen + s];
      // Sense 0 and numbers with the top bit set are not looked up in the database.
      if (id == 0 || (id & 0x80000000u)) continue;
      const uint32_t zast = Podatki(z, id).zastavice;
      // The two flags add up, so a sense carrying both loses 101000.
      const int64_t o = ((zast & 0x4) ? -100000 : 0) + ((zast & 0x8) ? -1000 : 0);
      if (o) DodajPomenskoOceno(id, o);
    }
  }
  // 3. Relations of every pair.
  for (int32_t i = 0; i < steviloParov; ++i) {
    const T_MoZnIpAr &par = pari[i];
    const T_BeSeDaOcEnE &g = besede[par.nadrejena], &d = besede[par.podrejena];
    // Pairs with both words inside stored constituents are left out. At least one must belong to
    // constituent 0.
    if (g.sestavnik != 0 && d.sestavnik != 0) continue;
    if (g.steviloPomenov == 0 || d.steviloPomenov == 0) continue;
    const uint8_t K = par.vrsta;
    const int32_t n = par.glava;
    const uint16_t oznaka = static_cast<uint16_t>(i);
    for (int32_t sv = 0; sv < d.steviloPomenov; ++sv) {
      const uint32_t v = pomeni[d.prviPomen + sv];
      T_PODATKI pv;
      int32_t relacij = 0;
      uint32_t razredV;
      if (v == 0 || (v & 0x80000000u)) {
        // Such a sense has no record, so its class comes from the entry itself. pv stays at zero
        // and no relations are read for it.
        razredV = static_cast<uint32_t>(d.vrednostVrste);
      } else {
        pv = Podatki(z, v);
        razredV = pv.zastavice & 0x30;
        // The relations are read once for each sense of the filler and used for all senses of the
        // head, so nothing inside the next loop may call PreberiRelacije.
        relacij = PreberiRelacije(v);
      }
      for (int32_t sg = 0; sg < g.steviloPomenov; ++sg) {
        const uint32_t gid = pomeni[g.prviPomen + sg];
        if (gid == 0) continue;
        const T_PODATKI pg = Podatki(z, gid);
        const bool velikaG = pg.crka == 'C' || pg.crka == 'c', velikaV = pv.crka == 'C' || pv.crka == 'c';
        if (velikaG && velikaV)
          DodajPrispevek(gid, v, K, 400, oznaka);
        else if (K == 40 && velikaG)
          DodajPrispevek(gid, v, 40, -10100, oznaka);
        // This runs for every combination of senses. If the filler has two usable senses, a
        // flagged head sense is charged twice for the pair. Flag 0x4 counts only where the word
        // has another sense to choose, 0x8 in any case.
        if ((pg.zastavice & 0x4) && g.steviloPomenov >= 2) DodajPomenskoOceno(gid, -1200000);
        if ((pv.zastavice & 0x4) && d.steviloPomenov >= 2) DodajPomenskoOceno(v, -1200000);
        if (pg.zastavice & 0x8) DodajPomenskoOceno(gid, -200000);
        if (pv.zastavice & 0x8) DodajPomenskoOceno(v, -200000);
        // Relations point to classes, and a sense without one stands for itself.
        const uint32_t razredG = pg.razred ? pg.razred : gid;
        for (int32_t r = 0; r < relacij; ++r) {
          if (ciljiRelacij[r] != razredG) continue;
          const uint32_t koda = vrsteRelacij[r];
          int64_t znesek = 0, krat = 1;
          // Four codes from K in steps of two run from strongly for to strongly against. The
          // factor krat is used only when the relation is listed twice.
          if (koda == K)
            znesek = 10000000, krat = 10;
          else if (koda == K + 2u)
            znesek = 600000, krat = 2;
          else if (koda == K + 4u)
            znesek = -600000, krat = 2;
          else if (koda == K + 6u)
            znesek = -10000000, krat = 10;
          if (!znesek) continue;
          // Two equal neighbouring rows count as one stronger relation, and the second is skipped.
          // Code K twice gives 10000000 * 10 = 100000000, which passes the limit below and becomes
          // 300000000. Code K + 2 twice gives 1200000.
          if (r + 1 < relacij && ciljiRelacij[r + 1] == ciljiRelacij[r] && vrsteRelacij[r + 1] == koda) {
            znesek *= krat;
            ++r;
          }
          if (znesek > 20000000) znesek += 200000000;
          DodajPrispevek(gid, v, K, znesek, oznaka);
        }
        // 5. The head's frame against the filler's class.
        if (K < 96 || K > 175 || n < 1 || n > 2) continue;
        // Places count from 1 here, so K = 112 is place 3 and reads index 2 of the frame.
        const int32_t q = (K - 96) / 8 + 1;
        uint8_t biti;
        if (q <= 9) {
          // The bits belong to the recorded head alone. If the pair's upper word is another one,
          // or the sense lies beyond the table, there is no frame to check.
          biti = sg < OC_POMENI_GLAVE && glave[n - 1] >= 0 && par.nadrejena == glave[n - 1]
                     ? bitiOkvirja[n - 1][sg][q - 1]
                     : 0;
          // Bits 0x04 and 0x08 alone do not get past this line for the first nine places.
          if (!(biti & 0x13)) continue;
        } else {
          biti = 0x01;
          // Setting the flag makes the test below choose -300000000 over -600000, and it stays set
          // for the pairs that follow.
          if (jezik == 2) zastaviceMest[n - 1][9] |= 0x01;
        }
        bool najden = false;
        // A relation that speaks for the same two senses under this key outweighs the frame. The
        // search must come after the relation loop above, which may just have added that
        // contribution.
        for (int32_t c = 0; c < steviloPrispevkov && !najden; ++c)
          najden = prispevki[c].nadrejeni == gid && prispevki[c].podrejeni == v && prispevki[c].kljuc == K &&
                   prispevki[c].znesek > 0;
        if (najden) continue;
        if (biti & 0x10) DodajPrispevek(gid, v, K, -2000000000LL, oznaka);
        if (!(biti & 0x0F)) continue;
        const uint8_t zast = zastaviceMest[n - 1][q - 1];
        int64_t znesek = 0;
        // Bit 0x01 excludes class 0x20 and bit 0x02 class 0x10, the same split as for the
        // attributes 'n' and 'd' above.
        if (((biti & 0x01) && razredV == 0x20) || ((biti & 0x02) && razredV == 0x10)) {
          if (n == 2 && q == 1 && besedilo && std::strstr(besedilo, ":(1PR3"))
            znesek = -10000;
          else
            znesek = (zast & 0x01) ? -300000000 : -600000;
        } else if (((biti & 0x04) && razredV == 0x20) || ((biti & 0x08) && razredV == 0x10)) {
          znesek = (zast & 0x01) ? -3000 : -600;
        }
        if (znesek) DodajPrispevek(gid, v, K, znesek, oznaka);
      }
    }
  }
  // 4. Concepts shared by a group's members.
  if (steviloSkupin > 0 && !pojmi_) pojmi_ = new (std::nothrow) T_POJMI;
  for (int32_t i = 0; i < steviloSkupin && pojmi_; ++i) {
    T_SkUpInA &sk = skupine[i];
    // These values are set before any test, so a group that shares no concept still has a defined
    // result.
    sk.znesek = 100;
    sk.zastavica = 0;
    // Per concept: the members reaching it and the sum of their depths.
    uint32_t *pojmi = pojmi_->pojmi, *predniki = pojmi_->predniki, *lastni = pojmi_->lastni;
    int32_t *clanov = pojmi_->clanov, *vsote = pojmi_->vsote, *globine = pojmi_->globine;
    int32_t steviloPojmov = 0;
    // Collects the concepts one member reaches through any of its senses, each once and with its
    // least depth. Several senses leading to one concept therefore count as one member below.
    auto Zberi = [&](const T_BeSeDaOcEnE &b, uint32_t *lastni, int32_t *globine) {
      int32_t n = 0;
      for (int32_t s = 0; s < b.steviloPomenov; ++s) {
        const uint32_t id = pomeni[b.prviPomen + s];
        if (id == 0 || (id & 0x80000000u)) continue;
        const T_PODATKI p = Podatki(z, id);
        if (p.zastavice & 0x2000000) continue;
        const uint32_t razred = p.razred ? p.razred : id;
        // The ancestors go in from slot 1 and the class itself into slot 0, so that the index
        // serves as the depth.
        int32_t m = z ? z->VrniSeznamVzorca3(razred, predniki + 1, OC_PREDNIKI) : 0;
        m = m < 0 ? 0 : m > OC_PREDNIKI ? OC_PREDNIKI : m;
        predniki[0] = razred;
        for (int32_t a = 0; a <= m; ++a) {
          if (a > 0 && (Podatki(z, predniki[a]).zastavice & 0x2000000)) continue;
          int32_t j = 0;
          while (j < n && lastni[j] != predniki[a]) ++j;
          if (j < n) {
            if (a < globine[j]) globine[j] = a;
          } else if (n < OC_RELACIJE) {
            lastni[n] = predniki[a];
            globine[n++] = a;
          }
        }
      }
      return n;
    };
    for (int32_t m = 0; m < sk.steviloClanov; ++m) {
      const T_BeSeDaOcEnE &b = besede[claniSkupin[sk.prviClan + m]];
      const int32_t n = Zberi(b, lastni, globine);
      for (int32_t j = 0; j < n; ++j) {
        int32_t c = 0;
        while (c < steviloPojmov && pojmi[c] != lastni[j]) ++c;
        if (c == steviloPojmov) {
          // With the group table full, new concepts are passed over while known ones go on being
          // counted.
          if (steviloPojmov >= OC_RELACIJE) continue;
          pojmi[c] = lastni[j];
          clanov[c] = vsote[c] = 0;
          ++steviloPojmov;
        }
        ++clanov[c];
        vsote[c] += globine[j];
      }
    }
    if (steviloPojmov == 0) continue;
    int32_t naj = 0;
    for (int32_t c = 1; c < steviloPojmov; ++c) {
      // Most members win, and with equal numbers the smaller sum of depths. With three members
      // each, sum 3 beats sum 4. A sum of 0 means that each member counted has the concept as its
      // own class, and such a concept gives way to one with a nonzero sum.
      if ((vsote[naj] == 0 && vsote[c] != 0) ||
          (vsote[c] != 0 && (clanov[c] > clanov[naj] || (clanov[c] == clanov[naj] && vsote[c] < vsote[naj]))))
        naj = c;
    }
    // At least two members must share the concept and at most one may miss it, so a group of four
    // needs three and a group of two needs both.
    if (clanov[naj] <= 1 || clanov[naj] < sk.steviloClanov - 1) continue;
    sk.zastavica = 1;
    for (int32_t m = 0; m < sk.steviloClanov && m < OC_CLANI_SKUPINE; ++m) {
      const T_BeSeDaOcEnE &b = besede[claniSkupin[sk.prviClan + m]];
      // The first sense that reaches the shared concept is recorded, and 0 remains for a member
      // that has none.
      sk.pomeniClanov[m] = 0;
      for (int32_t s = 0; s < b.steviloPomenov && !sk.pomeniClanov[m]; ++s) {
        const uint32_t id = pomeni[b.prviPomen + s];
        if (id == 0 || (id & 0x80000000u)) continue;
        const T_PODATKI p = Podatki(z, id);
        const uint32_t razred = p.razred ? p.razred : id;
        bool doseze = razred == pojmi[naj];
        if (!doseze) {
          // The class was compared just above, so the ancestors are read from slot 0 here.
          int32_t n = z ? z->VrniSeznamVzorca3(razred, predniki, OC_PREDNIKI) : 0;
          n = n < 0 ? 0 : n > OC_PREDNIKI ? OC_PREDNIKI : n;
          for (int32_t a = 0; a < n && !doseze; ++a) doseze = predniki[a] == pojmi[naj];
        }
        if (doseze) sk.pomeniClanov[m] = id;
      }
    }
  }
  return 0;
}
