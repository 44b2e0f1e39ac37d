/*
 * Speaks a sentence from a stored recording when its phonemes match one. Inicializiraj loads the
 * recordings and builds the index, ObdelajPoved looks the sentence up and sets the cursor kazalec_
 * to the chosen recording, and ObdelajFonem then moves through sentence and recording in step. For
 * a phoneme it takes over pitch and duration and inserts a sound behind it, made by one of the
 * output methods. The cursor keeps the previous, current and next sound at hand, because a voiced
 * sound is joined with periods of its neighbours.
 */
#include "engine/stopnje/posnetki/predposnetki.h"

#include <cmath>
#include <cstdarg>
#include <cstring>

#include "base/jedro/zagon.h"
#include "base/tokovi/fizdatoteka.h"
#include "engine/model/dsp/omejitev.h"
#include "engine/model/elementi/krmilni.h"

namespace {
// The duration of a recorded pause without audio, ms.
constexpr float TRAJANJE_PRAZNEGA_PREMORA = 262.5f;
// Longest silence made for one phoneme, ms: a damaged duration cannot ask
// for more than memory holds.
constexpr float NAJDALJSA_TISINA_MS = 600000.0f;

// Adding a half and truncating rounds values from 0 up to the nearest integer: 2.5 gives 3. Below
// 0 it does not: -1.2 gives 0.
int64_t Zaokrozi(double v) { return static_cast<int64_t>(v + 0.5); }

// The samples of the sound from `od` to `do_` appended to a buffer.
void Dodaj(RDinTabela<T_ORAVZOREC16M> &cilj, const ROraElZvokFonema &zvok, size_t od, size_t do_) {
  // do_ itself stays out. od must not exceed it, or the unsigned difference wraps to a huge
  // length.
  DodajVTabelo(cilj, zvok.vzorci.VrniElemente() + od, do_ - od);
}

// Epochs are what makes a sound voiced here; a missing sound counts as unvoiced.
bool JeZveneci(const ROraElZvokFonema *z) { return z && z->oznake.VrniStevilo() > 0; }
}  // namespace

ROraStPredposnetki::ROraStPredposnetki(const char16_t *pot) : ROraStopnjaHanning(RAVEN_FONEMI, RAVEN_ZVOK) {
  if (pot)
    pot_.Nastavi(pot);
  else
    PotVMapiPodatkov(IME_POSNETKOV, pot_);
}

ROraStPredposnetki::~ROraStPredposnetki() = default;

size_t ROraStPredposnetki::VrniSteviloPosnetkov() const {
  return nalozeno_ ? nalozeno_->posnetki.VrniStevilo() : 0;
}

// Everything is read into a new T_NALOZENO and swapped in at the end, so a failed load leaves the
// held recordings usable. format_, the turn and the warning flag are reset earlier and do not
// survive such a failure.
int32_t ROraStPredposnetki::Inicializiraj() {
  int32_t s = ROraStopnjaHanning::Inicializiraj();
  if (s < 0) return s;
  format_ = FORMAT_POSNETKOV;
  RMedFizDatoteka datoteka;
  s = OdpriDatotekoGlasu(datoteka, pot_.VrniNiz());
  if (s < 0) return s;
  auto novo = std::make_unique<T_NALOZENO>();
  s = PreberiPosnetkeDatoteke(datoteka, novo->posnetki, &format_);
  stevec_ = 0;
  opozoril_ = false;
  if (s < 0 || novo->posnetki.VrniSteviloBlokov() == 0) return s;

  size_t n = novo->posnetki.VrniStevilo();
  // The index points into the entries: they are all made before it.
  if (novo->vnosi.Rezerviraj(n, true) < 0) SproziIzjemo(IZJEMA_POMNILNIK);
  for (size_t i = 0; i < n; ++i)
    novo->vnosi.Dodaj(T_ORAPOSNETEK{&novo->posnetki[i], novo->posnetki.VrniFrekvenco(i)});
  for (T_ORAPOSNETEK &v : novo->vnosi) novo->indeks.Dodaj(&v);
  // Moving the unique_ptr hands over the heap object without moving its contents, so the pointers
  // from the index to the entries and from the entries to the recordings stay valid.
  nalozeno_ = std::move(novo);
  return 0;
}

