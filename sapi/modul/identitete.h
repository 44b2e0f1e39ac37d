// The identities the engine library registers: its classes, its type
// library with its automation interfaces, and its application.
#pragma once

#include "platform/com.h"

// The speech engine ("OraMS.Jedro").
inline constexpr CLSID CLSID_Jedro = {
    0xFB47C868, 0xBC8D, 0x454F, {0xA7, 0xC5, 0x00, 0x6B, 0xE2, 0xFE, 0xAD, 0xDC}};
// The engine's settings pages ("OraMS.UporabniskiVmesnik").
inline constexpr CLSID CLSID_UporabniskiVmesnik = {
    0x69B46632, 0xC1F4, 0x4B6F, {0x98, 0x4C, 0x2C, 0x49, 0xCA, 0x4E, 0xC6, 0xC1}};
// The type library "OraMS", version 1.0.
inline constexpr GUID LIBID_OraMS = {
    0x3A928E45, 0x566F, 0x47B8, {0xB2, 0x8A, 0xA5, 0x8C, 0x9F, 0x86, 0xE5, 0x6D}};
// The reading options of an engine object, and their second version.
inline constexpr IID IID_IOraNastavitve = {
    0xAB96D63F, 0x1552, 0x4E5A, {0xA0, 0xFC, 0x95, 0x88, 0x4C, 0x8B, 0x72, 0x2A}};
inline constexpr IID IID_IOraNastavitve2 = {
    0x4C0746E1, 0xA116, 0x43A0, {0x8E, 0xD0, 0xFE, 0x2D, 0x50, 0x22, 0xBA, 0x43}};
// The application the classes belong to, as registration writes it.
inline constexpr char16_t APPID_OraMS[] = u"{C8DFE7D7-3E9B-4309-AF25-6D41B48E4948}";
