// The empty common base of the language library's workers and text records.
#pragma once

class RSgml {};
