// The normaliser over the collection file the build makes from Debian's
// open data (Podatki/LRSLSL.TPZ): tokens of given tags read into spoken
// words, every key of the engine's names resolved and inflected, the hours
// of the time-of-day tags, and the front analyser's sentences of a fixed
// text normalised. The tests fail when the file is missing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/analiza/analizator.h"
#include "engine/model/jezik/knjiznica.h"
#include "engine/model/locila/locila.h"
#include "engine/stopnje/normalizator/besednik.h"
#include "engine/tests/data/podatki.h"
#include "engine/tests/stopnje/normalizator/kljuci.h"
#include "engine/tests/stopnje/normalizator/povedi.h"
#include "lang/interface/besednastevila.h"
#include "lang/interface/poizvedbe.h"
#include "lang/interface/zagon.h"
#include "lang/interface/zbirkarocaj.h"

namespace {

using namespace besednikpomoc;

// Starts the language library and a normaliser stage for each test, and closes both afterwards. A
// sentence goes through ZacniPoved and then ObdelajPoved, which rewrites its elements in place,
// and Receno turns the result into text that can be compared. The options live in the stage and
// hold from one sentence to the next, so the tests that normalise set them with Nastavi first.
class BesednikPodatki : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed ASSERT here skips the test body, but gtest still runs TearDown; zagnana tells it
    // whether there is a started library to close.
    ASSERT_TRUE(podatkipomoc::ZacniKnjiznico());
    zagnana = true;
    ASSERT_EQ(stopnja.Inicializiraj(), 0);
  }
  void TearDown() override {
    // The stage holds a collection of the library, so it is released before the library is closed.
    stopnja.Sprosti();
    if (zagnana) TJTZakljuci();
  }

  // The words said, as their texts, a letter said by its phonemes with
  // them ("v/v\"@"); inserted spaces "_", other punctuation its text.
  static std::string Receno(const ROraPoved &p) {
    std::string s;
    for (auto *v = p.elementi.VrniPrvo(); v; v = v->naslednje) {
      std::string e;
      // Punctuation is asked for first because it is a text element too: in the second branch an
      // inserted space would come out as its own text instead of "_".
      if (auto *l = dynamic_cast<const ROraElLocilo *>(v->vrednost)) {
        e = l->razred == LOCILO_PRESLEDEK ? std::string("_") : Utf8(l->besedilo);
      } else if (auto *b = dynamic_cast<const ROraElBesedilo *>(v->vrednost)) {
        e = Utf8(b->besedilo);
        auto *w = dynamic_cast<const ROraElBeseda *>(b);
        // A lemma id of 0 means the word has no dictionary entry. Together with phonemes made by
        // rule this picks out spelled letters, so the V of "Poglavje V" gives V/v"@ while an
        // ordinary word gives only its text.
        if (w && w->branja[0].idLeme == 0 && w->virIzgovarjave == ROraElBeseda::IZGOVARJAVA_PRAVILA) {
          e += '/';
          for (size_t i = 0; i < w->izgovarjava.VrniDolzino(); ++i) e += VrniImeFonema(w->izgovarjava[i]);
        }
      } else {
        // Sentence markers and other elements without text are left out before the separator is
        // added, so they leave no double space.
        continue;
      }
      s += (s.empty() ? "" : " ") + e;
    }
    return s;
  }

  bool zagnana = false;
  ROraStBesednik stopnja;
  ROraObvestilnik obvestilnik;
};

// A sentence's words: "text/tag"; "text/tag=accented form"; "{k:text}"
// punctuation of class k; "#" a sentence start. Options: "+Name" or
// "-Name" over the defaults.
struct T_VRSTA {
  std::vector<std::string> besede;
  const char *moznosti;
  const char *receno;
  // What Izpis must give. In these strings a word kept from the input stands in brackets, a word
  // the stage made stands as its lemma and tag, a spelled letter as its phonemes, and punctuation
  // as its class in braces.
  const char *kljuci;
};

