// The rules over the tables, in the order the stage runs them.
#include <cmath>

#include "engine/model/fonemi/razredi.h"
#include "engine/stopnje/prozodija/prozodija.h"

using namespace prozodija;

// The range is half-open and assumes that the word's syllables follow one another in fonemi_. A
// record without syllables gives {0, 0}, so loops over it do nothing.
ROraStProzodija::T_OBSEG ROraStProzodija::FonemiBesede(const T_ORAPROBESEDA &b) const {
  if (b.konecZlog <= b.prviZlog) return {0, 0};
  return {zlogi_[b.prviZlog].prvi, zlogi_[b.konecZlog - 1].konec};
}

// Returns a table offset, at which callers read consecutive floats 4 bytes apart. A word that is
// both first and last in its sentence takes the same row as one in the middle.
size_t ROraStProzodija::OdmikiBesede(const T_ORAPROBESEDA &b) const {
  if (b.prvaVPovedi && !b.zadnjaVPovedi) return pro::ODMIKI_PRVE;
  if (b.zadnjaVPovedi && !b.prvaVPovedi) return pro::ODMIKI_ZADNJE;
  return pro::ODMIKI_DRUGE;
}

float ROraStProzodija::HitrostObvestilnika() { return obvestilnik_ ? obvestilnik_->VrniHitrost() : 1.0f; }

// Sets polozaj and tipNaglasa, which the default values, the accents and the F0 limits read, so it
// has to run before them. As in the other steps, a stop returns at once and leaves the records
// already handled changed.
int32_t ROraStProzodija::DolociNaglasneTipe() {
  uint8_t nacin = B(pro::NACIN_NAGLASA);
  for (T_ORAPROBESEDA &b : besede_) {
    if (JeUstavljena()) return ORA_E_PREKINJENO;
    int64_t zlogov = b.konecZlog - b.prviZlog;
    int64_t s = b.naglasniZlog;
    // 2 means fewer than two syllables or the stress on the last one; everything else is 1,
    // including a longer word without a stress.
    b.polozaj = zlogov < 2 || s == b.konecZlog - 1 ? 2 : 1;
    // Open: the stressed syllable ends with its nucleus.
    auto poOdprtosti = [&] {
      if (s < 0) return 2;
      const T_ORAPROZLOG &z = zlogi_[s];
      return z.jedro >= 0 && z.jedro == z.konec - 1 ? 1 : 2;
    };
    // Mode 0 goes by the length of the stressed nucleus, 1 by openness, 2 and 3 give a fixed type,
    // and 4 gives type 1 above three syllables and goes by openness below. An unknown mode gives
    // type 0, for which DodajNaglase adds no offset.
    switch (nacin) {
      case 0:
        b.tipNaglasa = s >= 0 && zlogi_[s].jedro >= 0 && JeDolg(fonemi_[zlogi_[s].jedro]->koda) ? 1 : 2;
        break;
      case 1: b.tipNaglasa = poOdprtosti(); break;
      case 2: b.tipNaglasa = 1; break;
      case 3: b.tipNaglasa = 2; break;
      case 4: b.tipNaglasa = zlogov > 3 ? 1 : poOdprtosti(); break;
      default: b.tipNaglasa = 0;
    }
  }
  return 0;
}

