// The pattern collection of the tests and its checked lookups (vzorcipomoc.h).
#include "lang/tests/support/vzorcipomoc.h"

#include <algorithm>
#include <cstring>
#include <random>

#include "base/tokovi/pomdatoteka.h"
#include "lang/dictionaries/tabelaoznak.h"

namespace pomoc {

namespace {

using Sklic = RLeksikonVzorcev::Sklic;
using Vzorec = JzPisecZbirke::T_VZOREC;
using Podatki = JzPisecZbirke::T_PODATKIVZORCA;

// Forms in the order of the cases (nominative, genitive, dative,
// accusative, locative, instrumental), each tag the stem and its case.
std::vector<JzPisecZbirke::T_OBLIKA> Skloni(const std::string &msd, const std::vector<std::string> &oblike) {
  // The index of a form picks its case letter, so a list may hold at most six forms. A shorter
  // list takes the first cases: {"Ivan", "Ivana"} with "Slme" gives "Slmei" and "Slmer".
  static const char kSkloni[] = "irdtmo";
  std::vector<JzPisecZbirke::T_OBLIKA> izid;
  for (size_t k = 0; k < oblike.size(); ++k) izid.push_back({oblike[k], msd + kSkloni[k]});
  return izid;
}

}  // namespace

// Builds the collection bottom up, because a record can name another only by a handle it already
// has: simple patterns, then composed, linked and referring ones, then entries, senses and units.
// The expected values in PreveriIzvirnik and the texts of BesedilaZvez rest on this data, so a
// change here has to be matched there.
RLeksikonVzorcev::RLeksikonVzorcev() {
  JzPisecZbirke &p = pisec;
  // A simple pattern, its forms remembered for the strict lookups.
  auto preprost = [&](const std::string &osnova, const std::vector<JzPisecZbirke::T_OBLIKA> &f) {
    Vzorec v;
    v.osnova = osnova;
    v.oblike = f;
    // The handle is needed before the loop, as each remembered form is stored with the pattern it
    // belongs to.
    Sklic s = p.DodajVzorec(v);
    std::vector<std::string> videne;
    for (const auto &o : f) {
      if (o.msd[0] == 'I') continue;  // punctuation tags are answered without a form
      char m[DOLZINA_MSD];
      NormalizirajOznako(o.msd.c_str(), m);
      // Tags are compared in normalized form, and of several forms under one tag the first is
      // kept. PreveriIzvirnik expects one definite form for a tag, so remembering the later ones
      // too would make it ask for two answers to the same question.
      if (std::find(videne.begin(), videne.end(), m) != videne.end()) continue;
      videne.push_back(m);
      // The tag is kept as written here, not normalized, so the later lookup also exercises the
      // handling of short tags.
      oblike.push_back({s, o.msd, o.oblika});
    }
    return s;
  };
  // Takes the first list by value, so it can append to its own copy and leave the caller's list as
  // it was.
  auto zdruzi = [](std::vector<JzPisecZbirke::T_OBLIKA> a, const std::vector<JzPisecZbirke::T_OBLIKA> &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };

  // Twelve forms under two tag stems. The second set supplies the "Ppnse" forms that the compound
  // "Novo mesto" names for its first part.
  nov = preprost("nov", zdruzi(Skloni("Ppnze", {"nova", "nove", "novi", "novo", "novi", "novo"}),
                               Skloni("Ppnse", {"novo", "novega", "novemu", "novo", "novem", "novim"})));
  mesto = preprost("mesto", Skloni("Sose", {"mesto", "mesta", "mestu", "mesto", "mestu", "mestom"}));
  cesta = preprost("cesta", Skloni("Soze", {"cesta", "ceste", "cesti", "cesto", "cesti", "cesto"}));
  vezaj = preprost("$vezaj", {{"$vezaj", "Ie"}});
  ivan = preprost("Ivan", Skloni("Slme", {"Ivan", "Ivana"}));
  cankar = preprost("Cankar", Skloni("Slme", {"Cankar", "Cankarja"}));
  solski = preprost("&scaron;olski", Skloni("Ppnme", {"&scaron;olski", "&scaron;olskega"}));
  center = preprost("center", Skloni("Some", {"center", "centra"}));
  // Written out without Skloni because the tags share no stem: one has a dash inside, and "gostov"
  // has a tag of the full 19 characters. PreveriPoizvedbe asks for both of these tags literally.
  gost = preprost(
      "gost",
      {{"gost", "So-ei"}, {"gosta", "So-er"}, {"gostov", "Sommr-------------n"}, {"gostih", "Sommm"}});
  ljubljana = preprost("Ljubljana", Skloni("Slze", {"Ljubljana", "Ljubljane", "Ljubljani", "Ljubljano",
                                                    "Ljubljani", "Ljubljano"}));
  stajerska = preprost("&Scaron;tajerska",
                       Skloni("Slze", {"&Scaron;tajerska", "&Scaron;tajerske", "&Scaron;tajerski",
                                       "&Scaron;tajersko", "&Scaron;tajerski", "&Scaron;tajersko"}));
  bled = preprost("Bled", Skloni("Slme", {"Bled", "Bleda", "Bledu", "Bled", "Bledu", "Bledom"}));
  ptuj = preprost("Ptuj", Skloni("Slme", {"Ptuj", "Ptuja", "Ptuju", "Ptuj", "Ptuju", "Ptujem"}));
  ljubljancan = preprost("Ljubljan&ccaron;an", Skloni("Some", {"Ljubljan&ccaron;an", "Ljubljan&ccaron;ana"}));
  ljubljancanka =
      preprost("Ljubljan&ccaron;anka", Skloni("Soze", {"Ljubljan&ccaron;anka", "Ljubljan&ccaron;anke"}));
  ljubljanski = preprost("ljubljanski", {{"ljubljanski", "Psomei"}});
  ljubljankin = preprost("ljubljankin", {{"ljubljankin", "Psomei"}});
  // The lemma index holds both under "biti"; only the second has "bo".
  bitiV = preprost("biti", {{"biti", "Gvn"}, {"je", "Gvpste--n"}});
  biti = preprost("biti", {{"biti", "Gpn"}, {"bo", "Gpppte"}, {"je", "Gppste"}});

  // One variable serves the four compounds. The kind stays 1 throughout, while base text, whole
  // tag and parts are replaced each time; a field left out would carry over from the compound
  // before.
  Vzorec v;
  v.vrsta = 1;
  v.osnova = "Novo mesto";
  v.msdCelote = "Slse1";
  // Parts stand in the order of the words, each with its pattern and the tag it takes in the
  // compound. PreveriIzvirnik reads back two parts, nov then mesto, with "Ppnse1" on the first and
  // "Slse1" on the whole.
  v.deli = {{nov, 1, "Ppnse1"}, {mesto, 0, "Sose1"}};
  novoMesto = p.DodajVzorec(v);
  v.osnova = "Ivan Cankar";
  v.msdCelote = "Slme1";
  v.deli = {{ivan, 0, "Slme1"}, {vezaj, 0, "Ie"}, {cankar, 0, "Slme1"}};
  ivanCankar = p.DodajVzorec(v);
  v.osnova = "&scaron;olski center";
  v.msdCelote = "Some1";
  v.deli = {{solski, 2, "Ppnme1"}, {center, 0, "Some1"}};
  solskiCenter = p.DodajVzorec(v);
  v.osnova = "prazno";
  v.msdCelote = "Sozei";
  // A compound without parts is the empty case for the lookups that walk the parts.
  v.deli = {};
  brezDelov = p.DodajVzorec(v);

  Vzorec k2;
  k2.vrsta = 2;
  k2.osnova = "cesta";
  // Two pairs, the second linking a pattern to itself. The order matters: the check expects cesta
  // and mesto as the first pair.
  k2.povezave = {{cesta, mesto}, {nov, nov}};
  povezan = p.DodajVzorec(k2);
  Vzorec k3;
  k3.vrsta = 3;
  k3.osnova = "cesta svobode";
  k3.napoteni = cesta;
  // The third value of the second row is a handle among plain numbers. PreveriIzvirnik expects it
  // back as the id of cesta in prveVrednosti[1], which shows that handles inside these rows are
  // turned into ids.
  k3.postavke = {{1, 2, 3, 4, 5}, {6, 7, cesta, 9, 10}};
  napoten = p.DodajVzorec(k3);
  k3.osnova = "stara cesta";
  // The pattern referred to is still cesta from the record before; what changes is the flag and
  // the list, which is now empty.
  k3.zastavice = TPZ_NAPOTITEV_OSNOVA;
  k3.postavke = {};
  napotenOsnova = p.DodajVzorec(k3);
  k3.osnova = "pot";
  // The flag has to be cleared, or it would stay on for the two patterns that follow. These refer
  // to a linked pattern and to a compound instead of a simple one.
  k3.zastavice = 0;
  k3.napoteni = povezan;
  napotenPovezan = p.DodajVzorec(k3);
  k3.osnova = "mesto Novo";
  k3.napoteni = novoMesto;
  napotenSestavljen = p.DodajVzorec(k3);

  // An entry and, when a handle is passed, its pattern. The default handle counts as none because
  // its v is zero, so "ne" or "glede" stay without a pattern.
  auto geslo = [&](const char *lema, Sklic vzorec = Sklic()) {
    Sklic g = p.DodajGeslo(lema);
    if (vzorec.v) p.NastaviVzorecGesla(g, vzorec);
    return g;
  };
  gNov = geslo("nov", nov);
  gCesta = geslo("cesta", cesta);
  gMesto = geslo("mesto", mesto);
  gGost = geslo("gost", gost);
  // Gets the second "biti" pattern, the one with "bo"; bitiV is left without an entry of its own
  // here.
  gBiti = geslo("biti", biti);
  gNe = geslo("ne");
  gGlede = geslo("glede");
  gNa = geslo("na");
  gTo = geslo("to");
  gGledeNa = geslo("glede na");
  gNeGledeNaTo = geslo("ne glede na to");
  gRdec = geslo("rde&ccaron;");
  gKriz = geslo("kri&zcaron;");
  gRdeciKriz = geslo("rde&ccaron;i kri&zcaron;");
  // This and the next entry differ from gRdeciKriz in the capital or in the added "(2)". They
  // serve as the variants of that unit further down.
  gRazlicica1 = geslo("Rde&ccaron;i kri&zcaron;");
  gRazlicica2 = geslo("rde&ccaron;i kri&zcaron; (2)");
  gNovoMesto = geslo("Novo mesto", novoMesto);
  gDolgi = geslo("dolgi");
  gDolgaZveza = geslo("ne dolgi to");
  gZa = geslo("za");
  gNjega = geslo("njega");

  // Senses; a record whose pattern is itself names the handle it gets.
  uint32_t podatkov = 0;
  // Predicts the record's own handle from a running count, so each record must be added through
  // this helper; a direct DodajPodatke call would shift the later ones. After dV, dNa, dPri and
  // dZa the count is 4, so dSvojilni gets number 5 in e. With sam false, e stays as the caller set
  // it.
  auto podatki = [&](Podatki d, bool sam = true) {
    if (sam) d.e = Sklic(Sklic::PODATKI, podatkov + 1);
    ++podatkov;
    return p.DodajPodatke(d);
  };
  auto oznacen = [](const char *oznaka) {
    Podatki d;
    d.oznaka = oznaka;
    return d;
  };
  dV = podatki(oznacen("v (mestu)%j{0:0:0}"), false);
  dNa = podatki(oznacen("na (kam)%a{0:0:0}"), false);
  dPri = podatki(oznacen("pri (bli&zcaron;ina)%j{0:0:0}"), false);
  dZa = podatki(oznacen("za (kraj)%a{0:0:0}"), false);
  Podatki d = oznacen("svojilni");
  d.seznam = {ljubljanski, ljubljankin};
  dSvojilni = podatki(d);
  d = oznacen("prebivalec");
  d.seznam = {ljubljancan, ljubljancanka};
  // seznam2a and seznam2b run in parallel: the code at one position belongs to the record at the
  // same position in the other, so they must be equally long. In dLjubljanaVzorec below, 42 goes
  // with dV, 12 with dPrebivalec and 250 with dPridevnik.
  d.seznam2a = {251};
  d.seznam2b = {dSvojilni};
  dPrebivalec = podatki(d);
  d = oznacen("pridevnik");
  // The same pattern stands twice on purpose of the data: a list may hold duplicates.
  d.seznam = {ljubljanski, ljubljanski};
  dPridevnik = podatki(d);
  // Ljubljana's entry and its pattern are two records.
  d = oznacen("Ljubljana (vzorec)");
  d.seznam = {ljubljana};
  d.seznam2a = {42, 12, 250};
  d.seznam2b = {dV, dPrebivalec, dPridevnik};
  dLjubljanaVzorec = podatki(d);
  d = oznacen("Ljubljana");
  d.a = 4;
  // Points to the separate pattern record, hence false in the call below; otherwise the helper
  // would overwrite e with the record's own handle. The value 4 in a is set on this record and not
  // on the pattern record.
  d.e = dLjubljanaVzorec;
  dLjubljana = podatki(d, false);
  d = oznacen("&Scaron;tajerska (+P)");
  d.a = 4;
  d.seznam = {stajerska};
  d.seznam2a = {42};
  d.seznam2b = {dNa};
  dStajerska = podatki(d);
  d = oznacen("Bled{1}");
  d.a = 4;
  d.seznam = {bled};
  d.seznam2a = {7, 42};
  d.seznam2b = {dZa, dNa};
  dBled = podatki(d);
  d = oznacen("Ptuj");
  d.a = 4;
  d.seznam = {ptuj};
  dPtuj = podatki(d);
  d = oznacen("ljubljanski kraj");
  d.a = 5;
  d.seznam2a = {13};
  d.seznam2b = {dLjubljana};
  dKrajevni = podatki(d);
  d = oznacen("napa&ccaron;en kraj");
  d.a = 5;
  d.seznam2a = {13};
  // Same shape as dKrajevni, but code 13 leads to a record whose a was not set to 4, unlike
  // dLjubljana.
  d.seznam2b = {dPrebivalec};
  dNapacen = podatki(d);
  d = oznacen("seznami");
  d.b = 7;
  // Four different bytes, so a wrong byte order shows. The other fields and lists also hold values
  // of their own, which lets PreveriIzvirnik notice two fields or two lists exchanged.
  d.a = 0x11223344;
  d.c = 'G';
  d.d = 0x55;
  d.f = 0x77;
  d.seznam = {1, 2, 3};
  d.seznam2a = {16, 17};
  d.seznam2b = {100, 200};
  d.seznam3 = {9, 8, 7};
  d.seznam4a = {41, 42};
  d.seznam4b = {51, 52};
  dSeznami = podatki(d);
  // Labels of one hash: characters at even places swapped.
  dAbcd = podatki(oznacen("abcd"), false);
  dCbad = podatki(oznacen("cbad"), false);

  // Units.
  JzPisecZbirke::T_ZVEZA z;
  // Each unit is filed under the entry of its first word, here gGlede, while z.lema names the
  // entry of the unit as a whole.
  z.lema = gGledeNa;
  z.msd = "Dpe1";
  z.besede = {{gGlede, 0, "Rso"}, {gNa, 0, "Dpe1"}};
  p.DodajZvezo(gGlede, z);
  // A full reset, so that senses or variants of one unit cannot leak into the next.
  z = {};
  z.lema = gNeGledeNaTo;
  z.msd = "Rsn";
  // The middle element is itself a unit, "glede na". In the text of BesedilaZvez its reading
  // covers two tokens, so the last word has to be sought two tokens further on, not one.
  z.besede = {{gNe, 0, "Rsn"}, {gGledeNa, 0, "Dpe-"}, {gTo, 0, "Zk"}};
  p.DodajZvezo(gNe, z);
  z = {};
  z.lema = gDolgaZveza;
  z.msd = "Rsn";
  // A second unit under gNe. Its middle word gets very long readings in BesedilaZvez, which puts
  // the last word far from the first.
  z.besede = {{gNe, 0, "Rsn"}, {gDolgi, 0, "P"}, {gTo, 0, "Zk"}};
  p.DodajZvezo(gNe, z);
  z = {};
  z.lema = gRdeciKriz;
  z.msd = "Psome1";
  z.pomeni = {dV, dNa, dPri, dZa, dBled, dPtuj, dSeznami};
  z.besede = {{gRdec, 0, "Ppnme1"}, {gKriz, 0, "Some1"}};
  // One variant has a sense list of its own, the other an empty one.
  z.razlicice = {{gRazlicica1, {dV}}, {gRazlicica2, {}}};
  p.DodajZvezo(gRdec, z);
  z = {};
  z.lema = gNovoMesto;
  z.msd = "Slse1";
  z.besede = {{gNov, 1, "Ppnse1"}, {gMesto, 0, "Sose1"}};
  p.DodajZvezo(gNov, z);
}

// Writes the image into the directory first, then loads the pair from there. The path is taken in
// the initializer, so imenik must be constructed before par. z is assigned only when loading gives
// 0.
RZbirkaVzorcev::RZbirkaVzorcev() : par(imenik.PotU()) {
  imenik.Zapisi("LRSLSL.TPZ", l.Slika());
  if (par.Nalozi() == 0) z = par.Ustvari(kPosebnaGeslaZvez);
}

// The finished collection as bytes, or an empty vector when writing fails. The bytes are copied
// because the memory file ends with this call.
std::vector<uint8_t> RLeksikonVzorcev::Slika() {
  RPomDatoteka d;
  if (pisec.Zapisi(d) != 0) return {};
  const auto *b = static_cast<const uint8_t *>(d.VrniPodatke());
  return std::vector<uint8_t>(b, b + d.VrniVelikost());
}

// Words and their tags run in parallel and are padded with null. Ustvari is handed the table
// without a count; the all-null row marks its end. The rows have two or three words, and
// PreveriPoizvedbe accepts just these two counts, so a row of four needs a change there as well.
const T_POSEBNOGESLO kPosebnaGeslaZvez[] = {
    {"zanj",
     "zame",
     "Zotmet--z-r--------",
     "#z&aacute;nj",
     0,
     {"za", "njega", nullptr, nullptr},
     {"Dpet---------------", "Zotmet--n-s------e-", nullptr, nullptr}},
    {"*",
     "*",
     "Sozer--------------",
     "#",
     1,
     {"*", "je", nullptr, nullptr},
     {"Soz????????????????", "Gppste?????????????", nullptr, nullptr}},
    {"tristoletje",
     "tristoletje",
     "Sosei--------------",
     "#",
     1,
     {"tri", "sto", "let", nullptr},
     {"???????????????????", "???????????????????", "???????????????????", nullptr}},
    {nullptr, nullptr, nullptr, nullptr, 0, {}, {}},
};

// Initializes the reading before filling it, so the fields not set here have defined values. The
// accent goes into the first slot.
TOznakaBesede Branje(uint32_t lema, uint32_t oznaka, int32_t besed, uint32_t naglas) {
  TOznakaBesede o;
  TJTInicializirajOznake(&o, 1);
  o.idLeme = lema;
  o.idOznake = oznaka;
  o.steviloBesed = besed;
  o.idNaglasov[0] = naglas;
  return o;
}

// Lays tokens out as the tagger's text record: one string, and for each token its offset and its
// run of readings in a common array. The readings are counted first because the record's room is
// fixed when it is initialized.
RBesedilo::RBesedilo(const std::vector<T_ZETON> &zetoni) {
  int32_t branj = 0;
  for (const T_ZETON &z : zetoni) branj += static_cast<int32_t>(z.branja.size());
  zapis.Inicializiraj(1, 1, static_cast<int32_t>(zetoni.size()) + 1, branj + 1, 100);
  int32_t odmik = 0;
  for (size_t i = 0; i < zetoni.size(); ++i) {
    const T_ZETON &z = zetoni[i];
    // A joined token adds no text and keeps the offset of the token before it; the first token is
    // written regardless of the mark. For "glede" and "na" the offsets are 0 and 6.
    if (!z.stik || i == 0) {
      if (!besedilo.empty()) besedilo += ' ';
      odmik = static_cast<int32_t>(besedilo.size());
      besedilo += z.besedilo;
    }
    // The fields go to the slot after the last counted word, so DodajBesedo must come last.
    const int32_t b = zapis.steviloBesed;
    zapis.odmikBesede[b] = odmik;
    zapis.dolzinaBesede[b] = static_cast<int32_t>(z.besedilo.size());
    zapis.razredBesede[b] = z.razred;
    zapis.vrstaBesede[b] = 0;
    // Readings lie one after another, so a token starts at the total so far. With one reading for
    // "glede" and two for "na" the starts are 0 and 1; a token without readings has count 0.
    zapis.prvaOznaka[b] = zapis.steviloVsehOznak;
    zapis.steviloOznak[b] = static_cast<int32_t>(z.branja.size());
    zapis.izbranaOznaka[b] = 0;
    zapis.izbraniPomen[b] = 0;
    for (const TOznakaBesede &o : z.branja) zapis.oznake[zapis.steviloVsehOznak++] = o;
    zapis.DodajBesedo();
  }
}

// Texts that contain the units and contracted forms of the collection. Lemma and tag ids are
// looked up in l and z, so the result fits this pair of objects.
std::vector<std::vector<T_ZETON>> BesedilaZvez(RLeksikonVzorcev &l, JzZbirka &z) {
  auto b = [&](Sklic lema, const char *msd, int32_t besed = 1, uint32_t naglas = 0) {
    return Branje(l.Id(lema), z.VrniIdOznake(msd), besed, naglas);
  };
  std::vector<std::vector<T_ZETON>> t;
  t.push_back({{"glede", {b(l.gGlede, "Rso", 1, 5)}}, {"na", {b(l.gNa, "Dpet", 1, 6), b(l.gNa, "Dpem")}}});
  // Four tokens, where the first reading of "glede" already covers "glede na". From token 1 it
  // leads to token 3, where "to" stands.
  t.push_back({{"ne", {b(l.gNe, "Rsn")}},
               {"glede", {b(l.gGledeNa, "Dpet", 2), b(l.gGlede, "Rso")}},
               {"na", {b(l.gNa, "Dpet"), b(l.gNa, "Dpem")}},
               {"to", {b(l.gTo, "Zk-set")}}});
  t.push_back({{"rde&ccaron;i", {b(l.gRdec, "Ppnmei"), b(l.gRdec, "Ppnmeo")}},
               {"kri&zcaron;", {b(l.gKriz, "Somei"), b(l.gKriz, "Someo")}}});
  for (const char *besedi : {"novo mesto", "Novo Mesto", "Novo MESTO"}) {
    std::string s = besedi;
    // Each of the three texts has its space at position 4, hence the fixed cuts.
    t.push_back({{s.substr(0, 4), {b(l.gNov, "Ppnsei")}}, {s.substr(5), {b(l.gMesto, "Sosei")}}});
  }
  // "dolgi" covers 38 and 39 tokens: the last word lies 39 and 40 tokens on.
  for (int32_t dolzina : {38, 39}) {
    std::vector<T_ZETON> d = {{"ne", {b(l.gNe, "Rsn")}}, {"dolgi", {b(l.gDolgi, "Ppnmei", dolzina)}}};
    // Fills the tokens covered by "dolgi", itself the first of them. For 38 that makes 37 fillers
    // at 2 to 38 and "to" at 39; for 39 it lands at 40.
    for (int32_t k = 1; k < dolzina; ++k) d.push_back({"x", {}});
    d.push_back({"to", {b(l.gTo, "Zk-set")}});
    t.push_back(d);
  }
  // Contracted forms: a split token, the same tags under other texts, and
  // separate words for the rows of code 1.
  T_ZETON za{"zanj", {b(l.gZa, "Dpet")}}, njega{"njega", {b(l.gNjega, "Zotmet--n-s------e-")}, true};
  t.push_back({za, njega});
  za.besedilo = "xx";
  njega.besedilo = "yy";
  t.push_back({za, njega});
  t.push_back({{"cesta", {b(l.gCesta, "Sozei")}}, {"je", {b(l.gBiti, "Gppste")}}});
  t.push_back({{"tri", {b(l.gNe, "Kbn")}}, {"sto", {b(l.gNe, "Kbn")}}, {"let", {b(l.gNe, "Sommr")}}});
  return t;
}

// ---- Checks ------------------------------------------------------------------------------

namespace {

// A text of at most `meja` bytes with its NUL, or null.
bool VMeji(const char *t, size_t meja) { return !t || strnlen(t, meja) < meja; }

}  // namespace

// Runs the lookups over known and random ids and gives the first breach as text, or an empty
// string. It judges limits, return codes and terminators, not whether an answer is right; that is
// PreveriIzvirnik's part. The same seed gives the same draws, but adding or moving a call of r()
// changes those after it.
std::string PreveriPoizvedbe(JzZbirka2 &z, const RLeksikonVzorcev &l,
                             const std::vector<std::vector<T_ZETON>> &besedila, uint32_t seme) {
  std::mt19937 r(seme);
  const Sklic vseVzorce[] = {l.nov,         l.mesto,         l.cesta,          l.vezaj,
                             l.ivan,        l.cankar,        l.solski,         l.center,
                             l.gost,        l.ljubljana,     l.stajerska,      l.bled,
                             l.ptuj,        l.ljubljancan,   l.ljubljancanka,  l.ljubljanski,
                             l.ljubljankin, l.bitiV,         l.biti,           l.novoMesto,
                             l.ivanCankar,  l.solskiCenter,  l.brezDelov,      l.povezan,
                             l.napoten,     l.napotenOsnova, l.napotenPovezan, l.napotenSestavljen};
  std::vector<uint32_t> vzorci;
  for (Sklic s : vseVzorce) vzorci.push_back(l.Id(s));
  for (int k = 0; k < 4; ++k) vzorci.push_back(r());
  static const char *const kOznake[] = {
      nullptr, "*",      "Ie", "Slser",     "Slmer", "Sozer", "Somei", "Ppnse1",
      "So-ei", "Gpppte", "P",  "Sozei---d", "Some1", "Slse-", "",      "Sommr-------------n"};
  char besedilo[2048];
  // Must hold the largest answer accepted below, the 255 parts of a compound; the form lists ask
  // for no more than 64.
  uint32_t id[300], id2[300];
  int32_t kode[64];
  for (uint32_t v : vzorci) {
    for (const char *oznaka : kOznake)
      for (int32_t strogo = 0; strogo < 2; ++strogo) {
        uint32_t idOznake = 1;
        if (!VMeji(z.TvoriObliko(v, oznaka, &idOznake, strogo), JzZbirka2::kVelikostOblike))
          return "TvoriObliko past its buffer";
      }
    for (const char *filter : {static_cast<const char *>(nullptr), "S", "Ppnse-"}) {
      // About one call in four gets a buffer of 0 to 15 bytes, and separately one in four gets
      // room for 0 to 2 forms, so the overflow paths are taken too.
      int32_t velikost =
          r() % 4 == 0 ? static_cast<int32_t>(r() % 16) : static_cast<int32_t>(sizeof besedilo);
      int32_t prostor = r() % 4 == 0 ? static_cast<int32_t>(r() % 3) : 64;
      int32_t s = z.TvoriOblike(v, filter, besedilo, velikost, id, prostor);
      if (s != 0 && (s < TJT_OBLIKE_ZUNAJ || s > TJT_OBLIKE_NIOBLIKE || s == -3))
        return "TvoriOblike gave " + std::to_string(s);
      // The list is texts each ended by NUL, with an empty one at the end. "ab", "c" moves the
      // offset 0, 3, 5 and counts 2. A text without its NUL pushes the offset past the size and
      // fails. With size 0 neither of these two codes is acceptable, as there is no room even for
      // the end mark.
      if (s == 0 || s == TJT_OBLIKE_NIOBLIKE) {
        int32_t odmik = 0, oblik = 0;
        while (odmik < velikost && besedilo[odmik]) {
          odmik += static_cast<int32_t>(strnlen(besedilo + odmik, static_cast<size_t>(velikost - odmik))) + 1;
          ++oblik;
        }
        if (odmik >= velikost || oblik > prostor || (s == 0) != (oblik > 0))
          return "TvoriOblike's list is not ended in its buffer";
      }
    }
    if (z.VrniSeznamOblik(v, id, kode, 20) > 20) return "VrniSeznamOblik past its room";
    if (z.VrniPovezaneVnose(v, id, id2) > 10) return "VrniPovezaneVnose past 10";
    uint32_t celota = 0;
    if (z.VrniPodatkeTipa1(v, &celota, 0, id, id2) > 255) return "VrniPodatkeTipa1 past 255";
    T_PODATKIVNOSA p{};
    z.VrniPodatkeTipa3(v, &p);
    if (p.stevilo < 0 || p.stevilo > 10) return "VrniPodatkeTipa3 past 10 items";
  }

  const Sklic vsiPodatki[] = {
      l.dV,         l.dNa,      l.dPri,     l.dZa,         l.dLjubljana, l.dLjubljanaVzorec,
      l.dStajerska, l.dBled,    l.dPtuj,    l.dPrebivalec, l.dSvojilni,  l.dPridevnik,
      l.dKrajevni,  l.dNapacen, l.dSeznami, l.dAbcd,       l.dCbad};
  std::vector<uint32_t> podatki;
  for (Sklic s : vsiPodatki) podatki.push_back(l.Id(s));
  for (int k = 0; k < 4; ++k) podatki.push_back(r());
  for (uint32_t d : podatki) {
    uint32_t a, e, f, dd;
    uint8_t b, c;
    z.VrniPodatkeVzorca(d, &a, &b, &c, &dd, &e, &f);
    const char *oznaka = z.VrniOznakoVzorca(d);
    if (!VMeji(oznaka, 256)) return "VrniOznakoVzorca past its buffer";
    // Searches with a copy, so the lookup does not depend on the collection's own output buffer.
    std::string kopija = oznaka;
    z.PoisciVRazprsitvi(kopija.c_str());
    const int32_t prostor = static_cast<int32_t>(r() % 9);
    if (z.VrniSeznamVzorca(d, id, prostor) > prostor || z.VrniSeznamVzorca2(d, id, id2, prostor) > prostor ||
        z.VrniSeznamVzorca3(d, id, prostor) > prostor || z.VrniSeznamVzorca4(d, id, id2, prostor) > prostor)
      return "a list past its room";
    uint64_t vrste[32], odmiki[32];
    char opis[1000];
    const int32_t postavk = r() % 3 == 0 ? 1 : 32;
    int32_t n = z.VrniOpisGesla(d, vrste, odmiki, postavk, opis, sizeof opis);
    if (n < -3 || n > postavk) return "VrniOpisGesla gave " + std::to_string(n);
    // A negative n skips the loop. The offset is compared with the size before the subtraction,
    // which would otherwise wrap around for an offset past the end.
    for (int32_t k = 0; k < n; ++k)
      if (vrste[k] > 15 || odmiki[k] >= sizeof opis || !VMeji(opis + odmiki[k], sizeof opis - odmiki[k]))
        return "VrniOpisGesla's item past its buffer";
  }
  // Answers are not looked at; the calls just have to return, also for an empty lemma and a letter
  // such as 'X'.
  for (const char *lema : {"biti", "cesta", "nov", "Novo mesto", "", "x"})
    for (char vrsta : {'G', 'S', 'P', 'X'}) z.PoisciVzorecLeme(lema, vrsta);

  for (const auto &zetoni : besedila) {
    RBesedilo t(zetoni);
    const JzPodatkiBesedila &zapis = t.zapis;
    for (int32_t zacetek = 0; zacetek < zapis.steviloBesed; ++zacetek) {
      TOznakaBesede izhod[8];
      TJTInicializirajOznake(izhod, 8);
      const int32_t prostor = 1 + static_cast<int32_t>(r() % 8);
      // The window moves by shifting the two per-token arrays, while the readings are passed
      // whole, since prvaOznaka holds positions counted from the start of that array.
      int32_t n = z.PoisciVecbesedneZveze(zapis.steviloBesed - zacetek, zapis.oznake,
                                          zapis.prvaOznaka + zacetek, zapis.steviloOznak + zacetek, izhod,
                                          prostor, zacetek, &zapis, t.besedilo.c_str());
      // The verdict is formed before the readings are released and acted on afterwards, so they
      // are released on the failing path too.
      bool dobro = n >= 0 && n <= prostor;
      for (int32_t k = 0; dobro && k < n; ++k) dobro = izhod[k].steviloBesed >= 1;
      TJTSprostiOznake(izhod, 8);
      if (!dobro) return "PoisciVecbesedneZveze gave " + std::to_string(n);
      for (int32_t nacin = 0; nacin < 2; ++nacin) {
        int32_t besed = 0;
        const char *oblika = z.PoisciVecbesedno(&zapis, t.besedilo.c_str(), zacetek, nacin, &besed);
        if (!VMeji(oblika, JzZbirka2::kVelikostOblike) || (oblika && besed != 2 && besed != 3))
          return "PoisciVecbesedno past its buffer";
      }
    }
  }
  return "";
}

// Compares answers with the exact values put in by RLeksikonVzorcev, so it suits an unaltered
// collection. Gives the name of the first mismatch, or an empty string.
std::string PreveriIzvirnik(JzZbirka2 &z, const RLeksikonVzorcev &l) {
  for (const auto &o : l.oblike) {
    uint32_t idOznake = 0;
    const char *f = z.TvoriObliko(l.Id(o.vzorec), o.msd.c_str(), &idOznake, 1);
    char m[DOLZINA_MSD];
    NormalizirajOznako(o.msd.c_str(), m);
    // Three things must agree: a form was found, its text is the stored one, and the tag id handed
    // back stands for the normalized tag.
    if (!f || o.oblika != f || std::strcmp(z.VrniMsd(idOznake), m) != 0) return "the form of " + o.msd;
  }
  if (z.VrniVzorec(l.Id(l.gNovoMesto)) != l.Id(l.novoMesto)) return "the entry's pattern";
  uint32_t a = 0, e = 0, f = 0, d = 0;
  uint8_t b = 0, c = 0;
  if (z.VrniPodatkeVzorca(l.Id(l.dSeznami), &a, &b, &c, &d, &e, &f) != 0 || a != 0x11223344 || b != 7 ||
      c != 'G' || d != 0x55 || e != l.Id(l.dSeznami) || f != 0x77)
    return "the fields of a record";
  uint32_t x[8], y[8];
  if (z.VrniSeznamVzorca(l.Id(l.dSeznami), x, 8) != 3 || x[2] != 3) return "list 1";
  if (z.VrniSeznamVzorca2(l.Id(l.dSeznami), x, y, 8) != 2 || x[1] != 17 || y[1] != 200) return "lists 2";
  if (z.VrniSeznamVzorca3(l.Id(l.dSeznami), x, 8) != 3 || x[0] != 9) return "list 3";
  // This operation gives list b before list a, so y and x are passed the other way round than for
  // list 2.
  if (z.VrniSeznamVzorca4(l.Id(l.dSeznami), y, x, 8) != 2 || x[1] != 42 || y[1] != 52) return "lists 4";
  // The first two labels share a hash, so each must be told apart by its text to lead back to its
  // own record.
  for (Sklic s : {l.dAbcd, l.dCbad, l.dStajerska})
    if (z.PoisciVRazprsitvi(z.VrniOznakoVzorca(l.Id(s))) != l.Id(s)) return "the label hash table";
  uint32_t celota = 0;
  // Tags are compared by their beginning, because VrniMsd may give them padded to full length.
  if (z.VrniPodatkeTipa1(l.Id(l.novoMesto), &celota, 0, x, y) != 2 || x[0] != l.Id(l.nov) ||
      x[1] != l.Id(l.mesto) || std::strncmp(z.VrniMsd(celota), "Slse1", 5) != 0 ||
      std::strncmp(z.VrniMsd(y[0]), "Ppnse1", 6) != 0)
    return "a compound's parts";
  if (z.VrniPovezaneVnose(l.Id(l.povezan), x, y) != 2 || x[0] != l.Id(l.cesta) || y[0] != l.Id(l.mesto))
    return "linked pairs";
  T_PODATKIVNOSA p{};
  if (z.VrniPodatkeTipa3(l.Id(l.napoten), &p) != 0 || p.stevilo != 2 ||
      p.drugaVrednost != static_cast<int32_t>(l.Id(l.cesta)) ||
      p.prveVrednosti[1] != static_cast<int32_t>(l.Id(l.cesta)))
    return "a referring pattern's data";
  return "";
}

}  // namespace pomoc