// Reads options parted by exactly one space, each a sign and a name: "-BeriUre" switches BeriUre
// off. An empty string leaves the defaults.
void Nastavi(T_ORAMOZNOSTIBRANJA &moznosti, const std::string &izbira) {
  // Starting from the defaults keeps one row's options from reaching the next row, since all rows
  // share one stage.
  moznosti = T_ORAMOZNOSTIBRANJA::Privzete();
  for (size_t z = 0; z < izbira.size();) {
    size_t k = izbira.find(' ', z);
    if (k == std::string::npos) k = izbira.size();
    // The character at z is the sign, and the name runs from z + 1 up to the space at k. A name
    // the options do not know fails the test but does not stop it.
    EXPECT_TRUE(moznosti.Nastavi(izbira.substr(z + 1, k - z - 1), izbira[z] == '+')) << izbira;
    z = k + 1;
  }
}

// Adds the tokens to the sentence in order. Each string must be non-empty, since its first
// character decides how it is read.
void Napolni(RPoved &p, const std::vector<std::string> &besede) {
  for (const std::string &b : besede) {
    if (b == "#") {
      p.Stavek();
    } else if (b[0] == '{') {
      // The first colon ends the class number, so the text may itself be a colon. For "{13:-}" d
      // is 3: the class is "13", and the text is the 6 - 3 - 2 = 1 character after the colon.
      size_t d = b.find(':');
      p.Locilo(std::stoi(b.substr(1, d - 1)), b.substr(d + 1, b.size() - d - 2));
    } else {
      // The tag starts after the last slash before any "=", so slashes inside the token stay in
      // its text: "3/4/Kg---a" is the token "3/4" with the tag "Kg---a". In "npr./Sq=na primer" e
      // is 7 and t is 4, which gives the two-character tag "Sq". Without "=" the search and the
      // tag both run to the end of the string. A token's text cannot contain "=".
      size_t e = b.find('='), t = b.rfind('/', e);
      ROraElBeseda &w =
          p.Beseda(b.substr(0, t), b.substr(t + 1, e == std::string::npos ? e : e - t - 1).c_str());
      if (e != std::string::npos) {
        std::u16string n = U16(b.substr(e + 1));
        w.naglas.Nastavi(n.c_str(), n.size());
        // The source is set together with the form, so the stage sees a word accented by the
        // library.
        w.virNaglasa = ROraElBeseda::NAGLAS_KNJIZNICA;
      }
    }
  }
}

}  // namespace