// Fills in a duration or F0 where its kind is still 0 and marks it VRSTA_PROZODIJE. The later
// steps change just the values with that mark, which is how values given from elsewhere pass
// through untouched.
int32_t ROraStProzodija::DolociPrivzeteVrednosti() {
  const double tempo = F(pro::TEMPO);
  for (T_ORAPROBESEDA &b : besede_) {
    if (JeUstavljena()) return ORA_E_PREKINJENO;
    const double e = b.hitrost * HitrostObvestilnika() * tempo;
    const T_OBSEG o = FonemiBesede(b);
    if (o.od >= o.do_) continue;
    if (!b.beseda) {
      // The pause of a punctuation mark, scaled against the rate.
      ROraElFonem &f = *fonemi_[o.od];
      if (f.vrstaTrajanja != 0) continue;
      // A class outside the table gets a pause of 100.
      double d = b.razredLocila >= 0 && b.razredLocila < static_cast<int32_t>(pro::STEVILO_RAZREDOV)
                     ? F(pro::PREMOR + 4 * b.razredLocila)
                     : 100.0;
      // A rate that is no number or not above 0 scales nothing.
      if (e > 1 && std::isfinite(e))
        d *= F(pro::PREMOR_HITREJE) / e;
      else if (e < 1 && e > 0)
        d *= F(pro::PREMOR_POCASNEJE) / e;
      Pisi(f.trajanje, d);
      f.vrstaTrajanja = VRSTA_PROZODIJE;
      continue;
    }
    const size_t odmiki = OdmikiBesede(b);
    const double a = F(odmiki), prviOdmik = F(odmiki + 4), zadnjiOdmik = F(odmiki + 8);
    const int64_t zlogov = b.konecZlog - b.prviZlog;
    const bool koncaSeSSamoglasnikom = JeSamoglasnik(fonemi_[o.do_ - 1]->koda);
    for (int64_t z = b.prviZlog; z < b.konecZlog; ++z)
      for (int64_t i = zlogi_[z].prvi; i < zlogi_[z].konec; ++i) {
        ROraElFonem &f = *fonemi_[i];
        const T_ORAFONEM c = f.koda;
        if (JeNaglasen(c)) {
          // Chooses the table column. Position 1 has column 0 for a stress on the first syllable
          // and 1 for a later one; position 2 has 2 for a long vowel and 3 for a short one. A
          // three-syllable word stressed on the second syllable reads column 1.
          int reza = b.polozaj == 1 ? (b.naglasniZlog == b.prviZlog ? 0 : 1) : (JeDolg(c) ? 2 : 3);
          if (f.vrstaTrajanja == 0) {
            Pisi(f.trajanje, Trajanje(c, reza));
            f.vrstaTrajanja = VRSTA_PROZODIJE;
          }
          if (f.vrstaF0 == 0) {
            Pisi(f.f0, TonKode(c, reza));
            f.vrstaF0 = VRSTA_PROZODIJE;
          }
          if (f.vrstaF0 == VRSTA_PROZODIJE) Pisi(f.f0, f.f0 + a);
          continue;
        }
        double d, g;
        if (JeSamoglasnik(c)) {
          // Before the stress the column depends on whether the word ends in a vowel. After it, or
          // in a word without a stress, it depends on whether the word has exactly two syllables.
          if (b.naglasniZlog >= 0 && z < b.naglasniZlog)
            d = Trajanje(c, koncaSeSSamoglasnikom ? 0 : 1);
          else
            d = Trajanje(c, zlogov == 2 ? 2 : 3);
          g = TonKode(c, 0) + a;
        } else {
          // Column 1 is for a consonant followed by another inside the word; at the word's end it
          // is 0.
          d = Trajanje(c, i + 1 < o.do_ && JeSoglasnik(fonemi_[i + 1]->koda) ? 1 : 0);
          // Only the word's edges have a target; the rest is interpolated.
          g = i == o.od ? prviOdmik + a : i == o.do_ - 1 ? zadnjiOdmik + a : 0;
        }
        if (f.vrstaTrajanja == 0) {
          Pisi(f.trajanje, d);
          f.vrstaTrajanja = VRSTA_PROZODIJE;
        }
        // An F0 of 0 is stored and marked as well: 0 means no target, and the mark lets
        // InterpolirajF0 replace it.
        if (f.vrstaF0 == 0) {
          Pisi(f.f0, g);
          f.vrstaF0 = VRSTA_PROZODIJE;
        }
      }
    if (b.zadnjaVPovedi && b.naglasniZlog >= 0) {
      int64_t n = zlogi_[b.naglasniZlog].jedro;
      if (n >= 0 && fonemi_[n]->vrstaF0 == VRSTA_PROZODIJE)
        Pisi(fonemi_[n]->f0, fonemi_[n]->f0 + static_cast<double>(I(pro::JEDRO_ZADNJE)));
    }
    // In a word of one phoneme both edge factors apply to that phoneme.
    ROraElFonem &prvi = *fonemi_[o.od];
    if (prvi.vrstaTrajanja == VRSTA_PROZODIJE) Pisi(prvi.trajanje, prvi.trajanje * F(pro::FAKTOR_PRVI));
    ROraElFonem &zadnji = *fonemi_[o.do_ - 1];
    if (zadnji.vrstaTrajanja == VRSTA_PROZODIJE)
      Pisi(zadnji.trajanje, zadnji.trajanje * F(pro::FAKTOR_ZADNJI));
  }
  return 0;
}

