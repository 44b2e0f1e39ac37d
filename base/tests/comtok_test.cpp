/*
 * Checks the two adapters that put COM objects behind the file interface: RISequentialStream over
 * an ISequentialStream, and RPovezavaASP over an ASP request and response. The fakes keep their
 * data in vectors, hand it out in short pieces, and fail or raise a structured exception when a
 * test sets a Kvar on them. The tests move bytes through an adapter and then look at the returned
 * count, the stored status and the fake's reference count. The fakes live on the stack, so a count
 * back at 1 means the adapter has let go.
 */
#include "base/tokovi/comtok.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/tests/support/preveri_status.h"
#include "base/tokovi/pomdatoteka.h"
#include "platform/seh.h"

namespace {

constexpr DWORD kFault = 0xE0C0FFEEu;

enum class Kvar { Nic, Napaka, Izjema };

// The same bytes on every run, from a linear congruential generator whose 32-bit state wraps. Bits
// 16 to 23 are taken because the lowest bits of such a generator repeat after short cycles.
std::vector<unsigned char> Vzorec(size_t n) {
  std::vector<unsigned char> v(n);
  uint32_t x = 12345;
  for (auto &b : v) b = static_cast<unsigned char>((x = x * 1103515245u + 12345u) >> 16);
  return v;
}

// Reference counts are what the adapters must keep straight.
template <class I>
class Stevec : public I {
 public:
  HRESULT QueryInterface(REFIID, void **o) override {
    *o = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override { return --refs; }
  // Starts at 1 for the test's own hold. Release never deletes, so an object on the stack survives
  // any count, and a reference too many or too few shows as a wrong number.
  ULONG refs = 1;
};

class Tok final : public Stevec<ISequentialStream> {
 public:
  // A fault comes before the buffer or *read is touched. Otherwise n is the least of the request,
  // 7000 and what is left: with 3 bytes left, a request of 8 gives 3 and S_FALSE. A request above
  // 7000 gets S_FALSE in mid-data too, so a reader cannot take it for the end.
  HRESULT Read(void *buffer, ULONG size, ULONG *read) override {
    if (branje == Kvar::Izjema) RaiseException(kFault, 0, 0, nullptr);
    if (branje == Kvar::Napaka) return STG_E_ACCESSDENIED;
    // Short pieces, as a pipe gives them.
    ULONG n = static_cast<ULONG>(std::min<size_t>({size, 7000, vsebina.size() - mesto}));
    // An empty vector may give a null data pointer, which memcpy must not get even for 0 bytes.
    if (n) std::memcpy(buffer, vsebina.data() + mesto, n);
    mesto += n;
    *read = n;
    return n < size ? S_FALSE : S_OK;
  }
  HRESULT Write(const void *data, ULONG size, ULONG *written) override {
    if (pisanje == Kvar::Izjema) RaiseException(kFault, 0, 0, nullptr);
    if (pisanje == Kvar::Napaka) return STG_E_MEDIUMFULL;
    auto *p = static_cast<const unsigned char *>(data);
    vsebina.insert(vsebina.end(), p, p + size);
    *written = size;
    return S_OK;
  }
  std::vector<unsigned char> vsebina;
  size_t mesto = 0;
  Kvar branje = Kvar::Nic, pisanje = Kvar::Nic;
};

// One megabyte is 1048576 bytes, no multiple of 7000, so a transfer has to cope with a last piece
// of odd size.
TEST(RISequentialStream, PassesOneMegabyteBothWays) {
  const std::vector<unsigned char> podatki = Vzorec(1 << 20);
  Tok vir;
  vir.vsebina = podatki;
  // Declared after vir, so it is destroyed first and its Release still finds a living object.
  RISequentialStream a;
  a.Pripni(&vir);
  RPomDatoteka pom;
  EXPECT_EQ(pom.KopirajIz(a, SIZE_MAX), podatki.size());
  EXPECT_EQ(pom.VrniStanje(), 0);
  ASSERT_EQ(pom.VrniVelikost(), static_cast<int64_t>(podatki.size()));
  EXPECT_EQ(std::memcmp(pom.VrniPodatke(), podatki.data(), podatki.size()), 0);

  Tok cilj;
  RISequentialStream b;
  b.Pripni(&cilj);
  // The copy left the position at the end; without the rewind there would be nothing to read.
  pom.Premakni(0, 0);
  EXPECT_EQ(b.Kopiraj(pom, SIZE_MAX), podatki.size());
  EXPECT_EQ(cilj.vsebina, podatki);
}

// A request beyond 32 bits asks for the largest count a call can carry,
// never for its low 32 bits alone.
TEST(RISequentialStream, HugeRequestsAskForTheLargestCount) {
  class Zapisnik final : public Stevec<ISequentialStream> {
   public:
    HRESULT Read(void *, ULONG size, ULONG *read) override {
      velikosti.push_back(size);
      *read = 0;
      return S_FALSE;
    }
    HRESULT Write(const void *, ULONG size, ULONG *written) override {
      velikosti.push_back(size);
      *written = 0;
      return S_OK;
    }
    std::vector<ULONG> velikosti;
  } z;
  RISequentialStream a;
  a.Pripni(&z);
  unsigned char b = 0;
  // 2^32 + 5 is 4294967301, whose low 32 bits are just 5. A one-byte buffer is enough because
  // Zapisnik notes the size and never touches the memory.
  const size_t velik = (size_t(1) << 32) + 5;
  a.Beri(&b, velik);
  a.Pisi(&b, velik);
  EXPECT_EQ(z.velikosti, (std::vector<ULONG>{0xFFFFFFFFu, 0xFFFFFFFFu}));
  a.Odpni();
}

TEST(RISequentialStream, FaultsAndEndOfDataBecomeStatuses) {
  // beri chooses the call to make, and stanje is the status it must leave: an exception and a
  // failed HRESULT are told apart.
  struct Primer {
    Kvar branje, pisanje;
    bool beri;
    int32_t stanje;
  } primeri[] = {
      {Kvar::Izjema, Kvar::Nic, true, NAPAKA_IZJEMABRANJE},
      {Kvar::Napaka, Kvar::Nic, true, NAPAKA_BRANJE},
      {Kvar::Nic, Kvar::Izjema, false, NAPAKA_IZJEMAPISANJE},
      {Kvar::Nic, Kvar::Napaka, false, NAPAKA_PISANJE},
  };
  for (const Primer &p : primeri) {
    Tok t;
    t.vsebina = {1, 2, 3};
    t.branje = p.branje;
    t.pisanje = p.pisanje;
    RISequentialStream a;
    a.Pripni(&t);
    char buf[8];
    EXPECT_EQ(p.beri ? a.Beri(buf, 8) : a.Pisi("abc", 3), 0u);
    EXPECT_EQ(a.VrniStanje(), p.stanje);
    // The adapter is still usable after the fault.
    t.branje = t.pisanje = Kvar::Nic;
    EXPECT_EQ(a.Pisi("x", 1), 1u);
    EXPECT_EQ(a.VrniStanje(), 0);
  }

  Tok prazen;
  RISequentialStream a;
  a.Pripni(&prazen);
  char buf[10];
  EXPECT_EQ(a.Beri(buf, 0), 0u);
  EXPECT_EQ(a.VrniStanje(), 0);
  EXPECT_EQ(a.Beri(buf, 10), 0u);
  EXPECT_STATUS(a.VrniStanje(), NAPAKA_KONECPODATKOV);
  int32_t elementi[2];
  EXPECT_EQ(a.BeriElemente(elementi, 4, 2), 0u);
  EXPECT_STATUS(a.VrniStanje(), NAPAKA_KONECPODATKOV);

  RISequentialStream nic;
  EXPECT_EQ(nic.Beri(buf, 10), 0u);
  EXPECT_STATUS(nic.VrniStanje(), NAPAKA_NIPOVEZANO);
}

TEST(RISequentialStream, HoldsOneReferenceWhileAttached) {
  Tok t, u;
  {
    RISequentialStream a;
    EXPECT_STATUS(a.Zapri(), OPOMBA_NIROCAJA);
    a.Pripni(&t);
    EXPECT_EQ(t.refs, 2u);
    // Attaching another lets the first one go.
    a.Pripni(&u);
    EXPECT_EQ(t.refs, 1u);
    // Odpni returns the bare pointer and gives up the adapter's reference with it, so the count
    // falls from 2 to 1.
    EXPECT_EQ(a.Odpni(), &u);
    EXPECT_EQ(u.refs, 1u);
    a.Pripni(&t);
    EXPECT_EQ(a.Zapri(), 0);
    EXPECT_EQ(t.refs, 1u);
    // Left attached, so that the destructor has to release it at the end of the block.
    a.Pripni(&t);
  }
  EXPECT_EQ(t.refs, 1u);
}

class Zahteva final : public Stevec<IRequest> {
 public:
  // count carries the request in and the delivered number out. A request of 2 with prevec = 100
  // copies 2 bytes but reports 102, in an array that really has 102. With brezTabele the count is
  // set, but data and mesto stay as they were.
  HRESULT BinaryRead(VARIANT *count, VARIANT *data) override {
    if (kvar == Kvar::Izjema) RaiseException(kFault, 0, 0, nullptr);
    if (kvar == Kvar::Napaka) return E_FAIL;
    size_t n = std::min<size_t>({static_cast<size_t>(count->lVal), 9000, telo.size() - mesto});
    count->lVal = static_cast<LONG>(n + prevec);
    if (brezTabele) return S_OK;
    data->vt = VT_ARRAY | VT_UI1;
    data->parray = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(n + prevec));
    void *p;
    SafeArrayAccessData(data->parray, &p);
    if (n) std::memcpy(p, telo.data() + mesto, n);
    // Unlocked before it is handed over, as a locked array cannot be destroyed.
    SafeArrayUnaccessData(data->parray);
    mesto += n;
    return S_OK;
  }
  std::vector<unsigned char> telo;
  size_t mesto = 0;
  Kvar kvar = Kvar::Nic;
  size_t prevec = 0;  // claims more bytes than were asked for
  bool brezTabele = false;
};

class Odgovor final : public Stevec<IResponse> {
 public:
  HRESULT BinaryWrite(VARIANT data) override {
    if (pisanje == Kvar::Izjema) RaiseException(kFault, 0, 0, nullptr);
    if (pisanje == Kvar::Napaka) return E_FAIL;
    EXPECT_EQ(data.vt, VT_BSTR);
    auto *p = reinterpret_cast<const unsigned char *>(data.bstrVal);
    // The BSTR holds raw bytes, not text. SysStringByteLen counts bytes, so an odd length such as
    // 3 is kept and zeros inside do not end the data.
    telo.insert(telo.end(), p, p + SysStringByteLen(data.bstrVal));
    return S_OK;
  }
  HRESULT Flush() override {
    if (praznjenje == Kvar::Izjema) RaiseException(kFault, 0, 0, nullptr);
    return praznjenje == Kvar::Napaka ? E_FAIL : S_OK;
  }
  HRESULT End() override {
    // Counted before the exception, so a call that raises is seen too.
    ++koncev;
    if (konec == Kvar::Izjema) RaiseException(kFault, 0, 0, nullptr);
    return S_OK;
  }
  std::vector<unsigned char> telo;
  Kvar pisanje = Kvar::Nic, praznjenje = Kvar::Nic, konec = Kvar::Nic;
  int koncev = 0;
};

TEST(RPovezavaASP, PassesOneMegabyteBothWays) {
  const std::vector<unsigned char> podatki = Vzorec(1 << 20);
  Zahteva z;
  z.telo = podatki;
  Odgovor o;
  RPovezavaASP a;
  a.PripniZahtevo(&z);
  a.PripniOdgovor(&o);
  RPomDatoteka pom;
  EXPECT_EQ(pom.KopirajIz(a, SIZE_MAX), podatki.size());
  ASSERT_EQ(pom.VrniVelikost(), static_cast<int64_t>(podatki.size()));
  EXPECT_EQ(std::memcmp(pom.VrniPodatke(), podatki.data(), podatki.size()), 0);
  pom.Premakni(0, 0);
  EXPECT_EQ(a.Kopiraj(pom, SIZE_MAX), podatki.size());
  EXPECT_EQ(o.telo, podatki);
  EXPECT_EQ(a.Izprazni(), 0);
  EXPECT_EQ(a.Zapri(), 0);
  EXPECT_EQ(o.koncev, 1);
  EXPECT_EQ(z.refs, 1u);
  EXPECT_EQ(o.refs, 1u);
}

TEST(RPovezavaASP, FaultsBecomeStatuses) {
  char buf[16];
  {
    Zahteva z;
    z.telo = {1, 2, 3};
    RPovezavaASP a;
    a.PripniZahtevo(&z);
    z.kvar = Kvar::Izjema;
    EXPECT_EQ(a.Beri(buf, 16), 0u);
    EXPECT_STATUS(a.VrniStanje(), NAPAKA_IZJEMABRANJE);
    z.kvar = Kvar::Napaka;
    EXPECT_EQ(a.Beri(buf, 16), 0u);
    EXPECT_STATUS(a.VrniStanje(), NAPAKA_BRANJE);
    // A count beyond the request is cut to it; one without data is refused.
    z.kvar = Kvar::Nic;
    z.prevec = 100;
    EXPECT_EQ(a.Beri(buf, 2), 2u);
    EXPECT_EQ(a.VrniStanje(), 0);
    z.brezTabele = true;
    EXPECT_EQ(a.Beri(buf, 1), 0u);
    EXPECT_STATUS(a.VrniStanje(), NAPAKA_BRANJE);
    // With prevec still 100, the read at the end of the body would claim 100 bytes instead of
    // none.
    z.prevec = 0;
    EXPECT_EQ(a.Beri(buf, 0), 0u);
    EXPECT_EQ(a.VrniStanje(), 0);
    z.brezTabele = false;
    z.mesto = z.telo.size();
    EXPECT_EQ(a.Beri(buf, 16), 0u);
    EXPECT_STATUS(a.VrniStanje(), NAPAKA_KONECPODATKOV);
    // Only a request: closing releases it.
    EXPECT_EQ(a.Pisi("ab", 2), 0u);
    EXPECT_STATUS(a.VrniStanje(), NAPAKA_NIPOVEZANO);
    EXPECT_EQ(a.Zapri(), 0);
    EXPECT_EQ(z.refs, 1u);
    EXPECT_EQ(a.Beri(buf, 1), 0u);
    EXPECT_STATUS(a.VrniStanje(), NAPAKA_NIPOVEZANO);
  }
  {
    Odgovor o;
    RPovezavaASP a;
    a.PripniOdgovor(&o);
    o.pisanje = Kvar::Izjema;
    EXPECT_EQ(a.Pisi("abc", 3), 0u);
    EXPECT_STATUS(a.VrniStanje(), NAPAKA_IZJEMAPISANJE);
    o.pisanje = Kvar::Napaka;
    EXPECT_EQ(a.Pisi("abc", 3), 0u);
    EXPECT_STATUS(a.VrniStanje(), NAPAKA_PISANJE);
    o.praznjenje = Kvar::Napaka;
    EXPECT_STATUS(a.Izprazni(), NAPAKA_PRAZNJENJE);
    EXPECT_STATUS(a.VrniStanje(), NAPAKA_PRAZNJENJE);
    // An exception in Flush is reported but not stored.
    o.pisanje = Kvar::Nic;
    // This success puts the stored status at 0, so the 0 found after the next Izprazni shows that
    // its failure was only returned.
    EXPECT_EQ(a.Pisi("abc", 3), 3u);
    o.praznjenje = Kvar::Izjema;
    EXPECT_STATUS(a.Izprazni(), NAPAKA_PRAZNJENJE);
    EXPECT_EQ(a.VrniStanje(), 0);
    // An exception in End does not stop the release.
    o.konec = Kvar::Izjema;
    EXPECT_EQ(a.Zapri(), 0);
    EXPECT_EQ(o.koncev, 1);
    EXPECT_EQ(o.refs, 1u);
    EXPECT_STATUS(a.Izprazni(), NAPAKA_NIPOVEZANO);
  }
  {
    // The destructor releases without ending the response.
    Odgovor o;
    {
      RPovezavaASP a;
      a.PripniOdgovor(&o);
      // Had OdpniOdgovor kept the reference, attaching again would leave the count at 2 after the
      // destructor.
      EXPECT_EQ(a.OdpniOdgovor(), &o);
      a.PripniOdgovor(&o);
    }
    EXPECT_EQ(o.refs, 1u);
    EXPECT_EQ(o.koncev, 0);
  }
}

}  // namespace
