/*
 * Converts a dealer record between its five strings and the fixed 255-byte layout, in which each
 * field takes 51 bytes and is read and written through base::getString and putString. fieldsOf
 * lists the five fields in record order, so the byte conversion, fields and fromFields all share
 * one order. The file also holds the entry dialog's exit rules for the dealer code and the
 * addressee, and its office and addressee lists.
 */
#include "masters/dealer_record.h"

#include "base/sjis.h"

namespace tavel::masters {

namespace {

constexpr std::size_t kFieldStride = kDealerFieldBytes + 1;
// Five fields of 51 bytes make exactly the 255-byte record.
static_assert(kFieldStride * kDealerFieldCount == DealerRecord::kSize);

std::array<std::string*, kDealerFieldCount> fieldsOf(DealerRecord& r) {
    return {&r.name, &r.storeName, &r.officeCode, &r.dealerCode, &r.addressee};
}

std::array<const std::string*, kDealerFieldCount> fieldsOf(const DealerRecord& r) {
    return {&r.name, &r.storeName, &r.officeCode, &r.dealerCode, &r.addressee};
}

} // namespace

DealerRecord DealerRecord::fromBytes(const Byte* bytes) {
    DealerRecord r;
    std::size_t offset = 0;
    for (std::string* field : fieldsOf(r)) {
        *field = base::getString(bytes + offset, kDealerFieldBytes);
        offset += kFieldStride;
    }
    return r;
}

void DealerRecord::toBytes(Byte* bytes) const {
    std::size_t offset = 0;
    for (const std::string* field : fieldsOf(*this)) {
        base::putString(bytes + offset, kDealerFieldBytes, *field);
        offset += kFieldStride;
    }
}

DealerRecord::Bytes DealerRecord::toBytes() const {
    Bytes bytes{};
    toBytes(bytes.data());
    return bytes;
}

std::vector<std::string> DealerRecord::fields() const {
    std::vector<std::string> out;
    for (const std::string* field : fieldsOf(*this))
        out.push_back(*field);
    return out;
}

// Fields after the fifth are never read, and missing fields stay empty.
DealerRecord DealerRecord::fromFields(const std::vector<std::string>& fields) {
    DealerRecord r;
    std::size_t n = 0;
    for (std::string* field : fieldsOf(r)) {
        if (n < fields.size())
            *field = base::cutText(fields[n], kDealerFieldBytes);
        ++n;
    }
    return r;
}

// Pads with zeros and keeps the last four: "12" gives "0012" and "123456" gives "3456". A blank
// text is returned as typed, spaces included.
std::string dealerCodeOnExit(std::string_view text) {
    const std::string trimmed = base::trimmed(text);
    if (trimmed.empty())
        return std::string(text);
    return base::lastChars("0000" + trimmed, 4);
}

std::string addresseeOnExit(std::string_view text) {
    if (base::trimmed(text).empty())
        return base::sj("ソレア株式会社");
    return std::string(text);
}

const std::vector<std::string>& officeList() {
    // Only the codes are fixed; the office names are this installation's own.
    static const std::vector<std::string> list = {
        "51:札幌営業所",   "52:仙台営業所", "53:東京営業所", "54:横浜営業所", "55:大宮営業所",
        "61:名古屋営業所", "62:静岡営業所", "63:金沢営業所", "71:大阪営業所", "72:京都営業所",
        "73:神戸営業所",   "74:広島営業所", "10:福岡営業所", "11:本社営業部", ""};
    return list;
}

// Steps over two characters, counting a lead byte and its trail byte as one when the trail is
// present, so "51:…" gives "51". A shorter item is returned whole, and the empty item gives an
// empty code.
std::string officeCodeOf(std::string_view item) {
    std::size_t i = 0;
    for (int k = 0; k < 2 && i < item.size(); ++k)
        i += base::isLeadByte(static_cast<unsigned char>(item[i])) && i + 1 < item.size() ? 2 : 1;
    return std::string(item.substr(0, i));
}

const std::vector<std::string>& addresseeList() {
    static const std::vector<std::string> list = {"ソレア（株）", "（株）柊木ヴェルナード"};
    return list;
}

} // namespace tavel::masters