// Pulls a word's length towards a reference length, in duration mode 1 alone. The sum counts given
// durations too, but those are not stretched, so such a word moves less than k says.
int32_t ROraStProzodija::NormalizirajBesede() {
  if (B(pro::NACIN_TRAJANJ) != 1) return 0;
  for (const T_ORAPROBESEDA &b : besede_) {
    if (JeUstavljena()) return ORA_E_PREKINJENO;
    if (!b.beseda) continue;
    const T_OBSEG o = FonemiBesede(b);
    double s = 0;
    for (int64_t i = o.od; i < o.do_; ++i) s += fonemi_[i]->trajanje;
    // A word of no length has nothing to stretch.
    if (!(s > 0) || !std::isfinite(s)) continue;
    // k is 1 when the word has the reference length. With a reference of 400, a word of 100, an
    // exponent of 0.5 and a weight of 0.5, the power is 2 and k = 1.5.
    const double k = (std::pow(F(pro::DOLZINA_REF) / s, F(pro::DOLZINA_EKSP)) - 1) * F(pro::DOLZINA_UTEZ) + 1;
    for (int64_t i = o.od; i < o.do_; ++i) {
      ROraElFonem &f = *fonemi_[i];
      if (f.vrstaTrajanja == VRSTA_PROZODIJE) Pisi(f.trajanje, f.trajanje * k);
    }
  }
  return 0;
}

// Divides the marked durations, those of pauses included, by the rate in duration modes 0 and 1;
// other modes leave them alone.
int32_t ROraStProzodija::UpostevajHitrost() {
  uint8_t nacin = B(pro::NACIN_TRAJANJ);
  if (nacin != 0 && nacin != 1) return 0;
  const double tempo = F(pro::TEMPO);
  for (const T_ORAPROBESEDA &b : besede_) {
    if (JeUstavljena()) return ORA_E_PREKINJENO;
    double x = b.hitrost * HitrostObvestilnika();
    // The negated comparison sends NaN to 0.1 as well. The limits hold for the rate alone, as
    // tempo is multiplied in afterwards: a rate of 3 with a tempo of 1 turns 100 into 50.
    if (!(x >= 0.1)) x = 0.1;
    if (x > 2.0) x = 2.0;
    const T_OBSEG o = FonemiBesede(b);
    for (int64_t i = o.od; i < o.do_; ++i) {
      ROraElFonem &f = *fonemi_[i];
      if (f.vrstaTrajanja == VRSTA_PROZODIJE) Pisi(f.trajanje, f.trajanje / (x * tempo));
    }
  }
  return 0;
}

int32_t ROraStProzodija::DodajNaglase() {
  for (const T_ORAPROBESEDA &b : besede_) {
    if (JeUstavljena()) return ORA_E_PREKINJENO;
    const T_OBSEG o = FonemiBesede(b);
    // Comes before the stress check, so the pitch factor reaches words without a stress too.
    if (b.ton != 1.0f)
      for (int64_t i = o.od; i < o.do_; ++i) {
        ROraElFonem &f = *fonemi_[i];
        if (f.vrstaF0 == VRSTA_PROZODIJE) Pisi(f.f0, f.f0 * b.ton);
      }
    const int64_t s = b.naglasniZlog;
    if (s < 0) continue;
    // The offset (Hz) scaled by the range, on a syllable's nucleus.
    auto dodaj = [&](int64_t z, size_t odmik) {
      // Callers may pass syllables beyond the word; those, and syllables without a nucleus, are
      // skipped.
      if (z < b.prviZlog || z >= b.konecZlog) return;
      int64_t n = zlogi_[z].jedro;
      if (n < 0) return;
      ROraElFonem &f = *fonemi_[n];
      if (f.vrstaF0 == VRSTA_PROZODIJE) Pisi(f.f0, f.f0 + static_cast<double>(I(odmik)) * b.razpon);
    };
    const int64_t zadnji = b.konecZlog - 1;
    if (b.polozaj == 1 && b.tipNaglasa == 1) {
      // Type 1 spreads over three syllables from the stress on. In a four-syllable word stressed
      // on the third, the last offset falls outside and is dropped.
      dodaj(s, pro::NAGLAS_11);
      dodaj(s + 1, pro::NAGLAS_11 + 4);
      dodaj(s + 2, pro::NAGLAS_11 + 8);
    } else if (b.polozaj == 1 && b.tipNaglasa == 2) {
      // Accent mode 4 has a separate row for words of up to two syllables.
      size_t odmik = B(pro::NACIN_NAGLASA) == 4 && b.konecZlog - b.prviZlog <= 2 ? pro::NAGLAS_12_KRATKE
                                                                                 : pro::NAGLAS_12;
      dodaj(s, odmik);
      dodaj(s + 1, odmik + 4);
    } else if (b.polozaj == 2 && s == b.prviZlog && (b.tipNaglasa == 1 || b.tipNaglasa == 2)) {
      size_t odmik = b.tipNaglasa == 1 ? pro::NAGLAS_21 : pro::NAGLAS_22;
      dodaj(s, odmik);
      if (s != zadnji) dodaj(zadnji, odmik + 4);
    }
  }
  return 0;
}

