// The five panel factories: the header names one, its position is the factory number used
// by the settings and the catalogue, its code is what the order outputs carry.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tavel::project {

struct Factory {
    int number;       // 1..5
    std::string name; // CP932
    std::string code; // "30", "35", ...
};

constexpr int kFactoryCount = 5;

// The five factories in number order.
std::span<const Factory> factories();

// Number 1..5 of a factory name (CP932), 0 when the text is not exactly one of the names.
int factoryNumber(std::string_view name);
// Code of a factory name, empty when the text is not one of the names.
std::string factoryCode(std::string_view name);
// Name (CP932) and code of a factory number; empty for a number outside 1..5.
std::string factoryName(int number);
std::string factoryCodeOfNumber(int number);

} // namespace tavel::project
