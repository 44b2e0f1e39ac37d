// Test doubles for the searches of full parsing: a Slovenian parser whose
// phrase, clause and frame steps follow a script per unit code, and a
// scorer whose scores are scripted.
//
//   JzSkriptnaAnaliza a(&zbirka);
//   a.zveze["JED"] = {.besedilo = "(-JED:", .nastavi = [](T_STANJE_ANALIZE_S &s) { s.raven = 12; }};
//   a.ZgradiZvezo(0, 0, stanje, 0, -1);    // accepts every "JED" unit
//   a.pripete                               // the stored phrases it was asked to attach
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "lang/parser/ocenjevalnik.h"
#include "lang/parser/sl/analizasl.h"

// What a step does with a unit of one code: refuse it, or accept it after
// appending a text, adding to the score and setting fields.
struct T_SKRIPTA_ZVEZE {
  bool sprejmi = true;
  std::string besedilo;
  int64_t ocena = 0;
  std::function<void(T_STANJE_ANALIZE_S &)> nastavi;
};

class JzSkriptnaAnaliza : public JzAnalizaSL {
 public:
  explicit JzSkriptnaAnaliza(JzZbirka *zbirka, JzDodeljevalnikPodrocij *dodeljevalnik = nullptr)
      : JzAnalizaSL(zbirka, dodeljevalnik) {}

  // By the unit's three-letter code; a code without a script is refused.
  std::map<std::string, T_SKRIPTA_ZVEZE> zveze;
  int32_t klicevZakljuci = 0;
  int32_t ZakljuciZvezo(int32_t enota, T_STANJE_ANALIZE_S *stanje) override;

  // Every attach the search asked for, with constituent 0's text for a
  // bundle and the state's score at the call. With `nadaljuj` the stored
  // phrase's text is appended to a copy of the state, the search goes on
  // from the end and the copy is stored.
  struct T_PRIPETA {
    int32_t konec, sestavnik, enota, zacetek;
    std::string besedilo;
    int64_t ocena;
  };
  std::vector<T_PRIPETA> pripete;
  bool nadaljuj = false;
  int32_t DodajBesedoZvezi(int32_t konec, T_STANJE_ANALIZE_S *stanje, int32_t sestavnik, int32_t enota,
                           int32_t zacetek, int32_t predlogNaprej) override;

  // The lexical leaf: `leksem` appended when it fits the capacity given
  // (the last one is kept), else -1.
  std::string leksem = "{1;2}[0]";
  uint64_t kapacitetaLeksema = 0;
  int32_t ZapisiLeksem(int32_t enota, char *besedilo, int64_t *ocena, uint64_t *dolzina, uint64_t kapaciteta,
                       int32_t nacin, int32_t element, int32_t prvaEnota, int32_t filterPomenov,
                       int32_t dodatnaEnota, uint16_t *bitiPomenov) override;

  // Language property 13 as the Slovenian variant answers it, or scripted.
  int32_t lastnost13 = -1;
  int32_t VrniLastnostJezika(int32_t lastnost) override;

  // The clause frames applied, in order, with the score at each call; each
  // gives `rezultatOkvirja`.
  struct T_OKVIR {
    std::string okvir;
    int32_t razredni;
    int64_t ocena;
    std::string besedilo;  // the clause text at the call
    uint32_t zastavice;
  };
  std::vector<T_OKVIR> okvirjiStavka;
  int32_t rezultatOkvirja = 1;
  int32_t UporabiOkvirStavka(T_STANJE_ANALIZE *stanje, const char *okvir, int32_t razredni) override;
  // Language property 12, scripted (-1: the variant's own).
  int32_t lastnost12 = -1;
  // Language properties by number, before the scripted 12 and 13 and the
  // variant's own.
  std::map<int32_t, int32_t> lastnosti;
  // Calls of the core's frame choice.
  int32_t klicevOkvirStavka = 0;
  int32_t DolociOkvirStavka(T_STANJE_ANALIZE *stanje) override;