// Raises durations to a minimum first and scales them afterwards, so the result may end up on
// either side of the minimum. With a minimum of 50 and a factor of 1.2, a duration of 30 becomes
// 50 and then 60.
int32_t ROraStProzodija::OmejiTrajanja() {
  for (const T_ORAPROBESEDA &b : besede_) {
    if (JeUstavljena()) return ORA_E_PREKINJENO;
    const T_OBSEG o = FonemiBesede(b);
    for (int64_t i = o.od; i < o.do_; ++i) {
      ROraElFonem &f = *fonemi_[i];
      if (f.vrstaTrajanja != VRSTA_PROZODIJE) continue;
      const bool samoglasnik = JeSamoglasnik(f.koda);
      double najkrajse = static_cast<double>(p_.Vrni<uint32_t>(pro::NAJKRAJSE + pro::VRSTICA * f.koda)) *
                         F(samoglasnik ? pro::NAJKRAJSE_SAMOGLASNIKI : pro::NAJKRAJSE_DRUGI);
      double d = f.trajanje < najkrajse ? najkrajse : f.trajanje;
      Pisi(f.trajanje, d * F(samoglasnik ? pro::FAKTOR_SAMOGLASNIKI : pro::FAKTOR_SOGLASNIKI));
    }
    // The last syllable before a phrase or sentence end is stretched on top of that. Without the
    // syllable check, konecZlog - 1 would point at another record's syllable.
    if ((b.zadnjaVFrazi || b.zadnjaVPovedi) && b.konecZlog > b.prviZlog) {
      const T_ORAPROZLOG &z = zlogi_[b.konecZlog - 1];
      for (int64_t i = z.prvi; i < z.konec; ++i) {
        ROraElFonem &f = *fonemi_[i];
        if (f.vrstaTrajanja == VRSTA_PROZODIJE) Pisi(f.trajanje, f.trajanje * F(pro::FAKTOR_KONEC_FRAZE));
      }
    }
  }
  return 0;
}

// Limits how far F0 may move from one syllable nucleus to the next. v follows the limited course,
// not the wanted one: from 100 with a rise limit of 20, the targets 150 and 130 become 120 and
// 130.
int32_t ROraStProzodija::OmejiSpremembeF0() {
  for (const T_ORAPROBESEDA &b : besede_) {
    if (JeUstavljena()) return ORA_E_PREKINJENO;
    if (b.konecZlog <= b.prviZlog) continue;
    double v, gor, dol;
    if (b.tipNaglasa == 1) {
      // Without a nucleus in the first syllable there is nothing to start from.
      int64_t n = zlogi_[b.prviZlog].jedro;
      if (n < 0) continue;
      v = fonemi_[n]->f0;
      gor = F(pro::DVIG_1);
      dol = F(pro::PADEC_1);
    } else {
      // The same sum that DolociPrivzeteVrednosti uses as the target of a consonant at the start
      // of the word.
      size_t odmiki = OdmikiBesede(b);
      v = static_cast<double>(F(odmiki)) + F(odmiki + 4);
      gor = F(pro::DVIG_2);
      dol = F(pro::PADEC_2);
    }
    for (int64_t z = b.prviZlog + 1; z < b.konecZlog; ++z) {
      int64_t n = zlogi_[z].jedro;
      if (n < 0) continue;
      ROraElFonem &f = *fonemi_[n];
      double g = f.f0;
      if (g - v > gor)
        v += gor;
      else if (g - v < -dol)
        v -= dol;
      else {
        v = g;
        continue;
      }
      // A given F0 is kept, but v still moves by just the limit, so the next syllable is measured
      // from there.
      if (f.vrstaF0 == VRSTA_PROZODIJE) Pisi(f.f0, v);
    }
  }
  return 0;
}

