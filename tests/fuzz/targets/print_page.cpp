// Fuzz entry point of the reader of the print work files (Print_n.pza).
#include "print_targets.h"

int fuzzOne(const uint8_t* data, size_t size) {
    return tavel::fuzz::printPage(data, size);
}
