// JzPodatkiBesedila, proper-name combinations (lang/records/podatkibesedila.h lists its files).
// The multi-word proper names that begin at a word of a tagged text, from
// the readings' tags, lemmas and senses.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "lang/codec/znaki.h"
#include "lang/dictionaries/zbirka.h"
#include "lang/records/podatkibesedila.h"

namespace {

// Lemmas that make a company name of the proper name before them.
const char *const kOrganizacije[] = {"Invest", "Group",   "in&zcaron;eniring", "global",  "grupa",
                                     "banka",  "turizem", "skupina",           "projekt", "holding"};

// The sense kind of a personal name that its label names.
constexpr uint8_t kVrstaOsebnegaImena = 19;

struct Branje {
  std::string msd;
  uint32_t lema;
  int32_t razpon;
  const TOznakaBesede *o;
  char Crka(size_t k) const { return k < msd.size() ? msd[k] : 0; }
  bool Zacne(const char *p) const { return msd.compare(0, std::strlen(p), p) == 0; }
  // "Si"/"Sm", singular, with a lemma.
  bool JeIme() const { return Zacne("Si") && Crka(3) == 'e' && lema; }
  bool JePriimek() const { return Zacne("Sm") && Crka(3) == 'e' && lema; }
  bool Neznana() const { return Crka(18) == 'x'; }
};

// A surname reading agrees with a first name: a masculine name needs the
// surname in its own case; a feminine one takes a masculine surname in the
// nominative or a feminine one in the nominative or its own case.
bool SeUjema(const Branje &ime, const Branje &priimek) {
  const char spol = ime.Crka(2), sklon = ime.Crka(4);
  if (spol == 'm') return priimek.Crka(4) == sklon;
  if (spol == 'z') {
    if (priimek.Crka(2) == 'm') return priimek.Crka(4) == 'i';
    if (priimek.Crka(2) == 'z') return priimek.Crka(4) == 'i' || priimek.Crka(4) == sklon;
  }
  return false;
}

class Iskalec {
 public:
  Iskalec(const JzPodatkiBesedila &z, const char *izvor, JzZbirka &zbirka, T_IMENSKAZVEZA *zapisi,
          int32_t kapaciteta)
      : z_(z), izvor_(izvor), zbirka_(zbirka), zapisi_(zapisi), kapaciteta_(zapisi ? kapaciteta : 0) {}

  int32_t Isci(int32_t w);

 private:
  bool Obstaja(int32_t x) const { return x >= 0 && x < z_.steviloBesed; }
  // Word x's own text (empty without a source text).
  std::string Besedilo(int32_t x) const {
    if (!izvor_ || !Obstaja(x)) return {};
    return std::string(izvor_ + z_.odmikBesede[x], static_cast<size_t>(std::max(z_.dolzinaBesede[x], 0)));
  }
  // A one-byte punctuation token "-" followed by a word.
  bool Vezaj(int32_t x) const {
    return Obstaja(x + 1) && z_.razredBesede[x] != RAZRED_BESEDA && z_.dolzinaBesede[x] == 1 &&
           Besedilo(x) == "-" && z_.razredBesede[x + 1] == RAZRED_BESEDA;
  }
  std::vector<Branje> Branja(int32_t x);
  std::string Lema(const Branje &b, int32_t x);
  // The label of a sense cut before " (" and at "{"; false without one.
  bool Oznaka(uint32_t pomen, std::string &oznaka);
  void Zapisi(int32_t vrsta, int32_t besed, int32_t vrednost, int32_t izvor, const std::string &besedilo);
  void Imena(int32_t w, const Branje &ime);

