/*
 * Turns the argument list into a T_MOZNOSTIGOVORA or a single message. RazcleniMoznosti walks the
 * options up to the first plain word or "--", joins what is left into the text, and then checks
 * the combinations that need the whole line. Only the fields of given options are written, so the
 * caller passes a structure with its defaults, and after a failure it may be partly filled. Two
 * flags refuse a second output and a second source of text.
 */
#include "tools/govori/moznosti.h"

#include <cerrno>
#include <cstdlib>

namespace {

// The option names here and in the help text are compared by hand in RazcleniMoznosti, so a new
// option has to be added in all three.
constexpr const char *kUporaba =
    "usage: oratel-govori [--podatki DIR] [--tnv F | --lrt F [--hitrost-glasu PCT]\n"
    "                     [--vticnik F]] [--pos F] [--ojacitev PCT]\n"
    "                     [-o OUT.wav | -o - | --predvajaj [NAPRAVA]]\n"
    "                     [--hitrost -10..10] [--glasnost 0..100] [--frekvenca HZ]\n"
    "                     [--dogodki F] [--moznost NAME=0|1]... [--zaporedno] [-q]\n"
    "                     (TEXT... | -f FILE | -)\n";

// The ranges and defaults told here repeat the limits passed to Celo and the initial values in
// T_MOZNOSTIGOVORA; change them together.
constexpr const char *kPomoc =
    "Speaks Slovenian text with a diphone or an HMM voice, into a WAV file or on a\n"
    "sound device.\n"
    "\n"
    "  TEXT...           the words to speak; -f FILE reads a UTF-8 file, - standard input\n"
    "  --podatki DIR     the data folder with the collection LRSLSL.TPZ and the voice\n"
    "                    (default: the language library's settings)\n"
    "  --tnv F           the diphone voice (default: Tonovec.tnv in the data folder)\n"
    "  --lrt F           speak with the HMM voice F through the HMM voice plug-in\n"
    "                    instead of the diphone voice\n"
    "  --hitrost-glasu PCT\n"
    "                    the HMM voice's own speed in percent (10 to 1000, default 100)\n"
    "  --vticnik F       the HMM voice plug-in (default: libOratelSi.so in the\n"
    "                    program's folder)\n"
    "  --pos F           pre-recordings: a sentence equal to a recording of the output\n"
    "                    rate is spoken from the recording\n"
    "  --ojacitev PCT    the voice's gain in percent (default: 100)\n"
    "  -o OUT.wav        write a WAV file; -o - writes it to standard output\n"
    "  --predvajaj [NAPRAVA]\n"
    "                    play on an ALSA device (the default, on \"default\"); the next\n"
    "                    argument is the device when it does not begin with '-' and\n"
    "                    more arguments follow it (or write --predvajaj=NAPRAVA)\n"
    "  --hitrost N       speed from -10 (a third) to 10 (three times), default 0\n"
    "  --glasnost N      volume in percent, default 100\n"
    "  --frekvenca HZ    the sample rate asked for (default 16000); the voice gives the\n"
    "                    nearest it has (an HMM voice always its own)\n"
    "  --dogodki F       write the events (sentences, words, phonemes, visemes) to F,\n"
    "                    one a line: the audio offset in bytes, the event, its values\n"
    "  --moznost NAME=0|1\n"
    "                    turn a reading option off or on (may be repeated):\n"
    "                    BeriRimskaStevila, BeriDatume, BeriMesecePoimensko, BeriUre,\n"
    "                    BeriElNaslove, BeriTelStevilke, BeriMonetarneZapise,\n"
    "                    BeriRezultate, BeriOkrajsave (all on by default: Roman\n"
    "                    numerals, dates, times, addresses, phone numbers, money,\n"
    "                    scores and abbreviations read out, else spelled; months\n"
    "                    by name off), CrkujEnoznacneBesede (spell one-character\n"
    "                    words) and CrkujSumljiveDele (spell words that do not\n"
    "                    look Slovenian), both off by default\n"
    "  --zaporedno       run the stages one sentence at a time on one thread\n"
    "  -q                no progress on standard error\n"
    "\n"
    "Numbers, dates, times, money, abbreviations and symbols are spoken as words.\n"
    "Exit status: 0 spoken; 1 the engine or the output failed; 2 a wrong\n"
    "command line, an unreadable text, an unwritable output, a missing voice or\n"
    "collection; 130 stopped by Ctrl+C (the WAV file is then complete up to there).\n";

// A whole decimal integer in [od, do_].
bool Celo(const std::string &s, long od, long do_, int *vrednost) {
  // strtol would read an empty string as 0 and stop at its end, which the test below would accept.
  if (s.empty()) return false;
  // strtol tells an overflow only through errno and does not clear it on success, so an old value
  // would look like a failure.
  errno = 0;
  char *konec = nullptr;
  long v = std::strtol(s.c_str(), &konec, 10);
  // "12x" fails because reading stops at the x, and "11" fails for a speed because it is above 10.
  // The target is left untouched in both cases.
  if (errno != 0 || *konec != '\0' || v < od || v > do_) return false;
  *vrednost = static_cast<int>(v);
  return true;
}

}  // namespace

