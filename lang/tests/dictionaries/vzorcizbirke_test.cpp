// Inflection patterns over a written collection file: the forms of every
// kind for a tag, all forms of a pattern with their limits, the parts and
// data of compound, linked and referring patterns, and the lemma index.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "lang/tests/support/vzorcipomoc.h"

namespace {

using V = std::vector<std::string>;

class Vzorci : public ::testing::Test {
 protected:
  pomoc::RZbirkaVzorcev f;
  JzZbirka2 *z = nullptr;
  pomoc::RLeksikonVzorcev &l = f.l;

  void SetUp() override {
    ASSERT_NE(f.z, nullptr);
    ASSERT_EQ(f.z->Stanje, 0);
    z = f.z.get();
  }
  std::string Oblika(pomoc::RLeksikonVzorcev::Sklic v, const char *oznaka, int32_t strogo = 0,
                     std::string *msd = nullptr) {
    uint32_t id = 7;
    const char *o = z->TvoriObliko(l.Id(v), oznaka, &id, strogo);
    if (msd) *msd = z->VrniMsd(id);
    if (!o) {
      EXPECT_EQ(id, 0u);
    }
    return o ? o : "(null)";
  }
  // The forms of TvoriOblike with their tags, or its code.
  int32_t Oblike(uint32_t id, const char *filter, V &izid, int32_t velikost = 4096, int32_t prostor = 64) {
    std::vector<char> b(static_cast<size_t>(std::max(velikost, 1)));
    std::vector<uint32_t> oznake(static_cast<size_t>(std::max(prostor, 1)));
    int32_t s = z->TvoriOblike(id, filter, b.data(), velikost, oznake.data(), prostor);
    izid.clear();
    if (s != 0 && s != TJT_OBLIKE_NIOBLIKE) return s;
    size_t k = 0;
    for (const char *t = b.data(); *t; t += std::strlen(t) + 1, ++k)
      izid.push_back(std::string(t) + " " + std::string(z->VrniMsd(oznake[k])).substr(0, 6));
    return s;
  }
};

TEST_F(Vzorci, SimpleFormsTagRulesAndStrictMode) {
  EXPECT_EQ(Oblika(l.cesta, nullptr), "cesta");
  EXPECT_EQ(Oblika(l.cesta, "*"), "cesta");
  std::string msd;
  EXPECT_EQ(Oblika(l.cesta, "Sozer", 1, &msd), "ceste");
  EXPECT_EQ(msd, "Sozer--------------");
  // A stored '-' fits a requested letter only outside strict mode.
  EXPECT_EQ(Oblika(l.gost, "Somei", 0), "gost");
  EXPECT_EQ(Oblika(l.gost, "Somei", 1), "(null)");
  // The 19th letter: a stored one must be the requested one.
  EXPECT_EQ(Oblika(l.gost, "Sommr"), "(null)");
  EXPECT_EQ(Oblika(l.gost, "Sommr-------------n"), "gostov");
  EXPECT_EQ(Oblika(l.gost, "Sommm-------------n"), "gostih");
  // Punctuation: the pseudo-words and the 'I' tags.
  EXPECT_EQ(Oblika(l.vezaj, nullptr), "-");
  EXPECT_EQ(Oblika(l.vezaj, "Ie"), "-");
  EXPECT_EQ(Oblika(l.cesta, "Iv"), ",");
  EXPECT_EQ(Oblika(l.cesta, "Ix"), "*");
  EXPECT_EQ(Oblika(l.cesta, "Somei"), "(null)");
  EXPECT_EQ(z->VrniVzorec(0x80000005u), 0x80000005u);
  EXPECT_EQ(z->VrniVzorec(l.Id(l.gNovoMesto)), l.Id(l.novoMesto));
  EXPECT_EQ(z->TvoriObliko(0x80000005u, nullptr, nullptr, 0), nullptr);
  EXPECT_EQ(z->TvoriObliko(0, nullptr, nullptr, 0), nullptr);
}

// An ending byte that decodes to NUL is damage (the writer never writes
// one): the pattern answers nothing rather than a form cut short, or empty
// and ending the list of all forms before its tags.
TEST_F(Vzorci, AnEndingThatDecodesToNulIsRefused) {
  std::vector<uint8_t> b = l.Slika();
  const size_t vzorec = PreberiU32(b.data() + TPZ_ODMIK_RAZDELKOV + 4 * TPZ_VZORCI) + l.Id(l.cesta);
  // Kind, base length, base text, then the first group: count, bytes kept,
  // the ending.
  const size_t skupina = vzorec + 2 + b[vzorec + 1];
  ASSERT_GT(b[skupina], 0);
  b[skupina + 1] = 0;
  b[skupina + 2] = static_cast<uint8_t>(TPZ_KLJUC_B | (b[skupina + 2] & TPZ_KONEC_KONCNICE));
  JzZbirka2 pokvarjena(&f.par.parametri, TJT_JEZIK_SL, TJT_JEZIK_SL, nullptr, nullptr, nullptr, nullptr,
                       b.data(), b.size(), nullptr, nullptr);
  pokvarjena.NastaviSkupnePodatke(f.par.tabela.get(), &f.par.zaklep, nullptr, nullptr, 2);
  ASSERT_EQ(pokvarjena.Stanje, 0);
  EXPECT_EQ(pokvarjena.TvoriObliko(l.Id(l.cesta), "Sozei", nullptr, 0), nullptr);
  char besedilo[256];
  uint32_t oznake[16];
  EXPECT_EQ(pokvarjena.TvoriOblike(l.Id(l.cesta), nullptr, besedilo, sizeof besedilo, oznake, 16),
            TJT_OBLIKE_ZUNAJ);
  // The other patterns still answer.
  EXPECT_STREQ(pokvarjena.TvoriObliko(l.Id(l.gost), "Sommr-------------n", nullptr, 0), "gostov");
}

TEST_F(Vzorci, CompoundCarriesTheCaseIntoItsPartsAndJoinsThem) {
  std::string msd;
  // The digit of the whole's template takes the requested case; the parts
  // are made last first, the first with a capital.
  EXPECT_EQ(Oblika(l.novoMesto, "Slser", 0, &msd), "Novega mesta");
  EXPECT_EQ(msd, "Slser--------------");
  EXPECT_EQ(Oblika(l.novoMesto, "Slseo", 1), "Novim mestom");
  EXPECT_EQ(Oblika(l.novoMesto, "Somer"), "(null)");  // the template's gender disagrees
  EXPECT_EQ(Oblika(l.novoMesto, nullptr), "Novo mesto");
  EXPECT_EQ(Oblika(l.novoMesto, "*", 0, &msd), "nov mesto");  // base texts, no case modes
  EXPECT_EQ(msd, "Slse1--------------");
  // A hyphen part joins without spaces; a capital first word keeps entities.
  EXPECT_EQ(Oblika(l.ivanCankar, "Slmer"), "Ivana-Cankarja");
  EXPECT_EQ(Oblika(l.solskiCenter, "Somer"), "&Scaron;OLSKEGA centra");
  EXPECT_EQ(Oblika(l.brezDelov, "Sozei"), "(null)");
}

TEST_F(Vzorci, LinkedAndReferringPatterns) {
  std::string msd;
  EXPECT_EQ(Oblika(l.povezan, "Sozer"), "cesta");
  // The referred form, and the base text's second word after it.
  EXPECT_EQ(Oblika(l.napoten, "Sozer", 0, &msd), "ceste svobode");
  EXPECT_EQ(msd, "Sozer--------------");
  EXPECT_EQ(Oblika(l.napoten, "*"), "cesta svobode");
  EXPECT_EQ(Oblika(l.napoten, "Pkoze"), "cesta svobode");
  EXPECT_EQ(Oblika(l.napoten, "Somei"), "cesta svobode");  // no form: the base text
  EXPECT_EQ(Oblika(l.napoten, "Somei---d"), "(null)");     // ... but none for a dative
  EXPECT_EQ(Oblika(l.napotenOsnova, "Sozer"), "stara cesta");
  EXPECT_EQ(Oblika(l.napotenPovezan, "Sozer"), "ceste");  // the first linked pattern's form
  EXPECT_EQ(Oblika(l.napotenSestavljen, "Slser"), "mesto Novo");

  uint32_t a[10], b[10];
  ASSERT_EQ(z->VrniPovezaneVnose(l.Id(l.povezan), a, b), 2);
  EXPECT_EQ(b[1], l.Id(l.nov));
  EXPECT_EQ(z->VrniPovezaneVnose(l.Id(l.cesta), a, b), 0);
  T_PODATKIVNOSA p{};
  ASSERT_EQ(z->VrniPodatkeTipa3(l.Id(l.napotenOsnova), &p), 0);
  EXPECT_EQ(p.prvaVrednost, 0x1000);
  EXPECT_EQ(p.stevilo, 0);
  ASSERT_EQ(z->VrniPodatkeTipa3(l.Id(l.napoten), &p), 0);
  EXPECT_EQ(p.stevilo, 2);
  EXPECT_EQ(p.drugiBajti[1], 7);
  EXPECT_EQ(p.tretjeVrednosti[1], 10);
  EXPECT_EQ(z->VrniPodatkeTipa3(l.Id(l.napoten), nullptr), 0);
  EXPECT_EQ(z->VrniPodatkeTipa3(l.Id(l.cesta), &p), -1);
  EXPECT_EQ(z->VrniPodatkeTipa3(0x80000001u, &p), -1);
  uint32_t celota = 0, deli[255], oznake[255];
  ASSERT_EQ(z->VrniPodatkeTipa1(l.Id(l.ivanCankar), &celota, 0, deli, oznake), 3);
  EXPECT_EQ(deli[1], l.Id(l.vezaj));
  EXPECT_STREQ(z->VrniMsd(oznake[1]), "Ie-----------------");
  EXPECT_EQ(z->VrniPodatkeTipa1(l.Id(l.brezDelov), &celota, 0, deli, oznake), -1);
  EXPECT_EQ(z->VrniPodatkeTipa1(l.Id(l.cesta), &celota, 0, deli, oznake), -1);
  EXPECT_EQ(z->VrniPodatkeTipa1(0x80000001u, &celota, 0, deli, oznake), 0);
}

TEST_F(Vzorci, AllFormsOfSimpleAndCompoundPatterns) {
  V o;
  ASSERT_EQ(Oblike(l.Id(l.nov), "Ppnse", o), 0);
  // Group by group: forms alike share a group.
  EXPECT_EQ(
      o, (V{"novo Ppnsei", "novo Ppnset", "novega Ppnser", "novemu Ppnsed", "novem Ppnsem", "novim Ppnseo"}));
  ASSERT_EQ(Oblike(l.Id(l.vezaj), nullptr, o), 0);
  EXPECT_EQ(o, V{"- Ie----"});
  // Combinations: the variable ties the parts' cases, the first part's
  // choice changes fastest, case modes give the part a capital.
  ASSERT_EQ(Oblike(l.Id(l.novoMesto), nullptr, o), 0);
  EXPECT_EQ(o, (V{"Novo mesto Slsei-", "Novo mesto Slset-", "Novega mesta Slser-", "Novemu mestu Slsed-",
                  "Novem mestu Slsem-", "Novim mestom Slseo-"}));
  ASSERT_EQ(Oblike(l.Id(l.ivanCankar), nullptr, o), 0);
  EXPECT_EQ(o, (V{"Ivan-Cankar Slmei-", "Ivana-Cankarja Slmer-"}));

  // A registered phrase reading is made like a compound.
  T_POSEBNOBRANJE r{};
  r.idOznake = z->VrniIdOznake("Soz01");
  r.steviloBesed = 2;
  r.idLem[0] = l.Id(l.gNov);
  r.idLem[1] = l.Id(l.gCesta);
  r.naciniVelikosti[0] = 1;
  r.idOznak[0] = z->VrniIdOznake("Ppnz01");
  r.idOznak[1] = z->VrniIdOznake("Soz01");
  const uint32_t fraza = z->Registriraj(r);
  ASSERT_EQ(Oblike(fraza, nullptr, o), 0);
  ASSERT_EQ(o.size(), 6u);
  EXPECT_EQ(o[1], "Nove ceste Sozer-");

  // The codes.
  EXPECT_EQ(Oblike(l.Id(l.cesta), "Somei", o), TJT_OBLIKE_NIOBLIKE);
  EXPECT_TRUE(o.empty());
  EXPECT_EQ(Oblike(l.Id(l.cesta), nullptr, o, 1), TJT_OBLIKE_BESEDILO);
  EXPECT_EQ(Oblike(l.Id(l.cesta), nullptr, o, 12), TJT_OBLIKE_BESEDILO);  // only "cesta" fits
  EXPECT_EQ(Oblike(l.Id(l.cesta), nullptr, o, 4096, 0), TJT_OBLIKE_PROSTOR);
  EXPECT_EQ(Oblike(l.Id(l.cesta), nullptr, o, 4096, 5), TJT_OBLIKE_PROSTOR);
  EXPECT_EQ(Oblike(l.Id(l.novoMesto), nullptr, o, 4096, 5), TJT_OBLIKE_PROSTOR);
  EXPECT_EQ(Oblike(l.Id(l.povezan), nullptr, o), TJT_OBLIKE_VRSTA);
  EXPECT_EQ(Oblike(l.Id(l.napoten), nullptr, o), TJT_OBLIKE_VRSTA);
  EXPECT_EQ(Oblike(l.Id(l.brezDelov), nullptr, o), TJT_OBLIKE_NIVZOREC);
  EXPECT_EQ(Oblike(0x80000001u, nullptr, o), TJT_OBLIKE_NIVZOREC);
  EXPECT_EQ(Oblike(0xE0000099u, nullptr, o), TJT_OBLIKE_NIVZOREC);
  EXPECT_EQ(Oblike(0x7FFFFFF0u, nullptr, o), TJT_OBLIKE_ZUNAJ);
}

// The parts of a combination agree over letters 1 to 18: a variable there
// ties them, the category letter included; the 19th letter is not tied but
// combined from the parts.
TEST_F(Vzorci, PartsAgreeOverTheFirstEighteenLetters) {
  auto fraza = [&](const char *celota, pomoc::RLeksikonVzorcev::Sklic prvi, const char *msd1,
                   pomoc::RLeksikonVzorcev::Sklic drugi, const char *msd2) {
    T_POSEBNOBRANJE r{};
    r.idOznake = z->VrniIdOznake(celota);
    r.steviloBesed = 2;
    r.idLem[0] = l.Id(prvi);
    r.idLem[1] = l.Id(drugi);
    r.idOznak[0] = z->VrniIdOznake(msd1);
    r.idOznak[1] = z->VrniIdOznake(msd2);
    return z->Registriraj(r);
  };
  V o;
  // An adjective and a noun tied by their category letter never agree.
  EXPECT_EQ(Oblike(fraza("Soz01", l.gNov, "3pnz01", l.gCesta, "3oz01"), nullptr, o), TJT_OBLIKE_NIOBLIKE);
  EXPECT_EQ(Oblike(fraza("Soz01", l.gNov, "Ppnz01", l.gCesta, "Soz01"), nullptr, o), 0);
  EXPECT_EQ(o.size(), 6u);
  // A variable at the 19th letter ties nothing: "gostov" ('n' there) goes
  // with "gostih" ('-'), and the whole takes the 'n'.
  ASSERT_EQ(
      Oblike(fraza("Som-r-------------2", l.gGost, "Som-r-------------2", l.gGost, "Sommm-------------2"),
             nullptr, o),
      0);
  ASSERT_EQ(o.size(), 2u);
  EXPECT_EQ(o[0], "gosta gostih Som-r-");
  EXPECT_EQ(o[1], "gostov gostih Som-r-");
  uint32_t oznake[4];
  char besedilo[256];
  ASSERT_EQ(z->TvoriOblike(
                fraza("Som-r-------------2", l.gGost, "Som-r-------------2", l.gGost, "Sommm-------------2"),
                nullptr, besedilo, sizeof besedilo, oznake, 4),
            0);
  EXPECT_STREQ(z->VrniMsd(oznake[1]), "Som-r-------------n");
}

// Compound forms are joined into the form buffer; patterns that name each
// other in a ring end at the nesting bound.
TEST(VzorciMeje, LongCompoundsAndRings) {
  using Sklic = JzPisecZbirke::T_SKLIC;
  JzPisecZbirke p;
  JzPisecZbirke::T_VZOREC beseda;
  beseda.osnova = "beseda";
  beseda.oblike = {{"beseda", "Sozei"}};
  const Sklic b = p.DodajVzorec(beseda);
  JzPisecZbirke::T_VZOREC dolg;
  dolg.vrsta = 1;
  dolg.osnova = "dolg";
  dolg.msdCelote = "Sozei";
  dolg.deli.assign(146, {b, 0, "Sozei"});  // 146 * 7 - 1 = 1021 bytes
  const Sklic krajsi = p.DodajVzorec(dolg);
  dolg.deli.assign(147, {b, 0, "Sozei"});
  const Sklic daljsi = p.DodajVzorec(dolg);
  // A linked pattern whose first link is the referring one after it, and a
  // compound that is its own part.
  JzPisecZbirke::T_VZOREC obroc;
  obroc.vrsta = 2;
  obroc.osnova = "obro&ccaron;";
  obroc.povezave = {{Sklic(Sklic::VZOREC, 5), b}};
  const Sklic povezan = p.DodajVzorec(obroc);
  JzPisecZbirke::T_VZOREC napoten;
  napoten.vrsta = 3;
  napoten.osnova = "pot";
  napoten.napoteni = povezan;
  const Sklic vNapoten = p.DodajVzorec(napoten);
  ASSERT_EQ(vNapoten, Sklic(Sklic::VZOREC, 5));
  dolg.deli = {{Sklic(Sklic::VZOREC, 6), 0, "Sozei"}};
  const Sklic sam = p.DodajVzorec(dolg);
  ASSERT_EQ(sam, Sklic(Sklic::VZOREC, 6));
  pomoc::ZacasniImenik imenik;
  ASSERT_EQ(p.Zapisi(imenik.Datoteka("LRSLSL.TPZ").c_str()), 0);
  pomoc::TestniPar par(imenik.PotU());
  ASSERT_EQ(par.Nalozi(), 0);
  auto z = par.Ustvari();
  ASSERT_EQ(z->Stanje, 0);

  const char *o = z->TvoriObliko(p.VrniId(krajsi), "Sozei", nullptr, 0);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(std::strlen(o), 1021u);
  EXPECT_EQ(z->TvoriObliko(p.VrniId(daljsi), "Sozei", nullptr, 0), nullptr);
  EXPECT_EQ(z->TvoriObliko(p.VrniId(daljsi), "*", nullptr, 0), nullptr);
  std::vector<char> besedilo(4096);
  uint32_t id[4];
  EXPECT_EQ(z->TvoriOblike(p.VrniId(krajsi), nullptr, besedilo.data(), 4096, id, 4), 0);
  EXPECT_EQ(z->TvoriOblike(p.VrniId(daljsi), nullptr, besedilo.data(), 4096, id, 4), TJT_OBLIKE_BESEDILO);

  EXPECT_STREQ(z->TvoriObliko(p.VrniId(vNapoten), "Sozei", nullptr, 0), "pot");
  EXPECT_EQ(z->TvoriObliko(p.VrniId(vNapoten), "Sozei---d", nullptr, 0), nullptr);
  EXPECT_EQ(z->TvoriObliko(p.VrniId(sam), "Sozei", nullptr, 0), nullptr);
  EXPECT_EQ(z->TvoriOblike(p.VrniId(sam), nullptr, besedilo.data(), 4096, id, 4), TJT_OBLIKE_NIVZOREC);
}

TEST_F(Vzorci, LemmaIndex) {
  // Both patterns of "biti" are candidates; the first lacks "bo".
  EXPECT_EQ(z->PoisciVzorecLeme("biti", 'G'), l.Id(l.biti));
  EXPECT_EQ(z->PoisciVzorecLeme("cesta", 'S'), l.Id(l.cesta));
  EXPECT_EQ(z->PoisciVzorecLeme("&Scaron;tajerska", 'S'), l.Id(l.stajerska));
  EXPECT_EQ(z->PoisciVzorecLeme("cesta", 'G'), 0u);
  EXPECT_EQ(z->PoisciVzorecLeme("cest", 'S'), 0u);
  EXPECT_EQ(z->PoisciVzorecLeme("cesta", 'X'), 0u);
  EXPECT_EQ(z->PoisciVzorecLeme(std::string(510, 'a').c_str(), 'S'), 0u);
  EXPECT_EQ(z->PoisciVzorecLeme(nullptr, 'S'), 0u);
}

}  // namespace
