// JzAnaliza1, applying a clause frame: the member lists of the predicate.
// The main verb's list is checked against the frame's letters and the
// reflexive particles, a passive reading makes the object argument the
// subject, and each further level takes the next verb's list (lang/parser/
// analiza1.h lists its files).
#include <cstring>

#include "lang/parser/drevo.h"
#include "lang/parser/uporabaokvirja.h"

namespace {
int32_t Stevilo(const T_PoDaTkIpReDlOgE *p) { return SteviloArgumentov(p); }

bool JeNedolocniska(int32_t v) {
  return v == 14 || v == 15 || v == 16 || v == 17 || v == 20 || v == 32 || v == 36;
}

// Argument i leaves the list; the later ones move down one place.
void Odstrani(T_PoDaTkIpReDlOgE &p, int32_t i, bool v19) {
  // The rest keep their order because each slot is overwritten by its right-hand neighbour. With n
  // = 3 and i = 1, slot 2 moves into slot 1 and the count becomes 2. The old last slot keeps stale
  // values, so readers must go by the count.
  const int32_t n = Stevilo(&p);
  for (int32_t j = i; j + 1 < n; ++j) {
    p.prviBajti[j] = p.prviBajti[j + 1];
    p.drugiBajti[j] = p.drugiBajti[j + 1];
    p.prveVrednosti[j] = p.prveVrednosti[j + 1];
    p.drugeVrednosti[j] = p.drugeVrednosti[j + 1];
    p.tretjeVrednosti[j] = p.tretjeVrednosti[j + 1];
    // Only arguments that move down are changed from kind 21 to 19; those before i keep their
    // kind.
    if (v19 && p.drugiBajti[j] == 21) p.drugiBajti[j] = 19;
  }
  p.stevilo = n - 1;
}

// The first argument of one of the kinds with argument flag 0x4 clear
// becomes the subject argument 0 (its kind stays): false when none.
bool PremakniVOsebek(T_PoDaTkIpReDlOgE &p, std::initializer_list<int32_t> vrste, bool v19, bool polno) {
  const int32_t n = Stevilo(&p);
  for (int32_t i = 1; i < n; ++i) {
    bool ujema = false;
    for (int32_t v : vrste) ujema = ujema || p.drugiBajti[i] == v;
    if (!ujema || (p.prveVrednosti[i] & 0x4)) continue;
    // With polno, a matching argument whose prviBajti and drugeVrednosti are both zero fails the
    // whole search; later matches are not tried.
    if (polno && !p.prviBajti[i] && !p.drugeVrednosti[i]) return false;
    // The four values must be copied before Odstrani runs, because it overwrites slot i with the
    // argument after it.
    p.prviBajti[0] = p.prviBajti[i];
    p.drugeVrednosti[0] = p.drugeVrednosti[i];
    p.tretjeVrednosti[0] = p.tretjeVrednosti[i];
    p.prveVrednosti[0] = p.prveVrednosti[i];
    Odstrani(p, i, v19);
    return true;
  }
  return false;
}
}  // namespace

