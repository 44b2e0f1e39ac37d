// RPrehodOznacevalnika, split words (lang/tagger/prehod.h lists its files).
// Words the pass splits: prefixes and special entries.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "lang/codec/sgml.h"
#include "lang/codec/znaki.h"
#include "lang/dictionaries/zbirka0.h"
#include "lang/records/podatkibesedila.h"
#include "lang/tagger/oznake.h"
#include "lang/tagger/prehod.h"

namespace {

// Slovenian words that look like a prefix and a word but are one.
const char *const kNedeljiveSL[] = {"krajse", "nakako", "sredje"};

// How many of an entry's parts the token spells itself: the fewest first
// parts that joined give its text ("eno" of "eno" and "od"); all of them
// when no such run does (a contraction such as "zanj" for "za" and "njega").
int32_t DeloviVZetonu(const T_POSEBNAANALIZA &a, int32_t delov, const char *zeton) {
  char skupaj[sizeof a.besede + 1] = "";
  for (int32_t k = 0; k < delov; ++k) {
    const size_t n = std::strlen(skupaj);
    const size_t d = std::strlen(a.besede[k]);
    std::memcpy(skupaj + n, a.besede[k], d);
    skupaj[n + d] = 0;
    if (PrimerjajBrezVelikosti(skupaj, zeton) == 0) return k + 1;
  }
  return delov;
}

}  // namespace

// An entry whose first parts spell the token stands for the words after
// them only where the text goes on with those words ("eno" before "od"):
// there it covers the token alone, the words being tokens of their own;
// elsewhere it does not apply, for no token may stand for text that is not
// there. Returns the number of entries kept, in order.
int32_t RPrehodOznacevalnika::OmejiPosebneNaBesedilo(int32_t m) {
  const int32_t w = w_;
  // Token b's text is the part, letters of either case.
  auto jeDel = [&](int32_t b, const char *del) {
    const size_t n = std::strlen(del);
    if (b >= p_.steviloBesed || n != size_t(Dolzina(b))) return false;
    char besedilo[sizeof posebne_[0].besede[0]];
    std::memcpy(besedilo, Besedilo(b), n);
    besedilo[n] = 0;
    return PrimerjajBrezVelikosti(besedilo, del) == 0;
  };
  int32_t obdrzanih = 0;
  for (int32_t r = 0; r < m; ++r) {
    T_POSEBNAANALIZA &a = posebne_[r];
    for (auto &del : a.besede) del[sizeof del - 1] = 0;
    const int32_t delov = std::clamp<int32_t>(a.steviloBesed, 0, 4);
    const int32_t svojih = DeloviVZetonu(a, delov, oblika_);
    bool velja = true;
    for (int32_t k = svojih; k < delov && velja; ++k) velja = jeDel(w + 1 + (k - svojih), a.besede[k]);
    if (!velja) continue;
    a.steviloBesed = svojih;
    if (obdrzanih != r) posebne_[obdrzanih] = a;
    ++obdrzanih;
  }
  return obdrzanih;
}

bool RPrehodOznacevalnika::VstaviBesede(int32_t k) {
  const int32_t w = w_, stari = p_.steviloBesed;
  for (int32_t j = 0; j < k; ++j)
    if (p_.DodajBesedo() != 0) {
      p_.steviloBesed = stari;
      return false;
    }
  bool razsirjen = false;
  for (int32_t s = 0; s < p_.steviloSegmentov; ++s) {
    const int32_t prva = p_.segmentPrvaBeseda[s];
    if (!razsirjen && prva <= w && prva + p_.segmentSteviloBesed[s] - 1 >= w) {
      p_.segmentSteviloBesed[s] += k;
      razsirjen = true;
    } else if (prva > w) {
      p_.segmentPrvaBeseda[s] += k;
    }
  }
  // The kind moves with its token, so later kinds stay with their tokens.
  int32_t *polja[] = {p_.odmikBesede,  p_.dolzinaBesede, p_.razredBesede,  p_.vrstaBesede,
                      p_.steviloOznak, p_.prvaOznaka,    p_.izbranaOznaka, p_.izbraniPomen};
  const size_t poTem = static_cast<size_t>(stari - w - 1);
  for (int32_t *polje : polja) std::memmove(polje + w + 1 + k, polje + w + 1, poTem * sizeof(int32_t));
  for (int32_t j = w + 1; j <= w + k; ++j) {
    p_.odmikBesede[j] = p_.odmikBesede[w];
    p_.dolzinaBesede[j] = p_.dolzinaBesede[w];
    p_.razredBesede[j] = p_.razredBesede[w];
    p_.vrstaBesede[j] = p_.vrstaBesede[w];
    p_.steviloOznak[j] = p_.prvaOznaka[j] = p_.izbranaOznaka[j] = p_.izbraniPomen[j] = 0;
  }
  i_ += k;
  return true;
}