TEST_F(BesednikPodatki, TokensReadIntoSpokenWords) {
  // Many rows sit in pairs on either side of a limit. 31.4.2020 names a day April does not have
  // and is read as numbers, while 29.2.2021 is still read as a date. 555 is said digit by digit,
  // but 5555 as four fives. 9223372036854775807, the largest signed 64-bit value, is read as a
  // number, and 9223372036854775813 digit by digit. 3/4 takes the word for quarters, 3/21 the
  // general wording for a fraction.
  const T_VRSTA vrste[] = {
      // Numbers, dates, times, Roman numerals, money, phone numbers and
      // scores found in a token.
      {{"1.234.567/Kgzeia"},
       "",
       "milijon dvesto štiriintrideset tisoč petsto sedeminšestdeset .",
       "milijon+Somei---e dvesto'200+Kg---b štiriintrideset'34+Kgmetb----mr tisoč'1000+Kg---b "
       "petsto'500+Kg---b sedeminšestdeset'67+Kgzeib----mr {3}"},
      {{"1.234,5/Kgzeia"},
       "",
       "tisoč dvesto štiriintrideset celih pet .",
       "tisoč'1000+Kg---b dvesto'200+Kg---b štiriintrideset'34+Kgzeib----mr cel+Pkozmr pet'5+Kgzeib----mr "
       "{3}"},
      {{"12.34/Kgzeia"},
       "",
       "dvanajst pika štiriintrideset .",
       "dvanajst'12+Kgzeib----mr pika+Sozei štiriintrideset'34+Kgzeib----mr {3}"},
      {{"1 000 000/Kgzeia"}, "", "milijon .", "milijon+Somei---e {3}"},
      {{"1.000 000/Kgzeia"}, "", "tisoč nič nič nič .", "tisoč'1000+Kg---b nič+Rko nič+Rko nič'0+Kg---b {3}"},
      {{"l2.o5.2020/Od"},
       "",
       "dvanajstega petega dva tisoč dvajset .",
       "dvanajsti'12+Kvmerb peti'5+Kvmerb dva'2+Kgmdtb tisoč'1000+Kg---b dvajset'20+Kgzeib----mr {3}"},
      {{"31.4.2020/Od"},
       "",
       "enaintrideset pika štiri pika dva tisoč dvajset .",
       "enaintrideset'31+Kgzeib----mr pika+Sozei štirje'4+Kgzmib pika+Sozei dva'2+Kgmdtb tisoč'1000+Kg---b "
       "dvajset'20+Kgzeib----mr {3}"},
      {{"29.2.2021/Od"},
       "",
       "devetindvajsetega drugega dva tisoč enaindvajset .",
       "devetindvajseti'29+Kvmerb drugi'2+Kvmerb dva'2+Kgmdtb tisoč'1000+Kg---b enaindvajset'21+Kgzeib----mr "
       "{3}"},
      {{"12:60/Or"},
       "",
       "dvanajst dvopičje šestdeset .",
       "dvanajst'12+Kgzeib----mr dvopičje+Sosei šestdeset'60+Kgzeib----mr {3}"},
      {{"12:30:15,5/Or"},
       "",
       "dvanajst _ trideset petnajst sekund petsto tisočink .",
       "dvanajst'12+Kgzeib----mr _ trideset'30+Kgzeib----mr petnajst'15+Kgzeib----mr sekunda+Sozmr "
       "petsto'500+Kg---b tisočinka+Sozmr {3}"},
      {{"123:30/Or"},
       "",
       "sto triindvajset _ trideset .",
       "sto'100+Kg---b triindvajset'23+Kgzeib----mr _ trideset'30+Kgzeib----mr {3}"},
      {{"12.30/Or"}, "", "dvanajst _ trideset .", "dvanajst'12+Kgzeib----mr _ trideset'30+Kgzeib----mr {3}"},
      {{"12.30/Or"},
       "-BeriUre",
       "ena dve pika tri nič .",
       "en'1+Kgzeib dva'2+Kgzdib pika+Sozei trije'3+Kgzmib nič+Rko {3}"},
      {{"MCMXCIV/Kg---r"},
       "",
       "tisoč devetsto štiriindevetdeset .",
       "tisoč'1000+Kg---b devetsto'900+Kg---b štiriindevetdeset'94+Kgzeib----mr {3}"},
      {{"XIIII/Kg---r"}, "", "trinajst ena .", "trinajst'13+Kgzeib----mr en'1+Kgzeib {3}"},
      {{"IC/Kg---r"}, "", "ena sto .", "en'1+Kgzeib sto'100+Kg---b {3}"},
      {{"$12,50/Oo"},
       "",
       "dvanajst celih petdeset dolarja .",
       "dvanajst'12+Kgmeib----mr cel+Pkozmr petdeset'50+Kgmeib----mr dolar+Somer {3}"},
      {{"$ 12/Oo"}, "", "dolar _ dvanajst .", "dolar+Somei _ dvanajst'12+Kgzeib----mr {3}"},
      {{"+12 (3) 456-78-90/Ot"},
       "",
       "plus ena dve _ _ tri _ _ štiri pet šest _ sedem osem _ devet nič .",
       "plus+Somei en'1+Kgzeib dva'2+Kgzdib _ _ trije'3+Kgzmib _ _ štirje'4+Kgzmib pet'5+Kgzeib "
       "šest'6+Kgzeib _ sedem'7+Kgzeib osem'8+Kgzeib _ devet'9+Kgzeib nič+Rko {3}"},
      {{"3 : 2/Oz"}, "", "tri proti dve .", "trije'3+Kgzmib proti+Rno dva'2+Kgzdib {3}"},
      {{"3 1/2/Kg---a"},
       "",
       "tri cele ena polovica .",
       "trije'3+Kgzmib cel+Pkozmi en'1+Kgzeib polovica+Sozei {3}"},
      // Digit strings, counts, fractions, currencies and dates in words.
      {{"0001/Kgzeia"}, "", "nič nič nič ena .", "nič+Rko nič+Rko nič+Rko en'1+Kgzeib {3}"},
      {{"000000/Kgzeia"}, "", "_ pet ničel _ nič .", "_ pet'5+Kgzeib----mr ničla'0+Sozmr _ nič'0+Kg---b {3}"},
      {{"12,1234/Kgzeia"},
       "",
       "dvanajst celih ena dve tri štiri .",
       "dvanajst'12+Kgzeib----mr cel+Pkozmr en'1+Kgzeib dva'2+Kgzdib trije'3+Kgzmib štirje'4+Kgzmib {3}"},
      {{"12,123/Kgzeia"},
       "",
       "dvanajst celih sto triindvajset .",
       "dvanajst'12+Kgzeib----mr cel+Pkozmr sto'100+Kg---b triindvajset'23+Kgzeib----mr {3}"},
      {{"5555/Ot"}, "", "_ štiri petice _", "_ štirje'4+Kgzmib petica'5+Sozmi _"},
      {{"555/Ot"}, "", "pet pet pet .", "pet'5+Kgzeib pet'5+Kgzeib pet'5+Kgzeib {3}"},
      {{"3/4/Kg---a"}, "", "tri četrtine .", "trije'3+Kgzmib četrtina+Sozmi {3}"},
      {{"3/21/Kg---a"},
       "",
       "tri ulomljeno enaindvajset .",
       "trije'3+Kgzmib ulomljen/5ulomiti+Pdosei enaindvajset'21+Kgzeib----mr {3}"},
      {{"12,50 EUR/Oo"},
       "",
       "dvanajst celih petdeset evra .",
       "dvanajst'12+Kgzeib----mr cel+Pkozmr petdeset'50+Kgzeib----mr evro+Somer {3}"},
      {{"100 EUR/Oo"}, "", "sto evrov .", "sto'100+Kg---b evro+Sommr {3}"},
      {{"$5/Oo"}, "", "pet dolarjev .", "pet'5+Kgmeib----mr dolar+Sommr {3}"},
      {{"3:2/Oz"}, "", "tri proti dve .", "trije'3+Kgzmib proti+Rno dva'2+Kgzdib {3}"},
      {{"21.12.2026/Od"},
       "",
       "enaindvajsetega dvanajstega dva tisoč šestindvajset .",
       "enaindvajseti'21+Kvmerb dvanajsti'12+Kvmerb dva'2+Kgmdtb tisoč'1000+Kg---b "
       "šestindvajset'26+Kgzeib----mr {3}"},
      {{"21.12.2026/Od"},
       "+BeriMesecePoimensko",
       "enaindvajsetega decembra dva tisoč šestindvajset .",
       "enaindvajseti'21+Kvmerb december+Somer dva'2+Kgmdtb tisoč'1000+Kg---b šestindvajset'26+Kgzeib----mr "
       "{3}"},
      // The tagger's plain date tag over a year-first date and a day and a
      // month; other orders are numbers.
      {{"2026-12-21/Od"},
       "",
       "enaindvajsetega dvanajstega dva tisoč šestindvajset .",
       "enaindvajseti'21+Kvmerb dvanajsti'12+Kvmerb dva'2+Kgmdtb tisoč'1000+Kg---b "
       "šestindvajset'26+Kgzeib----mr "
       "{3}"},
      {{"2026-12-21/Od"},
       "-BeriDatume",
       "dve nič dve šest pomišljaj ena dve pomišljaj dve ena .",
       "dva'2+Kgzdib nič+Rko dva'2+Kgzdib šest'6+Kgzeib pomišljaj+Somei en'1+Kgzeib dva'2+Kgzdib "
       "pomišljaj+Somei dva'2+Kgzdib en'1+Kgzeib {3}"},
      {{"21.12./Od"}, "", "enaindvajsetega dvanajstega .", "enaindvajseti'21+Kvmerb dvanajsti'12+Kvmerb {3}"},
      // Months by name from the first of the year.
      {{"1.1.2026/Od"},
       "+BeriMesecePoimensko",
       "prvega januarja dva tisoč šestindvajset .",
       "prvi'1+Kvmerb januar+Somer dva'2+Kgmdtb tisoč'1000+Kg---b šestindvajset'26+Kgzeib----mr {3}"},
      // The currency signs of the punctuation classes, to the last of them.
      {{"¢50/Oo"}, "", "petdeset centov .", "petdeset'50+Kgmeib----mr cent+Sommr {3}"},
      {{"¢1/Oo"}, "", "en cent .", "en'1+Kgmeib cent+Somei {3}"},
      {{"¤2/Oo"}, "", "dve valuti .", "dva'2+Kgzdib valuta+Sozdi {3}"},
      {{"21.12./Od"},
       "+BeriMesecePoimensko",
       "enaindvajsetega decembra .",
       "enaindvajseti'21+Kvmerb december+Somer {3}"},
      {{"12/21/2026/Od"},
       "",
       "dvanajst poševnica enaindvajset poševnica dva tisoč šestindvajset .",
       "dvanajst'12+Kgzeib----mr poševnica+Sozei enaindvajset'21+Kgzeib----mr poševnica+Sozei dva'2+Kgmdtb "
       "tisoč'1000+Kg---b šestindvajset'26+Kgzeib----mr {3}"},
      {{"abcd/Sq"}, "", "a/\"a: b/b\"@ c/ts\"@ d/d\"@ .", "\"a: b\"@ ts\"@ d\"@ {3}"},
      {{"aaaa/Sq"}, "", "štirje a/\"a:|ji .", "štirje'4+Kgmmib \"a:|ji {3}"},
      // The stage: a full stop after a last word, none after "?"; a
      // preposition with and without a word to govern; a one-letter Roman
      // numeral; options; unknown capitals; an accented form of two parts;
      // a hyphen and a symbol.
      {{"dan/Somei"}, "", "dan .", "[dan] {3}"},
      {{"dan/Somei", "{4:?}"}, "", "dan ?", "[dan] {4}"},
      {{"v/Dpem", "hišo/Sozet"}, "", "v hišo .", "[v] [hišo] {3}"},
      {{"grem/Gppspe--n", "v/Dpem"}, "", "grem v/v\"@ .", "[grem] v\"@ {3}"},
      {{"poglavje/Sosei", "V/Kg---r"}, "", "poglavje V/v\"@ .", "[poglavje] v\"@ {3}"},
      {{"21.12.2026/Od"},
       "-BeriDatume",
       "dve ena pika ena dve pika dve nič dve šest .",
       "dva'2+Kgzdib en'1+Kgzeib pika+Sozei en'1+Kgzeib dva'2+Kgzdib pika+Sozei dva'2+Kgzdib nič+Rko "
       "dva'2+Kgzdib šest'6+Kgzeib {3}"},
      {{"a/Vp", "b/Vp"}, "+CrkujEnoznacneBesede", "a/\"a: b/b\"@ .", "\"a: b\"@ {3}"},
      {{"ABCD/-"}, "", "A/\"a: B/b\"@ C/ts\"@ D/d\"@ .", "\"a: b\"@ ts\"@ d\"@ {3}"},
      {{"EUR/Sz"}, "", "EUR .", "EUR+Sz--i {3}"},
      {{"npr./Sq=na primer"}, "", "npr. npr. .", "[npr.] [npr.] {3}"},
      {{"črno/Rsn", "{13:-}", "belo/Rsn"}, "", "črno belo .", "[črno] [belo] {3}"},
      {{"a/Vp", "{27:*}", "b/Vp"}, "", "a zvezdica b .", "[a] zvezdica+Sozei [b] {3}"},
      // Past the largest number the library says, digits are spelled.
      {{"999999999999999999999/Kgzeia"},
       "",
       "enaindvajset devetic .",
       "enaindvajset'21+Kgzeib----mr devetica'9+Sozmr {3}"},
      {{"9223372036854775813/Kgzeia"},
       "",
       "devet dve dve tri tri sedem dve nič tri šest osem pet štiri sedem sedem pet osem ena tri .",
       "devet'9+Kgzeib dva'2+Kgzdib dva'2+Kgzdib trije'3+Kgzmib trije'3+Kgzmib sedem'7+Kgzeib dva'2+Kgzdib "
       "nič+Rko trije'3+Kgzmib šest'6+Kgzeib osem'8+Kgzeib pet'5+Kgzeib štirje'4+Kgzmib sedem'7+Kgzeib "
       "sedem'7+Kgzeib pet'5+Kgzeib osem'8+Kgzeib en'1+Kgzeib trije'3+Kgzmib {3}"},
      {{"9223372036854775807/Kgzeia"},
       "",
       "devet trilijonov dvesto triindvajset bilijard tristo dvainsedemdeset bilijonov šestintrideset "
       "milijard osemsto štiriinpetdeset milijonov sedemsto petinsedemdeset tisoč osemsto sedem .",
       "devet'9+Kgmetb----mr trilijon+Sommr---m dvesto'200+Kg---b triindvajset'23+Kgzetb----mr "
       "bilijarda+Sozmr---m tristo'300+Kg---b dvainsedemdeset'72+Kgmetb----mr bilijon+Sommr---m "
       "šestintrideset'36+Kgzetb----mr milijarda+Sozmr---m osemsto'800+Kg---b "
       "štiriinpetdeset'54+Kgmetb----mr milijon+Sommr---m sedemsto'700+Kg---b "
       "petinsedemdeset'75+Kgmetb----mr tisoč'1000+Kg---b osemsto'800+Kg---b sedem'7+Kgzeib----mr {3}"},
  };
  for (const T_VRSTA &v : vrste) {
    // The options belong in the trace because several rows share a token: 21.12.2026 appears with
    // the defaults, with month names and with dates switched off.
    SCOPED_TRACE(v.besede[0] + " " + v.moznosti);
    Nastavi(stopnja.moznosti, v.moznosti);
    RPoved p;
    Napolni(p, v.besede);
    // The ASSERTs end the whole table at the first row the stage refuses; the comparisons below
    // are EXPECTs, so a wrong result still lets the remaining rows run.
    ASSERT_EQ(stopnja.ZacniPoved(&p.poved, &obvestilnik), 0);
    ASSERT_EQ(stopnja.ObdelajPoved(), 0);
    EXPECT_EQ(Receno(p.poved), v.receno);
    // The keys catch what the text cannot. "$12,50" and "12,50 EUR" both begin with "dvanajst",
    // but the first needs the masculine key Kgmeib and the second the feminine Kgzeib.
    EXPECT_EQ(Izpis(p.poved), v.kljuci);
  }
}

