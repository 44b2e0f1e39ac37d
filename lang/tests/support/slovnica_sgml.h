// A grammar of library text built from the SGML character recognizers the
// way the tokenizer builds its own; `deli` owns every part.
#pragma once

#include <initializer_list>
#include <string>

#include "base/vzorci/regnaslovi.h"
#include "base/vzorci/regstevila.h"
#include "lang/tests/support/reg_pomoc.h"
#include "lang/tokenizer/regposebni.h"
#include "lang/tokenizer/regsgml.h"
#include "lang/tokenizer/regurl.h"

// Recognizers with an initializer are created here in declaration order; the rest wait for the
// constructor, because they take the digit arrays, which only its body fills. The larger
// recognizers hold no copies of their own parts but receive pointers to shared ones, so a change
// to one mask reaches each grammar built on it.
struct SlovnicaSGML : Lastnik<char> {
  using E = RRegElementP<char>;

  RRegElMaskaSGML *Maska(const char *s) { return Nov<RRegElMaskaSGML>(s, SIZE_MAX); }
  RRegElZnakSGML *Znak(const char *s) { return Nov<RRegElZnakSGML>(s, SIZE_MAX); }

  E *stevka[16];  // the ASCII digits, then the hex letters
  E *razred[10];  // digit classes with other forms of the digits
  RRegElPresledekSGML *presledek = Nov<RRegElPresledekSGML>();
  RRegElPresledekAliLociloSGML *presledekAliLocilo = Nov<RRegElPresledekAliLociloSGML>();
  RRegElZnakSGML *pika = Znak("."), *dvopicje = Znak(":"), *odstotek = Znak("%"), *posevnica = Znak("/");
  RRegElZnakSGML *afna = Znak("@"), *oklepaj = Znak("["), *zaklepaj = Znak("]");
  // These pointers have no value until the constructor body sets them, so no member initializer
  // may use them.
  RRegElIPv4NaslovP<char> *ipv4;
  RRegElIPv6NaslovP<char> *ipv6, *ipv6URL;
  RRegElDNSNaslovZnakSGML *znakDNS = Nov<RRegElDNSNaslovZnakSGML>(true);
  // Members are initialized in the order of their declaration, so znakDNS and pika must stay
  // declared above this line.
  RRegElDNSNaslovP<char> *dns = Nov<RRegElDNSNaslovP<char>>(false, znakDNS, pika);
  RRegElPonavljanjeP<char> *uporabnik =
      Nov<RRegElPonavljanjeP<char>>(Nov<RRegElURLUporabnikZnakSGML>(), 1, SIZE_MAX, true);
  RRegElPonavljanjeP<char> *geslo =
      Nov<RRegElPonavljanjeP<char>>(Nov<RRegElURLGesloZnakSGML>(), 1, SIZE_MAX, true);
  RRegElURLPotP<char> *pot = Nov<RRegElURLPotP<char>>(Nov<RRegElURLPotZnakSGML>(), Znak("?"), Znak("#"));
  RRegElURLNaslovP<char> *url;
  RRegElEPostaNaslovP<char> *ePosta;
  RRegElStevnikRimskiP<char> *rimsko;
  RRegElKemijskaSpojinaP<char> *spojina;
  RRegElSmeskoP<char> *smesko;
  RRegElTelefonskaStevilkaP<char> *telefon;
  RRegElSteviloDecimalnoP<char> *decimalno;
  RRegElSteviloRacionalnoP<char> *racionalno;
  RRegElDatumP<char> *datum;
  RRegElCasP<char> *cas;