bool RPrehodOznacevalnika::RazdeliPredpono() {
  const size_t dolzina = std::strlen(beseda_);
  if (ImaPosebno() || std::memchr(beseda_, '.', dolzina)) return false;
  if (jezik_ == TJT_JEZIK_SL)
    for (const char *b : kNedeljiveSL)
      if (!std::strcmp(beseda_, b)) return false;

  char predpona[VELIKOST_OBLIKE];
  for (size_t p = DolzinaZnakaSgml(beseda_, dolzina); p < dolzina && dolzina - p > 1;
       p += DolzinaZnakaSgml(beseda_ + p, dolzina - p)) {
    const bool vezaj = beseda_[p] == '-';
    // Albanian "s" written for the negation "s'".
    const bool opuscaj =
        !vezaj && jezik_ == TJT_JEZIK_SQ && p == 1 && oblika_[0] == 's' && JeMalaCrka(oblika_ + 1);
    if (opuscaj) {
      std::memcpy(predpona, "s'", 3);
    } else {
      std::memcpy(predpona, beseda_, p);
      predpona[p] = 0;
    }
    char razred = 0;
    const uint32_t predpon = ObdrziOznake(
        z_, Prosto(), Isci(predpona, OBLIKA_S_STEVKAMI, 0, 0),
        [&](const RMsd &m, const TOznakaBesede &) {
          if (vezaj) return m[CRKA_VIRA] == 'J';
          return m[CRKA_VIRA] == 'P' ||
                 (jezik_ == TJT_JEZIK_SL &&
                  (m.Zacne("Rm") || m.Zacne("D") || (m.Zacne("Kg") && m[6] == 'a'))) ||
                 (opuscaj && m.Zacne("Ln"));
        },
        [&](RMsd &m, TOznakaBesede &) {
          const char v = m[CRKA_VIRA];
          m.Nastavi(CRKA_VIRA, opuscaj ? 'A' : (v == 'J' || v == 'P') ? '-' : 'Q');
          razred = m[1];
          return true;
        });
    if (!predpon) continue;
    n_ = predpon;
    const uint32_t ostankov = ObdrziOznake(
        z_, Prosto(), Isci(beseda_ + p + (vezaj ? 1 : 0), OBLIKA_SLOVAR, 0, 0),
        [&](const RMsd &m, const TOznakaBesede &) {
          if (opuscaj) return m[1] == 'G';
          switch (razred) {
            case 'R': return m[1] == 'P' || m[1] == 'R';
            case 'P': return m.Zacne("So");
            case 'D': return m[1] == 'Z';
            case 'K': return m[1] == 'P' || m[1] == 'S';
            default: return false;
          }
        },
        [](RMsd &, TOznakaBesede &) { return false; });
    n_ += ostankov;
    if (ostankov && VstaviBesede(1)) {
      const int32_t w = w_;
      p_.dolzinaBesede[w] = static_cast<int32_t>(p);
      p_.odmikBesede[w + 1] = p_.odmikBesede[w] + static_cast<int32_t>(p);
      p_.dolzinaBesede[w + 1] = static_cast<int32_t>(dolzina - p);
      p_.prvaOznaka[w] = p_.steviloVsehOznak;
      p_.steviloOznak[w] = static_cast<int32_t>(predpon);
      p_.prvaOznaka[w + 1] = p_.steviloVsehOznak + static_cast<int32_t>(predpon);
      p_.steviloOznak[w + 1] = static_cast<int32_t>(ostankov);
      p_.steviloVsehOznak += static_cast<int32_t>(n_);
      n_ = 0;
      // The joins that follow read the prefix as the token.
      beseda_[p] = 0;
      NormalizirajObliko(beseda_, p, jezik_, oblika_);
      return true;
    }
    for (uint32_t j = 0; j < n_; ++j) ZavrziOznako(Najdene()[j]);
    n_ = 0;
    if (ostankov) return false;
  }
  return false;
}