// Every key of the names resolves in the collection and has its form there,
// and the form's reading when the collection lists the form.
TEST_F(BesednikPodatki, EveryKeyOfTheNamesResolvesAndInflects) {
  // Borrowed from the stage, which goes on using it, so the test does not destroy it.
  RTJTZbirka *zbirka = stopnja.VrniZbirko();
  ASSERT_NE(zbirka, nullptr);
  size_t kljucev = 0, branj = 0;
  for (const std::u16string &k : VsiKljuci()) {
    // Only entries of the form lemma+tag can be looked up and inflected; the list also holds
    // entries without a tag, which are passed over.
    if (k.find(u'+') == std::u16string::npos) continue;
    SCOPED_TRACE(Utf8(RNizU(k.c_str(), k.size())));
    // 0 and -1 stand for no lemma and no tag, so both start out as "none" until the lookup fills
    // them in.
    int32_t lema = 0, oznaka = -1;
    ASSERT_EQ(TJTPoisciGeslo(zbirka, k.c_str(), k.size(), &lema, &oznaka), 0);
    char16_t oblika[256] = {};
    TOznakaBesede branje;
    // The reading is initialised before the call that fills it and released in every round. Only
    // EXPECTs stand between the two, because an ASSERT that failed there would return past the
    // release.
    TJTInicializirajOznake(&branje, 1);
    EXPECT_EQ(TJTTvoriObliko(zbirka, lema, oznaka, oblika, 256, &branje, 1), 0);
    // A form may begin with "=", which does not count as text; in that case the second character
    // must be there for the form not to be empty.
    EXPECT_NE(oblika[oblika[0] == u'=' ? 1 : 0], 0);
    // Counts the valid readings separately, because the call can succeed with a form and still
    // give no reading.
    branj += JeVeljavnoBranje(branje);
    TJTSprostiOznake(&branje, 1);
    ++kljucev;
  }
  // Guards against a pass over an empty or shortened list, where the checks in the loop would have
  // nothing to fail on.
  EXPECT_GT(kljucev, 700u);
  // The two counts are equal only when every key's form came back with a valid reading.
  EXPECT_EQ(branj, kljucev);
}