// The flag is set before the log is checked: without a log the warning is used up silently, and a
// log attached later gets none until the next load.
void ROraStPredposnetki::Opozori(uint64_t frekvenca, int32_t fs) {
  if (opozoril_) return;
  opozoril_ = true;
  if (!dnevnik_) return;
  auto zapisi = [this](const char16_t *format, ...) {
    va_list a;
    va_start(a, format);
    dnevnik_->Zapisi(4, format, VrniLocaleC(), a);
    va_end(a);
  };
  zapisi(u"Pre-recordings at %I64u Hz are not used for speech at %d Hz (%ls).", frekvenca, fs,
         pot_.VrniNiz());
}

int32_t ROraStPredposnetki::ObdelajPoved() {
  if (!poved_ || !nalozeno_) return 0;
  RSeznamPosnetkov &indeks = nalozeno_->indeks;
  // The rate 0 does not matter, since Primerjaj compares the elements alone.
  T_ORAPOSNETEK kljuc{&poved_->elementi, 0};
  RSeznamPosnetkov::RIterator it;
  if (!indeks.NajdiPrvega(&kljuc, it)) return 0;

  const int32_t fs =
      obvestilnik_ ? obvestilnik_->VrniFrekvencoVzorcenja() : ROraObvestilnik().VrniFrekvencoVzorcenja();
  RDinTabela<const T_ORAPOSNETEK *> enaki;
  uint64_t drugaFrekvenca = 0;
  do {
    const T_ORAPOSNETEK *p = it.Vrni();
    // Equal keys lie next to each other in the index, so the first different one ends the search.
    if (indeks.Primerjaj(p, &kljuc) != 0) break;
    // Recorded samples are not resampled: another rate would play at the
    // wrong speed and pitch.
    if (fs > 0 && p->frekvenca == static_cast<uint64_t>(fs))
      enaki.Dodaj(p);
    else
      drugaFrekvenca = p->frekvenca;
  } while (it.Naprej());
  if (enaki.VrniStevilo() == 0) {
    Opozori(drugaFrekvenca, fs);
    return 0;
  }
  // One counter serves all sentences. With three equal recordings, a count of 4 picks index 1.
  const T_ORAPOSNETEK *izbran = enaki[stevec_ % enaki.VrniStevilo()];
  ++stevec_;

  kazalec_ = T_KAZALEC{};
  kazalec_.vozlisce = izbran->elementi->VrniPrvo();
  // Fills naslednji ahead of time; the first ObdelajFonem shifts it into trenutni.
  PoisciNaslednjega();
  return ROraStopnja::ObdelajPoved();
}

// Reads one phoneme and its sound ahead. The nodes A, sound, B, C give the pairs (A, sound), (B,
// null), (C, null) and from then on two nulls.
void ROraStPredposnetki::PoisciNaslednjega() {
  const Vozlisce *v = kazalec_.vozlisce;
  kazalec_.naslednji = T_PAR{nullptr, nullptr};
  while (v && !dynamic_cast<const ROraElFonem *>(v->vrednost)) v = v->naslednje;
  if (!v) {
    kazalec_.vozlisce = nullptr;
    return;
  }
  kazalec_.naslednji.fonem = static_cast<const ROraElFonem *>(v->vrednost);
  // Its sound lies before the next phoneme; a phoneme without one is
  // spoken as silence.
  for (v = v->naslednje; v && !dynamic_cast<const ROraElFonem *>(v->vrednost); v = v->naslednje) {
    if (auto *z = dynamic_cast<const ROraElZvokFonema *>(v->vrednost)) {
      kazalec_.naslednji.zvok = z;
      v = v->naslednje;
      break;
    }
  }
  // If the search stopped at a phoneme, that node is not consumed, and the next call starts with
  // it.
  kazalec_.vozlisce = v;
}

