/*
 * Reads the audio format chunk and walks the other chunks by tag, length and body. Each chunk goes
 * through Naslednji, then Odpri and Koncaj on the same window, because Odpri records in konec_
 * where Koncaj must put the file.
 */
#include "engine/model/glas/bloki.h"

void PreberiFormat(RTokPodatkov &telo, T_ORAFORMAT &format) {
  uint32_t frekvenca;
  uint8_t biti, kanali;
  if (telo.BeriElemente(&frekvenca, sizeof frekvenca, 1) != 1) {
    format = FORMAT_GLASU;
    return;
  }
  format.frekvenca = frekvenca;
  if (telo.BeriElemente(&biti, 1, 1) != 1) {
    format.biti = 16;
    format.kanali = 1;
    return;
  }
  format.biti = biti;
  format.kanali = telo.BeriElemente(&kanali, 1, 1) == 1 ? kanali : 1;
}

bool RBralnikBlokov::Naslednji(uint32_t &oznaka) {
  return datoteka_.BeriElemente(&oznaka, sizeof oznaka, 1) == 1;
}

bool RBralnikBlokov::Odpri(ROmejenaDatoteka &telo) {
  uint32_t dolzina;
  if (datoteka_.BeriElemente(&dolzina, sizeof dolzina, 1) != 1) return false;
  int64_t zacetek = datoteka_.VrniPolozaj();
  if (zacetek < 0) return false;
  // A body of 6 bytes starting at 108 ends at 114, where the next tag begins.
  konec_ = zacetek + dolzina;
  telo.Pripni(&datoteka_, static_cast<uint64_t>(zacetek), dolzina);
  return true;
}

void RBralnikBlokov::Koncaj(ROmejenaDatoteka &telo) {
  telo.Odpni();
  datoteka_.Premakni(konec_, 0);
}