// Fills the phonemes whose F0 is 0 along straight lines between the middles of the neighbouring
// targets. It needs the final targets, so it belongs after the steps that set, shift and limit
// them. Phonemes behind the last target of a word keep their 0.
int32_t ROraStProzodija::InterpolirajF0() {
  for (const T_ORAPROBESEDA &b : besede_) {
    if (JeUstavljena()) return ORA_E_PREKINJENO;
    if (!b.beseda) continue;
    const T_OBSEG o = FonemiBesede(b);
    // The last target (time, F0) and the first phoneme after it, with its start.
    double casCilja = 0, f0Cilja = 0, cas = 0, zacetekVrzeli = 0;
    int64_t vrzel = o.od;
    for (int64_t i = o.od; i < o.do_; ++i) {
      const ROraElFonem &f = *fonemi_[i];
      if (f.f0 == 0) {
        cas += f.trajanje;
        continue;
      }
      const double sredina = cas + f.trajanje / 2;
      double t = zacetekVrzeli;
      for (int64_t j = vrzel; j < i; ++j) {
        ROraElFonem &m = *fonemi_[j];
        // With targets of 100 Hz at 20 ms and 140 Hz at 100 ms, a phoneme whose middle is at 60 ms
        // gets 120 Hz.
        const double sredinaVmes = t + m.trajanje / 2;
        // Targets that fall on one instant: the later one holds.
        const double del = sredina > casCilja ? (sredinaVmes - casCilja) / (sredina - casCilja) : 1.0;
        if (m.vrstaF0 == VRSTA_PROZODIJE) Pisi(m.f0, f0Cilja + (f.f0 - f0Cilja) * del);
        t += m.trajanje;
      }
      casCilja = sredina;
      f0Cilja = f.f0;
      cas += f.trajanje;
      // The next gap starts behind this target; its start time is kept because t has to run over
      // the gap's phonemes again.
      vrzel = i + 1;
      zacetekVrzeli = cas;
    }
  }
  return 0;
}

