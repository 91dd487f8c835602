// Fuzz entry point of the reader of the old binary dealer master Dairiten.dat of the program
// folder.
#include "masters_targets.h"

int fuzzOne(const uint8_t* data, size_t size) {
    return tavel::fuzz::dealerMasterOld(data, size);
}
