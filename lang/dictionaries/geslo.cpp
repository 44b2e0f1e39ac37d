// JzZbirka0, lemma queries (lang/dictionaries/zbirka0.h lists its files).
// Lemma queries over the readings of a word: the entry of a key of lemma
// and tag, and the distinct lemmas of a word with their senses.
#include <cstring>
#include <optional>

#include "lang/codec/znaki.h"
#include "lang/dictionaries/branja.h"
#include "lang/dictionaries/zbirka0.h"

namespace {

constexpr size_t kNajdaljsiKljuc = 4096;

// The word to look a key up by: the key before its lemma notes, tag and
// derivation, without accents in Slovenian.
void IskalnaBeseda(const char *kljuc, char *beseda, int32_t izvorniJezik) {
  std::strcpy(beseda, kljuc);
  if (char *p = std::strchr(beseda, '/')) *p = 0;
  if (char *plus = std::strchr(beseda, '+')) {
    bool glagolZnacke = plus > beseda && plus[-1] == '@' && plus[1] == 'V';
    char *presledek = glagolZnacke ? std::strchr(beseda, ' ') : nullptr;
    *(presledek ? presledek : plus) = 0;
  }
  if (char *s = std::strchr(beseda, ' ')) {
    const char *z = s + 1;
    if ((z[0] == 'd' && z[1] == ' ') || (z[0] == 'm' && z[1] == ' ') || std::strncmp(z, "POC", 3) == 0 ||
        std::strncmp(z, "PR", 2) == 0 || z[0] == '(' || z[0] == '{')
      *s = 0;
  }
  for (char *p = beseda; (p = std::strchr(p, '\'')) != nullptr; ++p) {
    if (p[1] >= '0' && p[1] <= '9') {
      *p = 0;
      break;
    }
  }
  if (izvorniJezik == TJT_JEZIK_SL) OdstraniNaglasneZnake(beseda);
}

// The tag agrees with the key's tag part: equal, '*' first, or equal in its
// first one to four letters with '*' after them.
bool UstrezaOznaki(const char *msd, const char *del) {
  if (std::strcmp(msd, del) == 0 || del[0] == '*') return true;
  for (size_t k = 1; k <= 4; ++k) {
    if (!del[k - 1] || del[k - 1] != msd[k - 1]) return false;
    if (del[k] == '*') return true;
  }
  return false;
}

}  // namespace

int32_t JzZbirka0::PoisciGeslo(const char *kljuc, uint32_t *idLeme, uint32_t *idOznake) {
  if (idLeme) *idLeme = 0;
  if (idOznake) *idOznake = 0xFFFFFFFFu;
  if (!idLeme || !idOznake) return -1;
  if (!kljuc || strnlen(kljuc, kNajdaljsiKljuc) >= kNajdaljsiKljuc) return -1;
  const char *plus = std::strchr(kljuc, '+');
  if (!plus) return -1;
  char beseda[kNajdaljsiKljuc];
  IskalnaBeseda(kljuc, beseda, IzvorniJezik);
  // Most words have few readings: a small array first, the full room only
  // for a word that fills it.
  constexpr int32_t kMalo = 64, kProstor = 1000;
  std::optional<RBranja> branja;
  branja.emplace(kMalo, true);
  TOznakaBesede *o = branja->Vrni();
  if (!o) return -1;
  int32_t n = PoisciBesedo(beseda, o, kMalo, 1, 0);
  if (n >= kMalo) {
    branja.reset();
    branja.emplace(kProstor, true);
    o = branja->Vrni();
    if (!o) return -1;
    n = PoisciBesedo(beseda, o, kProstor, 1, 0);
  }
  if (n <= 0) return -1;
  if (n > kProstor) n = kProstor;

  char lema[kNajdaljsiKljuc];
  size_t dl = static_cast<size_t>(plus - kljuc);
  std::memcpy(lema, kljuc, dl);
  lema[dl] = 0;
  for (char *p = lema; (p = std::strchr(p, '/')) != nullptr; ++p) *p = ';';
  char oznaka[kNajdaljsiKljuc];
  std::strcpy(oznaka, plus + 1);
  size_t dz = std::strlen(oznaka);
  for (; dz < TJT_DOLZINA_OZNAKE; ++dz) oznaka[dz] = '-';
  oznaka[dz] = 0;
  bool zvezdica = std::strchr(oznaka, '*') != nullptr;

  int32_t zadnjaPodobna = -1;
  for (int32_t i = 0; i < n; ++i) {
    if (static_cast<int32_t>(o[i].idLeme) < 0) continue;
    const char *l = VrniLemoBrezOznak(o[i].idLeme, beseda, -1, 0);
    if (!l || std::strcmp(l, lema) != 0) continue;
    const char *msd = VrniMsd(o[i].idOznake);
    if (UstrezaOznaki(msd, oznaka)) {
      *idLeme = o[i].idLeme;
      if (!zvezdica) *idOznake = o[i].idOznake;
      return 0;
    }
    if (msd[0] == oznaka[0] && msd[0] && msd[1] == oznaka[1]) zadnjaPodobna = i;
  }
  if (zvezdica || zadnjaPodobna < 0) return -1;
  *idLeme = o[zadnjaPodobna].idLeme;
  *idOznake = VrniIdOznake(oznaka);
  return 0;
}

int32_t JzZbirka0::VrniLeme(const char *beseda, uint32_t *idLem, int32_t prostorLem, uint64_t *prviPomen,
                            uint64_t *steviloPomenov, uint32_t *pomeni, int32_t prostorPomenov) {
  if (!beseda || !idLem || prostorLem <= 0) return 0;
  constexpr int32_t kProstor = 400;
  RBranja branja(kProstor, false);
  TOznakaBesede *o = branja.Vrni();
  int32_t n = PoisciBesedo(beseda, o, kProstor, prviPomen ? 0 : 1, 0);
  if (n > kProstor) n = kProstor;
  bool spomeni = prviPomen && steviloPomenov && pomeni;
  int32_t lem = 0;
  int32_t zapisanih = 0;
  for (int32_t i = 0; i < n && lem < prostorLem; ++i) {
    bool ze = false;
    for (int32_t j = 0; j < lem && !ze; ++j) ze = idLem[j] == o[i].idLeme;
    if (ze) continue;
    idLem[lem] = o[i].idLeme;
    if (spomeni) {
      prviPomen[lem] = static_cast<uint64_t>(zapisanih);
      steviloPomenov[lem] = 0;
      for (size_t k = 0;; ++k) {
        uint32_t p = o[i].VrniPomen(k);
        if (!p) break;
        if (zapisanih >= prostorPomenov) return lem;
        pomeni[zapisanih++] = p;
        ++steviloPomenov[lem];
      }
    }
    ++lem;
  }
  return lem;
}
