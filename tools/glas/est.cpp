/*
 * Parses a grouped EST file held in one block of bytes and decodes single units from it on demand.
 * Both Odpri overloads set the bytes and run Razcleni, which fills the unit list and fixes the
 * base that unit offsets count from. PreberiSled and PreberiSignal then take an entry of that list
 * and read straight from the same bytes, so they need a successful Odpri first. Failures return
 * false with a message; outputs may by then be partly filled.
 */
#include "tools/glas/est.h"

#include <cstring>
#include <map>
#include <sstream>

namespace {
// The ASCII header from `od` up to and including "EST_Header_End\n":
// key-value pairs; `konec` goes behind it.
bool Glava(const uint8_t *p, size_t n, size_t od, std::map<std::string, std::string> &polja, size_t &konec) {
  // The newline is part of the pattern, so an end mark cut off at the end of the input is not
  // accepted and `konec` stays unset.
  static const char kKonec[] = "EST_Header_End\n";
  size_t i = od;
  while (i < n) {
    size_t e = i;
    while (e < n && p[e] != '\n') ++e;
    // A line without its newline means a truncated header. This test also keeps `e + 1` from
    // passing `n`.
    if (e >= n) return false;
    std::string vrstica(reinterpret_cast<const char *>(p + i), e - i);
    if (vrstica + "\n" == kKonec) {
      konec = e + 1;
      return true;
    }
    size_t s = vrstica.find(' ');
    // The key ends at the first space and the value keeps later spaces. A line with no space
    // becomes a key with an empty value, and a repeated key takes its last value.
    polja[vrstica.substr(0, s)] = s == std::string::npos ? "" : vrstica.substr(s + 1);
    i = e + 1;
  }
  return false;
}

uint32_t VelikiKonec32(const uint8_t *p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// Copies through a byte array, since a float in the file may lie at any address. `zamenjaj`
// reverses the four bytes first.
float Plavajoce(const uint8_t *p, bool zamenjaj) {
  uint8_t b[4] = {p[0], p[1], p[2], p[3]};
  if (zamenjaj) {
    std::swap(b[0], b[3]);
    std::swap(b[1], b[2]);
  }
  float f;
  std::memcpy(&f, b, 4);
  return f;
}
}  // namespace

int16_t IzMuZakona(uint8_t u) {
  // Mu-law bytes are stored inverted. For 0x00 the inverted byte is 0xFF: sign set, exponent 7,
  // mantissa 15, so (120 + 132) << 7 is 32256, less 132 is 32124, and the result is -32124. 0xFF
  // gives 0.
  u = static_cast<uint8_t>(~u);
  int predznak = u & 0x80, eksponent = (u >> 4) & 7, mantisa = u & 0x0F;
  int v = (((mantisa << 3) + 0x84) << eksponent) - 0x84;
  return static_cast<int16_t>(predznak ? -v : v);
}

bool REstSkupina::Odpri(const char16_t *pot, std::string &napaka) {
  if (datoteka_.NaloziDatoteko(pot, 0) < 0) {
    napaka = "cannot read the group file";
    return false;
  }
  // `p_` refers to the data held by `datoteka_`, not to a copy of it.
  p_ = static_cast<const uint8_t *>(datoteka_.VrniPodatke());
  n_ = static_cast<size_t>(datoteka_.VrniVelikost());
  return Razcleni(napaka);
}

bool REstSkupina::Odpri(const void *podatki, size_t n, std::string &napaka) {
  p_ = static_cast<const uint8_t *>(podatki);
  n_ = n;
  return Razcleni(napaka);
}

bool REstSkupina::Razcleni(std::string &napaka) {
  enote_.clear();
  std::map<std::string, std::string> polja;
  size_t i;
  // The length test must come first, as memcmp reads 15 bytes. `i` gets its value only when Glava
  // succeeds.
  if (n_ < 15 || std::memcmp(p_, "EST_File index\n", 15) != 0 || !Glava(p_, n_, 15, polja, i)) {
    napaka = "not an EST index";
    return false;
  }
  if (polja["DataFormat"] != "grouped" || polja["track_file_format"] != "est_binary") {
    napaka = "not a grouped index of binary tracks";
    return false;
  }
  // Text that is no number converts to 0 and is refused with the zero and negative counts.
  long stevilo = std::strtol(polja["NumEntries"].c_str(), nullptr, 10);
  if (stevilo <= 0) {
    napaka = "no entries";
    return false;
  }
  for (long k = 0; k < stevilo; ++k) {
    size_t e = i;
    while (e < n_ && p_[e] != '\n') ++e;
    if (e >= n_) {
      napaka = "the index ends early";
      return false;
    }
    std::istringstream vrstica(std::string(reinterpret_cast<const char *>(p_ + i), e - i));
    T_ENOTAEST enota;
    // Four fields are required; anything after them on the line is ignored.
    if (!(vrstica >> enota.ime >> enota.odmikSledi >> enota.odmikSignala >> enota.mejniOkvir)) {
      napaka = "a bad index line";
      return false;
    }
    enote_.push_back(enota);
    i = e + 1;
  }
  podatki_ = i;
  for (const auto &e : enote_)
    if (e.odmikSledi >= n_ - podatki_ || e.odmikSignala >= n_ - podatki_) {
      napaka = "an offset outside the file: " + e.ime;
      return false;
    }
  return true;
}

bool REstSkupina::PreberiSled(const T_ENOTAEST &e, std::vector<T_OKVIRLPC> &okvirji,
                              std::string &napaka) const {
  okvirji.clear();
  size_t od = podatki_ + e.odmikSledi, konec;
  std::map<std::string, std::string> polja;
  if (n_ - od < 15 || std::memcmp(p_ + od, "EST_File Track\n", 15) != 0 ||
      !Glava(p_, n_, od + 15, polja, konec)) {
    napaka = e.ime + ": not an EST track";
    return false;
  }
  if (polja["DataType"] != "binary" || (polja["ByteOrder"] != "01" && polja["ByteOrder"] != "10") ||
      polja["EqualSpace"] == "1") {
    napaka = e.ime + ": not a binary track with times";
    return false;
  }
  bool zamenjaj = polja["ByteOrder"] == "10";  // big-endian floats
  long okvirov = std::strtol(polja["NumFrames"].c_str(), nullptr, 10);
  long kanalov = std::strtol(polja["NumChannels"].c_str(), nullptr, 10);
  bool prekinitve = polja["BreaksPresent"] == "true";
  if (okvirov <= 0 || kanalov < 2 || kanalov > 256) {
    napaka = e.ime + ": a bad track size";
    return false;
  }
  // A frame is its time, an optional break value and the channels, 4 bytes each: 17 channels with
  // breaks take 4 * (1 + 1 + 17) = 76 bytes.
  size_t velikost = 4 * (1 + (prekinitve ? 1 : 0) + static_cast<size_t>(kanalov));
  // Dividing the remaining bytes avoids the overflow that multiplying a large frame count could
  // cause.
  if ((n_ - konec) / velikost < static_cast<size_t>(okvirov)) {
    napaka = e.ime + ": the track ends early";
    return false;
  }
  for (long f = 0; f < okvirov; ++f) {
    const uint8_t *q = p_ + konec + f * velikost;
    T_OKVIRLPC o;
    o.cas = Plavajoce(q, zamenjaj);
    // Steps over the time and, if present, the break value, which is not kept.
    q += prekinitve ? 8 : 4;
    for (long c = 0; c < kanalov; ++c) o.lpc.push_back(Plavajoce(q + 4 * c, zamenjaj));
    // The negated comparison also refuses a NaN time after the first frame, which a plain `<=`
    // would let through.
    if (!okvirji.empty() && !(o.cas > okvirji.back().cas)) {
      napaka = e.ime + ": frame times do not ascend";
      return false;
    }
    okvirji.push_back(std::move(o));
  }
  // The boundary comes from the index and the frame count from the track, so they can be compared
  // only here.
  if (e.mejniOkvir >= okvirji.size()) {
    napaka = e.ime + ": the boundary frame is outside the track";
    return false;
  }
  return true;
}

bool REstSkupina::PreberiSignal(const T_ENOTAEST &e, std::vector<double> &signal, uint32_t &frekvenca,
                                std::string &napaka) const {
  signal.clear();
  size_t od = podatki_ + e.odmikSignala;
  // The six big-endian header words take 24 bytes, so the fields below can be read once this
  // passes.
  if (n_ - od < 24 || VelikiKonec32(p_ + od) != 0x2e736e64) {
    napaka = e.ime + ": not a Sun audio block";
    return false;
  }
  uint32_t glava = VelikiKonec32(p_ + od + 4), bajtov = VelikiKonec32(p_ + od + 8);
  uint32_t kodiranje = VelikiKonec32(p_ + od + 12), kanalov = VelikiKonec32(p_ + od + 20);
  frekvenca = VelikiKonec32(p_ + od + 16);
  // The order matters: `n_ - od - glava` is meaningful only after `glava` is known to fit. A
  // header longer than 24 bytes is allowed, and the samples start behind it.
  if (glava < 24 || kanalov != 1 || frekvenca == 0 || n_ - od < glava || n_ - od - glava < bajtov) {
    napaka = e.ime + ": a bad audio header";
    return false;
  }
  const uint8_t *q = p_ + od + glava;
  if (kodiranje == 1) {
    for (uint32_t i = 0; i < bajtov; ++i) signal.push_back(IzMuZakona(q[i]));
  } else if (kodiranje == 3) {
    // High byte first; the cast restores the sign, so FF FE becomes -2. An odd last byte is
    // dropped.
    for (uint32_t i = 0; i + 1 < bajtov; i += 2) signal.push_back(static_cast<int16_t>(q[i] << 8 | q[i + 1]));
  } else {
    napaka = e.ime + ": an audio encoding other than mu-law or 16-bit linear";
    return false;
  }
  return true;
}