  // The digits come first, then the addresses, then url and ePosta, which take those addresses as
  // parts. Moving a part below its user would pass on an unset pointer.
  SlovnicaSGML() {
    const char *hex[6] = {"aA", "bB", "cC", "dD", "eE", "fF"};
    // Index k is also the digit's value: k = 10 takes hex[0], "aA", and k = 15 takes "fF", so hex
    // letters match in both cases. The cast gives both arms of the conditional the type E *.
    for (int k = 0; k < 16; ++k)
      stevka[k] = k < 10 ? static_cast<E *>(Znak(std::string(1, char('0' + k)).c_str())) : Maska(hex[k - 10]);
    // Only 0, 1 and 2 have further forms, written as character references: circled and full-width
    // for 0 and 1, full-width alone for 2. A test with other forms of 3 to 9 needs them added
    // here.
    const char *razredi[10] = {
        "0&#x24ea;&#xff10;", "1&#x2460;&#xff11;", "2&#xff12;", "3", "4", "5", "6", "7", "8", "9"};
    for (int k = 0; k < 10; ++k) razred[k] = Maska(razredi[k]);
    // s, the plain ASCII digits, goes into the addresses and the date; r, further down, goes into
    // the numbers and the time, which therefore also take the other digit forms.
    E **s = stevka;
    ipv4 = Nov<RRegElIPv4NaslovP<char>>(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9], pika);
    auto *obmocje = Nov<RRegElPonavljanjeP<char>>(Nov<RRegElIPv6IDObmocjaZnakSGML>(), 0, SIZE_MAX, true);
    // Both IPv6 recognizers share digits, colon and zone characters and differ only in the sign
    // before the zone.
    auto v6 = [&](E *oznaka) {
      return Nov<RRegElIPv6NaslovP<char>>(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9], s[10],
                                          s[11], s[12], s[13], s[14], s[15], dvopicje, oznaka, obmocje);
    };
    ipv6 = v6(odstotek);
    // Inside a URL the percent sign is itself escaped, so the zone of fe80::1%eth0 is written
    // fe80::1%25eth0 there.
    ipv6URL = v6(Nov<RRegElNizSGML>("%25", 3));
    url = Nov<RRegElURLNaslovP<char>>(
        Nov<RRegElVejitevNizovSGML>(std::initializer_list<const char *>{"https", "http"}),
        Nov<RRegElNizSGML>("ftp", 3), Nov<RRegElNizSGML>("mailto", 6), Nov<RRegElNizSGML>("file", 4),
        uporabnik, geslo, ipv4, ipv6URL, dns, Celo(stevka), pot, Znak(":"), posevnica, afna, oklepaj,
        zaklepaj);
    ePosta = Nov<RRegElEPostaNaslovP<char>>(uporabnik, ipv4, ipv6, dns, afna, oklepaj, zaklepaj);
    // Each mask joins both cases of the Latin letter with the Unicode numerals of the same value;
    // 5000 and 10000 have no letter and only their own signs.
    rimsko = Nov<RRegElStevnikRimskiP<char>>(
        Maska("Ii&#x2160;&#x2170;"), Maska("Vv&#x2164;&#x2174;"), Maska("Xx&#x2169;&#x2179;"),
        Maska("Ll&#x216c;&#x217c;"), Maska("Cc&#x216d;&#x217d;"), Maska("Dd&#x216e;&#x217e;"),
        Maska("Mm&#x216f;&#x217f;&#x2180;"), Maska("&#x2181;"), Maska("&#x2182;"));
    // A formula in a test can use only these seven symbols: NaCl and H2O can be put together, one
    // with Fe cannot.
    auto *elementi = Nov<RRegElVejitevNizovSGML>(
        std::initializer_list<const char *>{"H", "He", "C", "N", "O", "Na", "Cl"});
    spojina = Nov<RRegElKemijskaSpojinaP<char>>(elementi, Maska("0123456789"), Maska("+-&minus;"));
    smesko = Nov<RRegElSmeskoP<char>>(Maska("&#x2639;&#x263a;&#x263b;"), Maska("O0"), Maska(":&semi;=>|8P"),
                                      Maska("-'oxOX"), Maska("[(|/)]pdPD"));
    telefon = Nov<RRegElTelefonskaStevilkaP<char>>(Maska("0123456789*#"), Znak("+"), Maska("("), Maska(")"),
                                                   Maska("-&shy;&dash;&ndash;&mdash;/"), presledek);
    E **r = razred;
    E *plus = Maska("+"), *minus = Maska("-&minus;"), *plusMinus = Maska("&plusmn;&mnplus;");
    // One recognizer serves the decimal numbers and the seconds of the time. The comma is the
    // decimal mark and the point a thousands mark, so the text to test with is 1.234,5 and not
    // 1,234.5.
    RRegElMaskaSGML *decimalnoLocilo = Maska(",&#x066b;");
    auto *tisocno = Nov<RRegElStevnikCeli10LTP<char>>(Celo(r), Maska(".&#x066c; "));
    decimalno = Nov<RRegElSteviloDecimalnoP<char>>(plus, minus, plusMinus, tisocno, decimalnoLocilo, Celo(r),
                                                   Maska("eE"), Maska("+"), Maska("-&minus;"), Celo(r));
    auto *ulomek = Nov<RRegElUlomekP<char>>(Celo(r), Maska("/&divide;&#x2215;"), Celo(r));
    racionalno = Nov<RRegElSteviloRacionalnoP<char>>(plus, minus, plusMinus, Celo(r), ulomek, presledek);
    datum = Nov<RRegElDatumP<char>>(Celo(s), Celo(s), Celo(s), Maska(".-/"), presledek,
                                    DATUM_DMY | DATUM_MDY | DATUM_YMD);
    cas = Nov<RRegElCasP<char>>(Celo(r), Celo(r), Celo(r), Celo(r), Maska(":"), decimalnoLocilo);
  }
};
