// Fuzz entry point of the reader of the dealer master Dairiten.dat of the Master folder.
#include "masters_targets.h"

int fuzzOne(const uint8_t* data, size_t size) {
    return tavel::fuzz::dealerMasterText(data, size);
}
