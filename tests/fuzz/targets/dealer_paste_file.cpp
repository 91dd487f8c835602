// Fuzz entry point of the reader of the dealer paste work file DairiPst.tmp.
#include "masters_targets.h"

int fuzzOne(const uint8_t* data, size_t size) {
    return tavel::fuzz::dealerPasteFile(data, size);
}