const char *VrniUporabo() { return kUporaba; }
const char *VrniPomoc() { return kPomoc; }

bool RazcleniMoznosti(int argc, const char *const *argv, T_MOZNOSTIGOVORA &m, std::string *napaka) {
  // Returns false, so that each error can leave the function in one statement.
  auto Napaka = [&](const std::string &s) {
    if (napaka) *napaka = s;
    return false;
  };
  // The structure's defaults already name an output and a source, so they cannot show whether one
  // was given; these flags can.
  bool izhodDan = false, virDan = false;
  bool besede = false;
  int i = 1;
  for (; i < argc; ++i) {
    std::string a = argv[i];
    // Lets the text begin with a dash: "-- -5 stopinj" speaks "-5 stopinj".
    if (a == "--") {
      ++i;
      break;
    }
    // Has to come before the next test, which would take a lone dash for the first word of the
    // text. Options may still follow it.
    if (a == "-") {
      if (virDan) return Napaka("give the text once: TEXT..., -f FILE or -");
      virDan = true;
      m.vir = VIR_VHOD;
      continue;
    }
    // The first plain word ends the options, so in "Dober dan -q" the "-q" is spoken as text.
    if (a.size() < 2 || a[0] != '-') break;
    // "--name=value" or "--name value".
    std::string ime = a, vrednost;
    bool pripeta = false;
    // Only names with two dashes are split, and at the first '=': "--moznost=BeriUre=0" gives the
    // value "BeriUre=0", while "-o=x" stays whole and ends as an unknown option.
    if (a.rfind("--", 0) == 0) {
      size_t enacaj = a.find('=');
      if (enacaj != std::string::npos) {
        ime = a.substr(0, enacaj);
        vrednost = a.substr(enacaj + 1);
        pripeta = true;
      }
    }
    // Gives the attached value or else the next argument, which it consumes by advancing `i`. A
    // leading dash does not matter here, so "--hitrost -5" and "-o -" work.
    auto Vrednost = [&](std::string *v) {
      if (pripeta) {
        *v = vrednost;
        return true;
      }
      if (i + 1 >= argc) return false;
      *v = argv[++i];
      return true;
    };
    std::string v;
    // Leaves at once: later arguments are not looked at and a missing text is no error, but a
    // mistake before it has already been reported.
    if (ime == "-h" || ime == "--help") {
      m.pomoc = true;
      return true;
    } else if (ime == "--zaporedno" || ime == "-q") {
      if (pripeta) return Napaka(ime + " takes no value");
      (ime == "-q" ? m.tiho : m.zaporedno) = true;
    } else if (ime == "--predvajaj") {
      if (izhodDan) return Napaka("give one output: -o OUT.wav, -o - or --predvajaj");
      izhodDan = true;
      m.izhod = IZHOD_NAPRAVA;
      // An unattached device is taken only if something follows it: "--predvajaj Zdravo" speaks
      // the word on the default device, while "--predvajaj hw:1 Zdravo" takes "hw:1" as the
      // device. A "--" straight after the option keeps the first of several words from being
      // taken.
      if (pripeta) {
        m.naprava = vrednost;
      } else if (i + 2 < argc && argv[i + 1][0] != '-') {
        m.naprava = argv[++i];
      }
    } else if (ime == "--podatki" || ime == "--tnv" || ime == "--lrt" || ime == "--vticnik" ||
               ime == "--pos" || ime == "--dogodki" || ime == "-o" || ime == "-f") {
      // An empty value is refused, because in the structure an empty string means that the option
      // was not given.
      if (!Vrednost(&v) || v.empty()) return Napaka(ime + " needs a value");
      if (ime == "--podatki") {
        m.podatki = v;
      } else if (ime == "--tnv") {
        m.glas = v;
      } else if (ime == "--lrt") {
        m.hmm = v;
      } else if (ime == "--vticnik") {
        m.vticnik = v;
      } else if (ime == "--pos") {
        m.posnetki = v;
      } else if (ime == "--dogodki") {
        m.dogodki = v;
      } else if (ime == "-o") {
        if (izhodDan) return Napaka("give one output: -o OUT.wav, -o - or --predvajaj");
        izhodDan = true;
        m.izhod = IZHOD_DATOTEKA;
        m.pot = v;
      } else {
        if (virDan) return Napaka("give the text once: TEXT..., -f FILE or -");
        virDan = true;
        m.vir = VIR_DATOTEKA;
        m.besedilo = v;
      }
    } else if (ime == "--moznost") {
      if (!Vrednost(&v)) return Napaka(ime + " needs a value");
      const size_t enacaj = v.find('=');
      // Without a '=' the value becomes empty and the next test refuses it, so `enacaj` is a real
      // position when the name is cut off below.
      const std::string vrednostMoznosti = enacaj == std::string::npos ? "" : v.substr(enacaj + 1);
      if (vrednostMoznosti != "0" && vrednostMoznosti != "1")
        return Napaka(ime + " takes NAME=0 or NAME=1, not \"" + v + "\"");
      if (!m.branje.Nastavi(std::string_view(v).substr(0, enacaj), vrednostMoznosti == "1"))
        return Napaka("unknown reading option \"" + v.substr(0, enacaj) + "\"");
    } else if (ime == "--ojacitev" || ime == "--hitrost" || ime == "--glasnost" || ime == "--frekvenca" ||
               ime == "--hitrost-glasu") {
      if (!Vrednost(&v)) return Napaka(ime + " needs a value");
      // The last branch stands for --frekvenca. The limits are repeated as words in `meje` below,
      // which has to be kept in step with them.
      bool dobro = ime == "--ojacitev"        ? Celo(v, 0, 1000, &m.ojacitev)
                   : ime == "--hitrost"       ? Celo(v, -10, 10, &m.hitrost)
                   : ime == "--glasnost"      ? Celo(v, 0, 100, &m.glasnost)
                   : ime == "--hitrost-glasu" ? Celo(v, 10, 1000, &m.hitrostGlasu)
                                              : Celo(v, 1000, 384000, &m.frekvenca);
      if (!dobro) {
        const char *meje = ime == "--ojacitev"        ? "0 to 1000"
                           : ime == "--hitrost"       ? "-10 to 10"
                           : ime == "--glasnost"      ? "0 to 100"
                           : ime == "--hitrost-glasu" ? "10 to 1000"
                                                      : "1000 to 384000";
        return Napaka(ime + " takes a whole number from " + meje + ", not \"" + v + "\"");
      }
    } else {
      return Napaka("unknown option " + a);
    }
  }
  // With -f the field m.besedilo already holds the path, so the first word is refused before
  // anything is appended to it. Otherwise "Dober" and "dan" become "Dober dan".
  for (; i < argc; ++i) {
    if (virDan && !besede) return Napaka("give the text once: TEXT..., -f FILE or -");
    if (besede) m.besedilo += ' ';
    m.besedilo += argv[i];
    besede = true;
  }
  // Also reached by a "--" with nothing after it. An empty argument does count as a word, so it
  // passes as an empty text.
  if (!virDan && !besede) return Napaka("no text: give TEXT..., -f FILE or -");
  // These checks wait until all options are read, because their order is free: "--hitrost-glasu
  // 120 --lrt F" is as good as the reverse.
  if (!m.hmm.empty() && !m.glas.empty()) return Napaka("give one voice: --tnv F or --lrt F");
  // Celo lets through no speed below 10, so any value from 0 up means that the option was given.
  if (m.hmm.empty() && m.hitrostGlasu >= 0) return Napaka("--hitrost-glasu needs --lrt");
  if (m.hmm.empty() && !m.vticnik.empty()) return Napaka("--vticnik needs --lrt");
  if (besede) m.vir = VIR_UKAZ;
  return true;
}
