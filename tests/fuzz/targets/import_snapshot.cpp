// Fuzz entry point of the reader of the import snapshots (TORIKOMI_1.TMP, TORIKOMI_2.TMP).
#include "import_targets.h"

int fuzzOne(const uint8_t* data, size_t size) {
    return tavel::fuzz::importSnapshot(data, size);
}
