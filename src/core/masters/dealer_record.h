// The dealer record (255 bytes: five string[50]) that the dealer master keeps one per dealer and
// the project keeps for its chosen dealer, with the entry rules of the dealer entry dialog.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"

namespace tavel::masters {

using base::Byte;

// Slots of the dealer table; insert and paste keep the list one below it.
inline constexpr int kDealerSlots = 201;
inline constexpr int kDealerInsertLimit = 200;
inline constexpr std::size_t kDealerFieldBytes = 50;
inline constexpr std::size_t kDealerFieldCount = 5;

// Texts are CP932. A text longer than 50 bytes is cut (never inside a double-byte character)
// when it is stored.
struct DealerRecord {
    static constexpr std::size_t kSize = 255;
    using Bytes = std::array<Byte, kSize>;

    std::string name;       // string[50] at 0, 代理店名
    std::string storeName;  // string[50] at 51, 取扱店名
    std::string officeCode; // string[50] at 102, 事業所コード
    std::string dealerCode; // string[50] at 153, 代理店コード
    std::string addressee;  // string[50] at 204, 提出先

    static DealerRecord fromBytes(const Byte* bytes);
    void toBytes(Byte* bytes) const;
    Bytes toBytes() const;

    // The five fields in record order, and a record from fields (each cut to 50 bytes; missing
    // fields are empty, fields after the fifth are ignored).
    std::vector<std::string> fields() const;
    static DealerRecord fromFields(const std::vector<std::string>& fields);

    bool operator==(const DealerRecord&) const = default;
};

// The dealer code on leaving its field: a non-blank text becomes the last four characters of
// "0000" followed by the trimmed text; a blank one (spaces only) stays as typed.
std::string dealerCodeOnExit(std::string_view text);

// The addressee on leaving its field: a blank one becomes "ソレア株式会社".
std::string addresseeOnExit(std::string_view text);

// The office list of the entry dialog (UTF-8): "51:…" … "11:…", then an empty item.
const std::vector<std::string>& officeList();
// The office code an office list item puts into its field: its first two characters.
std::string officeCodeOf(std::string_view item);

// The addressee list items (UTF-8).
const std::vector<std::string>& addresseeList();

} // namespace tavel::masters