// Multiplies a contour over the F0 of a phrase, rising up to a focus phoneme and changing after
// it. As it multiplies, an F0 still at 0 stays 0, so the gaps must have been interpolated before.
int32_t ROraStProzodija::IntonirajFraze() {
  for (const T_ORAPROSTAVEK &s : stavki_) {
    if (JeUstavljena()) return ORA_E_PREKINJENO;
    if (s.tip < 0 || s.tip > 4) continue;
    const size_t r = pro::OBRIS + pro::VRSTICA_OBRISA * s.tip;
    // r0 is the base factor, r4 the rise up to the focus and r8 the change after it. r12 and r16
    // stretch the durations of the focus and of what follows, and r20 widens emphasised words.
    const double r0 = F(r), r4 = F(r + 4), r8 = F(r + 8), r12 = F(r + 12), r16 = F(r + 16), r20 = F(r + 20);

    // The focus: the last emphasised record, else the last question word
    // (interrogative adverbs too: "kje", "kdaj", "kako" are tagged as plain
    // adverbs), else the last word.
    int64_t fokus = -1;
    for (int64_t i = s.konecBesed - 1; fokus < 0 && i >= s.prvaBeseda; --i)
      if (besede_[i].poudarek) fokus = i;
    for (int64_t i = s.konecBesed - 1; fokus < 0 && i >= s.prvaBeseda; --i)
      if (besede_[i].beseda && besede_[i].vprasalna) fokus = i;
    for (int64_t i = s.konecBesed - 1; fokus < 0 && i >= s.prvaBeseda; --i)
      if (besede_[i].beseda) fokus = i;
    // An emphasised record that is not a word still wins the search above, and the phrase then
    // keeps its F0 and durations.
    if (fokus < 0 || !besede_[fokus].beseda) continue;
    const T_ORAPROBESEDA &fb = besede_[fokus];
    if (fb.konecZlog <= fb.prviZlog) continue;
    // A focus word without a stress uses its last syllable.
    const int64_t fz = fb.naglasniZlog >= 0 ? fb.naglasniZlog : fb.konecZlog - 1;
    const int64_t fp = zlogi_[fz].jedro;
    if (fp < 0) continue;

    double pred = 0, po = 0;
    for (int64_t i = s.prvaBeseda; i < s.konecBesed; ++i) {
      const T_OBSEG o = FonemiBesede(besede_[i]);
      for (int64_t j = o.od; j < o.do_; ++j) {
        if (j < fp) pred += fonemi_[j]->trajanje;
        if (j > fp) po += fonemi_[j]->trajanje;
      }
    }
    ROraElFonem &ff = *fonemi_[fp];
    // The time from the focus to the end as it will be after stretching, worked out before the
    // durations change.
    const double poVsota = r12 * ff.trajanje + r16 * po;
    auto razpon = [&](const T_ORAPROBESEDA &b) { return b.razpon * (b.poudarek ? r20 : 1.0); };

    // Up to the focus: rising with the time since the phrase start.
    double tau = 0;
    for (int64_t i = s.prvaBeseda; i <= fokus; ++i) {
      const double k = razpon(besede_[i]);
      const T_OBSEG o = FonemiBesede(besede_[i]);
      for (int64_t j = o.od; j < o.do_ && j < fp; ++j) {
        ROraElFonem &f = *fonemi_[j];
        // With r0 = 1, r4 = 0.2 and 400 ms before the focus, a phoneme starting at 100 ms gets the
        // factor 1.05, times k.
        if (f.vrstaF0 == VRSTA_PROZODIJE) Pisi(f.f0, f.f0 * k * (r0 + r4 * (pred > 0 ? tau / pred : 0)));
        tau += f.trajanje;
      }
    }
    // With nothing voiced after the focus ("Je to vse?", "Je res?") the
    // change after it would sound nowhere: the focus phoneme takes it as
    // at its own middle, so that such a question still rises.
    bool zvenecePo = false;
    for (int64_t i = fokus; i < s.konecBesed && !zvenecePo; ++i) {
      const T_OBSEG o = FonemiBesede(besede_[i]);
      // In the focus word the search starts behind the focus phoneme, in later words at their
      // first one. A record without phonemes has do_ 0 and is passed over.
      for (int64_t j = o.od > fp + 1 ? o.od : fp + 1; j < o.do_ && !zvenecePo; ++j)
        zvenecePo = JeZveneci(fonemi_[j]->koda);
    }
    // With r0 = 1, r4 = 0.1 and r8 = 0.3 the focus gets 1.1, or 1.25 if nothing voiced follows.
    const double naFokusu = r0 + r4 + (zvenecePo ? 0 : r8 / 2);
    if (ff.vrstaF0 == VRSTA_PROZODIJE) Pisi(ff.f0, ff.f0 * naFokusu * razpon(fb));
    if (ff.vrstaTrajanja == VRSTA_PROZODIJE) Pisi(ff.trajanje, ff.trajanje * r12);

    // After it: the change with the time since the focus.
    double e = ff.trajanje;
    for (int64_t i = fokus; i < s.konecBesed; ++i) {
      const double k = razpon(besede_[i]);
      const T_OBSEG o = FonemiBesede(besede_[i]);
      for (int64_t j = o.od > fp + 1 ? o.od : fp + 1; j < o.do_; ++j) {
        ROraElFonem &f = *fonemi_[j];
        // The change as at the phoneme's middle: a long last vowel would
        // otherwise hold the value of its start to the end.
        if (f.vrstaTrajanja == VRSTA_PROZODIJE) Pisi(f.trajanje, f.trajanje * r16);
        // The duration is stretched before this line, so e runs in the same stretched time as
        // poVsota. The factor starts from r0 again, without r4: with r0 = 1, r8 = -0.2, poVsota =
        // 300 and a middle at 120 it is 0.92.
        const double sredina = e + f.trajanje / 2;
        if (f.vrstaF0 == VRSTA_PROZODIJE)
          Pisi(f.f0, f.f0 * k * (r0 + r8 * (poVsota != 0 ? sredina / poVsota : 0)));
        e += f.trajanje;
      }
    }
  }
  return 0;
}

// Changes no value. It polls for a stop once per phrase, so it returns the same two results as
// IntonirajFraze.
int32_t ROraStProzodija::BrezIntonacije() {
  for (size_t i = 0; i < stavki_.VrniStevilo(); ++i)
    if (JeUstavljena()) return ORA_E_PREKINJENO;
  return 0;
}