void RPrehodOznacevalnika::RazdeliPosebno() {
  const int32_t w = w_;
  int32_t m = z_->DodajPosebneAnalize(oblika_, posebne_, p_.oznake + p_.prvaOznaka[w], p_.steviloOznak[w]);
  m = OmejiPosebneNaBesedilo(std::clamp<int32_t>(m, 0, STEVILO_POSEBNIH));
  if (m == 0) return;
  int32_t delov = 1;
  for (int32_t r = 0; r < m; ++r) delov = std::max(delov, std::min<int32_t>(posebne_[r].steviloBesed, 4));
  if (delov > 1) {
    if (!VstaviBesede(delov - 1)) return;
    TOznakaBesede *lastne = p_.oznake + p_.prvaOznaka[w];
    for (int32_t j = 0; j < p_.steviloOznak[w]; ++j) {
      TOznakaBesede &o = lastne[j];
      const int32_t mesto = o.steviloBesed == 1 ? 0 : o.steviloBesed;
      if (mesto >= 0 && mesto < int32_t(TJT_NAJVEC_DELOV)) o.idLemDelov[mesto] = 0;
      o.steviloBesed += delov - 1;
    }
  }
  for (int32_t k = 0; k < delov; ++k) {
    const int32_t b = w + k;
    for (int32_t r = 0; r < m; ++r) {
      const T_POSEBNAANALIZA &a = posebne_[r];
      if (k >= a.steviloBesed) continue;
      if (p_.steviloOznak[b] == 0) p_.prvaOznaka[b] = p_.steviloVsehOznak;
      char del[sizeof a.besede[k]];
      std::memcpy(del, a.besede[k], sizeof del);
      del[sizeof del - 1] = 0;
      const uint32_t idOznake = static_cast<uint32_t>(a.idOznakBesed[k]);

      uint32_t najdenih = 0;
      if (del[0] == '#') {
        // A reading of the token itself, by its lemma id.
        const uint32_t idLeme = static_cast<uint32_t>(std::strtoul(del + 1, nullptr, 10));
        const TOznakaBesede *lastne = p_.oznake + p_.prvaOznaka[w];
        for (int32_t j = 0; j < p_.steviloOznak[w] && Prostor() > 0; ++j) {
          const TOznakaBesede &o = lastne[j];
          if (o.steviloBesed <= 1 || o.idLeme != idLeme) continue;
          TOznakaBesede &kopija = *Prosto();
          kopija = o;
          kopija.dodatniPomeni = o.dodatniPomeni ? TJTKopirajPomene(o.dodatniPomeni) : nullptr;
          kopija.steviloBesed = 1;
          kopija.idOznake = idOznake;
          najdenih = 1;
          break;
        }
      } else {
        najdenih = Isci(del, OBLIKA_SLOVAR, 0, 0);
      }

      const char vir = k == 0 && a.vrsta == 1 ? 'Q' : k == 0 && a.vrsta == 2 ? 'E' : 0;
      const TOznakaBesede *obstojece = p_.oznake + p_.prvaOznaka[b];
      const int32_t steviloObstojecih = p_.steviloOznak[b];
      const uint32_t obdrzanih = ObdrziOznake(
          z_, Prosto(), najdenih,
          [&](const RMsd &, const TOznakaBesede &o) {
            if (idOznake == 0) return true;
            for (int32_t j = 0; j < steviloObstojecih; ++j)
              if (obstojece[j].idLeme == o.idLeme && obstojece[j].idOznake == o.idOznake &&
                  obstojece[j].steviloBesed == o.steviloBesed)
                return false;
            return z_->PrimerjajOznaki(o.idOznake, idOznake) == 1;
          },
          [&](RMsd &msd, TOznakaBesede &o) {
            if (idOznake != 0) {
              o.idLemDelov[0] = o.idOznakDelov[0] = 0;
              o.idLemDelov[1] = 0;
              o.idOznakDelov[1] = static_cast<uint32_t>(a.idOznake);
              o.idNaglasov[0] = k == 0 ? static_cast<uint32_t>(a.idNaglasa) : 0x80000000u;
            }
            if (!vir) return false;
            msd.Nastavi(CRKA_VIRA, vir);
            return true;
          });
      p_.steviloOznak[b] += static_cast<int32_t>(obdrzanih);
      p_.steviloVsehOznak += static_cast<int32_t>(obdrzanih);
    }
  }
}
