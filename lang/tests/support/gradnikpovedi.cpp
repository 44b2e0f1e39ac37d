// The sentence builder of the tests (gradnikpovedi.h).
#include "lang/tests/support/gradnikpovedi.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "base/jedro/kopica.h"
#include "lang/dictionaries/zbirka0.h"

namespace {

// Base 0 lets stoull read decimal, 0x hexadecimal and, after a leading 0, octal, so "010" is 8.
// Comparing `konec` with the length refuses trailing characters such as "5x".
uint32_t Stevilo(const std::string &s) {
  if (s.empty()) throw std::invalid_argument("an empty number");
  size_t konec = 0;
  unsigned long long v = std::stoull(s, &konec, 0);
  if (konec != s.size() || v > UINT32_MAX) throw std::invalid_argument("not a number: " + s);
  return static_cast<uint32_t>(v);
}

}  // namespace

// Cuts the text at the first '+', then takes the senses off at '/', then the span at ':'. From
// "mama+Sozei:2/5,7" come the lemma "mama", the senses "5,7", the span 2 and the tag "Sozei". An
// empty tag throws, while an empty lemma is accepted.
void JzGradnikPovedi::PreberiBranje(JzTestnaZbirka &zbirka, const std::string &opis, TOznakaBesede &o) {
  TJTInicializirajOznake(&o, 1);
  size_t plus = opis.find('+');
  if (plus == std::string::npos) throw std::invalid_argument("a reading without '+': " + opis);
  std::string lema = opis.substr(0, plus);
  std::string ostalo = opis.substr(plus + 1);
  std::string pomeni;
  if (size_t p = ostalo.find('/'); p != std::string::npos) {
    pomeni = ostalo.substr(p + 1);
    ostalo.resize(p);
  }
  o.steviloBesed = 1;
  if (size_t p = ostalo.find(':'); p != std::string::npos) {
    o.steviloBesed = static_cast<int32_t>(Stevilo(ostalo.substr(p + 1)));
    ostalo.resize(p);
  }
  if (ostalo.empty()) throw std::invalid_argument("a reading without a tag: " + opis);
  o.idOznake = zbirka.VrniIdOznake(ostalo.c_str());
  if (lema.empty())
    o.idLeme = 0;
  else if (lema[0] == '#')
    o.idLeme = Stevilo(lema.substr(1));
  else
    o.idLeme = zbirka.VrniAliDodajGeslo(lema);
  o.idLemDelov[0] = o.idLeme;
  o.idOznakDelov[0] = o.idOznake;

  std::vector<uint32_t> id;
  // Running while `z` is at most the length makes a trailing comma an error: "5," reads 5, then
  // passes an empty piece to Stevilo, which throws.
  for (size_t z = 0; !pomeni.empty() && z <= pomeni.size();) {
    size_t k = pomeni.find(',', z);
    if (k == std::string::npos) k = pomeni.size();
    id.push_back(Stevilo(pomeni.substr(z, k - z)));
    z = k + 1;
  }
  for (size_t k = 0; k < id.size() && k < TJT_VRSTICNI_POMENI; ++k) o.pomeni[k] = id[k];
  // Senses that do not fit the inline array go to a heap block closed by a 0. With five inline
  // places, seven senses give `m` = 2 and a block of three entries: the sixth, the seventh and the
  // 0.
  if (id.size() > TJT_VRSTICNI_POMENI) {
    size_t m = id.size() - TJT_VRSTICNI_POMENI;
    auto *dodatni = static_cast<uint32_t *>(DodeliBlok((m + 1) * sizeof(uint32_t)));
    for (size_t k = 0; k < m; ++k) dodatni[k] = id[TJT_VRSTICNI_POMENI + k];
    dodatni[m] = 0;
    o.dodatniPomeni = dodatni;
  }
}

// Stik and Deljeno only set a flag; this call uses both and clears them, so each holds for one
// token. On the first token neither has an effect.
JzGradnikPovedi &JzGradnikPovedi::Znacka(const std::string &besedilo, int32_t razred, int32_t vrsta,
                                         const std::vector<std::string> &branja) {
  if (!znacke_.empty() && !stik_ && !deljeno_) besedilo_ += ' ';
  // Taken after the separating space is added, so the offset points at the token's own first
  // character.
  int32_t odmik = static_cast<int32_t>(besedilo_.size());
  // After "dela" at offset 0, a split "va" also gets offset 0, though its characters are appended
  // at 4; its length stays 2.
  if (deljeno_ && !znacke_.empty()) odmik = znacke_.back().odmik;
  stik_ = deljeno_ = false;
  znacke_.push_back({odmik, static_cast<int32_t>(besedilo.size()), razred, vrsta, branja});
  besedilo_ += besedilo;
  return *this;
}

JzGradnikPovedi &JzGradnikPovedi::Beseda(const std::string &besedilo,
                                         const std::vector<std::string> &branja) {
  return Znacka(besedilo, RAZRED_BESEDA, 0, branja);
}

JzGradnikPovedi &JzGradnikPovedi::Locilo(const std::string &besedilo,
                                         const std::vector<std::string> &branja) {
  return Znacka(besedilo, RAZRED_LOCILO, 0, branja);
}

JzGradnikPovedi &JzGradnikPovedi::Stik() {
  stik_ = true;
  return *this;
}

JzGradnikPovedi &JzGradnikPovedi::Deljeno() {
  deljeno_ = true;
  return *this;
}

