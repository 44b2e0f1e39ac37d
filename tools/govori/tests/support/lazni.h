// Stand-ins for the parts of the speaker that the language library drives,
// so that its pipeline runs on the synthetic voice without collection data:
// an analyser that makes a sentence of every stretch up to ". ", "? " or
// "! " (words between white space, the mark as punctuation) and a
// grapheme-to-phoneme stage that reads letters as phonemes.
#pragma once

#include <atomic>
#include <string>

#include "engine/interface/elementi.h"
#include "engine/interface/zapisovalnik.h"
#include "platform/pcm.h"

namespace lazni {

class RAnalizator {
 public:
  void Ustavi() { ustavljen_.store(true); }
  void PocistiUstavitev() { ustavljen_.store(false); }
  bool JeUstavljen() const { return ustavljen_.load(); }
  void Ponastavi() {
    besedilo_.clear();
    polozaj_ = 0;
  }
  int32_t NastaviBesedilo(const char16_t *t, size_t n) {
    besedilo_.assign(t, n);
    ++blokov;
    if (n > najdaljsiBlok) najdaljsiBlok = n;
    return 0;
  }

  int32_t RazcleniBesedilo(RDinTabela<ROraPoved *> &izhod, ROraObvestilnik *) {
    izhod.OdstraniVse();
    const std::u16string &t = besedilo_;
    auto Bel = [&](size_t i) { return t[i] == u' ' || t[i] == u'\n' || t[i] == u'\t' || t[i] == u'\r'; };
    auto Locilo = [&](size_t i) { return t[i] == u'.' || t[i] == u'?' || t[i] == u'!'; };
    while (polozaj_ < t.size() && Bel(polozaj_)) ++polozaj_;
    if (polozaj_ >= t.size()) return ORA_E_KONEC_BESEDILA;
    auto *p = new ROraPoved;
    p->elementi.DodajElement(new ROraElStavek(1, {polozaj_, polozaj_}));
    while (polozaj_ < t.size()) {
      if (Bel(polozaj_)) {
        ++polozaj_;
        continue;
      }
      size_t od = polozaj_;
      if (Locilo(od)) {
        ++polozaj_;
        p->elementi.DodajElement(new ROraElLocilo(3, t.data() + od, 1, {od, od + 1}));
        if (polozaj_ >= t.size() || Bel(polozaj_)) break;
        continue;
      }
      while (polozaj_ < t.size() && !Bel(polozaj_) && !Locilo(polozaj_)) ++polozaj_;
      p->elementi.DodajElement(new ROraElBeseda(t.data() + od, polozaj_ - od, {od, polozaj_}));
    }
    izhod.Dodaj(p);
    return 0;
  }

  int blokov = 0;
  size_t najdaljsiBlok = 0;

 private:
  std::u16string besedilo_;
  size_t polozaj_ = 0;
  std::atomic<bool> ustavljen_{false};
};

// The phoneme of a letter; 0 for none.
inline T_ORAFONEM FonemCrke(char16_t c) {
  static const char16_t crke[] = u"abcdefghijklmnoprstuvz";
  static const T_ORAFONEM kode[] = {1,  4,  7,  11, 14, 21, 22, 23, 25, 28, 30,
                                    31, 33, 35, 38, 43, 46, 47, 49, 52, 55, 59};
  if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  for (size_t i = 0; crke[i]; ++i)
    if (crke[i] == c) return kode[i];
  return 0;
}

// A syllable element and the phonemes of its letters after every word, a
// syllable element and a pause after every punctuation mark. It fails with
// `napaka` at the word `napakaPri`, when set.
class RGrafon : public ROraStopnja {
 public:
  RGrafon() : ROraStopnja(RAVEN_NORMALIZIRANO, RAVEN_FONEMI) {}

  int32_t ObdelajElement() override {
    ROraElement *e = vozlisce_->vrednost;
    Vozlisce *za = vozlisce_;
    auto Vstavi = [&](ROraElement *n) {
      za = poved_->elementi.VstaviZa(poved_->elementi.UstvariVozlisce(n), za);
    };
    if (auto *b = dynamic_cast<ROraElBeseda *>(e)) {
      if (!napakaPri.empty() && std::u16string(b->besedilo.VrniNiz(), b->besedilo.VrniDolzino()) == napakaPri)
        return napaka;
      Vstavi(new ROraElZlog(b->polozaj));
      for (size_t i = 0; i < b->besedilo.VrniDolzino(); ++i)
        if (T_ORAFONEM f = FonemCrke(b->besedilo[i])) Vstavi(new ROraElFonem(f, b->polozaj));
    } else if (auto *l = dynamic_cast<ROraElLocilo *>(e)) {
      Vstavi(new ROraElZlog(l->polozaj));
      Vstavi(new ROraElFonem(FONEM_PREMOR, l->polozaj));
    }
    // The inserted elements are passed over.
    int32_t s = ROraStopnja::ObdelajElement();
    while (s >= 0 && vozlisce_ && vozlisce_ != za->naslednje) s = ROraStopnja::ObdelajElement();
    return s;
  }

  std::u16string napakaPri;
  int32_t napaka = ORA_E_PRETVORBA;
};

// Counts the samples and folds them into a hash, so that long outputs can
// be compared without being kept.
class RSled : public PcmSink {
 public:
  bool Write(const int16_t *vzorci, size_t n) override {
    for (size_t i = 0; i < n; ++i) hash = (hash ^ static_cast<uint16_t>(vzorci[i])) * 1099511628211ull;
    written_ += n;
    return true;
  }
  bool Close() override { return true; }
  uint64_t hash = 14695981039346656037ull;
};

}  // namespace lazni