// The hours of the time-of-day tags, which the collection builder does not
// check: one word each, of the hour's own numeral.
TEST_F(BesednikPodatki, HoursOfTheTimeOfDayTags) {
  Nastavi(stopnja.moznosti, "");
  // Three tags times 24 hours gives 72 sentences of one token each, from "1h" to "24h".
  for (const char *msd : {"Oqb", "Oqc", "Oq"})
    for (int ura = 1; ura <= 24; ++ura) {
      SCOPED_TRACE(std::string(msd) + " " + std::to_string(ura));
      RPoved p;
      p.Beseda(std::to_string(ura) + "h", msd);
      ASSERT_EQ(stopnja.ZacniPoved(&p.poved, &obvestilnik), 0);
      ASSERT_EQ(stopnja.ObdelajPoved(), 0);
      std::string s = Izpis(p.poved);
      // The apostrophe and the "+K" enclose the whole number, so hour 2 is not found in '12+K or
      // in '20+K.
      EXPECT_NE(s.find("'" + std::to_string(ura) + "+K"), std::string::npos) << s;
      // The first space is also the last, so the output has at most two items: the hour's word and
      // the closing punctuation.
      EXPECT_EQ(s.find(' '), s.rfind(' ')) << s;
    }
}

// Long tokens end, and the words before them stay.
TEST_F(BesednikPodatki, LongTokensEndWithNothingLostBeforeThem) {
  Nastavi(stopnja.moznosti, "");
  std::string stevke, narekovaji, datum = "1";
  // The digits run 0, 7, 4, 1, 8, 5, 2, 9, 6, 3 and repeat, so no two neighbours are equal and
  // there is no run of one digit to be said as a count. The leading 0 is the "nič" that the
  // expected text begins with.
  for (int i = 0; i < 10000; ++i) stevke += static_cast<char>('0' + i * 7 % 10);
  // Here the token is a single run of 5000 equal marks, which is expected as one count and not as
  // 5000 words. Each mark takes two bytes in UTF-8, so size() gives 10000.
  for (int i = 0; i < 5000; ++i) narekovaji += "\u00ab";
  // Gives 201 ones parted by dots. Only the start can be a date; the expected text goes on with
  // the rest as numbers and spoken dots.
  for (int i = 0; i < 200; ++i) datum += ".1";
  const struct {
    std::string beseda;
    const char *msd;
    const char *zacetek;
  } primeri[] = {
      {stevke, "Kgzeia", "dan nič sedem štiri ena osem pet"},
      {narekovaji, "-", "dan pet tisoč desnih narekovajev ."},
      {datum, "Od", "dan prvega prvega ena _ pika ena pika ena"},
  };
  for (const auto &p : primeri) {
    SCOPED_TRACE(p.msd);
    RPoved r;
    r.Beseda("dan", "Somei");
    r.Beseda(p.beseda, p.msd);
    ASSERT_EQ(stopnja.ZacniPoved(&r.poved, &obvestilnik), 0);
    ASSERT_EQ(stopnja.ObdelajPoved(), 0);
    const std::string s = Receno(r.poved);
    // Only the beginning is compared, as the full output runs to thousands of words. It starts
    // with "dan", which shows that the word before the long token is still there.
    EXPECT_EQ(s.substr(0, std::string(p.zacetek).size()), p.zacetek);
    // Bounds the output by the input: at most two elements for each byte of the token. For the 401
    // bytes of the dotted token that is 802 elements, counting "dan" and the closing punctuation.
    EXPECT_LE(r.poved.elementi.VrniStevilo(), 2 * p.beseda.size());
  }
}

