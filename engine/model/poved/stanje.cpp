/*
 * Folds elements one at a time into a record of the latest of each kind, copying an element into
 * whichever members its dynamic type fits. Fed in sentence order, the record tells what holds at
 * the point reached.
 */
#include "engine/model/poved/stanje.h"

void ROraStanjeElementov::Posodobi(const ROraElement *e) {
  if (!e) return;
  // The position comes from every element, even one that fits none of the kinds below.
  polozaj.polozaj = e->polozaj;
  // Every test that holds copies; subclasses count.
  if (auto *c = dynamic_cast<const ROraElCrkovanje *>(e)) crkovanje = *c;
  if (auto *b = dynamic_cast<const ROraElBeriLocila *>(e)) beriLocila = *b;
  if (auto *j = dynamic_cast<const ROraElJezik *>(e)) jezik = *j;
  if (auto *p = dynamic_cast<const ROraElPoudarek *>(e)) poudarek = *p;
  if (auto *h = dynamic_cast<const ROraElHitrost *>(e)) hitrost = *h;
  if (auto *g = dynamic_cast<const ROraElGlasnost *>(e)) glasnost = *g;
  if (auto *t = dynamic_cast<const ROraElTon *>(e)) ton = *t;
  if (auto *i = dynamic_cast<const ROraElIzgovarjava *>(e)) izgovarjava = *i;
  if (auto *v = dynamic_cast<const ROraElBesednaVrsta *>(e)) besednaVrsta = *v;
  if (auto *s = dynamic_cast<const ROraElStavek *>(e)) stavek = *s;
  if (auto *b = dynamic_cast<const ROraElBeseda *>(e)) {
    // The abbreviation flag is the word's own business, not the state's.
    bool okrajsava = beseda.okrajsava;
    // The assignment overwrites the whole word, so the flag saved before it has to be put back
    // after it.
    beseda = *b;
    beseda.okrajsava = okrajsava;
  }
  if (auto *l = dynamic_cast<const ROraElLocilo *>(e)) locilo = *l;
  if (auto *z = dynamic_cast<const ROraElZlog *>(e)) zlog = *z;
  if (auto *f = dynamic_cast<const ROraElFonem *>(e)) fonem = *f;
  if (auto *d = dynamic_cast<const ROraElDifon *>(e)) difon = *d;
}

void ROraStanjeElementov::Ponastavi() { *this = ROraStanjeElementov(); }
