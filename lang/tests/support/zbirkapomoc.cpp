// Collection files and a pair's static data for tests (zbirkapomoc.h).
#include "lang/tests/support/zbirkapomoc.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>

namespace pomoc {

ZacasniImenik::ZacasniImenik() {
  // mkdtemp writes the folder's unique name over the X letters, so the template must be a writable
  // array and not a string literal.
  char predloga[] = "/tmp/oratel-tpz-XXXXXX";
  pot_ = mkdtemp(predloga);
  // The slash is stored with the path so that Datoteka only has to append a name. Widening char by
  // char works because the path is plain ASCII.
  std::string p = pot_.string() + "/";
  potU_.assign(p.begin(), p.end());
}

ZacasniImenik::~ZacasniImenik() { std::filesystem::remove_all(pot_); }

// Each byte of ime becomes one UTF-16 unit, so the name must be ASCII.
std::u16string ZacasniImenik::Datoteka(const std::string &ime) const {
  return potU_ + std::u16string(ime.begin(), ime.end());
}

// A file that can't be opened gives an empty vector, the same as an empty file.
std::vector<uint8_t> ZacasniImenik::Preberi(const std::string &ime) const {
  std::ifstream f(pot_ / ime, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// An existing file of that name is replaced whole, so a test can read a file with Preberi, change
// bytes and write it back under the same name.
void ZacasniImenik::Zapisi(const std::string &ime, const std::vector<uint8_t> &bajti) const {
  std::ofstream f(pot_ / ime, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char *>(bajti.data()), static_cast<std::streamsize>(bajti.size()));
}

TestniPar::TestniPar(const char16_t *potZbirke, int32_t izvor_, int32_t cilj_)
    : izvor(izvor_),
      cilj(cilj_),
      tabela(new char[TJT_VELIKOST_TABELE_OZNAK]()),
      pogosteAnalize(new TOznakaBesede[TJT_PROSTOR_POGOSTIH_ANALIZ]) {
  parametri.velikost = sizeof parametri;
  parametri.potZbirke = potZbirke;
  // The array comes from new without an initializer, so its readings are set up here, before
  // Nalozi or Sprosti hands them on.
  TJTInicializirajOznake(pogosteAnalize.get(), TJT_PROSTOR_POGOSTIH_ANALIZ);
}

// The body of a destructor runs before the members are destroyed, so pogosteAnalize still exists
// when Sprosti passes it on.
TestniPar::~TestniPar() { Sprosti(); }

int32_t TestniPar::Nalozi(const std::vector<const char *> &pogoste,
                          const JzZbirka2::T_NALAGANJESLOVARJEV *slovarji) {
  // Slots past the end of the list become null, and words beyond TJT_STEVILO_POGOSTIH are ignored.
  // Only the pointers are kept, and Ustvari passes them on again, so the strings must live at
  // least until then.
  for (size_t k = 0; k < TJT_STEVILO_POGOSTIH; ++k)
    pogosteBesede[k] = k < pogoste.size() ? pogoste[k] : nullptr;
  return JzZbirka2::NaloziSkupnePodatke(&parametri, izvor, cilj, tabela.get(), &zaklep, nullptr, nullptr,
                                        &stanjeNalaganja, pogosteBesede, prve, stevila, pogosteAnalize.get(),
                                        &slika, &velikostSlike, nullptr, slovarji);
}

void TestniPar::Sprosti() {
  // Takes the same load state, readings and image that Nalozi filled, so a collection made by
  // Ustvari should be gone before this runs.
  JzZbirka2::SprostiSkupnePodatke(&stanjeNalaganja, nullptr, nullptr, pogosteAnalize.get(), &slika,
                                  &velikostSlike, nullptr);
}

// Call it after Nalozi, whose image, readings and load state it passes on. The collection gets
// pointers to the pair's own table and lock, so the pair must outlive it.
std::unique_ptr<JzZbirka2> TestniPar::Ustvari(const T_POSEBNOGESLO *posebna) {
  auto z = std::make_unique<JzZbirka2>(&parametri, izvor, cilj, pogosteBesede, prve, stevila,
                                       pogosteAnalize.get(), slika, velikostSlike, pravila, posebna);
  z->NastaviSkupnePodatke(tabela.get(), &zaklep, nullptr, nullptr, stanjeNalaganja);
  // pravila has to be set on the pair before Ustvari: it goes to the constructor and also decides
  // whether this step runs.
  if (pravila) z->PripraviOznakePravil();
  return z;
}

// The table ends at the row whose first field is null, and unused part slots are null too. "zanj"
// has two rows that differ in the second part ("njega" or "ono") and the gender in the tags. Apart
// from the '-' padding, the part tags are ones that NapolniMaliLeksikon gives to "za", "njega",
// "ono", "na" and "je", so change both together.
const T_POSEBNOGESLO kTestnaPosebnaGesla[] = {
    {"zanj",
     "zame",
     "Zotmet--z-r--------",
     "#z&aacute;nj",
     0,
     {"za", "njega", nullptr, nullptr},
     {"Dpet---------------", "Zotmet--n-s------e-", nullptr, nullptr}},
    {"zanj",
     "zame",
     "Zotset--z-r--------",
     "#z&aacute;nj",
     0,
     {"za", "ono", nullptr, nullptr},
     {"Dpet---------------", "Zotset--n-s------e-", nullptr, nullptr}},
    {"nanj",
     "name",
     "Zotmet--z-r--------",
     "#n&aacute;nj",
     -2,
     {"na", "njega", nullptr, nullptr},
     {"Dpet---------------", "Zotmet--n-s------e-", nullptr, nullptr}},
    {"*",
     "*",
     "Sozei--------------",
     "#",
     1,
     {"*", "je", nullptr, nullptr},
     {"Sozei", "Gppste", nullptr, nullptr}},
    {nullptr, nullptr, nullptr, nullptr, 0, {}, {}},
};

namespace {

using Sklic = JzPisecZbirke::T_SKLIC;

// An entry with a simple pattern of its forms and a reading of each form.
Sklic Geslo(JzPisecZbirke &p, const char *lema, const char *osnova,
            const std::vector<JzPisecZbirke::T_OBLIKA> &oblike, uint8_t vrsta = 0,
            const std::vector<Sklic> &naglasi = {}) {
  Sklic g = p.DodajGeslo(lema, vrsta);
  JzPisecZbirke::T_VZOREC v;
  v.osnova = osnova;
  v.oblike = oblike;
  p.NastaviVzorecGesla(g, p.DodajVzorec(v));
  // Accents pair with forms by index, and forms past the end of naglasi get an empty reference.
  // For "cesta", two accents serve the first two of eleven forms. A spelling listed twice, such as
  // "cesti" (Sozed and Sozem), gets a reading for each tag.
  for (size_t k = 0; k < oblike.size(); ++k)
    p.DodajBranje(oblike[k].oblika.c_str(), g, oblike[k].msd.c_str(),
                  k < naglasi.size() ? naglasi[k] : Sklic());
  return g;
}

}  // namespace

// References such as glede, na and the senses are used by later steps, so the entries have to be
// added before whatever points to them.
void NapolniMaliLeksikon(JzPisecZbirke &p) {
  Geslo(p, "cesta", "cesta",
        {{"cesta", "Sozei"},
         {"ceste", "Sozer"},
         {"cesti", "Sozed"},
         {"cesto", "Sozet"},
         {"cesti", "Sozem"},
         {"cesto", "Sozeo"},
         {"ceste", "Sozmi"},
         {"cest", "Sozmr"},
         {"cestam", "Sozmd"},
         {"cestah", "Sozmm"},
         {"cestami", "Sozmo"}},
        0, {p.DodajNaglas("#c&eacute;|sta"), p.DodajNaglas("#c&eacute;s|te")});
  // This entry and the next differ from "cesta" only in the mark on the first letter, so a lookup
  // that drops marks would mix up the three.
  Geslo(p, "&ccaron;esta", "&ccaron;esta", {{"&ccaron;esta", "Sozei"}});
  Geslo(p, "&cacute;esta", "&cacute;esta", {{"&cacute;esta", "Slzei"}}, 1);
  // One spelling with five tags, so a single lookup has to return five readings of the same entry.
  Geslo(p, "&ccaron;e", "&ccaron;e",
        {{"&ccaron;e", "Vdedgd"},
         {"&ccaron;e", "Vvea-d"},
         {"&ccaron;e", "Rsn"},
         {"&ccaron;e", "Lb"},
         {"&ccaron;e", "Ln"}});
  Geslo(p, "biti", "biti", {{"biti", "Gpn"}, {"bo", "Gpppte"}, {"je", "Gppste"}, {"so", "Gppstm"}});
  // Shares "biti", "je" and "so" with the entry above, so these forms have readings from two
  // entries; "bo" belongs to the first alone.
  Geslo(p, "biti (v)", "biti", {{"biti", "Gvn"}, {"je", "Gvpste--n"}, {"so", "Gvpstm--n"}});
  // The lemma carries a suffix that the pattern's base and forms don't have. Here each of the
  // three forms has its accent, in the order of the forms.
  Geslo(p, "en'1", "en", {{"en", "Kgmeib"}, {"ena", "Kgzeib"}, {"eno", "Kgseib"}}, 0,
        {p.DodajNaglas("#&ecirc;n"), p.DodajNaglas("#&ecirc;|na"), p.DodajNaglas("#&ecirc;|no")});
  Geslo(p, "pet'5", "pet", {{"pet", "Kg-eib----mr"}});
  Geslo(p, "sto/2+Kag", "sto", {{"sto", "Kag"}});
  Geslo(p, "za", "za", {{"za", "Dpet"}});
  Geslo(p, "on", "on", {{"on", "Zotmei--n-s------e-"}, {"njega", "Zotmet--n-s------e-"}});
  Geslo(p, "ono", "ono", {{"ono", "Zotset--n-s------e-"}});
  Geslo(p, "od (koga)", "od", {{"od", "Dper"}});
  // The lemma and base have the accented letter while the form is plain "mora", so the text to
  // look up differs from the lemma.
  Geslo(p, "m&oacute;ra", "m&oacute;ra", {{"mora", "Sozei"}});
  Geslo(p, "Ljubljana", "Ljubljana", {{"Ljubljana", "Slzei"}, {"Ljubljane", "Slzer"}}, 1);

  // "glede na": a unit stored with its first word.
  Sklic glede = Geslo(p, "glede", "glede", {{"glede", "Rso"}});
  Sklic na = Geslo(p, "na", "na", {{"na", "Dpet"}, {"na", "Dpem"}});
  // gledeNa gets no pattern or reading here; only the unit ties it to the words "glede" and "na".
  Sklic gledeNa = p.DodajGeslo("glede na");
  JzPisecZbirke::T_ZVEZA zveza;
  zveza.lema = gledeNa;
  zveza.msd = "Dpe1";
  zveza.besede = {{glede, 0, "Rso"}, {na, 0, "Dpe1"}};
  p.DodajZvezo(glede, zveza);

  // Senses: pattern-data records with labels.
  std::vector<Sklic> pomeni;
  // Makes the seven senses pomen1 to pomen7, with b equal to the number in the label. The readings
  // below take 7, 5 and 2 of them, so the loop must make at least five for begin() + 5 to stay in
  // range.
  for (int k = 1; k <= 7; ++k) {
    JzPisecZbirke::T_PODATKIVZORCA d;
    d.b = static_cast<uint8_t>(k);
    d.oznaka = "pomen" + std::to_string(k);
    pomeni.push_back(p.DodajPodatke(d));
  }
  Sklic klop = p.DodajGeslo("klop");
  p.DodajBranje("klop", klop, "Sozei", Sklic(), pomeni);
  Sklic miza = p.DodajGeslo("miza");
  p.DodajBranje("miza", miza, "Sozei", Sklic(), {pomeni.begin(), pomeni.begin() + 5});
  Sklic stol = p.DodajGeslo("stol");
  p.DodajBranje("stol", stol, "Somei", Sklic(), {pomeni[0], pomeni[1]});

  // A flagged tag beside an ordinary one.
  Sklic tri = p.DodajGeslo("tri'3");
  // Both readings have the same form and entry, and the tags are equal up to the added ending; the
  // longer one is written first.
  p.DodajBranje("tri", tri, "Kg-mib----mr------1");
  p.DodajBranje("tri", tri, "Kg-mib----mr");

  // Derivation, extra record and property code.
  Sklic govoriti = p.DodajGeslo("govoriti", 0, 2);
  p.NastaviIzpeljavo(govoriti, 2, 77);
  JzPisecZbirke::T_PODATKIGESLA podatki;
  podatki.prva = 5;
  podatki.druga = 6;
  // The second row holds the reference to "glede", so that entry must already exist at this point.
  podatki.postavke = {{1, 2, 10, 11, 12}, {3, 4, glede, 21, 22}};
  p.NastaviPodatkeGesla(govoriti, podatki);
  p.DodajBranje("govoriti", govoriti, "Gpn");

  // Nine letters c: plain, with a caron on the first, fifth and sixth.
  Geslo(p, "c9", "c9", {{"ccccccccc", "Sozei"}});
  // An entity counts as one letter: this form has 16 characters in the source but nine letters, as
  // do the other three of the group.
  Geslo(p, "c1", "c1", {{"&ccaron;cccccccc", "Sozei"}});
  Geslo(p, "c5", "c5", {{"cccc&ccaron;cccc", "Sozei"}});
  Geslo(p, "c6", "c6", {{"ccccc&ccaron;ccc", "Sozei"}});

  p.NastaviParametre({11, 12, 13});
}

const std::vector<std::string> &OblikeMalegaLeksikona() {
  // Built once and shared by later calls. It has each spelling of the small lexicon once, even
  // where several tags use it, and must be extended by hand when a form is added there. Beyond the
  // lexicon it holds two capitalized spellings ("&Ccaron;e" and "CESTA"), the unknown "nepoznana",
  // and "zanj", which only the special entries contain.
  static const std::vector<std::string> oblike = {"cesta",
                                                  "ceste",
                                                  "cesti",
                                                  "cesto",
                                                  "cest",
                                                  "cestam",
                                                  "cestah",
                                                  "cestami",
                                                  "&ccaron;esta",
                                                  "&cacute;esta",
                                                  "&ccaron;e",
                                                  "&Ccaron;e",
                                                  "biti",
                                                  "bo",
                                                  "je",
                                                  "so",
                                                  "en",
                                                  "ena",
                                                  "eno",
                                                  "pet",
                                                  "sto",
                                                  "za",
                                                  "on",
                                                  "njega",
                                                  "ono",
                                                  "od",
                                                  "mora",
                                                  "Ljubljana",
                                                  "Ljubljane",
                                                  "glede",
                                                  "na",
                                                  "klop",
                                                  "miza",
                                                  "stol",
                                                  "tri",
                                                  "govoriti",
                                                  "ccccccccc",
                                                  "&ccaron;cccccccc",
                                                  "cccc&ccaron;cccc",
                                                  "ccccc&ccaron;ccc",
                                                  "CESTA",
                                                  "nepoznana",
                                                  "zanj"};
  return oblike;
}

int32_t ZapisiMaloZbirko(const ZacasniImenik &imenik, int32_t izvor, int32_t cilj,
                         const std::function<void(JzPisecZbirke &)> &dodatki) {
  JzPisecZbirke p(izvor, cilj);
  NapolniMaliLeksikon(p);
  // The additions come after the small lexicon and go through the same writer, before anything is
  // written to disk; an empty function adds nothing.
  if (dodatki) dodatki(p);
  // The name is made from the codes of both languages, so collections of different pairs can lie
  // in one folder, while a second one of the same pair goes to the same path.
  std::string ime = std::string("LR") + VrniKodoJezikaZbirke(izvor) + VrniKodoJezikaZbirke(cilj) + ".TPZ";
  // The temporary path string lives until the end of this statement, so c_str() stays valid
  // throughout Zapisi. The writer's status is returned as it is.
  return p.Zapisi(imenik.Datoteka(ime).c_str());
}

}  // namespace pomoc
