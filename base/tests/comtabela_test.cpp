/*
 * Checks the helpers that turn raw memory into COM arrays and back, read a VARIANT as a truth
 * value, and connect byte arrays to memory streams. Much of it concerns locks: access to an
 * array's data locks it, and a locked array cannot be destroyed. The tests therefore look at the
 * lock count, or try to destroy the array, to see that each helper releases what it took.
 */
#include "base/zbirke/comtabela.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/tests/support/preveri_status.h"
#include "base/tokovi/datoteka.h"
#include "base/tokovi/pomdatoteka.h"

namespace {

TEST(UstvariSafeArray, CopiesRawDataIntoVectorsAndMatrices) {
  const int32_t vrednosti[3] = {7, -1, 1 << 30};
  SAFEARRAY *v = UstvariSafeArray(VT_I4, 1, 3, vrednosti);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(SafeArrayGetDim(v), 1u);
  for (LONG i = 0; i < 3; ++i) {
    int32_t x = 0;
    ASSERT_EQ(SafeArrayGetElement(v, &i, &x), S_OK);
    EXPECT_EQ(x, vrednosti[i]);
  }
  SafeArrayDestroy(v);

  const uint16_t besede[6] = {1, 2, 3, 4, 5, 6};
  // The two numbers are rows and columns. One row gives a one-dimensional array, as above; 2 and 3
  // give two dimensions with upper bounds 1 and 2.
  SAFEARRAY *m = UstvariSafeArray(VT_UI2, 2, 3, besede);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(SafeArrayGetDim(m), 2u);
  LONG zg = 0;
  SafeArrayGetUBound(m, 1, &zg);
  EXPECT_EQ(zg, 1);
  SafeArrayGetUBound(m, 2, &zg);
  EXPECT_EQ(zg, 2);
  void *p;
  SafeArrayAccessData(m, &p);
  // The six values lie in memory in the order of the source; nothing is rearranged for the second
  // dimension.
  EXPECT_EQ(std::memcmp(p, besede, sizeof besede), 0);
  SafeArrayUnaccessData(m);
  SafeArrayDestroy(m);

  // Raw bytes never become strings or interface pointers.
  EXPECT_EQ(UstvariSafeArray(VT_BSTR, 1, 2, "ab"), nullptr);
  EXPECT_EQ(UstvariSafeArray(VT_VARIANT, 1, 2, "ab"), nullptr);
}

TEST(UstvariTabeloVariant, EachElementTakesItsBytes) {
  const unsigned char bajti[4] = {10, 20, 30, 40};
  VARIANT izhod;
  VariantInit(&izhod);
  // The output starts out holding a string, which the call has to release before it stores the
  // array.
  izhod.vt = VT_BSTR;
  izhod.bstrVal = SysAllocString(u"cleared first");
  ASSERT_EQ(UstvariTabeloVariant(VT_UI1, bajti, 2, 2, &izhod), S_OK);
  EXPECT_EQ(izhod.vt, VT_ARRAY | VT_VARIANT);
  EXPECT_EQ(SafeArrayGetDim(izhod.parray), 2u);
  VARIANT *e;
  SafeArrayAccessData(izhod.parray, reinterpret_cast<void **>(&e));
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(e[i].vt, VT_UI1);
    EXPECT_EQ(e[i].bVal, bajti[i]);
  }
  SafeArrayUnaccessData(izhod.parray);
  // Clearing destroys the array with its elements and leaves the variant empty, ready for the next
  // call.
  VariantClear(&izhod);

  const int16_t kratka[2] = {-5, 300};
  ASSERT_EQ(UstvariTabeloVariant(VT_I2, kratka, 1, 2, &izhod), S_OK);
  LONG i = 1;
  VARIANT el;
  SafeArrayGetElement(izhod.parray, &i, &el);
  // 300 is 0x012C and needs both bytes, so this also shows that the source is stepped through two
  // bytes at a time.
  EXPECT_EQ(el.iVal, 300);
  VariantClear(&izhod);

  EXPECT_EQ(UstvariTabeloVariant(VT_BSTR, bajti, 1, 2, &izhod), E_INVALIDARG);
  EXPECT_EQ(UstvariTabeloVariant(VT_UI1, bajti, 1, 2, nullptr), E_INVALIDARG);
}

