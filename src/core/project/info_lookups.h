// C signatures and buffer sizes of the sibling libraries' lookups behind the project information
// window: Postool (address, calendar, roughness) and Dbtool (designer and main contractor).
#pragma once

// Every text buffer is CP932, zero-terminated, of the size below (terminator included). The
// stand-ins under tools/siblings implement the same signatures.

#include <cstddef>

namespace tavel::project::lookup {

constexpr std::size_t kPostalCodeSize = 11;
constexpr std::size_t kPrefectureSize = 41;
constexpr std::size_t kCitySize = 41;
constexpr std::size_t kStreetSize = 201;
constexpr std::size_t kWindSpeedSize = 11;
constexpr std::size_t kDateSize = 11;
constexpr std::size_t kRoughnessSize = 2;
constexpr std::size_t kPartyCodeSize = 101;
constexpr std::size_t kPartyNameSize = 101;

// Postool "SelectAddressKijyun" and "FindZip": fill postal code ("nnn-nnnn"), prefecture, city,
// street and base wind speed in m/s. FindZip starts from the postal code it is given (empty:
// none). An empty wind speed on return means the search was cancelled.
using AddressFn = void(char* postalCode, char* prefecture, char* city, char* street,
                       char* windSpeed);
// Postool "SelectDay": the date yymmdd in, the chosen date out (unchanged when cancelled).
using SelectDayFn = void(char* date);
// Postool "FlowSodoKubun" (from the building height in metres) and "SelectSodoKubun": write a
// surface roughness category "1".."4" and return nonzero when one was chosen.
using FlowSodoKubunFn = int(char* category, double buildingHeight);
using SelectSodoKubunFn = int(char* category);
// Dbtool "SelectData": code and name of a designer (kind "1") or main contractor ("2"); an
// empty code on return means the search was cancelled.
using SelectDataFn = void(char* code, char* name, const char* kind);

} // namespace tavel::project::lookup
