// A clause search state ready for one clause frame, over the scripted
// parser, with a scorer whose clause results are scripted too: its
// OceniStavek records each call and pushes the clause onto the frame stack
// when the script says 0; OceniOsebekPovedek answers from the script.
//
//   JzOkoljeOkvirja e;
//   e.Besedilo("(1OSB:...),(0PVD:...)");
//   e.Seznam(0, 0, {{1, 1}, {5, 2}});       // list 1: subject, accusative
//   e.Uporabi(JzOkoljeOkvirja::Okvir("ls"));  // 0, 1 or 2
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <memory>

#include "lang/tests/support/gradnikpovedi.h"
#include "lang/tests/support/stavkipomoc.h"

class JzOcenjevalnikOkvirja : public JzSkriptniOcenjevalnik {
 public:
  explicit JzOcenjevalnikOkvirja(JzAnaliza1 *jedro) : JzSkriptniOcenjevalnik(jedro) {}

  struct T_KLIC {
    std::string besedilo;
    int64_t ocena;
    int32_t mesto, zapisi;
  };
  std::vector<T_KLIC> klici;
  // What OceniStavek answers; 0 records the clause on the stack.
  int32_t rezultat = 0;
  int32_t OceniStavek(const char *besedilo, int64_t *ocena, T_STANJE_ANALIZE *stanje, int32_t mesto,
                      int32_t samoPomeni, int32_t zapisi, int32_t koncno) override;

  // OceniOsebekPovedek: the texts it saw, its answer, the change it adds.
  std::vector<std::string> osebki;
  int32_t rezultatOsebka = 0;
  int64_t spremembaOsebka = 0;
  int32_t OceniOsebekPovedek(char *besedilo, const T_STANJE_ANALIZE *stanje, const char *okvir,
                             int64_t *ocena, int32_t zastavica) override;
};

struct T_ARGUMENT {
  int32_t vrsta;
  int32_t razred = 0;
  uint32_t zastavice = 0;
  uint32_t lema = 0;
  uint32_t oznaka = 0;
};

struct JzOkoljeOkvirja : JzOkoljeStavka {
  explicit JzOkoljeOkvirja(int32_t polozajev = 4, int32_t jezik = TJT_JEZIK_SL);
  // Member list k (0 to 2) with an owner, its frame flags and arguments.
  void Seznam(int32_t k, uint32_t zastavice, const std::vector<T_ARGUMENT> &argumenti, int32_t lastnik = 1);
  // The frame applied through the core's own step.
  int32_t Uporabi(const std::string &okvir, int32_t razredni = 0);
  // A frame: "(-STA", the letters ('-' where they end) and ":".
  static std::string Okvir(const std::string &crke);
  // The clause text of stack entry i.
  std::string Sklad(int32_t i = 0) const;
  // The last text handed to OceniStavek.
  std::string Zapisano() const;
  // The sentence's words, as JzGradnikPovedi's Opis writes them, and clause
  // candidates starting at the given words.
  void Besede(const std::string &opis, const std::vector<int32_t> &zacetkiKandidatov = {});

  JzOcenjevalnikOkvirja *o5;  // owned by the parser
  std::unique_ptr<JzGradnikPovedi> gradnik;
};