std::string JzGradnikPovedi::Oznaka(const std::string &zapis) {
  const size_t k = zapis.find('^');
  if (k == std::string::npos) return zapis;
  std::string m = zapis.substr(0, k);
  // The resize pads a short tag and cuts a long one, so the letter after '^' lands at the same
  // place whatever was written before it.
  m.resize(TJT_DOLZINA_OZNAKE - 1, '-');
  return m + zapis.substr(k + 1, 1);
}

JzGradnikPovedi &JzGradnikPovedi::Opis(const std::string &opis) {
  std::istringstream vhod(opis);
  for (std::string z; vhod >> z;) {
    // Tested before the split at '|', which would otherwise take "||4" for a token with an empty
    // text. Here it ends the sentence with flags 4.
    if (z.rfind("||", 0) == 0) {
      KonecPovedi(static_cast<uint8_t>(z.size() > 2 ? Stevilo(z.substr(2)) : 0));
      continue;
    }
    if (z[0] == '~') {
      Stik();
      z.erase(0, 1);
    } else if (z[0] == '=') {
      Deljeno();
      z.erase(0, 1);
    }
    std::vector<std::string> deli;
    for (size_t p = 0;;) {
      const size_t q = z.find('|', p);
      deli.push_back(z.substr(p, q - p));
      if (q == std::string::npos) break;
      p = q + 1;
    }
    const bool locilo = deli[0][0] == '@', pika = deli[0][0] == '%';
    const std::string besedilo = locilo || pika ? deli[0].substr(1) : deli[0];
    std::vector<std::string> branja;
    for (size_t k = 1; k < deli.size(); ++k) {
      // A reading without '+' takes the token's text, with its "@" or "%" already removed, as the
      // lemma: "mama|Sozei" becomes "mama+Sozei".
      const std::string b = deli[k].find('+') == std::string::npos ? besedilo + "+" + deli[k] : deli[k];
      const size_t plus = b.find('+');
      // Only the part between '+' and the first ':' or '/' is a tag for Oznaka to expand; span and
      // senses are put back as written. Without either mark, find_first_of gives npos and the
      // minimum takes the end of the text.
      const size_t konec = std::min(b.find_first_of(":/", plus), b.size());
      branja.push_back(b.substr(0, plus + 1) + Oznaka(b.substr(plus + 1, konec - plus - 1)) +
                       b.substr(konec));
    }
    const unsigned char c = static_cast<unsigned char>(besedilo[0]);
    // The "%" mark is tested first, because its text "." would otherwise be taken as ordinary
    // punctuation.
    if (pika)
      Znacka(besedilo, RAZRED_NEKONCNA_PIKA, 0, branja);
    else if (locilo || (!std::isalnum(c) && c != '&'))
      Locilo(besedilo, branja);
    else
      Beseda(besedilo, branja);
  }
  return *this;
}

JzGradnikPovedi &JzGradnikPovedi::KonecPovedi(uint8_t zastavice) {
  if (znacke_.size() > zacetekPovedi_) povedi_.push_back({zacetekPovedi_, znacke_.size(), zastavice});
  zacetekPovedi_ = znacke_.size();
  return *this;
}

// The sentence left open is closed for good, so tokens added after this call start a new one. The
// previous record is destroyed, and references to it from an earlier call end with it.
JzPodatkiBesedila &JzGradnikPovedi::Zapis() {
  KonecPovedi(0);
  size_t branj = 0;
  // The record is sized once before filling, so the readings of all tokens are counted first.
  for (const T_ZNACKA &z : znacke_) branj += z.branja.size();
  zapis_ = std::make_unique<JzPodatkiBesedila>();
  JzPodatkiBesedila &r = *zapis_;
  auto n = [](size_t k) { return static_cast<int32_t>(k + 1); };
  if (r.Inicializiraj(n(povedi_.size()), n(povedi_.size()), n(znacke_.size()), n(branj),
                      n(besedilo_.size() + 1)) != 0)
    throw std::runtime_error("no memory for the record");
  for (const T_ZNACKA &z : znacke_) {
    int32_t w = r.steviloBesed;
    r.odmikBesede[w] = z.odmik;
    r.dolzinaBesede[w] = z.dolzina;
    r.razredBesede[w] = z.razred;
    r.vrstaBesede[w] = z.vrsta;
    // A token's readings lie together in the shared array, from this index on; it must be noted
    // before the loop below advances the total.
    r.prvaOznaka[w] = r.steviloVsehOznak;
    r.steviloOznak[w] = static_cast<int32_t>(z.branja.size());
    r.izbranaOznaka[w] = 0;
    r.izbraniPomen[w] = 0;
    for (const std::string &b : z.branja) PreberiBranje(zbirka_, b, r.oznake[r.steviloVsehOznak++]);
    r.DodajBesedo();
  }
  for (const T_POVED &p : povedi_) {
    int32_t s = r.steviloSegmentov;
    r.segmentPrvaBeseda[s] = static_cast<int32_t>(p.prva);
    r.segmentSteviloBesed[s] = static_cast<int32_t>(p.konec - p.prva);
    r.segmentBesedilo[s] = 0;
    r.segmentNadaljevanje[s] = 0;
    r.segmentPovezava[s] = 0;
    r.DodajSegment();
    int32_t q = r.steviloPovedi;
    r.povedPrviSegment[q] = s;
    r.povedSteviloSegmentov[q] = 1;
    r.povedBesedilo[q] = 0;
    r.povedOmejitev[q] = 0;
    r.povedZastavice[q] = p.zastavice;
    r.DodajPoved();
  }
  return r;
}