int32_t ROraStPredposnetki::ObdelajElement() {
  if (vozlisce_)
    if (auto *f = dynamic_cast<ROraElFonem *>(vozlisce_->vrednost)) return ObdelajFonem(*f);
  return ROraStopnja::ObdelajElement();
}

// Shifts the three-phoneme window by one, so it must run once per phoneme of the sentence, in
// order. If the recording has run out, the base class handles the phoneme.
int32_t ROraStPredposnetki::ObdelajFonem(ROraElFonem &fonem) {
  kazalec_.prejsnji = kazalec_.trenutni;
  kazalec_.trenutni = kazalec_.naslednji;
  PoisciNaslednjega();
  const T_PAR &t = kazalec_.trenutni;
  if (!t.fonem) return ROraStopnja::ObdelajElement();

  ROraObvestilnik privzeti;
  ROraObvestilnik &obvestilnik = obvestilnik_ ? *obvestilnik_ : privzeti;
  float hitrost = obvestilnik.VrniHitrost() * stanje_.hitrost.faktor;
  // Written as a negated comparison so that a NaN rate also falls back to 1.
  if (!(hitrost > 0) || !std::isfinite(hitrost)) hitrost = 1.0f;
  const int32_t fs = obvestilnik.VrniFrekvencoVzorcenja();

  fonem.f0 = t.fonem->f0 * stanje_.ton.osnova;
  fonem.vrstaF0 = 1;
  const bool prazen = !t.zvok || t.zvok->vzorci.VrniStevilo() == 0;
  if (fonem.koda == FONEM_PREMOR && prazen) {
    fonem.trajanje = TRAJANJE_PRAZNEGA_PREMORA;
    fonem.vrstaTrajanja = 2;
  } else {
    fonem.trajanje = t.fonem->trajanje;
    fonem.vrstaTrajanja = 1;
  }
  fonem.trajanje /= hitrost;
  stanje_.Posodobi(&fonem);

  auto *zvok = NovElement<ROraElZvokFonema>(fonem.polozaj);
  // An empty sound becomes silence, a voiced one is adapted, one of the class "Cnnp" is shortened,
  // and the rest are copied at their recorded length whatever trajanje says. The code is
  // range-checked before it indexes RazrediFonemov.
  if (prazen) {
    UstvariTisino(fonem.trajanje, fs, *zvok);
  } else if (JeZveneci(t.zvok)) {
    PrilagodiPosnetek(kazalec_.prejsnji.zvok, *t.zvok, kazalec_.naslednji.zvok, fonem.trajanje, fonem.f0, fs,
                      *zvok);
  } else if (fonem.koda > 0 && fonem.koda <= NAJVECJI_FONEM &&
             std::strcmp(RazrediFonemov[fonem.koda], "Cnnp") == 0) {
    SkrajsajSPrelivom(*t.zvok, fonem.trajanje, fs, *zvok);
  } else {
    zvok->perioda = t.zvok->perioda;
    KopirajTabelo(zvok->vzorci, t.zvok->vzorci);
  }
  Vozlisce *v = poved_->elementi.VstaviZa(poved_->elementi.UstvariVozlisce(zvok), vozlisce_);
  stanje_.Posodobi(zvok);
  // Goes on behind the inserted sound, so that it is not visited as input itself.
  vozlisce_ = v->naslednje;
  return 0;
}