  // The clause step by the unit's code: appends the text and goes on; a
  // code without a text is refused. The units it was given, in order.
  std::map<std::string, std::string> enoteStavka;
  std::vector<int32_t> dodaneEnote;
  // Called on the state of every unit the clause step accepts.
  std::function<void(T_STANJE_ANALIZE &, const T_ENOTA &)> priEnotiStavka;
  int32_t DodajEnotoStavku(int32_t enota, T_STANJE_ANALIZE *stanje, int32_t tip) override;
  // Rows of the clause-type table set by hand; the others are the table's.
  std::map<int32_t, std::vector<uint8_t>> tipiStavka;
  const uint8_t *VrsticaTipaStavka(int32_t tip) const override;
  // Called with the arguments of every clause search call before it runs
  // (the search then runs as the core has it).
  std::function<void(int32_t zacetek, int32_t konec, const T_STANJE_ANALIZE &stanje)> priIskanjuStavka;
  int32_t ZgradiStavek(int32_t zacetek, int32_t konec, T_STANJE_ANALIZE *stanje) override;
  // When set, an applied frame is also pushed onto the core's frame stack
  // as the scorer does it: the frame, the clause text and ")", the state's
  // score plus `ocenaOkvirja`.
  bool potisniOkvir = false;
  int64_t ocenaOkvirja = 0;
  // With `zapisujPripeteStavku` the stored phrases the clause search
  // attaches (DodajZvezoStavku) are only recorded, with constituent 0's text
  // for a bundle; each answers 0.
  bool zapisujPripeteStavku = false;
  std::vector<T_PRIPETA> pripetiStavku;
  int32_t DodajZvezoStavku(int32_t konec, T_STANJE_ANALIZE *stanje, int32_t sestavnik, int32_t enota,
                           int32_t zacetek) override;
  // With `samoZapisujZveze` the store records the phrases it is given (and
  // answers `rezultatZveze`) instead of storing them.
  struct T_ZVEZA {
    int32_t zacetek, konec, enota, predlogNaprej;
    T_STANJE_ANALIZE_S stanje;
    std::string besedilo;
  };
  bool samoZapisujZveze = false;
  int32_t rezultatZveze = 0;
  std::vector<T_ZVEZA> zapisaneZveze;
  int32_t DodajZvezo(int32_t zacetek, int32_t konec, T_STANJE_ANALIZE_S *stanje, int32_t enota,
                     const int32_t *seznamKandidatov, int32_t kandidatov, int32_t predlogNaprej,
                     int32_t globina) override;
};

// The scorer double: a phrase's score by the longest scripted prefix of its
// text (`privzeta` when none), an optional sense summary, and the texts it
// was given. OceniStavek pushes the clause onto the core's frame stack
// with the scripted score.
class JzSkriptniOcenjevalnik : public JzAnalizaOcenjevalnik {
 public:
  explicit JzSkriptniOcenjevalnik(JzAnaliza1 *jedro = nullptr) : jedro_(jedro) {}
  std::map<std::string, int64_t> ocene;
  int64_t privzeta = 0;
  std::string povzetek;
  // When set, each scored text is replaced by this one (which the store
  // must keep whole).
  std::string prepis;
  std::vector<std::string> ocenjena;
  int64_t ocenaStavka = 0;

  int64_t OceniZvezo(char *besedilo, const uint8_t **povzetek, int32_t *dolzinaPovzetka, uint16_t *odmikGlave,
                     int32_t koncno) override;
  int32_t OceniStavek(const char *besedilo, int64_t *ocena, T_STANJE_ANALIZE *stanje, int32_t mesto,
                      int32_t samoPomeni, int32_t zapisi, int32_t koncno) override;
  int64_t OceniSestavoStavka(const char *, int32_t, int32_t) override { return 0; }
  int32_t RazsiriSklice(char *cilj, const char *besedilo) override;

 private:
  JzAnaliza1 *jedro_;
};
