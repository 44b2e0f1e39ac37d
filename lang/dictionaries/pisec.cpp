// JzPisecZbirke, records, their layout and writing (lang/dictionaries/pisec.h lists its files).
// The collection writer: the lexicon's records, their layout into sections
// and the file.
#include "lang/dictionaries/pisec.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "base/jedro/datum.h"
#include "base/tokovi/fizdatoteka.h"
#include "lang/common/status.h"
#include "lang/dictionaries/formatzbirke.h"
#include "lang/dictionaries/tabelaoznak.h"
#include "lang/dictionaries/zbirka0.h"

namespace {

constexpr size_t kNajvecBajt = 255;
constexpr size_t kNajvecU16 = 65535;
constexpr uint32_t kNajvecId = 0x7FFFFFFF;  // ids with the top bit name no record
// Up to this many keys of the lemma index share one leaf before PisiKazalo splits them by their
// next nibble.
constexpr size_t kListKazala = 8;

}  // namespace

// A section being built.
class JzPisecZbirke::RIzhod {
 public:
  std::vector<uint8_t> b;
  void U8(uint8_t v) { b.push_back(v); }
  // Numbers go out low byte first, whatever the host's order: 0x1234 becomes 34 12.
  void U16(uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
  }
  void U32(uint32_t v) {
    for (int k = 0; k < 4; ++k) b.push_back(static_cast<uint8_t>(v >> (8 * k)));
  }
  // A text after its length byte, every byte XOR the key.
  void Besedilo(const std::string &s, uint8_t kljuc) {
    // The length has one byte, so a longer text would be written with a wrong length. The Dodaj
    // methods refuse texts over 255 bytes for that reason.
    U8(static_cast<uint8_t>(s.size()));
    for (char c : s) U8(static_cast<uint8_t>(c) ^ kljuc);
  }
};