// At 16000 Hz, 262.5 ms give 4200 samples. A rate of 0 or below gives none.
void ROraStPredposnetki::UstvariTisino(float ms, int32_t fs, ROraElZvokFonema &izhod) const {
  const float d = static_cast<float>(Omeji(ms, 0.0, NAJDALJSA_TISINA_MS));
  const float n = std::floor(static_cast<float>(fs) * d / 1000.0f);
  if (n > 0) DodajVTabelo(izhod.vzorci, T_ORAVZOREC16M{0}, static_cast<size_t>(n));
}

void ROraStPredposnetki::SkrajsajSPrelivom(const ROraElZvokFonema &zvok, float ms, int32_t fs,
                                           ROraElZvokFonema &izhod) const {
  const size_t a = zvok.vzorci.VrniStevilo();
  izhod.perioda = zvok.perioda;
  if (a == 0) return;
  // The factor is capped at 1, so a sound is shortened but not lengthened. 1000 samples with 50 ms
  // wanted at 16000 Hz give 0.8, hence n = 800.
  const double c = Omeji(static_cast<double>(fs) * ms / 1000.0 / static_cast<double>(a), 0.1, 1.0);
  const size_t n = static_cast<size_t>(c * static_cast<double>(a) + 0.5);
  const T_ORAVZOREC16M *x = zvok.vzorci.VrniElemente();
  if (izhod.vzorci.Rezerviraj(n, true) < 0) SproziIzjemo(IZJEMA_POMNILNIK);
  for (size_t i = 0; i < n; ++i) {
    // The weight moves from x[i] to the sample a - n further on: with a = 1000 and n = 800 the
    // output starts at x[0] and ends near x[999], so both edges of the sound survive.
    int64_t w = okno_[i * 256 / n];
    izhod.vzorci.Dodaj(static_cast<T_ORAVZOREC16M>(w * x[a - n + i] / 4096 + (4096 - w) * x[i] / 4096));
  }
}

// Both pointers point at the centre, so k samples before it and n from it on must exist in both
// buffers. A half of length 0 is skipped. For k = 4 the rising half uses the table entries 0, 64,
// 128 and 192; the falling half starts at entry 256.
void ROraStPredposnetki::PristejOkno(int32_t *dst, const T_ORAVZOREC16M *src, size_t k, size_t n) const {
  for (size_t i = 0; i < k; ++i) {
    ptrdiff_t j = static_cast<ptrdiff_t>(i) - static_cast<ptrdiff_t>(k);
    dst[j] += static_cast<int32_t>(src[j] * okno_[i * 256 / k] / 4096);
  }
  for (size_t i = 0; i < n; ++i) dst[i] += static_cast<int32_t>(src[i] * okno_[256 + i * 256 / n] / 4096);
}

