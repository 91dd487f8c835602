// Fuzz entry point of the reader of the address book lists (代理_*.DAT, メール.DAT).
#include "masters_targets.h"

int fuzzOne(const uint8_t* data, size_t size) {
    return tavel::fuzz::addressBook(data, size);
}