// Relies on nacinGlagola, povratno and ls, which Sprejmi sets. Mode 0 leaves the first list as it
// is; modes 1 and 2 edit a copy in zacasni, so the source list stays unchanged. PreveriCrkeSeznama
// then tests whatever podrocja[0] points to. Letters, gse and sprememba may already be altered
// when false is returned.
bool JzUporabaOkvirja::SprejmiSeznam() {
  const T_PoDaTkIpReDlOgE *s1 = Seznam(0);
  if (!s1) return false;
  const uint32_t f1 = ZastaviceSeznama(0), f2 = ZastaviceSeznama(1);
  const uint32_t z = s->zastavice;
  uint8_t &gse = s->cleni[CLEN_GSE];
  const bool oblika = s->sklon1 != 0;

  if (Crka(9) == 't' && VsebujeOznakoPrislova(&delo[0], a.zbirka)) return false;
  if (Crka(9) == 'n' && (f1 & 0x4)) return false;
  if ((f1 & 0x2000000) && Crka(9) == 't' && (JeJezik({0, 6, 10}) || a.PoisciPosebniPomen(&delo[0]) != 1))
    return false;
  if (JeJezik({0, 6, 10})) {
    const int32_t pomen = a.PoisciPosebniPomen(&delo[0]);
    if (CrkaSklada(9) == 't' && pomen > 0) {
      if (Vsebuje("(*LOCy")) return false;
      // This is an assignment, so it replaces any adjustment gathered so far instead of adding to
      // it.
      if (CrkaSklada(4) != '-' || a.jezik == 10) sprememba = ocenaN;
      CrkaSklada(16) = 'n';
    } else if (CrkaSklada(9) == 'n' && pomen == 1) {
      CrkaSklada(9) = 't';
    }
  }
  // Flag 0x2 swaps the letter after the special meaning has had its say: an 'n' turned into 't'
  // just above ends up as 'n' again.
  if (f1 & 0x2) CrkaSklada(9) = CrkaSklada(9) == 't' ? 'n' : 't';
  if ((f1 & 0x8) && !(gse & GSE_E) && !ls) return false;
  // The list has no use for the particle bit, so it is handed to the next verb as GSE_E2. That
  // needs a further verb form and a free E2 bit; PreklopiRaven later checks E2 against the second
  // list.
  if (!(f1 & 0x8) && (gse & GSE_E)) {
    if (!oblika || (gse & GSE_E2)) return false;
    gse = static_cast<uint8_t>((gse & ~GSE_E) | GSE_E2);
  }
  if ((f1 & 0x10) && !(gse & GSE_I) && !ls) return false;
  if (!(f1 & 0x10) && (gse & GSE_I)) {
    if (!oblika || (gse & GSE_I2)) return false;
    gse = static_cast<uint8_t>((gse & ~GSE_I) | GSE_I2);
  }
  // A bit meant for the next verb cannot be used up when there is no further verb form.
  if ((gse & (GSE_E2 | GSE_I2)) && !oblika) return false;

  bool vzet = false;
  if (nacinGlagola == 0) {
    if ((f1 & 0x1000) || (Seznam(1) && (f2 & 0x1000))) return false;
    vzet = true;
  } else {
    T_PoDaTkIpReDlOgE &p = *zacasni;
    // Mode 2 applies the passive to the second list, so the flags and first kind read below come
    // from that list, not from s1.
    if (nacinGlagola == 2) {
      if ((f1 & 0x1000) && a.jezik != 10) return false;
      if (s->podrocja[1]) p = *s->podrocja[1];
    } else {
      if (a.jezik == 10 && (f1 & 0x1000)) sprememba += 100;
      if (Seznam(1) && (f2 & 0x1000)) return false;
      p = *s1;
    }
    s->podrocja[0] = &p;
    const uint32_t f = static_cast<uint32_t>(p.prvaVrednost);
    if (f & 0x2000) return false;
    const uint8_t povezava = s->cleni[CLEN_POVEZAVA];
    // Links 1 to 3 are tested here: 1 needs both 0x10000 and 0x20000 clear, 2 needs 0x10000 and 3
    // needs 0x20000. Links 4 to 6 are left to PreveriCrkeSeznama and PreklopiRaven.
    if (povezava == 1 && (f & 0x30000)) return false;
    if (povezava == 2 && !(f & 0x10000)) return false;
    if (povezava == 3 && !(f & 0x20000)) return false;
    if (a.jezik == 10 && (f & 0x1000)) sprememba += 100;
    // Taken before the list is edited; the branches below rely on the original first kind even
    // after arguments have moved.
    const int32_t prva = PrvaVrsta(&p);
    if (JeJezik({0, 1, 6, 10})) {
      const char spol = s->crke[0], stevilo = s->crke[1], oseba = s->crke[3];
      // An unset letter passes, so a clause with no agreement marks counts as neutral; a set one
      // must be g, 'e' or 't' in its place.
      auto Nevtralno = [&](char g) {
        return (!spol || spol == g) && (!stevilo || stevilo == 'e') && (!oseba || oseba == 't');
      };
      bool brez = false;
      if (z & STAVEK_BREZ_OSEBKA) {
        // Kind 3 anywhere in the lists looked at rules out this subjectless reading. Mode 1 also
        // searches the second and third lists, where kind 5 counts too if 0x10000 is set.
        bool rodilnik = ImaVrsto(&p, 3);
        if (nacinGlagola == 1)
          for (int32_t k = 1; k < 3; ++k)
            if (const T_PoDaTkIpReDlOgE *d = Seznam(k))
              rodilnik = rodilnik || ImaVrsto(d, 3) || ((z & 0x10000) && ImaVrsto(d, 5));
        brez = !rodilnik;
      }
      if (!brez && (z & STAVEK_GOVOR) && ((s->zastaviceVezljivosti & 0x100) || a.jezik == 0) &&
          (!oblika || nacinGlagola == 2))
        brez = true;
      if (brez) {
        if (JeJezik({0, 6}) && povratno == 1 && s->vrstaOsebka == 0 && Nevtralno('s')) {
          // Value 2 records that the particle reading was taken without a subject; the end of the
          // method turns it into a mark in the text and a penalty.
          povratno = 2;
          vzet = true;
        } else if (a.jezik == 10 && povratno == 0 && s->vrstaOsebka == 0 && Stevilo(&p) > 0 && prva == 4 &&
                   (f & 0x1000) && Nevtralno('z')) {
          vzet = true;
        } else if (a.jezik == 10 && povratno == 0 && s->vrstaOsebka == 0 && Stevilo(&p) > 0 &&
                   nacinGlagola == 1 && Crka(1) == 'r') {
          // Returning early loses nothing: the closing steps need mode 2 or povratno 2, and here
          // the mode is 1 and povratno is 0.
          return PreveriCrkeSeznama();
        } else {
          return false;
        }
      } else if (prva == 4 && (f & 0x1000)) {
        vzet = true;
      } else if (prva == 1) {
        // Keeps the last decimal digit of the old subject's value, so 13 gives '3'. It must be
        // read before PremakniVOsebek overwrites slot 0.
        if (p.prviBajti[0]) stevkaOsebka = static_cast<char>('0' + p.prviBajti[0] % 10);
        if (!PremakniVOsebek(p, {5, 28, 30, 39, 42}, true, false)) return false;
        vzet = true;
      } else if (prva == 5 && (f & 0x1000)) {
        // The object is already first, so it becomes the subject in place. Nothing is removed,
        // hence the 21 to 19 change that Odstrani would make is done by hand.
        p.drugiBajti[0] = 1;
        for (int32_t i = 1; i < Stevilo(&p); ++i)
          if (p.drugiBajti[i] == 21) p.drugiBajti[i] = 19;
        vzet = true;
      } else {
        return false;
      }
    } else if (JeJezik({2, 4})) {
      // True outside a GOVOR clause, or inside one when the form is 't' and PRD occurs with no GND
      // after it or with GND before it.
      const bool krajse = !(z & STAVEK_GOVOR) || (s->sklon1 == 't' && Vsebuje("PRD") &&
                                                  (!Vsebuje("GND") || Najdi("GND") < Najdi("PRD")));
      bool korak16 = krajse;
      if (!krajse) {
        if (prva == 8 && (p.prveVrednosti[0] & 0x4)) return false;
        // Two leading arguments of kind 8 allow the first to become the subject while the second
        // remains an object.
        if (prva == 8 && Stevilo(&p) > 1 && p.drugiBajti[1] == 8) {
          korak16 = true;
        } else if (prva == 1) {
          if (p.prviBajti[0] && (p.prveVrednosti[0] & 0x10000)) return false;
          if (p.prviBajti[0]) stevkaOsebka = static_cast<char>('0' + p.prviBajti[0] % 10);
          if (!PremakniVOsebek(p, {9}, false, false)) return false;
          vzet = true;
        } else {
          return false;
        }
      }
      if (korak16) {
        if (prva == 1 && p.prviBajti[0]) {
          if (p.prveVrednosti[0] & 0x10000) return false;
          stevkaOsebka = static_cast<char>('0' + p.prviBajti[0] % 10);
        }
        if (prva != 1) {
          // The shift writes slot n, so a full list has to be refused first.
          if (Stevilo(&p) >= NAJVEC_ARGUMENTOV) return false;
          const int32_t n = Stevilo(&p);
          // Runs from the end so that no slot is overwritten before it has been copied. Kinds 8, 8
          // become 1, 8, 8 with an empty subject in front; PremakniVOsebek then fills slot 0 from
          // slot 1, leaving 1, 8.
          for (int32_t j = n; j > 0; --j) {
            p.prviBajti[j] = p.prviBajti[j - 1];
            p.drugiBajti[j] = p.drugiBajti[j - 1];
            p.prveVrednosti[j] = p.prveVrednosti[j - 1];
            p.drugeVrednosti[j] = p.drugeVrednosti[j - 1];
            p.tretjeVrednosti[j] = p.tretjeVrednosti[j - 1];
          }
          p.prviBajti[0] = 0;
          p.drugiBajti[0] = 1;
          p.prveVrednosti[0] = p.drugeVrednosti[0] = p.tretjeVrednosti[0] = 0;
          p.stevilo = n + 1;
        }
        if (!PremakniVOsebek(p, {8, 28, 30, 39, 42}, false, true)) return false;
        vzet = true;
      }
    } else {
      return false;
    }
    // In mode 2 the edited copy belongs to the second verb. The first level gets seznam1 back and
    // the copy waits in podrocja[1] for PreklopiRaven.
    if (vzet && nacinGlagola == 2) {
      s->podrocja[0] = seznam1;
      s->podrocja[1] = &p;
    }
  }
  if (povratno == 2) {
    vnos->besedilo[DOLZINA_OKVIRJA_STAVKA - 1] = ';';
    sprememba -= 900000;
  }
  return PreveriCrkeSeznama();
}