TEST(DostopiDoSafeArray, SizeOfOneDimensionOnly) {
  SAFEARRAY *v = SafeArrayCreateVector(VT_I2, 3, 5);
  void *p = nullptr;
  size_t velikost = 0;
  ASSERT_EQ(DostopiDoSafeArray(v, &p, &velikost), S_OK);
  // Five elements of two bytes each; the lower bound of 3 plays no part in the size.
  EXPECT_EQ(velikost, 10u);
  EXPECT_EQ(p, v->pvData);
  EXPECT_EQ(SafeArrayUnaccessData(v), S_OK);
  SafeArrayDestroy(v);

  SAFEARRAYBOUND meje[2] = {{2, 0}, {2, 0}};
  SAFEARRAY *m = SafeArrayCreate(VT_UI1, 2, meje);
  EXPECT_EQ(DostopiDoSafeArray(m, &p, &velikost), E_INVALIDARG);
  // The refusal must not leave the array locked, or it could not be destroyed below.
  EXPECT_EQ(m->cLocks, 0u);
  // Without a size request the data of any array can be had.
  ASSERT_EQ(DostopiDoSafeArray(m, &p, nullptr), S_OK);
  SafeArrayUnaccessData(m);
  SafeArrayDestroy(m);
  EXPECT_EQ(DostopiDoSafeArray(nullptr, &p, nullptr), E_INVALIDARG);
  EXPECT_EQ(p, nullptr);
}

TEST(VrniLogicnoVrednost, IntegerTypesOnly) {
  struct Primer {
    VARTYPE vt;
    ULONGLONG vrednost;
    bool razumljeno, resnica;
  } primeri[] = {
      {VT_BOOL, 0xFFFF, true, true},
      {VT_I2, 0x10000, true, false},
      {VT_UI4, 0x100000000, true, false},
      {VT_INT, 2, true, true},
      {VT_UI1, 0x100, true, false},
      {VT_I1, 1, true, true},
      {VT_UINT_PTR, 1ull << 40, true, true},
      {VT_BSTR, 1, false, false},
      {VT_R8, 1, false, false},
  };
  for (const Primer &p : primeri) {
    VARIANT v;
    VariantInit(&v);
    v.vt = p.vt;
    v.ullVal = p.vrednost;
    // Starts as the opposite of the expected answer, so a value that was never written shows up.
    // For a type that is not understood it has to stay unchanged.
    bool b = !p.resnica;
    bool izhodna = b;
    EXPECT_EQ(VrniLogicnoVrednost(v, b), p.razumljeno) << p.vt;
    EXPECT_EQ(b, p.razumljeno ? p.resnica : izhodna) << p.vt;
  }
}

TEST(SafeArrayToki, StreamsWriteAndReadByteArrays) {
  const unsigned char bajti[5] = {'a', 'b', 'c', 'd', 'e'};
  SAFEARRAY *t = UstvariSafeArray(VT_UI1, 1, 5, bajti);

  RPomDatoteka pom;
  EXPECT_EQ(pom.PisiSafeArray(t), 5u);
  EXPECT_EQ(t->cLocks, 0u);
  EXPECT_EQ(pom.PisiSafeArray(nullptr), 0u);
  EXPECT_STATUS(pom.VrniStanje(), NAPAKA_ARGUMENT);

  // Back at the start, three bytes overwrite "abc" and the length stays 5. The array made next
  // holds the whole content, not just the part before or after the position.
  pom.Premakni(0, 0);
  pom.Pisi("xyz", 3);
  SAFEARRAY *nazaj = pom.VrniSafeArray();
  ASSERT_NE(nazaj, nullptr);
  LONG zg = 0;
  SafeArrayGetUBound(nazaj, 1, &zg);
  EXPECT_EQ(zg, 4);
  EXPECT_EQ(nazaj->cLocks, 0u);
  EXPECT_EQ(std::memcmp(nazaj->pvData, "xyzde", 5), 0);
  SafeArrayDestroy(nazaj);

  // A memory file over the array's data: read, then given back.
  RPomDatoteka nad;
  nad.Pisi("own block", 9);
  // Attaching replaces the stream's own block and keeps the array locked until OdpniSafeArray,
  // which is why destroying it fails below.
  ASSERT_EQ(nad.PripniSafeArray(t), 0);
  EXPECT_FALSE(nad.JeLasten());
  EXPECT_EQ(nad.VrniVelikost(), 5);
  char buf[10];
  EXPECT_EQ(nad.Beri(buf, 10), 5u);
  EXPECT_EQ(std::memcmp(buf, bajti, 5), 0);
  // The block is not its own: it cannot grow.
  EXPECT_EQ(nad.Pisi("more", 4), 0u);
  EXPECT_STATUS(nad.VrniStanje(), NAPAKA_NESPREMENLJIVO);
  EXPECT_EQ(SafeArrayDestroy(t), DISP_E_ARRAYISLOCKED);
  EXPECT_EQ(nad.OdpniSafeArray(t), S_OK);
  EXPECT_TRUE(nad.JeLasten());
  EXPECT_EQ(nad.VrniVelikost(), 0);
  // Once detached, the stream holds no array, and a second detach is refused rather than unlocking
  // the array again.
  EXPECT_EQ(nad.OdpniSafeArray(t), E_UNEXPECTED);
  EXPECT_EQ(SafeArrayDestroy(t), S_OK);

  EXPECT_STATUS(nad.PripniSafeArray(nullptr), NAPAKA_ARGUMENT);
  EXPECT_EQ(nad.VrniPodatke(), nullptr);
}

}  // namespace
