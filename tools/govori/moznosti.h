// The speaker's command line:
//   oratel-govori [--podatki DIR] [--tnv F | --lrt F [--hitrost-glasu PCT]
//                 [--vticnik F]] [--pos F] [--ojacitev PCT]
//                 [-o OUT.wav | -o - | --predvajaj [NAPRAVA]]
//                 [--hitrost -10..10] [--glasnost 0..100] [--frekvenca HZ]
//                 [--dogodki F] [--moznost NAME=0|1]... [--zaporedno] [-q]
//                 (TEXT... | -f FILE | -)
#pragma once

#include <string>

#include "engine/interface/stopnje.h"

enum T_IZHODGOVORA {
  IZHOD_NAPRAVA,   // an ALSA device
  IZHOD_DATOTEKA,  // a WAV file, "-" for standard output
};

enum T_VIRBESEDILA {
  VIR_UKAZ,      // the words of the command line
  VIR_DATOTEKA,  // a file
  VIR_VHOD,      // standard input
};

struct T_MOZNOSTIGOVORA {
  std::string podatki;    // the data folder; empty: the language library's settings
  std::string glas;       // the diphone voice; empty: Tonovec.tnv in the data folder
  std::string hmm;        // the HMM voice; empty: the diphone voice speaks
  int hitrostGlasu = -1;  // the HMM voice's own speed in percent; -1: its own
  std::string vticnik;    // the HMM plug-in; empty: libOratelSi.so beside the program
  std::string posnetki;   // the pre-recordings file; empty: none
  int ojacitev = -1;      // percent; -1: the gain stage keeps its own
  T_IZHODGOVORA izhod = IZHOD_NAPRAVA;
  std::string pot;      // of the WAV file
  std::string naprava;  // empty: ALSA's "default"
  int hitrost = 0;      // -10 (a third of the speed) to 10 (three times)
  int glasnost = 100;   // percent
  int frekvenca = 16000;
  std::string dogodki;  // the events file; empty: none
  // The normaliser's reading options: their own defaults, then each
  // --moznost in order.
  T_ORAMOZNOSTIBRANJA branje = T_ORAMOZNOSTIBRANJA::Privzete();
  bool zaporedno = false;
  bool tiho = false;
  bool pomoc = false;
  T_VIRBESEDILA vir = VIR_UKAZ;
  std::string besedilo;  // the words, joined by spaces, or the file's path
};

// False with a message for a command line it cannot take.
bool RazcleniMoznosti(int argc, const char *const *argv, T_MOZNOSTIGOVORA &moznosti, std::string *napaka);
// The usage line alone and the whole help text.
const char *VrniUporabo();
const char *VrniPomoc();