bool JzUporabaOkvirja::PreveriCrkeSeznama() {
  const T_PoDaTkIpReDlOgE *p = s->podrocja[0];
  if (!p) return false;
  const uint32_t f = static_cast<uint32_t>(p->prvaVrednost);
  const uint8_t povezava = s->cleni[CLEN_POVEZAVA];
  if (povezava > 3 && (s->zastavice & 0x4)) return false;
  // With a further verb form the link is not tested against this list; PreklopiRaven makes the
  // same test on the list it switches to.
  if (!s->sklon1) {
    if (povezava == 4 && !(f & 0x40)) return false;
    if (povezava == 5 && !(f & 0x80)) return false;
    if (povezava == 6 && !(f & 0x100)) return false;
  }
  const char c5 = Crka(5), c6 = Crka(6), c7 = Crka(7);
  if ((c5 == 'v' || c5 == 'z') ? (f & 0x40000) : (f & 0x80000)) return false;
  if (((c6 == 'e' || c6 == 'p') && (f & 0x100000)) || (c6 == 's' && (f & 0x800000))) return false;
  if ((c6 == 'j' || c6 == 'r') && (f & 0x200)) return false;
  // Flags 0x400 and 0x800 restrict the same letter to 'c' and to 's' or '-', so a list with both
  // set accepts no letter.
  if ((f & 0x400) && c7 != 'c') return false;
  if ((f & 0x800) && c7 != 's' && c7 != '-') return false;
  if (Crka(1) == 'v' ? (f & 0x200000) : (f & 0x4000000)) return false;
  if (f & 0x8000000) {
    if (c5 != 'p' && c5 != 'v') return false;
    // c5 still holds the 'p' or 'v' read earlier, so the next test looks at 0x10000000, not
    // 0x1000000.
    CrkaSklada(5) = 'g';
  }
  if (c5 == 'g' ? (f & 0x1000000) : (f & 0x10000000)) return false;
  if (s->cleni[CLEN_NEDOLOCNIK] != 100) {
    const int32_t prva = PrvaVrsta(p);
    // Without a subject-like argument there is nothing to agree with, so set agreement letters
    // must have the default values: crkaJezika, 'e' and 't'.
    if (!(prva == 1 || prva == 24 || (prva == 5 && (f & 0x1000))) && !ImaVrsto(p, 1)) {
      const char spol = s->crke[0], stevilo = s->crke[1], oseba = s->crke[3];
      if ((spol && spol != a.crkaJezika) || (stevilo && stevilo != 'e') || (oseba && oseba != 't'))
        return false;
    }
  }
  if ((s->zastavice & 0x200) && s->crke[1] == 'm' && s->crke[3] == 'd') sprememba -= 10;
  raven = 0;
  sklonRavni = s->sklon2;
  // Comes after the link test above, which depends on sklon1. A kind accepted by JeNedolocniska
  // with a nonzero drugeVrednosti drops both further forms.
  if (s->sklon1) {
    const T_PoDaTkIpReDlOgE *s1 = Seznam(0);
    for (int32_t i = 0; i < Stevilo(s1); ++i)
      if (JeNedolocniska(s1->drugiBajti[i]) && s1->drugeVrednosti[i]) {
        s->sklon1 = 0;
        s->sklon1b = 0;
        break;
      }
  }
  return true;
}

