// The container of the voice and pre-recordings files: chunks of a 4-byte
// tag, a 32-bit length and the body, one after another; and the audio
// format chunk NDI.
#pragma once

#include <cstdint>

#include "base/tokovi/datoteka.h"
#include "base/tokovi/omejenadatoteka.h"

// The letters of a tag padded with zero bytes, read as one little-endian
// 32-bit number: "NDI" is 'N' | 'D' << 8 | 'I' << 16.
constexpr uint32_t OznakaBloka(const char *crke) {
  uint32_t v = 0;
  for (int i = 0; i < 4 && crke[i]; ++i)
    v |= static_cast<uint32_t>(static_cast<unsigned char>(crke[i])) << (8 * i);
  return v;
}

constexpr uint32_t BLOK_NDI = OznakaBloka("NDI");
constexpr uint32_t BLOK_POS = OznakaBloka("POS");
constexpr uint32_t BLOK_PRO = OznakaBloka("PRO");
constexpr uint32_t BLOK_DI2 = OznakaBloka("DI2");
// Tags of the same family that the engine reads none of.
constexpr uint32_t BLOK_WAVE = OznakaBloka("WAVE");
constexpr uint32_t BLOK_LIST = OznakaBloka("LIST");
constexpr uint32_t BLOK_PRP = OznakaBloka("PRP");
constexpr uint32_t BLOK_PRI = OznakaBloka("PRI");
constexpr uint32_t BLOK_PRM = OznakaBloka("PRM");
constexpr uint32_t BLOK_DATA = OznakaBloka("data");
constexpr uint32_t BLOK_PRR = OznakaBloka("PRR");
constexpr uint32_t BLOK_LTXT = OznakaBloka("ltxt");
constexpr uint32_t BLOK_SLNT = OznakaBloka("slnt");
constexpr uint32_t BLOK_RIFF = OznakaBloka("RIFF");
constexpr uint32_t BLOK_KON = OznakaBloka("KON");
constexpr uint32_t BLOK_NOTE = OznakaBloka("note");
constexpr uint32_t BLOK_LABL = OznakaBloka("labl");
constexpr uint32_t BLOK_CUE = OznakaBloka("cue ");
constexpr uint32_t BLOK_FMT = OznakaBloka("fmt ");
constexpr uint32_t BLOK_PR2 = OznakaBloka("PR2");

// The audio format in force for the chunks that follow.
struct T_ORAFORMAT {
  uint64_t frekvenca;  // Hz
  uint64_t biti;
  uint64_t kanali;
};
// Before the first NDI.
constexpr T_ORAFORMAT FORMAT_GLASU = {16000, 16, 1};
constexpr T_ORAFORMAT FORMAT_POSNETKOV = {48000, 16, 1};

// Only 16-bit mono audio is read.
inline bool JeUporabenFormat(const T_ORAFORMAT &f) { return f.biti == 16 && f.kanali == 1; }

// The NDI body: u32 rate, u8 bits, u8 channels. Missing rate: 16000 Hz, 16
// bits, mono; missing bits: 16 bits, mono; missing channels: mono.
void PreberiFormat(RTokPodatkov &telo, T_ORAFORMAT &format);

// The walk over a file's chunks from its current position.
class RBralnikBlokov {
 public:
  explicit RBralnikBlokov(RDatoteka &datoteka) : datoteka_(datoteka) {}

  // Reads the next tag; false at the end of the file or on an error.
  bool Naslednji(uint32_t &oznaka);
  // Reads the length and gives the body as a window of exactly that length
  // onto the file; Koncaj then stands the file behind the body whatever
  // the reader took. False when the length cannot be read.
  bool Odpri(ROmejenaDatoteka &telo);
  void Koncaj(ROmejenaDatoteka &telo);
  // Steps over the body of a chunk that is not read.
  int32_t Preskoci() { return datoteka_.PreskociBlok(); }

  RDatoteka &Datoteka() { return datoteka_; }

 private:
  RDatoteka &datoteka_;
  int64_t konec_ = 0;
};