void ROraStPredposnetki::PrilagodiPosnetek(const ROraElZvokFonema *prejsnji, const ROraElZvokFonema &zvok,
                                           const ROraElZvokFonema *naslednji, float ms, float f0, int32_t fs,
                                           ROraElZvokFonema &izhod) const {
  const int64_t a = static_cast<int64_t>(zvok.vzorci.VrniStevilo());
  const size_t K = zvok.oznake.VrniStevilo();
  const T_ORAVZOREC16M *x = zvok.vzorci.VrniElemente();
  auto m = [&](size_t k) { return static_cast<int64_t>(zvok.oznake[k]); };
  const double P = zvok.perioda;

  // 1. The time factor and the period factor.
  const double c = Omeji(static_cast<double>(fs) * ms / 1000.0 / static_cast<double>(a), 0.1, 3.0);
  // b scales the period and c the length, independently. At 16000 Hz an f0 of 200 Hz needs a
  // period of 80 samples; from a recorded period of 100 that is b = 0.8.
  const double b = Omeji(static_cast<double>(fs) / f0 / P, 0.2, 1.8);

  struct T_OZNAKA {
    int64_t t;  // in the output
    size_t k;   // source epoch
  };
  RDinTabela<T_OZNAKA> izhodne;

  // 2. The left side: the previous sound's last period leads into this one.
  const bool levo = JeZveneci(prejsnji);
  RDinTabela<T_ORAVZOREC16M> levi;
  int64_t J, T0, sredinaLevega = 0;
  size_t prva;
  if (levo) {
    size_t zadnja = static_cast<size_t>(prejsnji->oznake[prejsnji->oznake.VrniStevilo() - 1]);
    Dodaj(levi, *prejsnji, zadnja, prejsnji->vzorci.VrniStevilo());
    // The centre of the joined buffer is this sound's first epoch. With a tail of 60 samples, m(0)
    // = 20 and m(1) = 100, the buffer holds 160 samples and the centre is 80.
    sredinaLevega = static_cast<int64_t>(levi.VrniStevilo()) + m(0);
    Dodaj(levi, zvok, 0, static_cast<size_t>(m(1)));
    J = m(0);
    T0 = Zaokrozi(static_cast<double>(m(0)) * b);
    prva = 0;
  } else {
    // Without a voiced neighbour the first epoch stays where it is, and the mapping starts from
    // the second. J in the source and T0 in the output are the same instant.
    J = m(1);
    T0 = m(0) + Zaokrozi(static_cast<double>(m(1) - m(0)) * b);
    prva = 1;
    izhodne.Dodaj(T_OZNAKA{m(0), 0});
  }

  // 3. The right side: the next sound's first period follows this one.
  const bool desno = JeZveneci(naslednji);
  RDinTabela<T_ORAVZOREC16M> desni;
  int64_t h, g, E, sredinaDesnega = 0, prvaNaslednja = 0;
  size_t zadnjaIskana;
  const size_t f = K - 1;
  if (desno) {
    prvaNaslednja = static_cast<int64_t>(naslednji->oznake[0]);
    Dodaj(desni, zvok, static_cast<size_t>(m(K - 2)), static_cast<size_t>(a));
    Dodaj(desni, *naslednji, 0, static_cast<size_t>(prvaNaslednja));
    sredinaDesnega = m(K - 1) - m(K - 2);
    h = a - m(K - 1);
    g = Zaokrozi(static_cast<double>(h) * b);
    E = m(K - 1);
    zadnjaIskana = K - 1;
  } else {
    h = a - m(K - 2);
    g = Zaokrozi(static_cast<double>(m(K - 1) - m(K - 2)) * b) + a - m(K - 1);
    E = m(K - 2);
    zadnjaIskana = K - 2;
  }

  // 4. The local period at a source epoch.
  auto perioda = [&](size_t k) -> double {
    // The last epoch has no successor in this sound, so its period runs on to the first epoch of a
    // voiced next sound.
    if (k + 1 < K) return static_cast<double>(m(k + 1) - m(k));
    return static_cast<double>(a - m(K - 1) + prvaNaslednja);
  };

  // 5. The output epochs, each mapped back to the source epoch nearest.
  int64_t t = T0;
  auto izvor = [&](int64_t tt) {
    return Zaokrozi(static_cast<double>(tt - T0) / c + static_cast<double>(J));
  };
  for (int64_t o = izvor(t); o <= E; o = izvor(t)) {
    size_t lo = prva, hi = zadnjaIskana;
    while (lo < hi) {
      size_t s = lo + (hi - lo) / 2;
      if (m(s) < o)
        lo = s + 1;
      else
        hi = s;
    }
    size_t k;
    double korak;
    if (m(lo) == o) {
      k = lo;
      korak = perioda(k) * b;
    } else {
      // lo cannot be the first index searched here: the mapping starts exactly at that epoch, and
      // a later o lies beyond it. So j - 1 is valid.
      const size_t j = lo;
      const int64_t u = m(j - 1), v = m(j);
      // The grain comes from the nearer epoch, while the step blends both periods. For u = 100, v
      // = 180 and o = 130 the earlier epoch wins; periods of 80 and 88 blend to 83, times b.
      k = v - o < o - u ? j : j - 1;
      korak = (perioda(j - 1) * static_cast<double>(v - o) + perioda(j) * static_cast<double>(o - u)) * b /
              static_cast<double>(v - u);
    }
    izhodne.Dodaj(T_OZNAKA{t, k});
    // At least one sample on: epochs one sample apart at a high pitch
    // would otherwise never move on.
    int64_t r = Zaokrozi(korak);
    t += r > 0 ? r : 1;
  }

  // 6. The output length.
  int64_t N;
  if (!desno) {
    izhodne.Dodaj(T_OZNAKA{t, f});
    N = t + a - m(K - 1);
  } else {
    N = izhodne[izhodne.VrniStevilo() - 1].t + g;
  }

  // 7.
  izhod.perioda = static_cast<float>(b * P);
  if (izhod.oznake.Rezerviraj(izhodne.VrniStevilo(), true) < 0) SproziIzjemo(IZJEMA_POMNILNIK);
  for (const T_OZNAKA &o : izhodne) izhod.oznake.Dodaj(static_cast<uint64_t>(o.t));

  // 8. Overlap-add into N samples, summed wide and saturated at the end.
  RDinTabela<int32_t> vsota;
  DodajVTabelo(vsota, int32_t{0}, static_cast<size_t>(N));
  int32_t *y = vsota.VrniElemente();
  auto najmanj = [](int64_t p, int64_t q) { return p < q ? p : q; };
  // The first epoch's window rises from 0. This falling half, taken from the start of the sound,
  // fills in the level that the rise leaves out.
  PristejOkno(y, x, 0, static_cast<size_t>(najmanj(najmanj(T0, J), m(0))));
  const size_t n = izhodne.VrniStevilo();
  for (size_t i = 0; i < n; ++i) {
    const T_OZNAKA &o = izhodne[i];
    const T_ORAVZOREC16M *vir;
    int64_t pred, za;
    if (o.k == 0 && levo) {
      vir = levi.VrniElemente() + sredinaLevega;
      pred = sredinaLevega;
      za = static_cast<int64_t>(levi.VrniStevilo()) - sredinaLevega;
    } else if (o.k == f && desno) {
      vir = desni.VrniElemente() + sredinaDesnega;
      pred = sredinaDesnega;
      za = static_cast<int64_t>(desni.VrniStevilo()) - sredinaDesnega;
    } else {
      vir = x + m(o.k);
      pred = o.k == 0 ? m(0) : m(o.k) - m(o.k - 1);
      za = o.k + 1 < K ? m(o.k + 1) - m(o.k) : a - m(o.k);
    }
    // A window reaches no further than the neighbouring output epoch and no further than its
    // source period: with a gap of 80 and a period of 100 it takes 80. The bounds 0 and N keep the
    // writes inside the buffer.
    const int64_t prejsnja = i == 0 ? 0 : izhodne[i - 1].t;
    const int64_t naslednja = i + 1 < n ? izhodne[i + 1].t : N;
    PristejOkno(y + o.t, vir, static_cast<size_t>(najmanj(o.t - prejsnja, pred)),
                static_cast<size_t>(najmanj(naslednja - o.t, za)));
  }
  // The counterpart at the end: a rising half aligned with the end of the sound makes up for the
  // last window's fall towards N.
  PristejOkno(y + N, x + a, static_cast<size_t>(najmanj(najmanj(g, h), a - m(K - 1))), 0);

  if (izhod.vzorci.Rezerviraj(static_cast<size_t>(N), true) < 0) SproziIzjemo(IZJEMA_POMNILNIK);
  for (int64_t i = 0; i < N; ++i) {
    int32_t v = y[i];
    izhod.vzorci.Dodaj(static_cast<T_ORAVZOREC16M>(v > 32767 ? 32767 : (v < -32768 ? -32768 : v)));
  }
}
