// The control state in force at a point of a sentence: the last element of
// every control and content kind.
#pragma once

#include "engine/model/elementi/elementi.h"

class ROraStanjeElementov : public RElement {
 public:
  ROraStanjeElementov() = default;
  ROraStanjeElementov(const ROraStanjeElementov &) = default;
  ROraStanjeElementov &operator=(const ROraStanjeElementov &) = default;

  // Brings the state up to date with one element (null changes nothing).
  void Posodobi(const ROraElement *element);
  // Back to the defaults.
  void Ponastavi();

  ROraElement polozaj;
  ROraElCrkovanje crkovanje;
  ROraElBeriLocila beriLocila;
  ROraElJezik jezik;
  ROraElPoudarek poudarek;
  ROraElHitrost hitrost;
  ROraElGlasnost glasnost;
  ROraElTon ton;
  ROraElIzgovarjava izgovarjava;
  ROraElBesednaVrsta besednaVrsta;
  ROraElStavek stavek;
  ROraElBeseda beseda;
  ROraElLocilo locilo;
  ROraElZlog zlog;
  ROraElFonem fonem;
  ROraElDifon difon;
};
