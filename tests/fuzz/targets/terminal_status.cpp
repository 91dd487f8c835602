// Fuzz entry point of the reader of the sender's status file (Terminal.dat).
#include "output_targets.h"

int fuzzOne(const uint8_t* data, size_t size) {
    return tavel::fuzz::terminalStatus(data, size);
}
