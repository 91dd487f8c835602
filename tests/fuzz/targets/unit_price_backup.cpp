// Fuzz entry point of the reader of the unit price backup Tanka.dat.
#include "masters_targets.h"

int fuzzOne(const uint8_t* data, size_t size) {
    return tavel::fuzz::unitPriceBackup(data, size);
}