namespace {

// Pattern forms must pass this because PisiVzorec stores an ending in 7 bits a byte and uses the
// eighth to mark its last byte.
bool SamoAscii(const std::string &s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

JzPisecZbirke::JzPisecZbirke(int32_t izvorniJezik, int32_t ciljniJezik)
    : izvorniJezik_(izvorniJezik),
      ciljniJezik_(ciljniJezik),
      zig_(static_cast<uint32_t>(VrniTrenutniCas() / MS_NA_DAN)) {
  // The empty tag is entered before a caller can add one, so it takes the first place in the tag
  // table.
  DodajOznako(TJT_PRAZNA_OZNAKA);
}

// Keeps the first error only; later ones leave code and text alone. The negative state stays, so
// Zapisi refuses to write from then on. The result is false so that a check can return the call
// directly.
bool JzPisecZbirke::Napaka(int32_t koda, std::string besedilo) {
  if (stanje_ >= 0) {
    stanje_ = koda;
    napaka_ = std::move(besedilo);
  }
  return false;
}

// Returns a tag's id, which is its byte offset in the tag table. Tags are compared after
// normalizing, so two spellings that normalize alike share one slot. The table only grows at its
// end, so an id handed out stays valid and can be stored in records at once, unlike the handles,
// which are resolved at writing.
uint32_t JzPisecZbirke::DodajOznako(const char *msd) {
  char mesto[DOLZINA_MSD];
  NormalizirajOznako(msd, mesto);
  std::string kljuc(mesto, TJT_DOLZINA_OZNAKE);
  auto it = oznake_.find(kljuc);
  if (it != oznake_.end()) return it->second;
  // The pair's table keeps its last slot empty.
  if (tabela_.size() + 2 * DOLZINA_MSD > TJT_VELIKOST_TABELE_OZNAK) {
    Napaka(NAPAKA_TJT_LEKSIKON, "more tags than the tag table holds: " + kljuc);
    return 0;
  }
  uint32_t id = static_cast<uint32_t>(tabela_.size());
  tabela_.insert(tabela_.end(), mesto, mesto + DOLZINA_MSD);
  oznake_.emplace(std::move(kljuc), id);
  return id;
}

// Equal accents share one record, and null counts as the empty text. The handle is the position
// counted from 1, since 0 stands for no record. A text that is too long still gets a handle, but
// the error stops the writing.
JzPisecZbirke::T_SKLIC JzPisecZbirke::DodajNaglas(const char *naglas) {
  std::string s = naglas ? naglas : "";
  auto it = indeksNaglasov_.find(s);
  if (it != indeksNaglasov_.end()) return {T_SKLIC::NAGLAS, it->second};
  if (s.size() > kNajvecBajt) Napaka(NAPAKA_TJT_LEKSIKON, "accent longer than 255 bytes: " + s);
  naglasi_.push_back(s);
  uint32_t h = static_cast<uint32_t>(naglasi_.size());
  indeksNaglasov_.emplace(std::move(s), h);
  return {T_SKLIC::NAGLAS, h};
}

JzPisecZbirke::T_SKLIC JzPisecZbirke::DodajGeslo(const char *lema, uint8_t vrsta, uint8_t lastnost) {
  T_GESLOV g;
  g.lema = lema ? lema : "";
  if (g.lema.size() > kNajvecBajt) Napaka(NAPAKA_TJT_LEKSIKON, "lemma longer than 255 bytes: " + g.lema);
  if (vrsta > 7 || lastnost > 3)
    Napaka(NAPAKA_TJT_LEKSIKON, "entry kind or property out of range: " + g.lema);
  // Kind in bits 0 to 2, property in bits 3 and 4: kind 5 with property 2 gives 5 + 16 = 21. The
  // setters below add their flags to the same byte, and PisiGeslo decides by them which fields to
  // write.
  g.zastavice = static_cast<uint8_t>((vrsta & 7) | (lastnost & 3) << 3);
  gesla_.push_back(std::move(g));
  return {T_SKLIC::GESLO, static_cast<uint32_t>(gesla_.size())};
}

void JzPisecZbirke::NastaviVzorecGesla(T_SKLIC geslo, T_SKLIC vzorec) {
  if (Preveri(geslo, "entry")) gesla_[geslo.v - 1].vzorec = vzorec;
}

void JzPisecZbirke::NastaviIzpeljavo(T_SKLIC geslo, uint8_t stevilo, T_SKLIC id) {
  if (!Preveri(geslo, "entry")) return;
  T_GESLOV &g = gesla_[geslo.v - 1];
  // The flag and the two fields belong together: without it PisiGeslo leaves out both the count
  // and the id.
  g.zastavice |= TPZ_GESLO_IZPELJAVA;
  g.steviloIzpeljav = stevilo;
  g.izpeljava = id;
}

void JzPisecZbirke::NastaviPodatkeGesla(T_SKLIC geslo, const T_PODATKIGESLA &podatki) {
  if (!Preveri(geslo, "entry")) return;
  T_GESLOV &g = gesla_[geslo.v - 1];
  // An entry holds either an extra record or multi-word units. This refuses the record once there
  // are units, and DodajZvezo refuses units once there is a record, so the order of the calls does
  // not matter.
  if (!g.zveze.empty() || podatki.postavke.size() > kNajvecBajt) {
    Napaka(NAPAKA_TJT_LEKSIKON, "extra record beside units, or of more than 255 items: " + g.lema);
    return;
  }
  g.zastavice |= TPZ_GESLO_PODATKI;
  g.imaPodatke = true;
  g.podatki = podatki;
}

void JzPisecZbirke::DodajZvezo(T_SKLIC geslo, const T_ZVEZA &zveza) {
  if (!Preveri(geslo, "entry")) return;
  T_GESLOV &g = gesla_[geslo.v - 1];
  // Each limit comes from the width of the count in the file: a byte for senses and variants, 16
  // bits for the units of an entry. The word count shares its byte with the 0x80 flag for
  // variants, so it has its own smaller limit.
  bool prevec = zveza.pomeni.size() > kNajvecBajt || zveza.razlicice.size() > kNajvecBajt ||
                zveza.besede.size() > TPZ_NAJVEC_BESED_ZVEZE || zveza.besede.empty() ||
                g.zveze.size() >= kNajvecU16;
  for (const auto &r : zveza.razlicice) prevec |= r.pomeni.size() > kNajvecBajt;
  if (g.imaPodatke || prevec) {
    Napaka(NAPAKA_TJT_LEKSIKON, "multi-word unit beside an extra record, or beyond its counts: " + g.lema);
    return;
  }
  T_ZVEZAV z;
  z.lema = zveza.lema;
  z.oznaka = DodajOznako(zveza.msd.c_str());
  z.pomeni = zveza.pomeni;
  for (const auto &b : zveza.besede) z.besede.emplace_back(b, DodajOznako(b.msd.c_str()));
  z.razlicice = zveza.razlicice;
  g.zastavice |= TPZ_GESLO_ZVEZE;
  g.zveze.push_back(std::move(z));
}

// Stores a pattern with its forms folded into groups: each group keeps a number of bytes of the
// base text, adds an ending and lists the tags of the forms made that way. A pattern outside the
// limits is still stored and gets a handle, while the recorded error keeps it from being written.
JzPisecZbirke::T_SKLIC JzPisecZbirke::DodajVzorec(const T_VZOREC &vzorec) {
  T_VZORECV v;
  v.vzorec = vzorec;
  const std::string &osnova = vzorec.osnova;
  bool dobro = osnova.size() <= kNajvecBajt && vzorec.vrsta <= 3 &&
               vzorec.seznamOblik.size() <= kNajvecBajt && vzorec.deli.size() <= kNajvecBajt &&
               vzorec.povezave.size() <= kNajvecBajt && vzorec.postavke.size() <= kNajvecBajt;
  for (const T_OBLIKA &o : vzorec.oblike) {
    if (o.oblika.empty() || !SamoAscii(o.oblika)) {
      dobro = false;
      break;
    }
    // The form keeps the base text's common start, and at least one byte of
    // its own.
    size_t ohrani = 0;
    while (ohrani < osnova.size() && ohrani < o.oblika.size() && osnova[ohrani] == o.oblika[ohrani]) ++ohrani;
    // A form that begins like the base text throughout gives its last byte to the ending, as the
    // file marks an ending's end on its last byte and so cannot hold an empty one. With base
    // "miza", the form "mize" keeps 3 and adds "e", and "miza" itself also keeps 3 and adds "a".
    ohrani = std::min(ohrani, o.oblika.size() - 1);
    std::string koncnica = o.oblika.substr(ohrani);
    uint32_t oznaka = DodajOznako(o.msd.c_str());
    // A group's tag count is one byte, so a group with 255 tags is passed over and a further one
    // with the same ending is opened.
    auto it = std::find_if(v.skupine.begin(), v.skupine.end(), [&](const T_SKUPINA &s) {
      return s.ohrani == ohrani && s.koncnica == koncnica && s.oznake.size() < kNajvecBajt;
    });
    if (it == v.skupine.end()) {
      v.skupine.push_back({static_cast<uint8_t>(ohrani), std::move(koncnica), {}});
      it = v.skupine.end() - 1;
    }
    // The same form given twice with the same tag adds nothing. A new group gets its first tag
    // here, so no group is empty and a count of 0 is free to end the list in the file.
    if (std::find(it->oznake.begin(), it->oznake.end(), oznaka) == it->oznake.end())
      it->oznake.push_back(oznaka);
  }
  if (!dobro) Napaka(NAPAKA_TJT_LEKSIKON, "pattern outside the format: " + osnova);
  if (vzorec.vrsta == 1) {
    v.oznakaCelote = DodajOznako(vzorec.msdCelote.c_str());
    for (const T_DEL &d : vzorec.deli) v.oznakeDelov.push_back(DodajOznako(d.msd.c_str()));
  }
  char crka = vzorec.besednaVrsta;
  // Without a given word class, a pattern of kind 0 takes the first letter of its first form's
  // tag. A class that remains 0 keeps the pattern out of the lemma index.
  if (!crka && vzorec.vrsta == 0 && !vzorec.oblike.empty()) crka = vzorec.oblike[0].msd.c_str()[0];
  int32_t razred = VrniStevilkoBesedneVrste(crka);
  v.razred = razred > 0 ? static_cast<uint8_t>(razred) : 0;
  vzorci_.push_back(std::move(v));
  return {T_SKLIC::VZOREC, static_cast<uint32_t>(vzorci_.size())};
}

// The paired lists must be equally long because the file holds one count for both. `seznam` and
// the 2a/2b pair are counted in a byte, `seznam3` and the 4a/4b pair in 16 bits.
JzPisecZbirke::T_SKLIC JzPisecZbirke::DodajPodatke(const T_PODATKIVZORCA &p) {
  if (p.seznam.size() > kNajvecBajt || p.seznam2a.size() > kNajvecBajt ||
      p.seznam2a.size() != p.seznam2b.size() || p.oznaka.size() > kNajvecBajt ||
      p.seznam3.size() > kNajvecU16 || p.seznam4a.size() > kNajvecU16 ||
      p.seznam4a.size() != p.seznam4b.size())
    Napaka(NAPAKA_TJT_LEKSIKON, "pattern-data record beyond its counts: " + p.oznaka);
  podatki_.push_back(p);
  return {T_SKLIC::PODATKI, static_cast<uint32_t>(podatki_.size())};
}

// Adds one reading to a form, which is known by its encoded symbols, so spellings that encode
// alike gather their readings in one place. Returns 0, or the error code that it also records.
int32_t JzPisecZbirke::DodajBranje(const char *oblika, T_SKLIC lema, const char *msd, T_SKLIC naglas,
                                   const std::vector<T_SKLIC> &pomeni) {
  uint8_t simboli[TPZ_NAJVEC_SIMBOLOV + 1];
  // The scan stops one byte past the limit, which is enough to tell that a form is too long.
  size_t dolzina = oblika ? strnlen(oblika, TPZ_NAJVEC_BAJTOV_BESEDE + 1) : 0;
  int32_t n = dolzina <= TPZ_NAJVEC_BAJTOV_BESEDE
                  ? KodirajBesedo(oblika, dolzina, 0, false, false, simboli, nullptr)
                  : -1;
  if (n < 0 || pomeni.size() > kNajvecBajt) {
    std::string o = oblika ? oblika : "";
    Napaka(NAPAKA_TJT_LEKSIKON, "form too long, not codable or with more than 255 senses: " + o);
    return NAPAKA_TJT_LEKSIKON;
  }
  std::string kljuc(reinterpret_cast<const char *>(simboli), static_cast<size_t>(n));
  // The index takes the form's coming position before the form is appended, and copies the key, so
  // that the key can then be moved into the record. A new form gets its first reading in this same
  // call; PisiSkupino relies on no form being without one.
  auto [it, nova] = indeksOblik_.emplace(kljuc, static_cast<uint32_t>(oblike_.size()));
  if (nova) oblike_.push_back({std::move(kljuc), {}});
  T_OBLIKAV &o = oblike_[it->second];
  T_BRANJE b{lema, DodajOznako(msd), naglas, pomeni};
  // A repeated reading counts as success and is neither stored nor counted again.
  if (std::find(o.branja.begin(), o.branja.end(), b) != o.branja.end()) return 0;
  if (o.branja.size() >= kNajvecU16) {
    Napaka(NAPAKA_TJT_LEKSIKON, std::string("more than 65535 readings of one form: ") + oblika);
    return NAPAKA_TJT_LEKSIKON;
  }
  o.branja.push_back(std::move(b));
  ++steviloBranj_;
  return 0;
}

void JzPisecZbirke::NastaviParametre(const std::vector<T_SKLIC> &parametri) { parametri_ = parametri; }

void JzPisecZbirke::NastaviSlovarZbirke(const void *razdelek, size_t n) {
  const auto *p = static_cast<const uint8_t *>(razdelek);
  // Null empties the section whatever `n` says. The bytes are copied, so the caller may free its
  // own.
  slovarZbirke_.assign(p, p + (p ? n : 0));
}

void JzPisecZbirke::NastaviVelikostLista(uint32_t besed) {
  // The limit holds because a trie node's first byte is either a leaf's word count or the flags of
  // an inner node.
  if (besed < 1 || besed > TPZ_NAJVEC_SKUPIN)
    Napaka(NAPAKA_TJT_LEKSIKON, "trie leaves hold 1 to 127 words");
  else
    velikostLista_ = besed;
}

// Handles count from 1, so with 3 entries 3 passes and 4 is an error. A 0 names no record and
// passes, as do plain values, which are written as they stand.
bool JzPisecZbirke::Preveri(T_SKLIC s, const char *kje) {
  size_t n = 0;
  switch (s.vrsta) {
    case T_SKLIC::VREDNOST: return true;
    case T_SKLIC::GESLO: n = gesla_.size(); break;
    case T_SKLIC::VZOREC: n = vzorci_.size(); break;
    case T_SKLIC::PODATKI: n = podatki_.size(); break;
    case T_SKLIC::NAGLAS: n = naglasi_.size(); break;
  }
  if (s.v <= n) return true;
  return Napaka(NAPAKA_TJT_LEKSIKON, std::string("a handle names no record: ") + kje);
}

// Turns a handle into the id written to the file. Until Zapisi has laid out a section, its handles
// give 0; the measuring pass works with such ids, since an id takes four bytes whatever its value.
// Plain values and 0 pass through.
uint32_t JzPisecZbirke::Razresi(T_SKLIC s) const {
  if (s.vrsta == T_SKLIC::VREDNOST || s.v == 0) return s.v;
  const std::vector<uint32_t> *ids = nullptr;
  switch (s.vrsta) {
    case T_SKLIC::GESLO: ids = &idGesel_; break;
    case T_SKLIC::VZOREC: ids = &idVzorcev_; break;
    case T_SKLIC::PODATKI: ids = &idPodatkov_; break;
    case T_SKLIC::NAGLAS: ids = &idNaglasov_; break;
    default: return s.v;
  }
  return s.v <= ids->size() ? (*ids)[s.v - 1] : 0;
}

// Of use after Zapisi has laid out the records; before that a record's handle gives 0.
uint32_t JzPisecZbirke::VrniId(T_SKLIC sklic) const { return Razresi(sklic); }

// Finds which optional fields the file needs, beginning with those switched on beforehand. One
// record that uses a field turns it on for all records of its kind, so a file without accents, for
// instance, saves four bytes in every reading. Labels bring in the hash section, through which
// they are looked up.
uint32_t JzPisecZbirke::Lastnosti() const {
  uint32_t l = vklopljene_;
  for (const T_OBLIKAV &o : oblike_)
    for (const T_BRANJE &b : o.branja)
      if (b.naglas.v) l |= TPZ_L_NAGLASI;
  for (const T_GESLOV &g : gesla_)
    if (g.vzorec.v) l |= TPZ_L_VZORCI_GESEL;
  for (const T_PODATKIVZORCA &p : podatki_) {
    if (!p.oznaka.empty()) l |= TPZ_L_OZNAKE_PODATKOV;
    if (p.f.v) l |= TPZ_L_DODATNO_POLJE;
    if (!p.seznam3.empty() || !p.seznam4a.empty()) l |= TPZ_L_SEZNAMI;
  }
  if (l & TPZ_L_OZNAKE_PODATKOV) l |= TPZ_L_RAZPRSITEV;
  return l;
}

// ---- The trie --------------------------------------------------------------------------

void JzPisecZbirke::PisiSkupino(const T_OBLIKAV &o, size_t globina, std::vector<uint8_t> &izhod) const {
  RIzhod r;
  r.U8(static_cast<uint8_t>(o.simboli.size() - globina));
  for (size_t k = globina; k < o.simboli.size(); ++k)
    r.U8(static_cast<uint8_t>(static_cast<uint8_t>(o.simboli[k]) + TPZ_ZAMIK_REPA) ^ TPZ_KLJUC_A);
  // One reading with senses makes every reading of the form carry a sense count, 0 where it has
  // none.
  bool pomeni =
      std::any_of(o.branja.begin(), o.branja.end(), [](const T_BRANJE &b) { return !b.pomeni.empty(); });
  uint8_t s = pomeni ? TPZ_SKUPINA_POMENI : 0;
  if (o.branja.size() <= 0x7F) {
    r.U8(static_cast<uint8_t>(s | o.branja.size()));
  } else {
    // A count of 0 beside the flag says that the real one follows in 16 bits, which works because
    // a form has at least one reading. So 5 readings take one byte, and 200 take the flag byte and
    // then C8 00.
    r.U8(s);
    r.U16(static_cast<uint16_t>(o.branja.size()));
  }
  const bool naglasi = pisaneLastnosti_ & TPZ_L_NAGLASI;
  for (const T_BRANJE &b : o.branja) {
    r.U32(Razresi(b.lema));
    r.U32(b.oznaka);
    if (naglasi) r.U32(Razresi(b.naglas));
    if (pomeni) {
      r.U8(static_cast<uint8_t>(b.pomeni.size()));
      for (T_SKLIC p : b.pomeni) r.U32(Razresi(p));
    }
  }
  izhod.insert(izhod.end(), r.b.begin(), r.b.end());
}

// Writes the subtree for the words red[od] up to red[do_ - 1], which agree in their first
// `globina` symbols. Few enough words become a leaf; otherwise a node with a table of links is
// written and each next symbol gets its own subtree. An empty range gives a leaf of 0 words.
void JzPisecZbirke::PisiVozel(const std::vector<uint32_t> &red, size_t od, size_t do_, size_t globina,
                              std::vector<uint8_t> &izhod) const {
  auto simboli = [&](size_t i) -> const std::string & { return oblike_[red[i]].simboli; };
  if (do_ - od <= velikostLista_) {
    izhod.push_back(static_cast<uint8_t>(do_ - od));
    for (size_t i = od; i < do_; ++i) PisiSkupino(oblike_[red[i]], globina, izhod);
    return;
  }
  // Sorted keys: the word that ends here comes first, the longest symbol last.
  bool konec = simboli(od).size() == globina;
  size_t prvi = od + (konec ? 1 : 0);
  bool dolga = static_cast<uint8_t>(simboli(do_ - 1)[globina]) > TPZ_KRATKA_TABELA;
  uint32_t povezav = dolga ? TPZ_DOLGA_TABELA : TPZ_KRATKA_TABELA;
  size_t vozel = izhod.size();
  izhod.push_back(TPZ_VOZEL_NOTRANJI | (dolga ? TPZ_VOZEL_42 : 0) | (konec ? TPZ_VOZEL_SKUPINA : 0));
  izhod.resize(izhod.size() + 4 * povezav, 0);
  if (konec) PisiSkupino(oblike_[red[od]], globina, izhod);
  for (size_t i = prvi; i < do_;) {
    uint8_t s = static_cast<uint8_t>(simboli(i)[globina]);
    size_t j = i + 1;
    while (j < do_ && static_cast<uint8_t>(simboli(j)[globina]) == s) ++j;
    uint32_t otrok = static_cast<uint32_t>(izhod.size());
    // Symbols count from 1, so symbol 3 has its link at byte 9 of the node: 1 + 4 * 2. The link is
    // set by index because the vector may move as the child grows. A slot left 0 means no child;
    // no child can start at 0, where the root is.
    for (int k = 0; k < 4; ++k) izhod[vozel + 1 + 4 * (s - 1) + k] = static_cast<uint8_t>(otrok >> (8 * k));
    PisiVozel(red, i, j, globina + 1, izhod);
    i = j;
  }
}

std::vector<uint8_t> JzPisecZbirke::PisiDrevo() const {
  std::vector<uint32_t> red(oblike_.size());
  std::iota(red.begin(), red.end(), 0u);
  // Only positions are sorted, so `oblike_` keeps the order that `indeksOblik_` refers to.
  // PisiVozel needs equal beginnings side by side.
  std::sort(red.begin(), red.end(),
            [&](uint32_t a, uint32_t b) { return oblike_[a].simboli < oblike_[b].simboli; });
  std::vector<uint8_t> izhod;
  PisiVozel(red, 0, red.size(), 0, izhod);
  return izhod;
}

// ---- The lemma index -------------------------------------------------------------------

std::vector<uint8_t> JzPisecZbirke::PisiKazalo() const {
  // Keys of class byte and base text, as their low nibbles.
  struct T_KLJUC {
    std::string polbajti;
    uint32_t id;
  };
  std::vector<T_KLJUC> kljuci;
  for (size_t i = 0; i < vzorci_.size(); ++i) {
    const T_VZORECV &v = vzorci_[i];
    if (!v.razred) continue;
    std::string k(1, static_cast<char>(v.razred & 0x0F));
    // Class 1 with "miza" gives the nibbles 1, D, 9, A, 1. Different texts can share a key, as 'a'
    // (0x61) and 'q' (0x71) both give 1.
    for (char c : v.vzorec.osnova) k.push_back(static_cast<char>(c & 0x0F));
    kljuci.push_back({std::move(k), idVzorcev_[i]});
  }
  std::stable_sort(kljuci.begin(), kljuci.end(),
                   [](const T_KLJUC &a, const T_KLJUC &b) { return a.polbajti < b.polbajti; });
  std::vector<uint8_t> izhod;
  auto pisi = [&](auto &&sam, size_t od, size_t do_, size_t globina) -> void {
    // In sorted order, equal first and last keys mean that all between are equal too. Such a range
    // becomes a leaf even when it is larger than kListKazala, since no further nibble could divide
    // it.
    bool enaki = kljuci[od].polbajti == kljuci[do_ - 1].polbajti;
    if (do_ - od <= kListKazala || enaki) {
      // A leaf ends the walk; its candidates are checked by their base text.
      size_t n = std::min(do_ - od, TPZ_NAJVEC_SKUPIN);
      izhod.push_back(static_cast<uint8_t>(n));
      for (size_t i = od; i < od + n; ++i)
        for (int k = 0; k < 4; ++k) izhod.push_back(static_cast<uint8_t>(kljuci[i].id >> (8 * k)));
      return;
    }
    // Keys that end at this depth sort before the longer ones. Their ids stand in the node itself,
    // after the links, and their count shares the node's first byte with the inner-node flag.
    size_t koncev = 0;
    while (od + koncev < do_ && kljuci[od + koncev].polbajti.size() == globina) ++koncev;
    koncev = std::min(koncev, TPZ_NAJVEC_SKUPIN);
    size_t vozel = izhod.size();
    izhod.push_back(static_cast<uint8_t>(TPZ_VOZEL_NOTRANJI | koncev));
    izhod.resize(izhod.size() + 4 * TPZ_POVEZAV_KAZALA, 0);
    for (size_t i = od; i < od + koncev; ++i)
      for (int k = 0; k < 4; ++k) izhod.push_back(static_cast<uint8_t>(kljuci[i].id >> (8 * k)));
    size_t i = od;
    while (i < do_ && kljuci[i].polbajti.size() == globina) ++i;
    while (i < do_) {
      uint8_t p = static_cast<uint8_t>(kljuci[i].polbajti[globina]);
      size_t j = i + 1;
      while (j < do_ && static_cast<uint8_t>(kljuci[j].polbajti[globina]) == p) ++j;
      uint32_t otrok = static_cast<uint32_t>(izhod.size());
      // Nibbles count from 0, so unlike in the trie the link is not shifted: nibble 9 is at byte 1
      // + 4 * 9 = 37 of the node.
      for (int k = 0; k < 4; ++k) izhod[vozel + 1 + 4 * p + k] = static_cast<uint8_t>(otrok >> (8 * k));
      sam(sam, i, j, globina + 1);
      i = j;
    }
  };
  // The walk reads the first and last key of its range, so an empty index is written here as a
  // leaf of no ids.
  if (kljuci.empty())
    izhod.push_back(0);
  else
    pisi(pisi, 0, kljuci.size(), 0);
  return izhod;
}

// ---- Writing -------------------------------------------------------------------------------

// The records of the sections whose records others name by id: each writes
// one record as the file holds it, with the ids of the records it names.
void JzPisecZbirke::PisiNaglas(size_t i, RIzhod &r) const { r.Besedilo(naglasi_[i], TPZ_KLJUC_D); }

void JzPisecZbirke::PisiPodatkeVzorca(size_t i, RIzhod &r) const {
  const T_PODATKIVZORCA &p = podatki_[i];
  const uint32_t lastnosti = pisaneLastnosti_;
  r.U8(p.b);
  r.U32(Razresi(p.a));
  r.U8(p.c);
  r.U32(Razresi(p.d));
  r.U32(Razresi(p.e));
  // The optional fields follow the properties of the whole file and not this record, so that every
  // record has the same fields.
  if (lastnosti & TPZ_L_DODATNO_POLJE) r.U32(Razresi(p.f));
  // The count of `seznam2a` serves `seznam2b` as well and comes before that of `seznam`, although
  // the ids of `seznam` are written first.
  r.U8(static_cast<uint8_t>(p.seznam2a.size()));
  r.U8(static_cast<uint8_t>(p.seznam.size()));
  for (const auto *s : {&p.seznam, &p.seznam2a, &p.seznam2b})
    for (T_SKLIC x : *s) r.U32(Razresi(x));
  if (lastnosti & TPZ_L_OZNAKE_PODATKOV) r.Besedilo(p.oznaka, TPZ_KLJUC_C);
  if (lastnosti & TPZ_L_SEZNAMI) {
    r.U16(static_cast<uint16_t>(p.seznam3.size()));
    r.U16(static_cast<uint16_t>(p.seznam4a.size()));
    for (const auto *s : {&p.seznam3, &p.seznam4a, &p.seznam4b})
      for (T_SKLIC x : *s) r.U32(Razresi(x));
  }
}

void JzPisecZbirke::PisiVzorec(size_t i, RIzhod &r) const {
  const T_VZORECV &v = vzorci_[i];
  const T_VZOREC &z = v.vzorec;
  r.U8(z.vrsta);
  r.Besedilo(z.osnova, TPZ_KLJUC_A);
  switch (z.vrsta) {
    case 0:
      for (const T_SKUPINA &s : v.skupine) {
        r.U8(static_cast<uint8_t>(s.oznake.size()));
        r.U8(s.ohrani);
        // The ending has no length: its last byte has the top bit set, the others have it clear.
        // Of the three bytes of "ega" only the third carries 0x80.
        for (size_t k = 0; k < s.koncnica.size(); ++k)
          r.U8(static_cast<uint8_t>(((s.koncnica[k] ^ TPZ_KLJUC_B) & 0x7F) |
                                    (k + 1 == s.koncnica.size() ? 0x80 : 0)));
        for (uint32_t o : s.oznake) r.U32(o);
      }
      // A tag count of 0 ends the groups, whose number is not written anywhere.
      r.U8(0);
      r.U8(static_cast<uint8_t>(z.seznamOblik.size()));
      for (const auto &s : z.seznamOblik) {
        r.U8(s.first);
        r.U32(Razresi(s.second));
      }
      break;
    case 1:
      r.U8(static_cast<uint8_t>(z.deli.size()));
      r.U32(v.oznakaCelote);
      for (size_t k = 0; k < z.deli.size(); ++k) {
        r.U32(Razresi(z.deli[k].vzorec));
        r.U32(z.deli[k].velikost);
        r.U32(v.oznakeDelov[k]);
      }
      break;
    case 2:
      r.U8(static_cast<uint8_t>(z.povezave.size()));
      for (const auto &p : z.povezave) {
        r.U32(Razresi(p.first));
        r.U32(Razresi(p.second));
      }
      break;
    default:
      r.U32(z.zastavice);
      r.U32(Razresi(z.napoteni));
      r.U8(static_cast<uint8_t>(z.postavke.size()));
      for (const T_POSTAVKA &p : z.postavke) {
        r.U8(p.prvi);
        r.U8(p.drugi);
        r.U32(Razresi(p.a));
        r.U32(Razresi(p.b));
        r.U32(Razresi(p.c));
      }
      break;
  }
}

void JzPisecZbirke::PisiGeslo(size_t i, RIzhod &r) const {
  const T_GESLOV &g = gesla_[i];
  const uint32_t lastnosti = pisaneLastnosti_;
  r.U8(g.zastavice);
  // The lemma's length stands near the start, but its bytes follow only after the optional fields,
  // so text and length are apart here, unlike in RIzhod::Besedilo.
  r.U8(static_cast<uint8_t>(g.lema.size()));
  if (g.zastavice & TPZ_GESLO_IZPELJAVA) {
    r.U8(g.steviloIzpeljav);
    r.U32(Razresi(g.izpeljava));
  }
  if (g.zastavice & TPZ_GESLO_ZVEZE) r.U16(static_cast<uint16_t>(g.zveze.size()));
  if (lastnosti & TPZ_L_VZORCI_GESEL) r.U32(Razresi(g.vzorec));
  for (char c : g.lema) r.U8(static_cast<uint8_t>(c) ^ TPZ_KLJUC_A);
  if (g.imaPodatke) {
    r.U32(Razresi(g.podatki.prva));
    r.U32(Razresi(g.podatki.druga));
    r.U8(static_cast<uint8_t>(g.podatki.postavke.size()));
    for (const T_POSTAVKA &p : g.podatki.postavke) {
      r.U8(p.prvi);
      r.U8(p.drugi);
      r.U32(Razresi(p.a));
      r.U32(Razresi(p.b));
      r.U32(Razresi(p.c));
    }
  }
  for (const T_ZVEZAV &z : g.zveze) {
    r.U32(Razresi(z.lema));
    // The top bit tells that a list of variants follows the words; without it not even a count is
    // written.
    r.U8(static_cast<uint8_t>(z.besede.size() | (z.razlicice.empty() ? 0 : 0x80)));
    r.U32(z.oznaka);
    r.U8(static_cast<uint8_t>(z.pomeni.size()));
    for (T_SKLIC p : z.pomeni) r.U32(Razresi(p));
    for (const auto &b : z.besede) {
      r.U32(Razresi(b.first.lema));
      r.U32(b.first.velikost);
      r.U32(b.second);
    }
    if (!z.razlicice.empty()) {
      r.U8(static_cast<uint8_t>(z.razlicice.size()));
      for (const auto &razlicica : z.razlicice) {
        r.U32(Razresi(razlicica.lema));
        r.U8(static_cast<uint8_t>(razlicica.pomeni.size()));
        for (T_SKLIC p : razlicica.pomeni) r.U32(Razresi(p));
      }
    }
  }
}

// Writes the whole collection: checks the handles, settles the properties, gives every record its
// id, builds the sections in memory and then writes header and sections. Nothing reaches the file
// before all sections are built and the offsets are known to fit. An earlier error is returned at
// once.
int32_t JzPisecZbirke::Zapisi(RDatoteka &datoteka) {
  if (stanje_ < 0) return stanje_;
  // Every handle must name a record.
  auto preveri = [&](T_SKLIC s) { return Preveri(s, "a field"); };
  for (const T_OBLIKAV &o : oblike_)
    for (const T_BRANJE &b : o.branja) {
      preveri(b.lema);
      preveri(b.naglas);
      for (T_SKLIC p : b.pomeni) preveri(p);
    }
  for (const T_GESLOV &g : gesla_) {
    preveri(g.vzorec);
    preveri(g.izpeljava);
    for (const T_POSTAVKA &p : g.podatki.postavke) preveri(p.a), preveri(p.b), preveri(p.c);
    preveri(g.podatki.prva), preveri(g.podatki.druga);
    for (const T_ZVEZAV &z : g.zveze) {
      preveri(z.lema);
      for (T_SKLIC p : z.pomeni) preveri(p);
      for (const auto &b : z.besede) preveri(b.first.lema);
      for (const auto &r : z.razlicice) {
        preveri(r.lema);
        for (T_SKLIC p : r.pomeni) preveri(p);
      }
    }
  }
  for (const T_VZORECV &v : vzorci_) {
    for (const auto &s : v.vzorec.seznamOblik) preveri(s.second);
    for (const T_DEL &d : v.vzorec.deli) preveri(d.vzorec);
    for (const auto &p : v.vzorec.povezave) preveri(p.first), preveri(p.second);
    preveri(v.vzorec.napoteni);
    for (const T_POSTAVKA &p : v.vzorec.postavke) preveri(p.a), preveri(p.b), preveri(p.c);
  }
  for (const T_PODATKIVZORCA &p : podatki_)
    for (const auto *s : {&p.seznam, &p.seznam2a, &p.seznam2b, &p.seznam3, &p.seznam4a, &p.seznam4b})
      for (T_SKLIC x : *s) preveri(x);
  for (T_SKLIC p : parametri_) preveri(p);
  if (stanje_ < 0) return stanje_;

  // Must be set before the layout, since the record writers read it and the length of a record
  // depends on it.
  const uint32_t lastnosti = pisaneLastnosti_ = Lastnosti();
  // Ids are offsets into their sections, which begin with one byte so that
  // no record has the id 0. Each section's records are measured by writing
  // them, which gives every record its id, and then written with the ids
  // resolved: one writer serves both, so an id always points at its record.
  using F_ZAPIS = void (JzPisecZbirke::*)(size_t, RIzhod &) const;
  auto razporedi = [&](size_t n, F_ZAPIS zapis, std::vector<uint32_t> &ids, const char *razdelek) {
    ids.resize(n);
    uint64_t odmik = 1;
    RIzhod r;
    for (size_t i = 0; i < n; ++i) {
      // The id is the offset reached so far: records of 6 and 9 bytes get the ids 1 and 7, and a
      // third would get 16.
      ids[i] = static_cast<uint32_t>(odmik);
      r.b.clear();
      (this->*zapis)(i, r);
      odmik += r.b.size();
      if (odmik > kNajvecId)
        return Napaka(NAPAKA_TJT_LEKSIKON, std::string("section too large: ") + razdelek);
    }
    return true;
  };
  auto pisi = [&](size_t n, F_ZAPIS zapis, RIzhod &r) {
    r.U8(0);
    for (size_t i = 0; i < n; ++i) (this->*zapis)(i, r);
  };
  // The sections may refer to each other in any direction, as ids not yet known take the same four
  // bytes. The real writing below must wait until all four are laid out.
  razporedi(naglasi_.size(), &JzPisecZbirke::PisiNaglas, idNaglasov_, "accents");
  razporedi(podatki_.size(), &JzPisecZbirke::PisiPodatkeVzorca, idPodatkov_, "pattern data");
  razporedi(vzorci_.size(), &JzPisecZbirke::PisiVzorec, idVzorcev_, "patterns");
  razporedi(gesla_.size(), &JzPisecZbirke::PisiGeslo, idGesel_, "entries");
  if (stanje_ < 0) return stanje_;

  RIzhod s7, s5, s3, s4, s8, s9;
  if (!naglasi_.empty()) pisi(naglasi_.size(), &JzPisecZbirke::PisiNaglas, s7);
  pisi(podatki_.size(), &JzPisecZbirke::PisiPodatkeVzorca, s5);
  pisi(vzorci_.size(), &JzPisecZbirke::PisiVzorec, s3);
  pisi(gesla_.size(), &JzPisecZbirke::PisiGeslo, s4);

  if (!parametri_.empty()) {
    s8.U32(static_cast<uint32_t>(parametri_.size()));
    for (T_SKLIC p : parametri_) s8.U32(Razresi(p));
  }

  if (lastnosti & TPZ_L_RAZPRSITEV) {
    // The hash section is a table of buckets, each with offset and count, followed by the lists of
    // ids. Offsets count from the section's start, so the first list begins just behind the table,
    // and a bucket of 3 ids moves the next by 12. An empty bucket has the offset 0.
    std::vector<std::vector<uint32_t>> vedra(TPZ_VEDER_RAZPRSITVE);
    if (lastnosti & TPZ_L_OZNAKE_PODATKOV)
      for (size_t i = 0; i < podatki_.size(); ++i)
        if (!podatki_[i].oznaka.empty())
          vedra[IzracunajZgoscenoVrednost(podatki_[i].oznaka.c_str()) % TPZ_VEDER_RAZPRSITVE].push_back(
              idPodatkov_[i]);
    uint32_t odmik = TPZ_VEDER_RAZPRSITVE * TPZ_VELIKOST_VEDRA;
    for (const auto &v : vedra) {
      s9.U32(v.empty() ? 0 : odmik);
      s9.U16(static_cast<uint16_t>(std::min(v.size(), kNajvecU16)));
      odmik += static_cast<uint32_t>(4 * std::min(v.size(), kNajvecU16));
    }
    for (const auto &v : vedra)
      for (size_t k = 0; k < std::min(v.size(), kNajvecU16); ++k) s9.U32(v[k]);
  }

  RIzhod s0;
  {
    // The table is changed on a copy, so `tabela_` keeps its readable tags.
    std::vector<uint8_t> t(tabela_.begin(), tabela_.end());
    t.push_back(0);
    PremesajTabeloOznak(t.data(), t.size());
    s0.U32(static_cast<uint32_t>(t.size()));
    s0.b.insert(s0.b.end(), t.begin(), t.end());
  }
  std::vector<uint8_t> s2 = PisiDrevo();
  std::vector<uint8_t> s6 = PisiKazalo();

  // The place in this array is the section's number; the header's offsets and the sections' bytes
  // both follow it.
  const std::vector<uint8_t> *razdelki[TPZ_STEVILO_RAZDELKOV] = {
      &s0.b, &slovarZbirke_, &s2, &s3.b, &s4.b, &s5.b, &s6, &s7.b, &s8.b, &s9.b};
  RIzhod glava;
  glava.b.resize(TPZ_ODMIK_ZIGA, 0);
  glava.U32(zig_);
  glava.U32(TPZ_ZNACKA);
  glava.U32(TPZ_RAZLICICA);
  glava.U32(lastnosti);
  glava.U32(static_cast<uint32_t>(izvorniJezik_));
  glava.U32(static_cast<uint32_t>(ciljniJezik_));
  uint64_t odmik = TPZ_VELIKOST_GLAVE;
  for (const auto *r : razdelki) {
    // An empty section gets the offset 0 and takes no room. With sizes 100, 0 and 50, the first
    // three offsets are the header's size H, 0 and H + 100.
    glava.U32(r->empty() ? 0 : static_cast<uint32_t>(odmik));
    odmik += r->size();
  }
  if (odmik > UINT32_MAX) {
    Napaka(NAPAKA_TJT_LEKSIKON, "the file would outgrow its offsets");
    return stanje_;
  }

  datoteka.Premakni(0, FILE_BEGIN);
  bool dobro = datoteka.Pisi(glava.b.data(), glava.b.size()) == glava.b.size();
  for (const auto *r : razdelki)
    if (dobro && !r->empty()) dobro = datoteka.Pisi(r->data(), r->size()) == r->size();
  // Shortening and flushing count as part of the writing: if either fails, so does the whole.
  if (dobro) dobro = datoteka.Skrajsaj() >= 0 && datoteka.Izprazni() >= 0;
  if (!dobro) {
    Napaka(NAPAKA_TJT_PISANJEZBIRKE, "the collection file cannot be written");
    return stanje_;
  }
  return 0;
}

int32_t JzPisecZbirke::Zapisi(const char16_t *pot) {
  if (stanje_ < 0) return stanje_;
  RFizDatoteka d(pot, NACIN_BERI | NACIN_PISI | NACIN_USTVARI | NACIN_ZAPOREDNO);
  if (d.VrniStanje() < 0) {
    Napaka(NAPAKA_TJT_PISANJEZBIRKE, "the collection file cannot be created");
    return stanje_;
  }
  int32_t s = Zapisi(static_cast<RDatoteka &>(d));
  // The file is closed also after a failed write, but a failure to close is reported only if the
  // writing went well, so the first cause is the one returned.
  if (d.Zapri() < 0 && s == 0) {
    Napaka(NAPAKA_TJT_PISANJEZBIRKE, "the collection file cannot be closed");
    return stanje_;
  }
  return s;
}