// Loads the next verb's list into zacasni and repeats the list tests on it. raven goes up only on
// success, but podrocja[0], sklonRavni and the copy have already changed when it fails.
bool JzUporabaOkvirja::PreklopiRaven() {
  // Must be read first: podrocja[0] may already point to zacasni, which is about to be
  // overwritten.
  const uint32_t prejsnje = s->podrocja[0] ? static_cast<uint32_t>(s->podrocja[0]->prvaVrednost) : 0;
  T_PoDaTkIpReDlOgE &p = *zacasni;
  s->podrocja[0] = &p;
  const uint8_t gse = s->cleni[CLEN_GSE];
  const uint32_t f3 = ZastaviceSeznama(2);
  const int32_t naslednji = raven == 0 ? 1 : 2;
  const T_PoDaTkIpReDlOgE *vir = s->podrocja[naslednji];
  // After a mode 2 passive, podrocja[1] already is the working copy, so its edits are kept as they
  // stand.
  if (vir && vir != &p)
    p = *vir;
  else if (!vir)
    std::memset(&p, 0, sizeof p);
  const bool lastnik = s->lastnikiSeznamov[naslednji] != 0;
  const uint32_t f = static_cast<uint32_t>(p.prvaVrednost);
  if (raven == 0) {
    sklonRavni = s->sklon2b ? 2 : 0;
    if (lastnik) {
      if ((f & 0x8) && !(gse & (GSE_E | GSE_E2))) return false;
      // An E2 bit this list cannot use is still accepted if a third form exists and its list has
      // 0x8. The I2 test below follows the same rule.
      if (!(f & 0x8) && (gse & GSE_E2) && !(s->sklon2b && (f3 & 0x8))) return false;
      if ((f & 0x10) && !(gse & GSE_I2)) return false;
      if (!(f & 0x10) && (gse & GSE_I2) && !(s->sklon2b && (f3 & 0x10))) return false;
    }
  } else {
    sklonRavni = 0;
    if (lastnik) {
      if ((f & 0x8) && !(gse & (0x01 | 0x04 | 0x10))) return false;
      if (!(f & 0x8) && (gse & 0x10)) return false;
      if ((f & 0x10) && !(gse & 0x20)) return false;
      if (!(f & 0x10) && (gse & 0x20)) return false;
    }
  }
  if (!lastnik) {
    // The default list: subject, and the two objects the language has.
    if (!(prejsnje & 0x20)) s->zastaviceVezljivosti |= 0x80;
    const bool p13 = a.VrniLastnostJezika(13) != 0;
    std::memset(&p, 0, sizeof p);
    // Flag 0x40 lets the default list pass the link test below for link 4, while links 5 and 6 are
    // refused.
    p.prvaVrednost = 0x40;
    p.stevilo = 3;
    const uint8_t vrste[3] = {1, static_cast<uint8_t>(p13 ? 4 : 9), static_cast<uint8_t>(p13 ? 5 : 8)};
    const uint8_t razredi_[3] = {1, 3, 2};
    for (int32_t i = 0; i < 3; ++i) {
      p.drugiBajti[i] = vrste[i];
      p.prviBajti[i] = razredi_[i];
      p.prveVrednosti[i] = 0x1;
    }
  } else {
    if (!(f & 0x20) && !(prejsnje & 0x20)) s->zastaviceVezljivosti |= 0x80;
    if (Crka(9) == 'n' && (f & 0x4)) return false;
    if ((f & 0x2000000) && Crka(9) == 't' && (JeJezik({0, 6, 10}) || a.PoisciPosebniPomen(&delo[0]) == 0))
      return false;
    // A swap here and one made for the first list cancel out: 't' becomes 'n' and then 't' again.
    if (f & 0x2) CrkaSklada(9) = CrkaSklada(9) == 't' ? 'n' : 't';
  }
  // Read again because the default list may have replaced the flags held in f.
  const uint32_t nf = static_cast<uint32_t>(p.prvaVrednost);
  const uint8_t povezava = s->cleni[CLEN_POVEZAVA];
  if (povezava == 4 && !(nf & 0x40)) return false;
  if (povezava == 5 && !(nf & 0x80)) return false;
  if (povezava == 6 && !(nf & 0x100)) return false;
  ++raven;
  return true;
}
