// Fuzz bodies of the master data readers (dealer master in both forms, project dealer file,
// paste work file, address book lists, unit price backup), shared by the fuzz entry points of
// this folder and by the replay test of the normal suite.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "masters/address_book.h"
#include "masters/dealer_files.h"
#include "masters/unit_prices.h"

namespace tavel::fuzz {

inline std::string_view masterBytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline int dealerMasterText(const std::uint8_t* data, std::size_t size) {
    const masters::DealerList list = masters::parseDealerMasterText(masterBytes(data, size));
    // What was read must be writable and read back the same.
    const masters::DealerList again =
        masters::parseDealerMasterText(masters::dealerMasterText(list.dealers));
    if (again.dealers.size() != list.dealers.size())
        __builtin_trap();
    return 0;
}

inline int dealerMasterOld(const std::uint8_t* data, std::size_t size) {
    (void)masters::parseOldDealerMaster(masterBytes(data, size));
    return 0;
}

inline int projectDealer(const std::uint8_t* data, std::size_t size) {
    const masters::ProjectDealer dealer = masters::parseProjectDealer(masterBytes(data, size));
    (void)masters::projectDealerBytes(dealer);
    return 0;
}

inline int dealerPasteFile(const std::uint8_t* data, std::size_t size) {
    (void)masters::pasteFileBytes(masters::parsePasteFile(masterBytes(data, size)));
    return 0;
}

inline int addressBook(const std::uint8_t* data, std::size_t size) {
    (void)masters::addressBookText(masters::parseAddressBook(masterBytes(data, size)));
    return 0;
}

inline int unitPriceBackup(const std::uint8_t* data, std::size_t size) {
    auto lines = masters::parseUnitPriceBackup(masterBytes(data, size));
    if (!lines)
        return 0;
    project::MasterRows rows;
    rows.columns = {"製品名", "製品番号", "種類番号", "製品名２", "品種Ａ", "品種Ｂ", "品種Ｃ"};
    rows.rows = {{"a", "0001", "1", "A", "1", "2", "3"}, {"b", "0011", "1", "B", "", "", ""}};
    (void)masters::priceChangesOf(*lines, rows);
    return 0;
}

} // namespace tavel::fuzz
