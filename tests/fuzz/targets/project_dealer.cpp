// Fuzz entry point of the reader of the project dealer file BDairi.dat.
#include "masters_targets.h"

int fuzzOne(const uint8_t* data, size_t size) {
    return tavel::fuzz::projectDealer(data, size);
}
