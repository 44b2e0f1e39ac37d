// The module's registration scripts, "REGISTRY" resources of skripte.rc.
#pragma once

// The application identity and the module's file under it.
constexpr unsigned SKRIPTA_ORAMS = 1;
// The engine class and the voice preview sentence.
constexpr unsigned SKRIPTA_JEDRO = 2;
// The settings pages' class.
constexpr unsigned SKRIPTA_UPORABNISKI_VMESNIK = 3;