// The front analyser's sentences of a fixed text, normalised with the
// options' defaults: what the speaker says.
TEST_F(BesednikPodatki, TheFrontAnalysersSentencesOfAFixedText) {
  Nastavi(stopnja.moznosti, "");
  ROraAnalizator a;
  ASSERT_EQ(a.Inicializiraj(), 0);
  // Tokens and tags come from the analyser here, so a result can differ from the table above: "$5"
  // is "dolar pet" in this text, but "pet dolarjev" under the tag Oo. The last sentence has no
  // closing mark, and the stage adds its full stop.
  std::u16string t =
      U16("Dne 21.12.2026 je Slovenija premagala Hrva\u0161ko 3:2. Stane 12,50 EUR ali $5. Pokli\u010di "
          "+386 1 234-56-78 ali 112. Leta 1994 je 5-letni Janez dobil 3/4 torte. Ura je 12.30. Imam 0001 in "
          "1.234.567 ali 1,5 kg. To je v. Poglavje V. Pi\u0161i na janez@primer.si");
  ASSERT_EQ(a.NastaviBesedilo(t.c_str(), t.size()), 0);
  std::vector<std::string> receno;
  RDinTabela<ROraPoved *> izhod;
  // The status is tested only after the body, so sentences handed out by the same call that
  // reports the end are still normalised.
  for (int32_t s = 0; s >= 0;) {
    s = a.RazcleniBesedilo(izhod, nullptr);
    for (ROraPoved *p : izhod) {
      // EXPECT and not ASSERT: returning from here would leave the remaining sentences undeleted
      // and the analyser unreleased.
      EXPECT_EQ(stopnja.ZacniPoved(p, &obvestilnik), 0);
      EXPECT_EQ(stopnja.ObdelajPoved(), 0);
      // The text is taken before the sentence is deleted, since Receno reads its elements.
      receno.push_back(Receno(*p));
      delete p;
    }
    // The array still holds pointers to the sentences just deleted; emptying it keeps the next
    // round from visiting them again.
    izhod.OdstraniVse();
  }
  // The analyser works on the library that TearDown closes, so it has to be released within the
  // test.
  a.Sprosti();
  // The loop ends on any negative status, so this comparison is what shows that the whole text was
  // read: a run that stopped early would have fewer than these eight sentences. "Poglavje V. Piši"
  // stays in one sentence, with its dot spoken as "pika".
  EXPECT_EQ(receno,
            (std::vector<std::string>{
                "Dne enaindvajsetega dvanajstega dva tisoč šestindvajset je Slovenija premagala Hrvaško tri "
                "proti dve .",
                "Stane dvanajst celih petdeset evra ali dolar pet .",
                "Pokliči plus tri osem šest _ ena _ dve tri štiri _ pet šest _ sedem osem ali sto dvanajst .",
                "Leta tisoč devetsto štiriindevetdeset je pet letni Janez dobil tri četrtine torte .",
                "Ura je dvanajst _ trideset .",
                "Imam nič nič nič ena in milijon dvesto štiriintrideset tisoč petsto sedeminšestdeset ali "
                "ena cela pet kilograma .",
                "To je v/v\"@ .",
                "Poglavje V/v\"@ pika Piši na janez ajka primer pika s/s\"@ i/\"i: .",
            }));
}