  const JzPodatkiBesedila &z_;
  const char *izvor_;
  JzZbirka &zbirka_;
  T_IMENSKAZVEZA *zapisi_;
  int32_t kapaciteta_;
  int32_t stevilo_ = 0;
};

std::vector<Branje> Iskalec::Branja(int32_t x) {
  std::vector<Branje> b;
  if (!Obstaja(x) || !z_.oznake) return b;
  const int32_t prva = z_.prvaOznaka[x];
  for (int32_t r = 0; r < z_.steviloOznak[x]; ++r) {
    const int32_t i = prva + r;
    if (i < 0 || i >= z_.steviloVsehOznak) break;
    const TOznakaBesede &o = z_.oznake[i];
    const char *msd = zbirka_.VrniMsd(o.idOznake);
    b.push_back({msd ? msd : "", o.idLeme, std::max(o.steviloBesed, 1), &o});
  }
  return b;
}

std::string Iskalec::Lema(const Branje &b, int32_t x) {
  if (!Obstaja(x)) return {};
  const char *l = zbirka_.VrniLemoBrezOznak(b.lema, izvor_ ? izvor_ + z_.odmikBesede[x] : "",
                                            izvor_ ? z_.dolzinaBesede[x] : 0, 1);
  return l ? l : "";
}

bool Iskalec::Oznaka(uint32_t pomen, std::string &oznaka) {
  if (!pomen) return false;
  const char *t = zbirka_.VrniOznakoVzorca(pomen);
  if (!t) return false;
  oznaka = t;
  oznaka = oznaka.substr(0, std::min(oznaka.find(" ("), oznaka.find('{')));
  return true;
}

void Iskalec::Zapisi(int32_t vrsta, int32_t besed, int32_t vrednost, int32_t izvor,
                     const std::string &besedilo) {
  const int32_t i = stevilo_++;
  if (i >= kapaciteta_) return;
  T_IMENSKAZVEZA &r = zapisi_[i];
  r.vrsta = vrsta;
  r.steviloBesed = besed;
  r.vrednost = vrednost;
  r.rezervirano = 0;
  r.izvor = izvor;
  // Cut to the field on a character: never inside an entity reference.
  size_t n = std::min(besedilo.size(), static_cast<size_t>(IMENSKA_ZVEZA_BESEDILO - 1));
  if (n < besedilo.size()) {
    size_t amp = besedilo.rfind('&', n - 1);
    if (amp != std::string::npos && besedilo.find(';', amp) >= n) n = amp;
  }
  std::memcpy(r.besedilo, besedilo.data(), n);
  r.besedilo[n] = 0;
}

void Iskalec::Imena(int32_t w, const Branje &ime) {
  const std::string lema = Lema(ime, w);
  const int32_t s = ime.razpon;
  const int32_t naslednja = w + s;
  auto vrednostPriimkov = [](std::initializer_list<const Branje *> priimki) {
    for (const Branje *p : priimki)
      if (p->Neznana()) return -5;
    return 0;
  };

  uint8_t vrsta = 0;
  std::string oznaka;
  if (ime.o->pomeni[0])
    zbirka_.VrniPodatkeVzorca(ime.o->pomeni[0], nullptr, &vrsta, nullptr, nullptr, nullptr, nullptr);
  if (vrsta == kVrstaOsebnegaImena && Oznaka(ime.o->pomeni[0], oznaka)) Zapisi(1, s, 5, 0, oznaka);

  // A double first name joined by a hyphen, then a surname.
  if (Vezaj(naslednja)) {
    const int32_t x = naslednja + 1;
    for (const Branje &drugo : Branja(x)) {
      if (!drugo.Zacne("Si") || drugo.Crka(2) != ime.Crka(2) || drugo.Crka(3) != 'e') continue;
      const bool imenovalnik = ime.Crka(4) == 'i' || drugo.Crka(4) == 'i';
      if (drugo.Crka(4) != ime.Crka(4) && !imenovalnik) continue;
      const std::string lema2 = Lema(drugo, x);
      const int32_t y = x + drugo.razpon;
      for (const Branje &priimek : Branja(y)) {
        if (!priimek.JePriimek()) continue;
        const bool strogo = SeUjema(ime, priimek);
        if (!strogo && !(imenovalnik && priimek.Crka(4) == drugo.Crka(4))) continue;
        Zapisi(1, s + 1 + drugo.razpon + priimek.razpon, strogo ? 0 : -5, strogo ? 0 : 1,
               lema + "-" + lema2 + " " + Lema(priimek, y));
      }
    }
  }

  const std::vector<Branje> nasl = Branja(naslednja);
  // A name and a surname, and a second surname after it.
  for (const Branje &priimek : nasl) {
    if (!priimek.JePriimek() || !SeUjema(ime, priimek)) continue;
    const std::string p1 = lema + " " + Lema(priimek, naslednja);
    Zapisi(1, s + priimek.razpon, vrednostPriimkov({&priimek}), 0, p1);
    const int32_t y = naslednja + priimek.razpon;
    if (Vezaj(y)) {
      for (const Branje &drugi : Branja(y + 1))
        if (drugi.JePriimek() && SeUjema(ime, drugi))
          Zapisi(1, s + priimek.razpon + 1 + drugi.razpon, vrednostPriimkov({&priimek, &drugi}), 0,
                 p1 + "-" + Lema(drugi, y + 1));
    }
    for (const Branje &drugi : Branja(y))
      if (drugi.JePriimek() && SeUjema(ime, drugi))
        Zapisi(1, s + priimek.razpon + drugi.razpon, vrednostPriimkov({&priimek, &drugi}), 0,
               p1 + " " + Lema(drugi, y));
  }

  // Two first names, then one or two surnames.
  for (const Branje &drugo : nasl) {
    if (!drugo.JeIme() || drugo.Crka(2) != ime.Crka(2) || drugo.Crka(4) != ime.Crka(4)) continue;
    const std::string p0 = lema + " " + Lema(drugo, naslednja);
    const int32_t y = naslednja + drugo.razpon;
    for (const Branje &priimek : Branja(y)) {
      if (!priimek.JePriimek() || !SeUjema(ime, priimek)) continue;
      const std::string p1 = p0 + " " + Lema(priimek, y);
      const int32_t besed = s + drugo.razpon + priimek.razpon;
      Zapisi(1, besed, vrednostPriimkov({&priimek}), 0, p1);
      const int32_t q = y + priimek.razpon;
      for (const Branje &drugi : Branja(q))
        if (drugi.JePriimek() && SeUjema(ime, drugi))
          Zapisi(1, besed + drugi.razpon, vrednostPriimkov({&priimek, &drugi}), 0, p1 + " " + Lema(drugi, q));
    }
  }

  // A name, a short word of category "O" as written, and a surname.
  constexpr size_t kNajvecO = 9;
  for (const Branje &o : nasl) {
    if (!o.Zacne("Oi")) continue;
    const std::string vmes = Besedilo(naslednja);
    // A longer word is no initial or particle of a name.
    if (vmes.empty() || vmes.size() > kNajvecO) continue;
    const int32_t y = naslednja + o.razpon;
    for (const Branje &priimek : Branja(y))
      if (priimek.JePriimek() && SeUjema(ime, priimek))
        Zapisi(1, s + o.razpon + priimek.razpon, vrednostPriimkov({&priimek}), 0,
               lema + " " + vmes + " " + Lema(priimek, y));
  }

  // A name and a capitalised word that the dictionary does not know.
  if (Obstaja(naslednja) && z_.razredBesede[naslednja] == RAZRED_BESEDA) {
    bool neznana = true;
    for (const Branje &b : nasl)
      if (!b.Neznana() || b.JePriimek()) neznana = false;
    const std::string beseda = Besedilo(naslednja);
    if (neznana && !beseda.empty() && JeVelikaCrka(beseda.c_str()))
      Zapisi(1, s + 1, -10, 2, lema + " " + beseda);
  }
}

int32_t Iskalec::Isci(int32_t w) {
  if (!Obstaja(w) || z_.steviloOznak[w] <= 0) return 0;
  const std::vector<Branje> branja = Branja(w);
  for (const Branje &b : branja) {
    const int32_t s = b.razpon;
    if ((b.Zacne("Sd") || b.Zacne("Sz")) && b.lema) {
      const std::string lema = Lema(b, w);
      std::string oznaka;
      if (Oznaka(b.o->pomeni[0], oznaka))
        Zapisi(2, s, 1, 0, oznaka);
      else
        Zapisi(2, s, 0, 0, lema);
      // A company: the name and a second name or an organisation word.
      const int32_t x = w + s;
      for (const Branje &d : Branja(x)) {
        if (!d.lema || d.Crka(8) != 'e') continue;
        const char c1 = d.Crka(1);
        bool podjetje =
            d.Zacne("S") && (c1 == 'a' || c1 == 'k' || c1 == 'n' || c1 == 'r') && d.Crka(4) == 'i';
        std::string lema2 = Lema(d, x);
        if (!podjetje && b.Crka(4) == 'i')
          podjetje = std::any_of(std::begin(kOrganizacije), std::end(kOrganizacije),
                                 [&](const char *o) { return lema2 == o; });
        if (podjetje) Zapisi(1, s + d.razpon, d.Neznana() ? -15 : -10, 1, lema + " " + lema2);
      }
    }
    if (b.JeIme()) Imena(w, b);
  }
  return stevilo_;
}

}  // namespace

int32_t JzPodatkiBesedila::PoisciImenskeZveze(int32_t beseda, const char *besedilo, JzZbirka *zbirka,
                                              T_IMENSKAZVEZA *zapisi, int32_t kapaciteta) const {
  if (!zbirka) return 0;
  return Iskalec(*this, besedilo, *zbirka, zapisi, kapaciteta).Isci(beseda);
}
